// The game on sway, a tiling compositor on wlroots: at whole and fractional output scales, floating as
// it asks and tiled against its asking, with the theme's hand over its window.
#include <gtest/gtest.h>

#include <memory>

#include "enlarged_picture.h"
#include "game_fixture.h"
#include "standard_error.h"
#include "sway_compositor.h"

namespace e2e {
namespace {

constexpr const char* kAppId = "quadrillo";
// The form's colour, clBtnFace, around the picture where the window is larger than it.
constexpr Rgb kFormColour = {0xF0, 0xF0, 0xF0};
constexpr Rgb kBlack = {0, 0, 0};
// Sway's default tiled layout, told to take the game's window too, with a gap around it where the
// pointer rests away from it.
constexpr const char* kTileRule =
    "for_window [app_id=\"quadrillo\"] floating disable\n"
    "gaps outer 16\n";

struct SwayCase {
  const char* Name;
  const char* Scale;
  int PixelsPerInch;
  bool Tiled;
};

void PrintTo(const SwayCase& session, std::ostream* out) { *out << session.Name; }

int ToPixels(int logical, int pixelsPerInch) { return (logical * pixelsPerInch + 48) / 96; }

// The output pixels a logical area covers whole: at 1.5 an edge on a half pixel blends with what
// lies beside it.
WindowGeometry WhollyCovered(const WindowGeometry& logical, int pixelsPerInch) {
  const int left = (logical.X * pixelsPerInch + 95) / 96;
  const int top = (logical.Y * pixelsPerInch + 95) / 96;
  const int right = (logical.X + logical.Width) * pixelsPerInch / 96;
  const int bottom = (logical.Y + logical.Height) * pixelsPerInch / 96;
  return {left, top, right - left, bottom - top};
}

Picture Crop(const Picture& picture, const WindowGeometry& area) {
  return Picture(area.Width, area.Height,
                 picture.Box(area.X, area.Y, area.X + area.Width - 1, area.Y + area.Height - 1));
}

// A point of the picture as the output pixel in the middle of its enlarged block.
Point OnOutput(Point picture, Point pictureOrigin, int pixelsPerInch) {
  const Point within = Enlarged(picture, pixelsPerInch);
  return {pictureOrigin.X + within.X, pictureOrigin.Y + within.Y};
}

// The first pixel of the surface that is black, or, outside the picture, not the form's colour.
std::optional<std::string> SurfaceFault(const Picture& output, const WindowGeometry& surface,
                                        const WindowGeometry& picture) {
  for (int y = surface.Y; y < surface.Y + surface.Height; ++y) {
    for (int x = surface.X; x < surface.X + surface.Width; ++x) {
      const bool inPicture =
          x >= picture.X && x < picture.X + picture.Width && y >= picture.Y && y < picture.Y + picture.Height;
      const Rgb shown = output.At(x, y);
      const std::string where = "at (" + std::to_string(x) + ", " + std::to_string(y) + ") ";
      if (shown == kBlack) return where + "black";
      if (!inPicture && shown != kFormColour) return where + Describe(shown) + " beside the picture";
    }
  }
  return std::nullopt;
}

class SwaySession : public testing::TestWithParam<SwayCase> {
 protected:
  static void SetUpTestSuite() { reference_ = UsualTitleAt96(); }

  void SetUp() override {
    ASSERT_TRUE(reference_) << "no title screen at 96 dpi on X11";
    ASSERT_FALSE(reference_->AnyOf(0, 0, kPictureWidth - 1, kPictureHeight - 1, kBlack))
        << "the usual title has black of its own: black on the output would tell nothing";
  }

  void TearDown() override {
    if (HasFailure() && sway_) std::cerr << (game_ ? game_->Report() : "") << "\n" << sway_->Report() << "\n";
  }

