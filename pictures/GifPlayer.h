#pragma once

#include <optional>

#include "pictures/GifAnimation.h"
#include "pictures/GifCanvas.h"

// Compositing an animation's frames as they are shown, from its frame store
// or its file's bytes: only the canvas and the frame being read are held.
namespace tarnwick {

class TGifPlayer {
 public:
  // Animation must outlive the player.
  explicit TGifPlayer(const TGifAnimation& Animation);

  // The canvas after frame Index, at the animation's own size. Frames are
  // composited in order from the one made last; going back starts again
  // from the first frame.
  const TPictureFrame& Frame(int Index);
  // The image of frame Index, when that image alone makes the frame: it
  // covers the canvas with opaque colours and is not disposed of to what
  // lay under it. The caller shows it as the frame, and the player goes on
  // as if Frame had made it. The image is drawn on the canvas only when a
  // later frame needs it. Null for any other frame, which Frame makes.
  const TGifFrameImage* Opaque(int Index);
  // The part of the canvas that may differ from the frame made before it.
  // It is the whole canvas for the first frame, for a frame that made the
  // player start again, and for a frame from Opaque.
  TPixelArea Changed() const { return FChanged; }

 private:
  TPixelArea Composite(int Index);
  // Frame Index's image into FImage.
  void Read(int Index);
  void ReadFromFile(int Index);
  // Made when a frame is first drawn.
  TGifCanvas& Canvas();
  TPixelArea Whole() const { return {0, 0, FAnimation.Width(), FAnimation.Height()}; }

  const TGifAnimation& FAnimation;
  std::optional<TGifCanvas> FCanvas;
  // The frame being read; its storage serves every frame.
  TGifFrameImage FImage;
  // The frame composited next.
  int FNext = 0;
  // Whether Opaque made the frame before FNext. If so, that frame is in
  // FImage and not yet on the canvas.
  bool FUndrawn = false;
  TPixelArea FChanged;
};

}  // namespace tarnwick
