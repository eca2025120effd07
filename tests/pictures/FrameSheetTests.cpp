#include <algorithm>
#include <cstdint>
#include <vector>

#include <gif_lib.h>
#include <gtest/gtest.h>

#include "pictures/FramePlayer.h"
#include "pictures/FrameSheet.h"
#include "pictures/PictureDecoder.h"
#include "support/MemorySheetPixels.h"
#include "support/PictureEncoders.h"
#include "tests/pictures/SolidPicture.h"
#include "tests/pictures/TestPictures.h"

using namespace tarnwick;
using tarnwick::testing::MemoryPixels;
using tarnwick::testing::Painted;
using tarnwick::testing::Screen;
using tarnwick::testing::Shown;
using tarnwick::testing::SolidPicture;

namespace {

constexpr std::uint32_t White = 0xFFFFFFFFu;

TEST(FrameSheet, LaysEachFrameOverTheColourOnceAndShowsOnlyItsPlace) {
  // Frame 0 opaque red, frame 1 blue at half alpha (premultiplied).
  TPicture Source = SolidPicture(2, 2, {40, 40}, 0, 0xFFFF0000u);
  std::fill(Source.Frames[1].Pixels.begin(), Source.Frames[1].Pixels.end(), 0x80000080u);
  const TPixelArea Dest{2, 2, 6, 6};
  const TPixelArea Client{0, 0, 8, 8};
  MemoryPixels Memory;
  TFrameSheet Sheet(Source, Dest, Client, White, Memory);
  Screen Window(Client);

  EXPECT_TRUE(Sheet.Show(1));
  Window.Show(Sheet, Memory, 1, Client);
  EXPECT_EQ(Window.At(3, 3), 0xFF7F7FFFu);
  EXPECT_EQ(Window.At(1, 1), 0u);
  EXPECT_EQ(Window.At(6, 6), 0u);
  EXPECT_TRUE(Sheet.Show(0));
  Window.Show(Sheet, Memory, 0, Client);
  EXPECT_EQ(Window.At(5, 5), 0xFFFF0000u);
  EXPECT_FALSE(Sheet.Show(1));  // made already
  Window.Show(Sheet, Memory, 1, Client);
  EXPECT_EQ(Window.At(2, 2), 0xFF7F7FFFu);
  EXPECT_EQ(Sheet.Kept(), 2);

  EXPECT_TRUE(Sheet.Fits(Dest, Client, White));
  EXPECT_FALSE(Sheet.Fits(Dest, Client, 0xFF000000u));
  EXPECT_FALSE(Sheet.Fits({2, 2, 7, 7}, Client, White));
  EXPECT_FALSE(Sheet.Fits(Dest, {0, 0, 4, 4}, White));
}

TEST(FrameSheet, CopiesAFrameShownAtItsOwnSizeFromItsVisiblePart) {
  // Two frames of 2 x 2, left column red, right column green.
  TPicture Source = SolidPicture(2, 2, {40, 40});
  for (TPictureFrame& Frame : Source.Frames) Frame.Pixels = {0xFFFF0000u, 0xFF00FF00u, 0xFFFF0000u, 0xFF00FF00u};
  const TPixelArea Client{0, 0, 8, 8};
  MemoryPixels Memory;
  TFrameSheet Sheet(Source, {-1, 5, 1, 7}, Client, 0xFF0000FFu, Memory);  // the left column lies outside
  Screen Window(Client);
  EXPECT_TRUE(Sheet.Show(1));
  Window.Show(Sheet, Memory, 1, Client);
  EXPECT_EQ(Window.At(0, 5), 0xFF00FF00u);
  EXPECT_EQ(Window.At(0, 6), 0xFF00FF00u);
  EXPECT_EQ(Window.At(1, 5), 0u);
  EXPECT_EQ(Window.At(0, 4), 0u);

  // A frame short of pixels shows as the background.
  Source.Frames[0].Pixels.pop_back();
  EXPECT_TRUE(Sheet.Show(0));
  Window.Show(Sheet, Memory, 0, Client);
  EXPECT_EQ(Window.At(0, 5), 0xFF0000FFu);
}

TEST(FrameSheet, KeepsOnlyTheVisiblePartAndEveryFrameOnlyWithinItsBudgetAndTheProcesssRoom) {
  const TPixelArea Client{0, 0, 1024, 1024};
  const TPicture Two = SolidPicture(2, 2, {40, 40});
  MemoryPixels Memory;
  // Far larger than the client area: only the client area is kept.
  const TFrameSheet Clipped(Two, {-8000, -8000, 12000, 12000}, Client, 0, Memory);
  EXPECT_TRUE(Clipped.Covered() == Client);

  // As many frames of the client's size as the budget holds are all kept;
  // one more, or a process without room for them, and only the frame shown
  // last is.
  const int Fitting = static_cast<int>(MaxSheetPixels / (1024 * 1024));
  const struct {
    int Frames;
    std::int64_t Room;
    int Kept;
  } Cases[] = {
      {Fitting, MaxSheetPixels, Fitting},
      {Fitting + 1, MaxSheetPixels, 1},
      {Fitting, MaxSheetPixels - 1, 1},
  };
  for (const auto& Case : Cases) {
    const TPicture Source = SolidPicture(2, 2, std::vector<int>(static_cast<std::size_t>(Case.Frames), 40));
    MemoryPixels Room(Case.Room);
    TFrameSheet Sheet(Source, Client, Client, 0, Room);
    for (int Frame = 0; Frame < Case.Frames; ++Frame) EXPECT_TRUE(Sheet.Show(Frame));
    EXPECT_EQ(Sheet.Kept(), Case.Kept) << Case.Frames << " frames";
    EXPECT_EQ(Sheet.Show(0), Case.Kept == 1) << Case.Frames << " frames";
  }

  // Nothing visible, or no room even for one frame: nothing kept, nothing shown.
  MemoryPixels None(0);
  TFrameSheet Outside(Two, {5000, 0, 5100, 100}, Client, 0, Memory);
  TFrameSheet WithoutRoom(Two, Client, Client, 0, None);
  for (TFrameSheet* Sheet : {&Outside, &WithoutRoom}) {
    EXPECT_TRUE(Sheet->Covered().Empty());
    EXPECT_FALSE(Sheet->Show(1));
    EXPECT_EQ(Sheet->Kept(), 0);
  }
}

// A finished animation keeps its last frame's pixels, and no others.
TEST(FrameSheet, KeepsOnlyTheLastFrameWhenAskedTo) {
  const TPicture Source = SolidPicture(4, 4, {20, 20, 20});
  const TPixelArea Client{0, 0, 4, 4};
  MemoryPixels Memory;
  TFrameSheet Sheet(Source, Client, Client, 0, Memory);
  for (const int Frame : {0, 1, 2}) Sheet.Show(Frame);
  const std::vector<std::uint32_t> Last = Shown(Sheet, Memory, 2, Client);
  Sheet.KeepOnly(2);
  EXPECT_EQ(Sheet.Kept(), 1);
  EXPECT_EQ(Memory.Pixels.size(), 16u);
  EXPECT_FALSE(Sheet.Show(2));
  EXPECT_EQ(Shown(Sheet, Memory, 2, Client), Last);
  EXPECT_TRUE(Sheet.Show(0));  // made again
}

// A frame shown larger than its own size is scaled up into its row alone:
// what lies outside the client area does not reach the rows beside it.
TEST(FrameSheet, ScalesAFrameUpIntoItsOwnRowOnly) {
  TPicture Source = SolidPicture(2, 2, {40, 40});
  Source.Frames[0].Pixels = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
  const TPixelArea Client{0, 0, 4, 4};
  MemoryPixels Memory;
  TFrameSheet Sheet(Source, {-2, -2, 6, 6}, Client, 0, Memory);  // 4 x 4 source pixels, 2 of each inside
  ASSERT_TRUE(Sheet.Show(0));
  ASSERT_TRUE(Sheet.Show(1));
  const std::vector<std::uint32_t> Frame0(Memory.Pixels.begin(), Memory.Pixels.begin() + 16);
  EXPECT_EQ(Frame0, (std::vector<std::uint32_t>{0xFFFF0000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF00FF00u,  //
                                                0xFFFF0000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF00FF00u,  //
                                                0xFF0000FFu, 0xFF0000FFu, 0xFFFFFFFFu, 0xFFFFFFFFu,  //
                                                0xFF0000FFu, 0xFF0000FFu, 0xFFFFFFFFu, 0xFFFFFFFFu}));
  EXPECT_EQ(Shown(Sheet, Memory, 0, Client), Frame0);
}

// A 1024 x 1024 animation whose later frames change small parts in every
// way a frame can: drawn, cleared after, restored after, with clear pixels,
// reaching past the canvas.
TPicture ChangingAnimation(int Frames) {
  using picture_tests::GifFrameLayout;
  const picture_tests::GifPalette Palette = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
  std::vector<GifFrameLayout> Layouts{picture_tests::FilledGifFrame(0, 0, 1024, 1024, 1)};
  for (int I = 1; I < Frames; ++I) {
    GifFrameLayout Changed = picture_tests::FilledGifFrame(I * 61 % 1000, I * 97 % 1000, 40 + I % 3 * 20, 30,
                                                           static_cast<std::uint8_t>(2 + I % 3));
    Changed.Disposal = I % 3 == 0 ? DISPOSE_BACKGROUND : I % 3 == 1 ? DISPOSE_PREVIOUS : DISPOSE_DO_NOT;
    if (I % 2) {
      Changed.TransparentIndex = 1;
      std::fill_n(Changed.Indexes.begin(), Changed.Indexes.size() / 2, 1);
    }
    Layouts.push_back(Changed);
  }
  return DecodePicture(picture_tests::EncodeGif(1024, 1024, Palette, Layouts, 0), TPictureFormat::pfGif,
                       picture_tests::ShownLongSide);
}

TEST(FrameSheet, MakesAndPaintsEachFrameFromTheOneBeforeAsItWouldMakeItAlone) {
  constexpr int Frames = 15;  // at 1024 x 1024, more than a sheet keeps
  const TPicture Source = ChangingAnimation(Frames);
  const TPixelArea Client{0, 0, 1024, 1024};
  const struct {
    TPixelArea Dest;
    int Kept;
  } Cases[] = {
      {Client, 1},                    // its own size, made as it is due
      {{12, 12, 1012, 1012}, 1},      // reduced, made as it is due
      {{-200, 0, 312, 512}, Frames},  // reduced, partly outside, every frame kept
  };
  for (const auto& Case : Cases) {
    MemoryPixels Memory;
    TFrameSheet Playing(Source, Case.Dest, Client, White, Memory);
    Screen Window(Client);
    for (const int Frame : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 1, 2}) {
      MemoryPixels AloneMemory;
      TFrameSheet Alone(Source, Case.Dest, Client, White, AloneMemory);
      ASSERT_EQ(Painted(Playing, Memory, Frame, Window), Shown(Alone, AloneMemory, Frame, Client))
          << "frame " << Frame << " at " << Case.Dest.Left << "," << Case.Dest.Top;
    }
    EXPECT_EQ(Playing.Kept(), Case.Kept);
    // Most frames change a little: only that is painted again.
    Playing.Prepare(3);
    const TPixelArea Changed = Playing.ChangedSinceShown(3);
    EXPECT_LT((Changed.Right - Changed.Left) * (Changed.Bottom - Changed.Top), 100 * 100);
  }
}

