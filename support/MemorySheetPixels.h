#pragma once

// Frame sheets shown in plain memory, for tests and fuzzers.

#include <cstdint>
#include <vector>

#include "pictures/FrameSheet.h"

namespace tarnwick::testing {

// A sheet's pixels in plain memory, with room for at most Room pixels; a
// frame scaled up takes each pixel from its nearest source pixel.
class MemoryPixels final : public TSheetPixels {
 public:
  explicit MemoryPixels(std::int64_t Room = MaxSheetPixels) : FRoom(Room) {}

  std::uint32_t* Make(int Width, int Height) override {
    Release();
    if (std::int64_t{Width} * Height > FRoom) return nullptr;
    Pixels.assign(static_cast<std::size_t>(Width) * Height, 0);
    this->Width = Width;
    return Pixels.data();
  }
  void Release() override { Pixels = {}; }
  void Flush() override {}
  bool ScaleUp(const std::uint32_t* From, int FromWidth, int FromHeight, const TPixelArea& Dest,
               const TPixelArea& Clip) override {
    const TPixelArea Part = Intersection(Dest, Clip);
    for (int Y = Part.Top; Y < Part.Bottom; ++Y)
      for (int X = Part.Left; X < Part.Right; ++X) {
        const int FromX = (X - Dest.Left) * FromWidth / (Dest.Right - Dest.Left);
        const int FromY = (Y - Dest.Top) * FromHeight / (Dest.Bottom - Dest.Top);
        Pixels[static_cast<std::size_t>(Y) * Width + X] = From[static_cast<std::size_t>(FromY) * FromWidth + FromX];
      }
    return true;
  }

  std::vector<std::uint32_t> Pixels;
  int Width = 0;

 private:
  std::int64_t FRoom;
};

// A screen of Client's size, black, as a window shows a sheet's frames.
struct Screen {
  explicit Screen(const TPixelArea& Client)
      : Width(Client.Right), Pixels(static_cast<std::size_t>(Client.Right) * Client.Bottom, 0) {}

  // Copies Frame, shown, from its row where it meets Area.
  void Show(const TFrameSheet& Sheet, const MemoryPixels& Memory, int Frame, const TPixelArea& Area) {
    const TPixelArea Covered = Sheet.Covered();
    const TPixelArea Part = Intersection(Covered, Area);
    for (int Y = Part.Top; Y < Part.Bottom; ++Y)
      for (int X = Part.Left; X < Part.Right; ++X)
        At(X, Y) = Memory.Pixels[static_cast<std::size_t>(Sheet.RowTop(Frame) + Y - Covered.Top) * Memory.Width + X -
                                 Covered.Left];
  }
  std::uint32_t& At(int X, int Y) { return Pixels[static_cast<std::size_t>(Y) * Width + X]; }

  int Width;
  std::vector<std::uint32_t> Pixels;
};

// What a screen of its own shows of Frame.
inline std::vector<std::uint32_t> Shown(TFrameSheet& Sheet, const MemoryPixels& Memory, int Frame,
                                        const TPixelArea& Client) {
  Screen Own(Client);
  Sheet.Show(Frame);
  Own.Show(Sheet, Memory, Frame, Sheet.Covered());
  return Own.Pixels;
}

// What Target shows once Sheet has shown Frame over it as a window would
// paint it: only where Frame changed since the frame shown before.
inline std::vector<std::uint32_t> Painted(TFrameSheet& Sheet, const MemoryPixels& Memory, int Frame, Screen& Target) {
  Sheet.Prepare(Frame);
  const TPixelArea Changed = Sheet.ChangedSinceShown(Frame);
  Sheet.Show(Frame);
  Target.Show(Sheet, Memory, Frame, Changed);
  return Target.Pixels;
}

}  // namespace tarnwick::testing
