#include "pictures/GifFrameStore.h"

#include <algorithm>
#include <stdexcept>

#include <lz4.h>

namespace tarnwick {
namespace {

// LZ4's block format, packed by its fast compressor: a frame expands at
// little more than the cost of copying it. The tighter compressor (LZ4HC)
// packs smaller but loads far slower, and its code would take the exe past
// its size target; docs/performance.md has the figures.

// The bytes packed; empty when they cannot be.
std::vector<std::uint8_t> Pack(const std::vector<std::uint8_t>& Bytes) {
  if (Bytes.size() > LZ4_MAX_INPUT_SIZE) return {};
  const int Size = static_cast<int>(Bytes.size());
  std::vector<std::uint8_t> Packed(static_cast<std::size_t>(LZ4_compressBound(Size)));
  const int PackedSize =
      LZ4_compress_default(reinterpret_cast<const char*>(Bytes.data()), reinterpret_cast<char*>(Packed.data()), Size,
                           static_cast<int>(Packed.size()));
  Packed.resize(static_cast<std::size_t>(std::max(PackedSize, 0)));
  Packed.shrink_to_fit();
  return Packed;
}

}  // namespace

TGifFrameStore::TGifFrameStore(std::size_t Budget) : FBudget(Budget) {}

void TGifFrameStore::Keep(const TGifFrameImage& Image) {
  if (FFull) return;
  std::vector<std::uint8_t> Indexes = Pack(Image.Indexes);
  // Most frames share their colours with the frame before them: those are
  // kept once.
  const bool NewColors = FColors.empty() || FColors.back() != Image.Colors;
  const std::size_t Size = sizeof(TFrame) + Indexes.size() + (NewColors ? sizeof Image.Colors : 0);
  if (Indexes.empty() != Image.Indexes.empty() || Size > FBudget - FBytes) {
    FFull = true;
    return;
  }
  FBytes += Size;
  if (NewColors) FColors.push_back(Image.Colors);
  FFrames.push_back(
      {Image.Left, Image.Top, Image.Width, Image.Height, Image.Disposal, FColors.size() - 1, std::move(Indexes)});
}

void TGifFrameStore::Expand(int Index, TGifFrameImage& Image) const {
  const TFrame& Kept = FFrames[static_cast<std::size_t>(Index)];
  Image.Left = Kept.Left;
  Image.Top = Kept.Top;
  Image.Width = Kept.Width;
  Image.Height = Kept.Height;
  Image.Disposal = Kept.Disposal;
  Image.Colors = FColors[Kept.Colors];
  Image.Indexes.resize(static_cast<std::size_t>(Kept.Width) * static_cast<std::size_t>(Kept.Height));
  // The store packed these bytes itself.
  const int Expanded = LZ4_decompress_safe(
      reinterpret_cast<const char*>(Kept.Indexes.data()), reinterpret_cast<char*>(Image.Indexes.data()),
      static_cast<int>(Kept.Indexes.size()), static_cast<int>(Image.Indexes.size()));
  if (Expanded != static_cast<int>(Image.Indexes.size())) throw std::logic_error("a kept GIF frame does not expand");
}

}  // namespace tarnwick
