#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "framework/FrameBitmap.h"
#include "pictures/FrameSheet.h"

namespace tarnwick {

// A frame sheet's pixels in a DIB section, so that showing a frame is one
// BitBlt, and scaled up by GDI's halftone, which averages the pixels so
// that scaled pictures stay smooth.
class TSheetBitmap final : public TSheetPixels {
 public:
  std::uint32_t* Make(int Width, int Height) override;
  void Release() override { FBitmap.reset(); }
  void Flush() override { GdiFlush(); }
  bool ScaleUp(const std::uint32_t* Pixels, int Width, int Height, const TPixelArea& Dest,
               const TPixelArea& Clip) override;

  // Copies the pixels of To's size from row Top to To in DC.
  void Draw(HDC DC, const TPixelArea& To, int Top) const;

 private:
  std::unique_ptr<TFrameBitmap> FBitmap;
};

}  // namespace tarnwick
