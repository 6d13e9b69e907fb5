// Scaled desktops (Xft.dpi 144 and 192) on a 3840 x 2160 display of the test's own: the game draws
// as at 96 and its window shows the picture enlarged, clicks landing where the picture shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game_fixture.h"

namespace e2e {
namespace {

constexpr int kWideScreenWidth = 3840;
constexpr int kWideScreenHeight = 2160;

// The window size expected at each resolution is 520 x 420 times dpi / 96: 780 x 630 at 144, 1040
// x 840 at 192.
struct ScaledDesktop {
  int PixelsPerInch;
  int WindowWidth;
  int WindowHeight;
};

// GoogleTest finds this by argument-dependent lookup and names the desktop in its messages instead
// of dumping the struct's bytes.
void PrintTo(const ScaledDesktop& desktop, std::ostream* out) { *out << desktop.PixelsPerInch << " dpi"; }

// The window pixel at the start of a picture pixel's enlarged block, which shows that pixel alone at
// the factors tested: 2 and 1.5 (3 window pixels for 2 picture pixels).
int BlockStart(int picturePixel, int pixelsPerInch) { return (picturePixel * pixelsPerInch + 95) / 96; }

// The picture the window shows, read back from the start of each pixel's block.
Picture Unenlarged(const Picture& window, int pixelsPerInch) {
  std::vector<uint8_t> rgb;
  rgb.reserve(kPictureWidth * kPictureHeight * 3);
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      const Rgb pixel = window.At(BlockStart(x, pixelsPerInch), BlockStart(y, pixelsPerInch));
      rgb.insert(rgb.end(), {pixel.R, pixel.G, pixel.B});
    }
  }
  return Picture(kPictureWidth, kPictureHeight, std::move(rgb));
}

Point Enlarged(Point picture, int pixelsPerInch) {
  // The middle of the block, away from the blended pixels at its edges.
  return {(2 * picture.X + 1) * pixelsPerInch / 192, (2 * picture.Y + 1) * pixelsPerInch / 192};
}

// Whether each channel of the colour lies within those of the colours it is blended from.
bool Blends(Rgb shown, std::initializer_list<Rgb> sources) {
  const auto within = [&](uint8_t Rgb::*channel) {
    const auto [least, most] = std::minmax_element(sources.begin(), sources.end(),
                                                   [&](Rgb a, Rgb b) { return a.*channel < b.*channel; });
    return shown.*channel >= (*least).*channel && shown.*channel <= (*most).*channel;
  };
  return within(&Rgb::R) && within(&Rgb::G) && within(&Rgb::B);
}

// The game takes milk nine times in ten, unless the month sets the theme: started until it shows milk,
// or often enough to know that the month has set another, it shows the same theme on any display.
constexpr int kAttempts = 15;

bool InUsualTheme(const Picture& title) { return title.At(5, 5) == kThemes[0].Backdrop; }

class ScaledDesktopTest : public testing::TestWithParam<ScaledDesktop> {
 protected:
  // One server serves both desktops. Whether it came up is asserted in SetUp, so a failed start
  // fails the test with the server's own error.
  static void SetUpTestSuite() {
    server_ = std::make_unique<XServer>(XServerSetup{XProgram::Xvfb, kWideScreenWidth, kWideScreenHeight});
    server_->Start();
  }
  static void TearDownTestSuite() { server_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(server_->Running()) << server_->Error();
    // The server outlives each case, so each sets its own resolution, before the test body starts
    // a game.
    const CommandResult merge = SetDesktopResolution(*server_, GetParam().PixelsPerInch);
    ASSERT_TRUE(merge.Succeeded()) << "xrdb: " << merge.Describe();
  }

  void TearDown() override {
    if (HasFailure() && game_) std::cerr << game_->Report() << "\n";
  }

  // The title screen as the game shows it on the suite's 96-dpi display, in the usual theme.
  static std::optional<Picture> TitleAt96() {
    std::optional<Picture> title;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      Game game(XServer::Shared());
      title = game.StartAndShow();
      if (!title || InUsualTheme(*title)) break;
    }
    return title;
  }

  static inline std::unique_ptr<XServer> server_;
  std::unique_ptr<Game> game_;
};