  // Starts sway and the game until the game shows the usual theme; the surface on the output, in
  // the output's pixels.
  std::optional<WindowGeometry> StartShowingTheUsualTitle() {
    const SwayCase& session = GetParam();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      game_.reset();
      sway_.emplace(SwayOutput{1200, 960, session.Scale, session.Tiled ? kTileRule : ""});
      if (!sway_->Running() || !Rest()) return std::nullopt;
      game_.emplace(XServer::Shared(), sway_->ClientEnvironment());
      if (!game_->Start()) return std::nullopt;
      const auto deadline = Clock::now() + Scaled(milliseconds(10000));
      while (!(window_ = sway_->FindWindow(kAppId)) && Clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(20));
      if (!window_) return std::nullopt;
      const WindowGeometry& logical = window_->Surface;
      const WindowGeometry surface = WhollyCovered(logical, session.PixelsPerInch);
      const bool shown = WaitForScreenshot([&](const Picture& output) {
        return LocatePicture(output, surface,
                             [&](const Picture& area) { return ShowsTitleScreen(Unenlarged(area, session.PixelsPerInch)); });
      });
      if (!shown) return std::nullopt;
      if (InUsualTheme(Shown())) return surface;
    }
    return std::nullopt;
  }

  // Finds the picture's top-left corner on the output where the area there passes the test, with the
  // picture centred on the surface: at the centre's whole pixel, or one beside it, as the surface's
  // and the picture's sizes round.
  bool LocatePicture(const Picture& output, const WindowGeometry& surface,
                     const std::function<bool(const Picture&)>& test) {
    const int dpi = GetParam().PixelsPerInch;
    const Point centred = {surface.X + (surface.Width - ToPixels(kPictureWidth, dpi)) / 2,
                           surface.Y + (surface.Height - ToPixels(kPictureHeight, dpi)) / 2};
    for (int dy : {0, -1, 1}) {
      for (int dx : {0, -1, 1}) {
        const Point origin = {centred.X + dx, centred.Y + dy};
        if (test(Crop(output, PictureArea(origin)))) {
          origin_ = origin;
          return true;
        }
      }
    }
    return false;
  }

  WindowGeometry PictureArea(Point origin) const {
    const int dpi = GetParam().PixelsPerInch;
    return {origin.X, origin.Y, ToPixels(kPictureWidth, dpi), ToPixels(kPictureHeight, dpi)};
  }

  // The picture where it was found, on the last screenshot, read back from its enlargement.
  Picture Shown() const { return Unenlarged(Crop(*screenshot_, PictureArea(origin_)), GetParam().PixelsPerInch); }

  // Takes screenshots until one passes the test or the time is up; the last is kept either way.
  bool WaitForScreenshot(const std::function<bool(const Picture&)>& test) {
    const auto deadline = Clock::now() + Scaled(milliseconds(5000));
    for (;;) {
      screenshot_ = sway_->Screenshot();
      if (screenshot_ && test(*screenshot_)) return true;
      if (Clock::now() >= deadline) return false;
      std::this_thread::sleep_for(milliseconds(20));
    }
  }

  // Waits until the picture, where it was found, passes the test.
  std::optional<Picture> WaitForPicture(const std::function<bool(const Picture&)>& test) {
    if (!WaitForScreenshot([&](const Picture&) { return test(Shown()); })) return std::nullopt;
    return Shown();
  }

  // Sway draws the pointer into the output: between clicks it rests in the output's bottom-right
  // corner, where its picture lies off the output and off the window.
  bool Rest() { return sway_->Pointer().MoveTo({sway_->PixelWidth() - 1, sway_->PixelHeight() - 1}); }

  bool Click(Point outputPixel) {
    VirtualPointer& pointer = sway_->Pointer();
    return pointer.MoveTo(outputPixel) && pointer.Press() && pointer.Release() && Rest();
  }

