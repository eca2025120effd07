#pragma once

#include <optional>

#include "pictures/AreaReduction.h"
#include "pictures/GifPlayer.h"
#include "pictures/Picture.h"

// A picture's frames in the order they are shown, whichever way the picture
// holds them.
namespace tarnwick {

class TFramePlayer {
 public:
  // Source must outlive the player. Frames are shown at the size Shown. An
  // animation opens with the first frame decoded with the picture, when that
  // frame is at least as large as Shown.
  explicit TFramePlayer(const TPicture& Source, TRasterSize Shown = {});

  // Frame Index, for 0 <= Index < FrameCount. A decoded frame comes as it
  // is. An animation's frame is composited at the animation's own size,
  // going on from the frame made before it. Going back starts again from
  // the first frame.
  const TPictureFrame& Frame(int Index);
  // The image of an animation's frame Index, when that image's colours alone
  // make the frame (see TGifPlayer::Opaque). It is at the animation's own
  // size, and the player goes on as if Frame had made it. Null for a still,
  // for the first frame decoded with the picture and for any other frame;
  // Frame makes those.
  const TGifFrameImage* Opaque(int Index);
  // The part of the frame last returned that may differ from the frame
  // returned before it: everything for the first.
  TPixelArea Changed() const { return FChanged; }

 private:
  // Whether the first frame decoded with the picture is due.
  bool Opening(int Index) const { return FOpensDecoded && FLast < 0 && Index == 0; }
  // Made when an animation's frame is first asked for.
  TGifPlayer& Gif();

  const TPicture& FSource;
  // Whether the first frame decoded with the picture serves an opening.
  bool FOpensDecoded;
  std::optional<TGifPlayer> FGif;
  int FLast = -1;
  TPixelArea FChanged;
};

}  // namespace tarnwick
