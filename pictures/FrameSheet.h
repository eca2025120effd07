#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "pictures/AreaReduction.h"
#include "pictures/FramePlayer.h"
#include "pictures/Picture.h"

namespace tarnwick {

// The memory a TFrameSheet lays its frames in: 32-bit pixels, rows top down,
// that the side showing them copies to the screen as they are (on Windows,
// a DIB section). It also scales a frame up, which the system does smoothly.
class TSheetPixels {
 public:
  virtual ~TSheetPixels() = default;
  // Makes Width x Height pixels, with rows Width apart, in place of any held
  // before. Those are let go first, so that the two are never held at once.
  // Null when the process has no room for them.
  virtual std::uint32_t* Make(int Width, int Height) = 0;
  // Lets the pixels go.
  virtual void Release() = 0;
  // Called before the sheet writes pixels that ScaleUp may still be drawing.
  virtual void Flush() = 0;
  // Draws the opaque Width x Height Pixels into the made pixels, smoothly
  // scaled to Dest and clipped to Clip. Dest and Clip are both in the made
  // pixels. False when it cannot.
  virtual bool ScaleUp(const std::uint32_t* Pixels, int Width, int Height, const TPixelArea& Dest,
                       const TPixelArea& Clip) = 0;
};

// The most pixels a TFrameSheet keeps: 56 MiB, which holds the 40 frames of
// a 600 x 600 animation, the largest a popup shows, with room beside it for
// the file and the canvas within the popup's 64 MB.
inline constexpr std::int64_t MaxSheetPixels = std::int64_t{14} << 20;

// A picture's frames laid over an opaque background and scaled to where they
// are shown, one row of pixels for each frame kept, so that showing a frame
// is one copy of its row. Areas are in the coordinates of the client area
// that shows the picture at Dest; only the part of Dest inside Client is kept.
//
// What an animation keeps:
// - While it plays: every frame, when MaxSheetPixels holds them all. Each is
//   made once, when first shown. Otherwise only the frame shown last is
//   kept, and each frame is made from the one before it, redoing only what
//   changed.
// - Once it has finished: only its last frame (KeepOnly).
// - While it is hidden: nothing. Its image lets the sheet go and starts from
//   the first frame when shown again. That costs one frame, where going on
//   could cost compositing every frame before it again.
class TFrameSheet {
 public:
  // Source and Pixels must outlive the sheet. Background is opaque, in
  // memory order B, G, R, A. A sheet without room for its pixels shows
  // nothing.
  TFrameSheet(const TPicture& Source, const TPixelArea& Dest, const TPixelArea& Client, std::uint32_t Background,
              TSheetPixels& Pixels);
  ~TFrameSheet() { FMemory.Release(); }
  TFrameSheet(const TFrameSheet&) = delete;
  TFrameSheet& operator=(const TFrameSheet&) = delete;

  // Whether this sheet shows the picture at Dest in Client over Background.
  bool Fits(const TPixelArea& Dest, const TPixelArea& Client, std::uint32_t Background) const;
  // The part of Client that a shown frame covers: none without pixels.
  TPixelArea Covered() const { return FPixels ? FVisible : TPixelArea{}; }
  // How many frames are ready to be shown without making them again.
  int Kept() const;
  // Makes Frame unless it is kept; true when it was made.
  bool Prepare(int Frame);
  // The part of Client in which Frame, once made, differs from the frame
  // shown last; all that a frame covers when that is not known.
  TPixelArea ChangedSinceShown(int Frame) const;
  // Makes Frame unless it is kept, and takes it as shown; true when it was
  // made. Its pixels are then Covered()'s size, from row RowTop(Frame).
  bool Show(int Frame);
  int RowTop(int Frame) const { return RowOf(Frame) * RowHeight(); }
  // Keeps Frame, shown last, and no other: for an animation that has finished.
  void KeepOnly(int Frame);

 private:
  int RowOf(int Frame) const { return FRows == 1 ? 0 : Frame; }
  int RowWidth() const { return FVisible.Right - FVisible.Left; }
  int RowHeight() const { return FVisible.Bottom - FVisible.Top; }
  std::size_t RowPixels() const { return static_cast<std::size_t>(RowWidth()) * RowHeight(); }
  // The visible part of Dest, in the coordinates of Dest's own pixels.
  TPixelArea Shown() const;
  // Where pixel X, Y of Dest's own pixels is kept in Row.
  std::uint32_t* At(int Row, int X, int Y) const;
  // The client area that shows Part of Dest's own pixels.
  TPixelArea ClientArea(const TPixelArea& Part) const;
  void Make(int Frame, int Row);
  std::optional<TPixelArea> LayNext(int Frame, int After, int Row);
  std::optional<TPixelArea> Lay(const TPictureFrame& Frame, TPixelArea Changed, int Row);
  TPixelArea LayOpaque(const TGifFrameImage& Image, int Row);
  void FillBackground(int Row);
  void CopyRow(int From, int To);
  TPixelArea CopyOver(const TPictureFrame& Frame, const TPixelArea& Changed, int Row);
  TPixelArea ReduceOver(const TPictureFrame& Frame, const TPixelArea& Changed, int Row);
  bool ScaleOver(const TPictureFrame& Frame, int Row);

  const TPicture& FSource;
  TPixelArea FDest;
  TPixelArea FVisible;
  std::uint32_t FBackground;
  TSheetPixels& FMemory;
  std::uint32_t* FPixels = nullptr;
  int FRows = 0;
  // The frame each row holds; -1 for none.
  std::vector<int> FRowFrame;
  // How a row's frame differs from the one it was made from.
  struct TChange {
    // That frame; -1 when the row was made whole.
    int After = -1;
    TPixelArea Area;
  };
  std::vector<TChange> FRowChanges;
  int FShown = -1;
  // Made when a frame is, and let go once every frame is kept.
  std::optional<TFramePlayer> FPlayer;
  // The row holding the frame the player made last: the next frame starts
  // from it. -1 when no row does.
  int FPlayerRow = -1;
  std::optional<TAreaReducer> FReducer;
  // Pixels laid or reduced on the way to a row.
  std::vector<std::uint32_t> FScratch;
};

}  // namespace tarnwick