// Frames shown at their own size that cover the canvas with opaque colours
// are laid from their colour indexes; every frame, so laid or composited,
// is the player's picture over the background.
TEST(FrameSheet, LaysEveryFrameAtItsOwnSizeAsThePlayerCompositesIt) {
  const TPicture Source =
      DecodePicture(picture_tests::EveryWayGif(), TPictureFormat::pfGif, picture_tests::ShownLongSide);
  const std::uint32_t Background = 0xFF0A141Eu;
  const TPixelArea Client{0, 0, 16, 14};
  const TPixelArea Dest{2, 1, 14, 11};
  // Made in order, with some made first where nothing comes before.
  for (const std::vector<int>& Order :
       {std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, std::vector<int>{9, 10, 7, 4}}) {
    MemoryPixels Memory;
    TFrameSheet Sheet(Source, Dest, Client, Background, Memory);
    TFramePlayer Compositing(Source);
    for (const int Frame : Order) {
      const TPictureFrame& Expected = Compositing.Frame(Frame);
      const std::vector<std::uint32_t> Pixels = Shown(Sheet, Memory, Frame, Client);
      for (int Y = 0; Y < Expected.Height; ++Y)
        for (int X = 0; X < Expected.Width; ++X) {
          const std::uint32_t Own = Expected.Pixels[static_cast<std::size_t>(Y) * Expected.Width + X];
          ASSERT_EQ(Pixels[static_cast<std::size_t>(Y + Dest.Top) * Client.Right + X + Dest.Left],
                    Own ? Own : Background)
              << "frame " << Frame << " at " << X << "," << Y;
        }
    }
  }
}

}  // namespace