  static inline std::optional<Picture> reference_;
  std::optional<SwayCompositor> sway_;
  std::optional<Game> game_;
  std::optional<SwayWindow> window_;
  std::optional<Picture> screenshot_;
  Point origin_;
};

// The window floats at the picture's size, or, tiled, fills the output with the picture centred on
// the form's colour; either way the picture is the one of 96 enlarged as on X11 (crisp blocks at 2,
// the same blend at 1.5), it stays where first shown, and clicks land on the cells drawn under them.
TEST_P(SwaySession, ShowsThePictureOf96EnlargedWhereItFloatsOrTilesAndTakesClicksOnItsCells) {
  const SwayCase& session = GetParam();
  const int dpi = session.PixelsPerInch;
  const auto surface = StartShowingTheUsualTitle();
  ASSERT_TRUE(surface) << "no title screen on sway";
  const Theme theme = *ThemeOfBackdrop(reference_->At(5, 5));

  EXPECT_EQ(window_->Floating, !session.Tiled);
  if (session.Tiled) {
    EXPECT_GT(window_->Surface.Width, kPictureWidth);
    EXPECT_GT(window_->Surface.Height, kPictureHeight);
  } else {
    EXPECT_EQ(window_->Surface.Width, kPictureWidth);
    EXPECT_EQ(window_->Surface.Height, kPictureHeight);
  }
  const bool exact = WaitForScreenshot([&](const Picture& output) {
    return LocatePicture(output, *surface,
                         [&](const Picture& area) { return !EnlargementFault(area, *reference_, dpi); });
  });
  const Point origin = origin_;
  const WindowGeometry picture = PictureArea(origin);
  ASSERT_TRUE(screenshot_) << "grim read nothing";
  EXPECT_TRUE(exact && Shown() == *reference_) << "the picture differs from the one drawn at 96 dpi";
  EXPECT_EQ(EnlargementFault(Crop(*screenshot_, picture), *reference_, dpi), std::nullopt);
  EXPECT_EQ(SurfaceFault(*screenshot_, *surface, picture), std::nullopt);

  const auto board = [&](const Picture& shown) {
    return ShowsBoard(shown, theme) ? BlankCells(shown, theme.Face) : std::vector<Cell>{};
  };
  ASSERT_TRUE(Click(OnOutput(kStartCell, origin, dpi))) << sway_->Pointer().Error();
  const auto started = WaitForPicture([&](const Picture& shown) { return board(shown).size() == 1; });
  ASSERT_TRUE(started) << "no board where the title was after a click on Start";
  EXPECT_EQ(SurfaceFault(*screenshot_, *surface, picture), std::nullopt) << "after the click on Start";

  // The tile beside the gap slides into it and leaves its own cell blank.
  const Cell gap = board(*started).at(0);
  const Cell tile = {gap.Column > 1 ? gap.Column - 1 : 2, gap.Row};
  SCOPED_TRACE(::testing::Message() << "gap " << gap << ", click on " << tile);
  ASSERT_TRUE(Click(OnOutput(CentreOf(tile), origin, dpi)));
  const auto moved = WaitForPicture([&](const Picture& shown) { return board(shown) == std::vector<Cell>{tile}; });
  ASSERT_TRUE(moved) << "the tile beside the gap did not move";
  EXPECT_EQ(InnerSquare(*moved, gap), InnerSquare(*started, tile)) << "the tile's number moved into the gap";
  EXPECT_EQ(SurfaceFault(*screenshot_, *surface, picture), std::nullopt) << "after the move";

  ASSERT_TRUE(Click(OnOutput(kEndCell, origin, dpi)));
  const auto status = game_->WaitForExit(Scaled(milliseconds(5000)));
  ASSERT_TRUE(status) << "still running 5 s after the click on End";
  EXPECT_EQ(status->Describe(), "exit code 0");
  EXPECT_EQ(WithoutDiskAudioNotice(game_->StandardError()), "") << "a played game has nothing to complain of";
}

INSTANTIATE_TEST_SUITE_P(Sway, SwaySession,
                         testing::Values(SwayCase{"FloatingScale1", "1", 96, false},
                                         SwayCase{"FloatingScale2", "2", 192, false},
                                         SwayCase{"FloatingScale1_5", "1.5", 144, false},
                                         SwayCase{"TiledScale1", "1", 96, true},
                                         SwayCase{"TiledScale2", "2", 192, true},
                                         SwayCase{"TiledScale1_5", "1.5", 144, true}),
                         [](const testing::TestParamInfo<SwayCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace e2e