TEST_P(ScaledDesktopTest, WindowIsEnlargedCentredShowsThePictureOf96AndTakesClicksOnItsCells) {
  const ScaledDesktop desktop = GetParam();
  const int dpi = desktop.PixelsPerInch;
  const WindowGeometry centred = {(kWideScreenWidth - desktop.WindowWidth) / 2,
                                  (kWideScreenHeight - desktop.WindowHeight) / 2, desktop.WindowWidth,
                                  desktop.WindowHeight};
  const auto showsTitle = [&](const Picture& window) { return ShowsTitleScreen(Unenlarged(window, dpi)); };
  std::optional<Picture> window;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    game_ = std::make_unique<Game>(*server_);
    ASSERT_TRUE(game_->Start() && game_->WaitForWindow(Scaled(milliseconds(5000)))) << game_->Report();
    ASSERT_EQ(game_->Placement(), centred);
    window = game_->WaitForWindowPicture(showsTitle, Scaled(milliseconds(3000)));
    ASSERT_TRUE(window && showsTitle(*window)) << "no enlarged title screen";
    if (InUsualTheme(Unenlarged(*window, dpi))) break;
  }
  const Picture title = Unenlarged(*window, dpi);
  const Theme theme = *ThemeOfBackdrop(title.At(5, 5));
  SCOPED_TRACE(std::string("theme ") + theme.Name);

  const auto reference = TitleAt96();
  ASSERT_TRUE(reference) << "no title screen at 96 dpi";
  ASSERT_EQ(Describe(reference->At(5, 5)), Describe(theme.Backdrop)) << "another theme at 96 dpi";
  // Texts sized at 96 dpi: the very picture of a 96-dpi desktop.
  EXPECT_TRUE(title == *reference) << "the picture differs from the one drawn at 96 dpi";

  // A window pixel within one picture pixel shows it, crisp: at 192 dpi each picture pixel becomes
  // a 2 x 2 block. One that straddles picture pixels (at 144) blends them and nothing else.
  for (int y = 0; y < desktop.WindowHeight; ++y) {
    const int top = y * 96 / dpi;
    const int bottom = std::min((y * 96 + 95) / dpi, kPictureHeight - 1);
    for (int x = 0; x < desktop.WindowWidth; ++x) {
      const int left = x * 96 / dpi;
      const int right = std::min((x * 96 + 95) / dpi, kPictureWidth - 1);
      const Rgb shown = window->At(x, y);
      const Rgb first = reference->At(left, top);
      if (left == right && top == bottom) {
        ASSERT_EQ(Describe(shown), Describe(first)) << "at (" << x << ", " << y << ")";
      } else {
        ASSERT_TRUE(Blends(shown, {first, reference->At(right, top), reference->At(left, bottom),
                                   reference->At(right, bottom)}))
            << "at (" << x << ", " << y << ") " << Describe(shown) << " blends colours not around it";
      }
    }
  }

  ASSERT_TRUE(game_->Click(Enlarged(kStartCell, dpi))) << game_->Report();
  const auto showsBoard = [&](const Picture& window) { return ShowsBoard(Unenlarged(window, dpi), theme); };
  const auto board = game_->WaitForWindowPicture(showsBoard, Scaled(milliseconds(3000)));
  ASSERT_TRUE(board && showsBoard(*board)) << "no board after a click on the enlarged Start cell";

  ASSERT_TRUE(game_->Click(Enlarged(kEndCell, dpi))) << game_->Report();
  const auto status = game_->WaitForExit(Scaled(milliseconds(5000)));
  ASSERT_TRUE(status) << "still running 5 s after a click on the enlarged End cell";
  EXPECT_EQ(status->Describe(), "exit code 0");
}

INSTANTIATE_TEST_SUITE_P(Desktops, ScaledDesktopTest,
                         testing::Values(ScaledDesktop{144, 780, 630}, ScaledDesktop{192, 1040, 840}),
                         [](const testing::TestParamInfo<ScaledDesktop>& info) {
                           // Test names may hold no spaces, hence Dpi144 rather than the text
                           // PrintTo gives.
                           return "Dpi" + std::to_string(info.param.PixelsPerInch);
                         });

}  // namespace
}  // namespace e2e
