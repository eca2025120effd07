#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/FrameBitmap.h"
#include "framework/Image.h"
#include "framework/ImageLayout.h"
#include "framework/SheetBitmap.h"
#include "tests/framework/TestSupport.h"
#include "tests/pictures/SolidPicture.h"

using namespace tarnwick;
using tarnwick::testing::AnimationTimer;
using tarnwick::testing::FrameIndex;
using tarnwick::testing::FramesKept;
using tarnwick::testing::FramesPrepared;
using tarnwick::testing::ProcessMessages;
using tarnwick::testing::PumpFor;
using tarnwick::testing::PumpUntil;
using tarnwick::testing::SolidPicture;
using tarnwick::testing::TimerRunning;

namespace {

TEST(PictureDestRect, ScalesAndPlacesAsAsked) {
  enum : unsigned { S = 1, P = 2, C = 4 };
  const struct {
    int PictureWidth, PictureHeight, ClientWidth, ClientHeight;
    unsigned Modes;
    RECT Dest;
  } Cases[] = {
      {250, 250, 400, 300, S | P | C, {50, 0, 350, 300}},  // grows, centred across
      {640, 480, 200, 200, S | P, {0, 0, 200, 150}},       // wide: full width, top left
      {480, 640, 200, 200, S | P | C, {25, 0, 175, 200}},  // tall: full height, centred
      {7, 3, 600, 600, S | P, {0, 0, 600, 257}},           // heights truncate
      {100, 50, 200, 200, S, {0, 0, 200, 200}},            // stretch alone fills
      {50, 40, 200, 200, P, {0, 0, 50, 40}},               // proportional alone never grows
      {50, 40, 200, 200, P | C, {75, 80, 125, 120}},
      {400, 100, 200, 200, P, {0, 0, 200, 50}},       // ... but shrinks
      {400, 100, 200, 200, 0, {0, 0, 400, 100}},      // as it is
      {0, 0, 200, 200, S | P | C, {0, 0, 200, 200}},  // empty: the whole area
  };
  for (const auto& Case : Cases) {
    const RECT Dest = PictureDestRect(Case.PictureWidth, Case.PictureHeight, Case.ClientWidth, Case.ClientHeight,
                                      Case.Modes & S, Case.Modes & P, Case.Modes & C);
    EXPECT_TRUE(EqualRect(&Dest, &Case.Dest))
        << Case.PictureWidth << "x" << Case.PictureHeight << " modes " << Case.Modes << ": " << Dest.left << ","
        << Dest.top << "," << Dest.right << "," << Dest.bottom;
  }
}

TEST(Image, AnimationShowsEachFrameForItsDelayThroughItsRounds) {
  TImage Image(nullptr);
  Image.SetPicture(SolidPicture(4, 4, {50, 10, 200}, 2));
  EXPECT_FALSE(TimerRunning(AnimationTimer(Image)));
  Image.SetAnimate(true);

  std::vector<std::pair<int, unsigned>> Shown{{FrameIndex(Image), AnimationTimer(Image).Interval()}};
  for (int Tick = 0; Tick < 5; ++Tick) {
    Image.AdvanceFrame();
    Shown.emplace_back(FrameIndex(Image), AnimationTimer(Image).Interval());
  }
  EXPECT_EQ(Shown, (std::vector<std::pair<int, unsigned>>{{0, 50}, {1, 100}, {2, 200}, {0, 50}, {1, 100}, {2, 200}}));
  EXPECT_TRUE(TimerRunning(AnimationTimer(Image)));
  Image.AdvanceFrame();  // two rounds played: the last frame stays
  EXPECT_EQ(FrameIndex(Image), 2);
  EXPECT_FALSE(TimerRunning(AnimationTimer(Image)));
}

TEST(Image, AnimationPlaysForEverOnlyForSeveralFrames) {
  TImage Image(nullptr);
  Image.SetAnimate(true);
  Image.SetPicture(SolidPicture(4, 4, {100}));
  EXPECT_FALSE(TimerRunning(AnimationTimer(Image)));

  Image.SetPicture(SolidPicture(4, 4, {20, 20}, 0));
  for (int Tick = 0; Tick < 9; ++Tick) Image.AdvanceFrame();
  EXPECT_TRUE(TimerRunning(AnimationTimer(Image)));
  EXPECT_EQ(FrameIndex(Image), 1);
}

// A borderless form of Width x Height filled by a new image of its own.
TImage* ImageFilling(TForm& Form, int Width, int Height) {
  Form.SetBorderStyle(bsNone);
  Form.SetBounds(0, 0, Width, Height);
  auto* Image = new TImage(&Form);
  Image->SetParent(&Form);
  Image->SetAlign(alClient);
  return Image;
}

TEST(Image, AnAnimationPlaysWhileShownAndWaitsWhileHidden) {
  TForm Form(nullptr);
  TImage* Image = ImageFilling(Form, 40, 40);
  Image->SetPicture(SolidPicture(4, 4, {20, 20}));
  Image->SetAnimate(true);
  Form.Show();
  EXPECT_TRUE(PumpUntil([&] { return FrameIndex(*Image) == 1; }));
  UpdateWindow(Image->Handle());

  EXPECT_EQ(FramesKept(*Image), 2);

  Form.SetVisible(false);
  EXPECT_TRUE(PumpUntil([&] { return !TimerRunning(AnimationTimer(*Image)); }));
  EXPECT_EQ(FramesKept(*Image), 0);
  const int Waiting = FrameIndex(*Image);
  PumpFor(100);
  EXPECT_EQ(FrameIndex(*Image), Waiting);

  Form.Show();
  EXPECT_TRUE(PumpUntil([&] { return FrameIndex(*Image) != Waiting; }));
  EXPECT_TRUE(TimerRunning(AnimationTimer(*Image)));
}

TEST(Image, PaintsItsColourAroundASmallerPictureWhereverAPaintReaches) {
  TForm Form(nullptr);
  TImage* Image = ImageFilling(Form, 10, 10);
  Form.SetColor(clWhite);
  Image->SetCenter(true);
  Image->SetPicture(SolidPicture(4, 2, {0}, 0, 0xFF0000FFu));  // blue, at 3,4 to 7,6
  Form.Show();
  const HWND Window = Image->Handle();
  const HDC DC = GetDC(Window);
  const auto Repaint = [&](const RECT* Part) {
    PatBlt(DC, 0, 0, 10, 10, BLACKNESS);
    InvalidateRect(Window, Part, FALSE);
    UpdateWindow(Window);
  };
  const POINT Around[] = {{0, 0}, {9, 0}, {5, 3}, {2, 5}, {7, 4}, {9, 5}, {5, 6}, {0, 9}, {9, 9}};

  Repaint(nullptr);
  for (const POINT& At : Around) EXPECT_EQ(GetPixel(DC, At.x, At.y), RGB(255, 255, 255)) << At.x << "," << At.y;
  EXPECT_EQ(GetPixel(DC, 3, 4), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(DC, 6, 5), RGB(0, 0, 255));

  // A paint of part of the picture and part of a band beside it.
  const RECT Part{1, 4, 5, 6};
  Repaint(&Part);
  EXPECT_EQ(GetPixel(DC, 1, 5), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(DC, 4, 5), RGB(0, 0, 255));
  ReleaseDC(Window, DC);
}

// A sheet's pixels in a DIB section: a frame scaled up by the system within
// its clip, and a row shown with one copy.
TEST(SheetBitmap, ScalesUpWithinItsClipAndShowsARow) {
  TSheetBitmap Pixels;
  const std::uint32_t* const Made = Pixels.Make(8, 8);
  ASSERT_NE(Made, nullptr);
  const std::uint32_t Source[] = {0xFFFF0000u, 0xFF0000FFu};  // red, blue
  ASSERT_TRUE(Pixels.ScaleUp(Source, 2, 1, {0, 0, 8, 4}, {0, 0, 8, 2}));
  Pixels.Flush();
  const auto Red = [](std::uint32_t Pixel) { return Pixel >> 16 & 0xFF; };
  const auto Blue = [](std::uint32_t Pixel) { return Pixel & 0xFF; };
  EXPECT_GT(Red(Made[0]), Blue(Made[0]));
  EXPECT_GT(Blue(Made[7]), Red(Made[7]));
  EXPECT_EQ(Made[8 + 3], Made[3]);
  EXPECT_EQ(Made[2 * 8], 0u);  // clipped
  EXPECT_EQ(Made[3 * 8 + 7], 0u);

  const TFrameBitmap Screen(10, 10);
  Pixels.Draw(Screen.DC(), {1, 1, 9, 3}, 0);
  GdiFlush();
  EXPECT_EQ(Screen.Row(1)[1] & 0xFFFFFF, Made[0] & 0xFFFFFF);
  EXPECT_EQ(Screen.Row(2)[8] & 0xFFFFFF, Made[15] & 0xFFFFFF);
  EXPECT_EQ(Screen.Row(3)[1], 0u);
  Pixels.Release();
  EXPECT_EQ(Pixels.Make(1 << 30, 1 << 30), nullptr);
}

TEST(Image, PlayingAnAnimationPreparesEachFrameOnceUntilTheColourChanges) {
  TForm Form(nullptr);
  TImage* Image = ImageFilling(Form, 60, 40);
  Image->SetStretch(true);
  Image->SetPicture(SolidPicture(4, 4, {20, 20, 20}));
  Form.Show();
  const auto ShowNextFrames = [&](int Count) {
    for (int Frame = 0; Frame < Count; ++Frame) {
      Image->AdvanceFrame();
      UpdateWindow(Image->Handle());
    }
  };
  UpdateWindow(Image->Handle());
  ShowNextFrames(10);
  EXPECT_EQ(FramesPrepared(*Image), 3);

  // A new colour part way through: the new sheet still holds every frame,
  // so coming round to the first frame makes no other.
  Form.SetColor(clWhite);
  UpdateWindow(Image->Handle());
  ShowNextFrames(5);
  EXPECT_EQ(FramesPrepared(*Image), 6);
}

TEST(Image, ReportsClicksDoubleClicksAndReleasedButtons) {
  TForm Form(nullptr);
  TImage* Image = ImageFilling(Form, 100, 80);
  std::vector<std::string> Log;
  Image->OnClick = [&](TObject*) { Log.push_back("click"); };
  Image->OnDblClick = [&](TObject*) { Log.push_back("double"); };
  Image->OnMouseUp = [&](TObject* Sender, TMouseButton Button, unsigned, int X, int Y) {
    EXPECT_EQ(Sender, Image);
    Log.push_back("up " + std::to_string(Button) + " " + std::to_string(X) + "," + std::to_string(Y));
  };
  const HWND Window = Image->Handle();
  const auto Post = [&](UINT Msg, int X, int Y) { PostMessageW(Window, Msg, 0, MAKELPARAM(X, Y)); };
  Post(WM_LBUTTONDOWN, 5, 6);
  Post(WM_LBUTTONUP, 5, 6);
  Post(WM_LBUTTONDBLCLK, 5, 6);
  Post(WM_LBUTTONUP, 5, 6);
  Post(WM_LBUTTONDOWN, 5, 6);
  Post(WM_LBUTTONUP, 500, 6);  // released outside: no click
  Post(WM_RBUTTONUP, 7, 8);
  ProcessMessages();
  EXPECT_EQ(Log, (std::vector<std::string>{"click", "up 0 5,6", "double", "up 0 5,6", "up 0 500,6", "up 1 7,8"}));
}

TEST(Image, KeepsOnlyTheLastFrameOfAFinishedAnimation) {
  TForm Form(nullptr);
  TImage* Image = ImageFilling(Form, 40, 40);
  Image->SetPicture(SolidPicture(4, 4, {20, 20, 20}, 1));
  Image->SetAnimate(true);
  Form.Show();
  for (int Frame = 0; Frame < 3; ++Frame) {
    UpdateWindow(Image->Handle());
    Image->AdvanceFrame();
  }
  EXPECT_EQ(FrameIndex(*Image), 2);
  EXPECT_FALSE(TimerRunning(AnimationTimer(*Image)));
  EXPECT_EQ(FramesKept(*Image), 1);
  const int Prepared = FramesPrepared(*Image);
  InvalidateRect(Image->Handle(), nullptr, FALSE);
  UpdateWindow(Image->Handle());
  EXPECT_EQ(FramesPrepared(*Image), Prepared);
}

}  // namespace
