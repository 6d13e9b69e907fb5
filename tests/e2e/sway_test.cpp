// The game on sway, a tiling compositor on wlroots: at whole and fractional output scales, floating as
// it asks and tiled against its asking, with the theme's hand over its window.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "cursor_theme.h"
#include "enlarged_picture.h"
#include "real_game_fixture.h"
#include "session_checks.h"
#include "sway_compositor.h"

namespace e2e {
namespace {

constexpr const char* kAppId = "quadrillo";
// The form's colour, clBtnFace, around the picture where the window is larger than it.
constexpr Rgb kFormColour = {0xF0, 0xF0, 0xF0};
constexpr Rgb kBlack = {0, 0, 0};
// Sway's default tiled layout, told to take the game's window too, with a gap around it where the
// pointer rests away from it.
#define QUADRILLO_TILED "for_window [app_id=\"quadrillo\"] floating disable\ngaps outer 16\n"
constexpr const char* kTiled = QUADRILLO_TILED;
// At 1.5 a title bar of the font's height may leave the window on a half output pixel, where sway
// resamples all of it, whatever the client draws: a border alone keeps it on whole pixels.
constexpr const char* kTiledWithoutTitle = QUADRILLO_TILED "default_floating_border pixel 2\n";
#undef QUADRILLO_TILED

struct SwayCase {
  const char* Name;
  const char* Scale;
  int PixelsPerInch;
  bool Tiled;
  // Lines of the case's own for sway's configuration.
  const char* Rules = "";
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

// The first pixel just outside the surface that is not the output's background, the colour of its
// top-left corner: a floating window of no more pixels than its surface.
std::optional<std::string> BeyondSurfaceFault(const Picture& output, const WindowGeometry& surface) {
  const Rgb background = output.At(0, 0);
  const int left = surface.X - 1, top = surface.Y - 1;
  const int right = surface.X + surface.Width, bottom = surface.Y + surface.Height;
  const auto fault = [&](int x, int y) -> std::optional<std::string> {
    if (output.At(x, y) == background) return std::nullopt;
    return "at (" + std::to_string(x) + ", " + std::to_string(y) + ") " + Describe(output.At(x, y));
  };
  for (int x = left; x <= right; ++x) {
    if (auto found = fault(x, top) ? fault(x, top) : fault(x, bottom)) return found;
  }
  for (int y = top; y <= bottom; ++y) {
    if (auto found = fault(left, y) ? fault(left, y) : fault(right, y)) return found;
  }
  return std::nullopt;
}

// Points near the corners a cell is drawn to: a click mapped a few pixels up or left of the first, or
// down or right of the second, lands beside the cell.
Point NearTopLeft(Point inCell) { return {inCell.X / 100 * 100 + 17, inCell.Y / 100 * 100 + 17}; }
Point NearBottomRight(Cell cell) { return {100 * cell.Column + 2, 100 * cell.Row + 2}; }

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

// The theme sway's seat is given (sway_compositor.cpp) and its cursor size there, in logical pixels.
constexpr const char* kCursorTheme = "Adwaita";
constexpr int kCursorSize = 24;

// The cursor's pixel over the background colour: premultiplied, its colour plus what its
// transparency lets through.
Rgb Over(uint32_t argb, Rgb under) {
  const int rest = 255 - static_cast<int>(argb >> 24);
  const auto channel = [&](int shift, uint8_t below) {
    return static_cast<uint8_t>(static_cast<int>((argb >> shift) & 0xFF) + below * rest / 255);
  };
  return {channel(16, under.R), channel(8, under.G), channel(0, under.B)};
}

// Where the shot does not show the cursor over the background with its hotspot on the pixel (or one
// beside it, as the compositor rounds), drawn `shown` output pixels for each `drawn` of its own: at
// 1 each pixel exactly; smaller, each within the colours of the cursor pixels it is resampled from.
std::optional<std::string> CursorFault(const Picture& shot, const Picture& background, const ThemeCursorImage& cursor,
                                       Point hotspot, int shown = 1, int drawn = 1) {
  const auto near = [](int a, int b) { return a - b <= 2 && b - a <= 2; };
  const auto within = [&](uint8_t value, uint8_t least, uint8_t most) { return value + 2 >= least && value <= most + 2; };
  // The cursor pixels an output pixel may be resampled from, on one axis.
  const auto sources = [&](int at, int length) {
    const int first = std::max(0, (2 * at * drawn - shown) / (2 * shown));
    const int last = std::min(length - 1, ((2 * at + 2) * drawn + shown - 1) / (2 * shown));
    return std::pair(first, last);
  };
  const int width = (cursor.Width * shown + drawn - 1) / drawn;
  const int height = (cursor.Height * shown + drawn - 1) / drawn;
  std::optional<std::string> fault;
  for (int dy : {0, -1, 1}) {
    for (int dx : {0, -1, 1}) {
      fault.reset();
      const int left = hotspot.X - cursor.HotspotX * shown / drawn + dx;
      const int top = hotspot.Y - cursor.HotspotY * shown / drawn + dy;
      for (int y = 0; y < height && !fault; ++y) {
        for (int x = 0; x < width && !fault; ++x) {
          const Rgb under = background.At(left + x, top + y);
          const Rgb on = shot.At(left + x, top + y);
          const std::string where = "at (" + std::to_string(left + x) + ", " + std::to_string(top + y) + ") " +
                                    Describe(on) + " where the cursor over the window gives ";
          if (shown == drawn) {
            const Rgb expected = Over(cursor.Pixels[static_cast<size_t>(y * cursor.Width + x)], under);
            if (!near(on.R, expected.R) || !near(on.G, expected.G) || !near(on.B, expected.B))
              fault = where + Describe(expected);
            continue;
          }
          Rgb least = {255, 255, 255}, most = {0, 0, 0};
          const auto [firstX, lastX] = sources(x, cursor.Width);
          const auto [firstY, lastY] = sources(y, cursor.Height);
          for (int sy = firstY; sy <= lastY; ++sy) {
            for (int sx = firstX; sx <= lastX; ++sx) {
              const Rgb source = Over(cursor.Pixels[static_cast<size_t>(sy * cursor.Width + sx)], under);
              least = {std::min(least.R, source.R), std::min(least.G, source.G), std::min(least.B, source.B)};
              most = {std::max(most.R, source.R), std::max(most.G, source.G), std::max(most.B, source.B)};
            }
          }
          if (!within(on.R, least.R, most.R) || !within(on.G, least.G, most.G) || !within(on.B, least.B, most.B))
            fault = where + "between " + Describe(least) + " and " + Describe(most);
        }
      }
      if (!fault) return std::nullopt;
    }
  }
  return fault;
}

// The first pixel where two pictures of one size differ, described.
std::optional<std::string> FirstDifference(const Picture& shown, const Picture& expected) {
  if (shown.Width() != expected.Width() || shown.Height() != expected.Height()) return "another size";
  for (int y = 0; y < shown.Height(); ++y) {
    for (int x = 0; x < shown.Width(); ++x) {
      if (shown.At(x, y) != expected.At(x, y))
        return "at (" + std::to_string(x) + ", " + std::to_string(y) + ") " + Describe(shown.At(x, y)) + " where " +
               Describe(expected.At(x, y)) + " is expected";
    }
  }
  return std::nullopt;
}

enum class Mouse { FromTheStart, Later };

class SwaySession : public testing::TestWithParam<SwayCase> {
 protected:
  static void SetUpTestSuite() {
    reference_ = UsualTitleAt96();
    x11At144_ = UsualWindowOnX11(144);
  }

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
  // With Mouse::Later the seat has no pointer until the caller plugs one in.
  std::optional<WindowGeometry> StartShowingTheUsualTitle(Mouse mouse = Mouse::FromTheStart) {
    const SwayCase& session = GetParam();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      game_.reset();
      sway_.emplace(SwayOutput{1200, 960, session.Scale, session.Rules});
      if (!sway_->Running() || !Rest()) return std::nullopt;
      if (mouse == Mouse::Later) sway_->UnplugPointer();
      game_.emplace(XServer::Shared(), sway_->ClientEnvironment());
      if (!game_->Start()) return std::nullopt;
      // The tree asked afresh with each picture: a window sway tiles by a rule shows floating first.
      WindowGeometry surface;
      const bool shown = WaitForScreenshot([&](const Picture& output) {
        window_ = sway_->FindWindow(kAppId);
        if (!window_) return false;
        surface = WhollyCovered(window_->Surface, session.PixelsPerInch);
        return LocatePicture(output, surface,
                             [&](const Picture& area) { return ShowsTitleScreen(Unenlarged(area, session.PixelsPerInch)); });
      }, false, Scaled(milliseconds(10000)));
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
  bool WaitForScreenshot(const std::function<bool(const Picture&)>& test, bool withCursor = false,
                         milliseconds timeout = Scaled(milliseconds(5000))) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
      screenshot_ = sway_->Screenshot(withCursor);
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
  static inline std::optional<Picture> x11At144_;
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
  const Theme theme = *ThemeOfTitle(*reference_);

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
  if (dpi == 144) {
    // The blend is the X11 window's own, pixel for pixel, not the compositor's resampling of another.
    ASSERT_TRUE(x11At144_) << "no title screen on an X11 desktop at 144 dpi";
    SCOPED_TRACE(sway_->Pointer().Offers("wp_fractional_scale_manager_v1")
                     ? "sway tells the fractional scale"
                     : "sway tells a whole scale of 2 and the output's logical size");
    EXPECT_EQ(FirstDifference(Crop(*screenshot_, picture), *x11At144_), std::nullopt);
  }
  EXPECT_EQ(SurfaceFault(*screenshot_, *surface, picture), std::nullopt);
  if (!session.Tiled) {
    EXPECT_EQ(BeyondSurfaceFault(*screenshot_, *surface), std::nullopt);
  }

  const auto board = [&](const Picture& shown) {
    return ShowsBoard(shown, theme) ? BlankCells(shown, theme.Face) : std::vector<Cell>{};
  };
  ASSERT_TRUE(Click(OnOutput(NearTopLeft(kStartCell), origin, dpi))) << sway_->Pointer().Error();
  const auto started = WaitForPicture([&](const Picture& shown) { return board(shown).size() == 1; });
  ASSERT_TRUE(started) << "no board where the title was after a click on Start";
  EXPECT_EQ(SurfaceFault(*screenshot_, *surface, picture), std::nullopt) << "after the click on Start";
  // A compositor may paint the whole window from the buffer it holds at any time, here on coming
  // back to its workspace: each of the game's buffers has the form's colour around the picture.
  ASSERT_TRUE(sway_->Command("workspace 2; workspace 1"));
  ASSERT_TRUE(WaitForPicture([&](const Picture& shown) { return board(shown) == board(*started); }));
  EXPECT_EQ(SurfaceFault(*screenshot_, *surface, picture), std::nullopt) << "with the whole window painted anew";

  // The tile beside the gap slides into it and leaves its own cell blank.
  const Cell gap = board(*started).at(0);
  const Cell tile = {gap.Column > 1 ? gap.Column - 1 : 2, gap.Row};
  SCOPED_TRACE(::testing::Message() << "gap " << gap << ", click on " << tile);
  ASSERT_TRUE(Click(OnOutput(NearBottomRight(tile), origin, dpi)));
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

class SwayHand : public SwaySession {};

// Over the window the pointer is the theme's hand, at the seat's cursor size on the output's pixels:
// at whole scales exactly the theme's picture of that many pixels; at 1.5 that picture drawn smaller.
TEST_P(SwayHand, OverTheWindowThePointerIsTheThemesHandAtTheOutputsScale) {
  const int dpi = GetParam().PixelsPerInch;
  const auto surface = StartShowingTheUsualTitle();
  ASSERT_TRUE(surface) << "no title screen on sway";
  ASSERT_TRUE(WaitForScreenshot([&](const Picture& output) {
    return LocatePicture(output, *surface, [&](const Picture& area) { return !EnlargementFault(area, *reference_, dpi); });
  })) << "no title screen at the centre of the window";
  const Picture background = *screenshot_;
  // The themes hold pictures for whole scales; a fractional output shows the next one up, smaller.
  const int scale = (dpi + 95) / 96;
  const auto hand = ThemeCursor(kCursorTheme, {"pointer", "hand2", "hand1"}, kCursorSize * scale);
  const auto arrow = ThemeCursor(kCursorTheme, {"default", "left_ptr"}, kCursorSize * scale);
  ASSERT_TRUE(hand && arrow) << "the theme " << kCursorTheme << " has no hand or no arrow";
  ASSERT_EQ(hand->Width, kCursorSize * scale) << "the theme has no picture of the hand at this size";

  // On the title's plain backdrop, below its name and left of its maker's.
  const Point at = OnOutput({100, 300}, origin_, dpi);
  ASSERT_TRUE(sway_->Pointer().MoveTo(at)) << sway_->Pointer().Error();
  // The theme's picture for the next whole scale, drawn dpi / (96 * scale) as large.
  const auto fault = [&](const ThemeCursorImage& cursor) {
    return CursorFault(*screenshot_, background, cursor, at, dpi, 96 * scale);
  };
  const bool shown = WaitForScreenshot([&](const Picture&) { return !fault(*hand); }, true);
  EXPECT_TRUE(shown) << *fault(*hand);
  EXPECT_TRUE(fault(*arrow)) << "the arrow shows as the hand does";

  ASSERT_TRUE(Click(OnOutput(kEndCell, origin_, dpi)));
  const auto status = game_->WaitForExit(Scaled(milliseconds(5000)));
  ASSERT_TRUE(status) << "still running 5 s after the click on End";
  EXPECT_EQ(status->Describe(), "exit code 0");
  EXPECT_EQ(WithoutDiskAudioNotice(game_->StandardError()), "");
}

class SwayMouse : public SwaySession {};

// A mouse plugged in only once the window shows, and a mouse unplugged and plugged in again, play the
// game as one there from the start does.
TEST_P(SwayMouse, APointerThatComesAfterTheWindowOrComesBackPlays) {
  const int dpi = GetParam().PixelsPerInch;
  const auto surface = StartShowingTheUsualTitle(Mouse::Later);
  ASSERT_TRUE(surface) << "no title screen on sway";
  ASSERT_TRUE(WaitForScreenshot([&](const Picture& output) {
    return LocatePicture(output, *surface, [&](const Picture& area) { return !EnlargementFault(area, *reference_, dpi); });
  })) << "no title screen at the centre of the window";
  const auto hand = ThemeCursor(kCursorTheme, {"pointer", "hand2", "hand1"}, kCursorSize);
  ASSERT_TRUE(hand) << "the theme " << kCursorTheme << " has no hand";
  // The game has taken the new pointer once it shows its hand over the window, on the screen as the
  // last shot showed it with the pointer resting away.
  const auto plugInAndWaitForTheHand = [&] {
    const Picture background = *screenshot_;
    const Point at = OnOutput({100, 300}, origin_, dpi);
    return sway_->PlugPointer() && sway_->Pointer().MoveTo(at) && WaitForScreenshot([&](const Picture& shot) {
             return !CursorFault(shot, background, *hand, at, dpi, 96);
           }, true);
  };
  const Theme theme = *ThemeOfTitle(*reference_);
  const auto board = [&](const Picture& shown) {
    return ShowsBoard(shown, theme) ? BlankCells(shown, theme.Face) : std::vector<Cell>{};
  };

  ASSERT_TRUE(plugInAndWaitForTheHand()) << "a mouse plugged in after the window showed has no hand over it\n"
                                         << sway_->Report();
  ASSERT_TRUE(Click(OnOutput(NearTopLeft(kStartCell), origin_, dpi))) << sway_->Pointer().Error();
  const auto started = WaitForPicture([&](const Picture& shown) { return board(shown).size() == 1; });
  ASSERT_TRUE(started) << "a click on Start with a mouse plugged in after the window showed did nothing";

  sway_->UnplugPointer();
  ASSERT_TRUE(plugInAndWaitForTheHand()) << "a mouse plugged in again has no hand over the window\n"
                                         << sway_->Report();
  const Cell gap = board(*started).at(0);
  const Cell tile = {gap.Column > 1 ? gap.Column - 1 : 2, gap.Row};
  SCOPED_TRACE(::testing::Message() << "gap " << gap << ", click on " << tile);
  ASSERT_TRUE(Click(OnOutput(NearBottomRight(tile), origin_, dpi)));
  EXPECT_TRUE(WaitForPicture([&](const Picture& shown) { return board(shown) == std::vector<Cell>{tile}; }))
      << "a click on a tile with the mouse plugged in again moved nothing";

  ASSERT_TRUE(Click(OnOutput(kEndCell, origin_, dpi)));
  const auto status = game_->WaitForExit(Scaled(milliseconds(5000)));
  ASSERT_TRUE(status) << "still running 5 s after the click on End";
  EXPECT_EQ(status->Describe(), "exit code 0");
  EXPECT_EQ(WithoutDiskAudioNotice(game_->StandardError()), "");
}

INSTANTIATE_TEST_SUITE_P(Sway, SwayMouse, testing::Values(SwayCase{"Scale1", "1", 96, false}),
                         [](const testing::TestParamInfo<SwayCase>& info) { return std::string(info.param.Name); });

INSTANTIATE_TEST_SUITE_P(Sway, SwayHand,
                         testing::Values(SwayCase{"Scale1", "1", 96, false}, SwayCase{"Scale2", "2", 192, false},
                                         SwayCase{"Scale1_5", "1.5", 144, false}),
                         [](const testing::TestParamInfo<SwayCase>& info) { return std::string(info.param.Name); });

INSTANTIATE_TEST_SUITE_P(Sway, SwaySession,
                         testing::Values(SwayCase{"FloatingScale1", "1", 96, false},
                                         SwayCase{"FloatingScale2", "2", 192, false},
                                         SwayCase{"FloatingScale1_5", "1.5", 144, false},
                                         SwayCase{"TiledScale1", "1", 96, true, kTiled},
                                         SwayCase{"TiledScale2", "2", 192, true, kTiled},
                                         SwayCase{"TiledScale1_5", "1.5", 144, true, kTiledWithoutTitle}),
                         [](const testing::TestParamInfo<SwayCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace e2e
