#include "pictures/FrameSheet.h"

#include <algorithm>
#include <exception>

namespace tarnwick {
namespace {

// Premultiplied Pixel, not opaque, over an opaque Background.
std::uint32_t Over(std::uint32_t Pixel, std::uint32_t Background) {
  const std::uint32_t Rest = 255 - (Pixel >> 24);
  std::uint32_t Result = 0xFF000000u;
  for (int Channel = 0; Channel < 3; ++Channel) {
    const std::uint32_t Own = (Pixel >> (8 * Channel)) & 0xFF;
    const std::uint32_t Under = (Background >> (8 * Channel)) & 0xFF;
    const std::uint32_t Mixed = Own + (Under * Rest + 127) / 255;
    Result |= (Mixed > 255 ? 255 : Mixed) << (8 * Channel);
  }
  return Result;
}

// Lays Width x Height premultiplied pixels over Background: from From, whose
// rows are FromStride pixels apart, into To, whose rows are ToStride apart.
// Runs of opaque pixels, most of most pictures, are copied as they are.
void LayOver(const std::uint32_t* From, std::size_t FromStride, int Width, int Height, std::uint32_t Background,
             std::uint32_t* To, std::size_t ToStride) {
  const auto Opaque = [](std::uint32_t Pixel) { return Pixel >= 0xFF000000u; };
  for (int Y = 0; Y < Height; ++Y, From += FromStride, To += ToStride) {
    const std::uint32_t* const End = From + Width;
    for (const std::uint32_t* Pixel = From; Pixel < End;) {
      const std::uint32_t* const Clear = std::find_if_not(Pixel, End, Opaque);
      std::copy(Pixel, Clear, To + (Pixel - From));
      Pixel = std::find_if(Clear, End, Opaque);
      std::transform(Clear, Pixel, To + (Clear - From), [&](std::uint32_t Seen) { return Over(Seen, Background); });
    }
  }
}

int Width(const TPixelArea& Area) { return Area.Right - Area.Left; }
int Height(const TPixelArea& Area) { return Area.Bottom - Area.Top; }

// The part of Dest inside Client, or nothing when they do not meet.
TPixelArea VisiblePart(const TPixelArea& Dest, const TPixelArea& Client) {
  const TPixelArea Part = Intersection(Dest, Client);
  return Part.Empty() ? TPixelArea{} : Part;
}

}  // namespace

TFrameSheet::TFrameSheet(const TPicture& Source, const TPixelArea& Dest, const TPixelArea& Client,
                         std::uint32_t Background, TSheetPixels& Pixels)
    : FSource(Source), FDest(Dest), FVisible(VisiblePart(Dest, Client)), FBackground(Background), FMemory(Pixels) {
  // Nothing of the picture shows: every frame is shown, as nothing.
  if (FVisible.Empty()) return;
  const int Frames = std::max(Source.FrameCount(), 1);
  const bool EveryFrame = std::int64_t{Frames} * RowWidth() * RowHeight() <= MaxSheetPixels;
  // One row serves when the process has no room for every frame either.
  for (const int Rows : {EveryFrame ? Frames : 1, 1}) {
    FPixels = FMemory.Make(RowWidth(), RowHeight() * Rows);
    if (FPixels) {
      FRows = Rows;
      FRowFrame.assign(static_cast<std::size_t>(Rows), -1);
      FRowChanges.assign(static_cast<std::size_t>(Rows), {});
      return;
    }
  }
}

bool TFrameSheet::Fits(const TPixelArea& Dest, const TPixelArea& Client, std::uint32_t Background) const {
  return Dest == FDest && VisiblePart(Dest, Client) == FVisible && Background == FBackground;
}

int TFrameSheet::Kept() const {
  return static_cast<int>(std::count_if(FRowFrame.begin(), FRowFrame.end(), [](int Frame) { return Frame >= 0; }));
}

bool TFrameSheet::Prepare(int Frame) {
  if (!FPixels) return false;
  const int Row = RowOf(Frame);
  const bool Making = FRowFrame[static_cast<std::size_t>(Row)] != Frame;
  if (Making) Make(Frame, Row);
  return Making;
}

TPixelArea TFrameSheet::ChangedSinceShown(int Frame) const {
  if (!FPixels || Frame == FShown) return {};
  const auto Row = static_cast<std::size_t>(RowOf(Frame));
  const TChange& Made = FRowChanges[Row];
  return FRowFrame[Row] == Frame && Made.After >= 0 && Made.After == FShown ? Made.Area : FVisible;
}

bool TFrameSheet::Show(int Frame) {
  const bool Making = Prepare(Frame);
  if (FPixels) FShown = Frame;
  return Making;
}

void TFrameSheet::KeepOnly(int Frame) {
  const int Row = RowOf(Frame);
  if (FRows <= 1 || FRowFrame[static_cast<std::size_t>(Row)] != Frame) return;
  // Through a copy, so that the sheet and its last frame are never held twice.
  FMemory.Flush();
  const std::uint32_t* const Kept = FPixels + Row * RowPixels();
  std::vector<std::uint32_t> Last(Kept, Kept + RowPixels());
  FPixels = FMemory.Make(RowWidth(), RowHeight());
  FRows = FPixels ? 1 : 0;
  if (FPixels) std::copy(Last.begin(), Last.end(), FPixels);
  const TChange Made = FRowChanges[static_cast<std::size_t>(Row)];
  FRowFrame.assign(1, FPixels ? Frame : -1);
  FRowChanges.assign(1, Made);
  FPlayerRow = FPixels && FPlayerRow == Row ? 0 : -1;
  FScratch = {};
}

// Makes Frame in Row, and records what it changed.
void TFrameSheet::Make(int Frame, int Row) {
  auto& Holds = FRowFrame[static_cast<std::size_t>(Row)];
  auto& Made = FRowChanges[static_cast<std::size_t>(Row)];
  try {
    if (!FPlayer) FPlayer.emplace(FSource, TRasterSize{Width(FDest), Height(FDest)});
    const int After = FPlayerRow < 0 ? -1 : FRowFrame[static_cast<std::size_t>(FPlayerRow)];
    const std::optional<TPixelArea> Laid = LayNext(Frame, After, Row);
    // A frame that could not be laid out is tried again when next shown.
    Holds = Laid ? Frame : -1;
    FPlayerRow = Laid ? Row : -1;
    Made = {Laid ? After : -1, Laid.value_or(FVisible)};
  } catch (const std::exception&) {
    // The picture was read whole when it was loaded: only a lack of memory
    // fails here. The frame shows as the background until it is tried
    // again, when next shown.
    FillBackground(Row);
    Holds = -1;
    Made = {};
    FPlayerRow = -1;
    FPlayer.reset();
  }
  if (Kept() == FSource.FrameCount()) {
    // Nothing is left to make.
    FPlayer.reset();
    FPlayerRow = -1;
  }
}

// Lays Frame into Row and returns the client area laid, as Lay does. There
// are three ways, quickest first. A frame shown at its own size, whose
// colour indexes alone make it, is laid from them. Otherwise the player's
// frame is laid. When a row holds frame After to start from, only what
// changed since that frame is laid. Otherwise the whole frame is.
std::optional<TPixelArea> TFrameSheet::LayNext(int Frame, int After, int Row) {
  const bool OwnSize = Width(FDest) == FSource.NominalWidth && Height(FDest) == FSource.NominalHeight;
  if (const TGifFrameImage* Image = OwnSize ? FPlayer->Opaque(Frame) : nullptr) return LayOpaque(*Image, Row);
  const TPictureFrame& Pixels = FPlayer->Frame(Frame);
  const TPixelArea Whole{0, 0, Pixels.Width, Pixels.Height};
  TPixelArea Changed = FPlayer->Changed();
  if (After < 0) Changed = Whole;
  // A frame that changes everything is laid whole: nothing of the row
  // before it stays.
  else if (FPlayerRow != Row && Changed != Whole)
    CopyRow(FPlayerRow, Row);
  return Lay(Pixels, Changed, Row);
}

// Lays the changed part of the frame over the background into its row,
// scaled when it is shown at another size than its own. Returns the client
// area laid, or none when the frame could not be laid.
std::optional<TPixelArea> TFrameSheet::Lay(const TPictureFrame& Frame, TPixelArea Changed, int Row) {
  if (Frame.Pixels.size() < static_cast<std::size_t>(Frame.Width) * static_cast<std::size_t>(Frame.Height)) {
    FillBackground(Row);  // a frame short of pixels shows as the background
    return FVisible;
  }
  if (Width(FDest) == Frame.Width && Height(FDest) == Frame.Height) return CopyOver(Frame, Changed, Row);
  if (Width(FDest) <= Frame.Width && Height(FDest) <= Frame.Height) return ReduceOver(Frame, Changed, Row);
  if (ScaleOver(Frame, Row)) return FVisible;
  return std::nullopt;
}

TPixelArea TFrameSheet::Shown() const {
  return {FVisible.Left - FDest.Left, FVisible.Top - FDest.Top, FVisible.Right - FDest.Left,
          FVisible.Bottom - FDest.Top};
}

TPixelArea TFrameSheet::ClientArea(const TPixelArea& Part) const {
  if (Part.Empty()) return {};
  return {FDest.Left + Part.Left, FDest.Top + Part.Top, FDest.Left + Part.Right, FDest.Top + Part.Bottom};
}

std::uint32_t* TFrameSheet::At(int Row, int X, int Y) const {
  const TPixelArea Part = Shown();
  return FPixels + static_cast<std::size_t>(Row * RowHeight() + Y - Part.Top) * RowWidth() + (X - Part.Left);
}

void TFrameSheet::FillBackground(int Row) {
  FMemory.Flush();
  std::fill_n(FPixels + Row * RowPixels(), RowPixels(), FBackground);
}

void TFrameSheet::CopyRow(int From, int To) {
  FMemory.Flush();
  std::copy_n(FPixels + From * RowPixels(), RowPixels(), FPixels + To * RowPixels());
}

// The visible part of a frame that its colour indexes alone make, straight
// into the row. Its colours are opaque, so nothing is laid over the
// background.
TPixelArea TFrameSheet::LayOpaque(const TGifFrameImage& Image, int Row) {
  const TPixelArea Part = Shown();
  FMemory.Flush();
  for (int Y = Part.Top; Y < Part.Bottom; ++Y) {
    const std::uint8_t* In = Image.Indexes.data() + static_cast<std::size_t>(Y) * Image.Width;
    std::uint32_t* Out = At(Row, Part.Left, Y);
    for (int X = Part.Left; X < Part.Right; ++X) *Out++ = Image.Colors[In[X]];
  }
  return FVisible;
}

// The frame's visible changed part, pixel for pixel, straight into the row.
TPixelArea TFrameSheet::CopyOver(const TPictureFrame& Frame, const TPixelArea& Changed, int Row) {
  const TPixelArea Part = Intersection(Changed, Shown());
  if (Part.Empty()) return {};
  FMemory.Flush();
  LayOver(Frame.Pixels.data() + static_cast<std::size_t>(Part.Top) * Frame.Width + Part.Left,
          static_cast<std::size_t>(Frame.Width), Width(Part), Height(Part), FBackground, At(Row, Part.Left, Part.Top),
          static_cast<std::size_t>(RowWidth()));
  return ClientArea(Part);
}

// The shown pixels that the changed part reaches, reduced from the frame.
TPixelArea TFrameSheet::ReduceOver(const TPictureFrame& Frame, const TPixelArea& Changed, int Row) {
  // An animation's first frame may come at another size than the rest.
  if (!FReducer || !FReducer->From(Frame.Width, Frame.Height))
    FReducer.emplace(TRasterSize{Frame.Width, Frame.Height}, TRasterSize{Width(FDest), Height(FDest)});
  const TPixelArea Part = Intersection(FReducer->Affected(Changed), Shown());
  if (Part.Empty()) return {};
  FScratch.resize(static_cast<std::size_t>(Width(Part)) * Height(Part));
  FReducer->Reduce(Frame, Part, FScratch.data(), static_cast<std::size_t>(Width(Part)));
  FMemory.Flush();
  LayOver(FScratch.data(), static_cast<std::size_t>(Width(Part)), Width(Part), Height(Part), FBackground,
          At(Row, Part.Left, Part.Top), static_cast<std::size_t>(RowWidth()));
  return ClientArea(Part);
}

// A frame shown larger than its own size, whole: laid over the background
// at its own size, then scaled up into the row, and no further, so that the
// part of the picture outside the client area does not spill into the rows
// beside it.
bool TFrameSheet::ScaleOver(const TPictureFrame& Frame, int Row) {
  FScratch.resize(static_cast<std::size_t>(Frame.Width) * Frame.Height);
  LayOver(Frame.Pixels.data(), static_cast<std::size_t>(Frame.Width), Frame.Width, Frame.Height, FBackground,
          FScratch.data(), static_cast<std::size_t>(Frame.Width));
  const int Top = Row * RowHeight();
  const TPixelArea Target{FDest.Left - FVisible.Left, FDest.Top - FVisible.Top + Top, FDest.Right - FVisible.Left,
                          FDest.Bottom - FVisible.Top + Top};
  return FMemory.ScaleUp(FScratch.data(), Frame.Width, Frame.Height, Target, {0, Top, RowWidth(), Top + RowHeight()});
}

}  // namespace tarnwick
