// Scaled desktops (Xft.dpi 144 and 192) on a 3840 x 2160 display of the test's own: the game draws
// as at 96 and its window is scaled, showing the picture enlarged, clicks landing where it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "enlarged_picture.h"
#include "real_game_fixture.h"

namespace e2e {
namespace {

constexpr int kWideScreenWidth = 3840;
constexpr int kWideScreenHeight = 2160;

struct ScaledDesktop {
  int PixelsPerInch;
  int WindowWidth;
  int WindowHeight;
};

void PrintTo(const ScaledDesktop& desktop, std::ostream* out) { *out << desktop.PixelsPerInch << " dpi"; }

class ScalingWindowTest : public testing::TestWithParam<ScaledDesktop> {
 protected:
  static void SetUpTestSuite() {
    desktop_ = std::make_unique<Desktop>(DesktopSetup{
        {XProgram::Xvfb, kWideScreenWidth, kWideScreenHeight}, WindowManager::None, 0});
  }
  static void TearDownTestSuite() { desktop_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(desktop_->Running()) << desktop_->Error();
    ASSERT_TRUE(desktop_->SetPixelsPerInch(GetParam().PixelsPerInch)) << desktop_->Error();
  }

  void TearDown() override {
    if (HasFailure() && game_) std::cerr << game_->Report() << "\n";
  }

  static inline std::unique_ptr<Desktop> desktop_;
  std::unique_ptr<Game> game_;
};

TEST_P(ScalingWindowTest, WindowIsScaledCentredShowsThePictureOf96AndTakesClicksOnItsCells) {
  const ScaledDesktop desktop = GetParam();
  const int dpi = desktop.PixelsPerInch;
  const WindowGeometry centred = {(kWideScreenWidth - desktop.WindowWidth) / 2,
                                  (kWideScreenHeight - desktop.WindowHeight) / 2, desktop.WindowWidth,
                                  desktop.WindowHeight};
  const auto showsTitle = [&](const Picture& window) { return ShowsTitleScreen(Unenlarged(window, dpi)); };
  std::optional<Picture> window;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    game_ = std::make_unique<Game>(desktop_->Server());
    ASSERT_TRUE(game_->Start() && game_->WaitForWindow(Scaled(milliseconds(5000)))) << game_->Report();
    ASSERT_EQ(game_->Placement(), centred);
    window = game_->WaitForWindowPicture(showsTitle, Scaled(milliseconds(3000)));
    ASSERT_TRUE(window && showsTitle(*window)) << "no enlarged title screen";
    if (InUsualTheme(Unenlarged(*window, dpi))) break;
  }
  const Picture title = Unenlarged(*window, dpi);
  const Theme theme = *ThemeOfTitle(title);
  SCOPED_TRACE(std::string("theme ") + theme.Name);

  const auto reference = UsualTitleAt96();
  ASSERT_TRUE(reference) << "no title screen at 96 dpi";
  ASSERT_EQ(Describe(reference->At(5, 5)), Describe(theme.Backdrop)) << "another theme at 96 dpi";
  // Texts sized at 96 dpi: the very picture of a 96-dpi desktop.
  EXPECT_TRUE(title == *reference) << "the picture differs from the one drawn at 96 dpi";

  // A window pixel within one picture pixel shows it, crisp: at 192 dpi each picture pixel becomes
  // a 2 x 2 block. One that straddles picture pixels (at 144) blends them and nothing else.
  EXPECT_EQ(EnlargementFault(*window, *reference, dpi), std::nullopt);

  ASSERT_TRUE(game_->Click(Enlarged(kStartCell, dpi))) << game_->Report();
  const auto showsBoard = [&](const Picture& window) { return ShowsBoard(Unenlarged(window, dpi), theme); };
  const auto board = game_->WaitForWindowPicture(showsBoard, Scaled(milliseconds(3000)));
  ASSERT_TRUE(board && showsBoard(*board)) << "no board after a click on the enlarged Start cell";

  ASSERT_TRUE(game_->Click(Enlarged(kEndCell, dpi))) << game_->Report();
  const auto status = game_->WaitForExit(Scaled(milliseconds(5000)));
  ASSERT_TRUE(status) << "still running 5 s after a click on the enlarged End cell";
  EXPECT_EQ(status->Describe(), "exit code 0");
}

INSTANTIATE_TEST_SUITE_P(Desktops, ScalingWindowTest,
                         testing::Values(ScaledDesktop{144, 780, 630}, ScaledDesktop{192, 1040, 840}),
                         [](const testing::TestParamInfo<ScaledDesktop>& info) {
                           return "Dpi" + std::to_string(info.param.PixelsPerInch);
                         });

}  // namespace
}  // namespace e2e
