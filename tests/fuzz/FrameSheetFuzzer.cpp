// Plays every frame of an arbitrary GIF through a frame sheet, placed as the
// first byte asks: at its own size, reduced, enlarged or partly outside the
// client area. Each of the first frames, made from the one before it and
// painted only where it changed, must show as the same frame made alone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "pictures/FrameSheet.h"
#include "pictures/PictureDecoder.h"
#include "pictures/PictureErrors.h"
#include "support/MemorySheetPixels.h"

using namespace tarnwick;
using tarnwick::testing::MemoryPixels;
using tarnwick::testing::Painted;
using tarnwick::testing::Screen;
using tarnwick::testing::Shown;

namespace {

// Smaller than the program's limits so that each input stays quick; the
// code paths are the same.
const TPictureLimits Limits{.MaxSide = 4096,
                            .MaxFramePixels = std::int64_t{1} << 20,
                            .MaxFrames = 64,
                            .MaxAnimationPixels = std::int64_t{1} << 22};
constexpr int MaxLongSide = 64;
constexpr TPixelArea Client{0, 0, 48, 40};
// Each of these is compared with the frame made alone, which composites
// every frame before it again.
constexpr int ComparedFrames = 6;
constexpr std::uint32_t Background = 0xFF204060u;

TPixelArea Place(std::uint8_t Choice, const TPicture& Picture) {
  const int Width = Picture.NominalWidth, Height = Picture.NominalHeight;
  switch (Choice % 4) {
    case 0: return {0, 0, Width, Height};
    case 1: return {3, 2, 3 + std::max(1, Width / 3), 2 + std::max(1, Height / 3)};
    case 2: return {-5, -4, -5 + 2 * std::min(Width, 64), -4 + 2 * std::min(Height, 64)};
    default: return {Client.Right - Width / 2, -Height / 2, Client.Right + (Width + 1) / 2, (Height + 1) / 2};
  }
}

void Play(const TPicture& Picture, const TPixelArea& Dest) {
  MemoryPixels Memory;
  TFrameSheet Sheet(Picture, Dest, Client, Background, Memory);
  Screen Window(Client);
  const int Frames = Picture.FrameCount();
  for (int Frame = 0; Frame < Frames; ++Frame) {
    const std::vector<std::uint32_t> Pixels = Painted(Sheet, Memory, Frame, Window);
    if (Frame >= ComparedFrames) continue;
    MemoryPixels AloneMemory;
    TFrameSheet Alone(Picture, Dest, Client, Background, AloneMemory);
    if (Pixels != Shown(Alone, AloneMemory, Frame, Client)) std::abort();
  }
  // Round again from the first frame, then finish on the last.
  Sheet.Show(0);
  Sheet.KeepOnly(Frames - 1);
  Sheet.Show(Frames - 1);
  if (Sheet.Kept() > 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size < 1) return 0;
  const std::vector<std::uint8_t> Bytes(Data + 1, Data + Size);
  try {
    const TPicture Picture = DecodePicture(Bytes, TPictureFormat::pfGif, MaxLongSide, Limits);
    Play(Picture, Place(Data[0], Picture));
  } catch (const EPictureError&) {
  }
  return 0;
}
