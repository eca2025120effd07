#include "framework/SheetBitmap.h"

#include "base/ScopeGuards.h"

namespace tarnwick {

std::uint32_t* TSheetBitmap::Make(int Width, int Height) {
  FBitmap.reset();  // first: never two sheets at once
  auto Made = std::make_unique<TFrameBitmap>(Width, Height);
  if (!Made->Valid()) return nullptr;
  FBitmap = std::move(Made);
  return FBitmap->Row(0);
}

bool TSheetBitmap::ScaleUp(const std::uint32_t* Pixels, int Width, int Height, const TPixelArea& Dest,
                           const TPixelArea& Clip) {
  if (!FBitmap) return false;
  const HDC DC = FBitmap->DC();
  const TSavedDC Unclipped(DC);
  IntersectClipRect(DC, Clip.Left, Clip.Top, Clip.Right, Clip.Bottom);
  // Halftone wants the brush origin set after the mode.
  const TStretchModeScope Halftone(DC, HALFTONE);
  const TBrushOriginScope Origin(DC, 0, 0);
  const BITMAPINFO Info = TopDownBitmapInfo(Width, Height);
  return StretchDIBits(DC, Dest.Left, Dest.Top, Dest.Right - Dest.Left, Dest.Bottom - Dest.Top, 0, 0, Width, Height,
                       Pixels, &Info, DIB_RGB_COLORS, SRCCOPY) != 0;
}

void TSheetBitmap::Draw(HDC DC, const TPixelArea& To, int Top) const {
  if (!FBitmap || To.Empty()) return;
  BitBlt(DC, To.Left, To.Top, To.Right - To.Left, To.Bottom - To.Top, FBitmap->DC(), 0, Top, SRCCOPY);
}

}  // namespace tarnwick
