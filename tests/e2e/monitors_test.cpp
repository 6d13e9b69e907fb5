// Two monitors on Xorg's dummy driver, laid out by xrandr: the window opens whole and centred on the
// primary one, wherever the other lies, and goes back there when a change of the monitors leaves it
// off them, scaled again for that monitor on a scaled desktop, with no window manager and under
// openbox.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "board_play.h"
#include "real_game_fixture.h"
#include "scaled_play.h"

namespace e2e {
namespace {

struct Head {
  const char* Output;
  int Width;
  int Height;
  int X;
  int Y;
};

struct MonitorLayout {
  const char* Name;
  Head First;
  Head Second;
  // Whether the first head is marked primary; with no mark the one at the desktop's origin counts.
  bool Marked;
  // The monitor the window belongs on.
  Head Expected;
};

void PrintTo(const MonitorLayout& layout, std::ostream* out) { *out << layout.Name; }

std::string Mode(const Head& head) { return std::to_string(head.Width) + "x" + std::to_string(head.Height); }

std::vector<std::string> HeadArguments(const Head& head) {
  return {"--output", head.Output, "--mode", Mode(head), "--pos", std::to_string(head.X) + "x" + std::to_string(head.Y)};
}

CommandResult Xrandr(const XServer& server, const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {"xrandr"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunCommand(argv, {"DISPLAY=" + server.Display()}, Scaled(milliseconds(10000)));
}

// Switches both heads on where they belong, the first marked primary or no head marked.
CommandResult LayOut(const XServer& server, const Head& first, const Head& second, bool marked) {
  // The dummy driver's further outputs start disconnected, without modes.
  for (const Head& head : {first, second}) Xrandr(server, {"--addmode", head.Output, Mode(head)});
  std::vector<std::string> arguments = HeadArguments(first);
  arguments.push_back(marked ? "--primary" : "--noprimary");
  for (const std::string& argument : HeadArguments(second)) arguments.push_back(argument);
  return Xrandr(server, arguments);
}

// The window of a desktop scaled by pixelsPerInch / 96, centred on the head.
WindowGeometry CentredOn(const Head& head, int pixelsPerInch = 96) {
  const int width = (kPictureWidth * pixelsPerInch + 48) / 96;
  const int height = (kPictureHeight * pixelsPerInch + 48) / 96;
  return {head.X + (head.Width - width) / 2, head.Y + (head.Height - height) / 2, width, height};
}

class SeveralMonitors : public testing::TestWithParam<MonitorLayout> {
 protected:
  static void SetUpTestSuite() {
    server_ = std::make_unique<XServer>(XServerSetup{XProgram::XorgDummy, 3840, 2160});
    server_->Start();
  }
  static void TearDownTestSuite() { server_.reset(); }

  void TearDown() override {
    if (HasFailure()) std::cerr << game_.Report() << "\n";
  }

  static inline std::unique_ptr<XServer> server_;
  Game game_{*server_};
};

TEST_P(SeveralMonitors, WindowOpensWholeAndCentredOnThePrimaryMonitor) {
  ASSERT_TRUE(server_->Running()) << server_->Error();
  const MonitorLayout& layout = GetParam();
  const CommandResult laidOut = LayOut(*server_, layout.First, layout.Second, layout.Marked);
  ASSERT_TRUE(laidOut.Succeeded()) << "xrandr: " << laidOut.Describe();
  const CommandResult monitors = Xrandr(*server_, {"--listmonitors"});
  SCOPED_TRACE(monitors.Out);

  ASSERT_TRUE(game_.StartAndShow()) << game_.Report();
  EXPECT_EQ(game_.Placement(), CentredOn(layout.Expected));
}

constexpr Head kLeftFullHd = {"DUMMY0", 1920, 1080, 0, 0};
constexpr Head kRightFullHd = {"DUMMY1", 1920, 1080, 1920, 0};

INSTANTIATE_TEST_SUITE_P(
    Layouts, SeveralMonitors,
    testing::Values(
        // Centred on the two together, the window would straddle the seam at (1660, 330).
        MonitorLayout{"OtherRightOfPrimary", kLeftFullHd, kRightFullHd, true, kLeftFullHd},
        MonitorLayout{"OtherLeftOfPrimary", {"DUMMY0", 1280, 1024, 1920, 0}, {"DUMMY1", 1920, 1080, 0, 0}, true,
                      {"DUMMY0", 1280, 1024, 1920, 0}},
        MonitorLayout{"OtherAbovePrimary", {"DUMMY0", 1920, 1080, 0, 1080}, {"DUMMY1", 1920, 1080, 0, 0}, true,
                      {"DUMMY0", 1920, 1080, 0, 1080}},
        MonitorLayout{"NoneMarkedPrimary", {"DUMMY0", 1280, 1024, 1920, 0}, {"DUMMY1", 1920, 1080, 0, 0}, false,
                      {"DUMMY1", 1920, 1080, 0, 0}}),
    [](const testing::TestParamInfo<MonitorLayout>& info) { return std::string(info.param.Name); });

// The desktop: the primary on the right, the game centred on it at (2620, 330).
constexpr Head kPrimaryOnTheRight = {"DUMMY0", 1920, 1080, 1920, 0};
constexpr Head kOtherOnTheLeft = {"DUMMY1", 1920, 1080, 0, 0};

struct MonitorChange {
  const char* Name;
  // xrandr's arguments, with the game running.
  std::vector<std::string> Arguments;
  // A mode the change needs, added to an output first: its output and name, or nothing.
  std::vector<std::string> AddedMode;
  // Where the window belongs afterwards: centred on this head.
  Head Home;
  // The desktop's Xft.dpi, and the scaling the window has on its home afterwards, as a resolution
  // over 96.
  int DesktopPixelsPerInch = 96;
  int HomePixelsPerInch = 96;
};

// The modes the dummy driver lacks, as xrandr --newmode takes them.
const std::vector<std::vector<std::string>> kNewModes = {
    {"1366x768", "85.25", "1366", "1440", "1576", "1784", "768", "771", "781", "798", "-hsync", "+vsync"}};

void PrintTo(const MonitorChange& change, std::ostream* out) { *out << change.Name; }

using ChangeUnderManager = std::tuple<WindowManager, MonitorChange>;

class MonitorsChangingUnderTheGame : public testing::TestWithParam<ChangeUnderManager> {
 protected:
  static void SetUpTestSuite() {
    bare_ = std::make_unique<XServer>(XServerSetup{XProgram::XorgDummy, 3840, 2160});
    bare_->Start();
    openbox_ = std::make_unique<Desktop>(
        DesktopSetup{{XProgram::XorgDummy, 3840, 2160}, WindowManager::Openbox, 0});
  }
  static void TearDownTestSuite() {
    openbox_.reset();
    bare_.reset();
  }

  void TearDown() override {
    if (HasFailure() && game_) std::cerr << game_->Report() << "\n";
  }

  static inline std::unique_ptr<XServer> bare_;
  static inline std::unique_ptr<Desktop> openbox_;
  std::unique_ptr<Game> game_;
};

TEST_P(MonitorsChangingUnderTheGame, LeaveTheWindowWhollyOnAMonitorWhereStartAndEndWork) {
  const auto& [manager, change] = GetParam();
  ASSERT_TRUE(manager != WindowManager::Openbox || openbox_->Running()) << openbox_->Error();
  const XServer& server = manager == WindowManager::Openbox ? openbox_->Server() : *bare_;
  ASSERT_TRUE(server.Running()) << server.Error();
  const CommandResult laidOut = LayOut(server, kPrimaryOnTheRight, kOtherOnTheLeft, true);
  ASSERT_TRUE(laidOut.Succeeded()) << "xrandr: " << laidOut.Describe();
  // Every case sets the desktop's resolution, as the servers are shared.
  const CommandResult merge = SetDesktopResolution(server, change.DesktopPixelsPerInch);
  ASSERT_TRUE(merge.Succeeded()) << "xrdb: " << merge.Describe();
  const bool scaled = change.DesktopPixelsPerInch != 96;
  game_ = std::make_unique<Game>(server);
  std::optional<Picture> title;
  if (scaled) {
    ASSERT_TRUE(game_->Start() && game_->WaitForWindow(Scaled(milliseconds(5000)))) << game_->Report();
  } else {
    title = game_->StartAndShow();
    ASSERT_TRUE(title) << game_->Report();
  }
  ASSERT_EQ(game_->Placement(), CentredOn(kPrimaryOnTheRight, change.DesktopPixelsPerInch));

  if (!change.AddedMode.empty()) {
    for (const std::vector<std::string>& mode : kNewModes) {
      std::vector<std::string> arguments = {"--newmode"};
      arguments.insert(arguments.end(), mode.begin(), mode.end());
      Xrandr(server, arguments);
    }
    std::vector<std::string> arguments = {"--addmode"};
    arguments.insert(arguments.end(), change.AddedMode.begin(), change.AddedMode.end());
    Xrandr(server, arguments);
  }
  const CommandResult changed = Xrandr(server, change.Arguments);
  ASSERT_TRUE(changed.Succeeded()) << "xrandr: " << changed.Describe();
  SCOPED_TRACE(Xrandr(server, {"--listmonitors"}).Out);
  const WindowGeometry home = CentredOn(change.Home, change.HomePixelsPerInch);
  const auto placed =
      game_->WaitForPlacement([&](const WindowGeometry& geometry) { return geometry == home; }, Scaled(milliseconds(5000)));
  ASSERT_TRUE(placed) << game_->Report();
  ASSERT_EQ(*placed, home);
  if (scaled) {
    // The picture drawn again at the new scaling, and clicks mapped back at it.
    EXPECT_EQ(PlayScaled(*game_, change.HomePixelsPerInch), std::nullopt);
    return;
  }

  const Theme theme = *ThemeOfTitle(*title);
  ASSERT_TRUE(ClickStart(*game_, theme)) << "no board after a click on Start: " << game_->Report();
  EXPECT_EQ(game_->Geometry(), home) << "the window moved again";
  ASSERT_TRUE(game_->Click(kEndCell)) << game_->Report();
  const auto status = game_->WaitForExit(Scaled(milliseconds(5000)));
  ASSERT_TRUE(status) << "still running 5 s after a click on End";
  EXPECT_EQ(status->Describe(), "exit code 0");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MonitorsChangingUnderTheGame,
    testing::Combine(
        testing::Values(WindowManager::None, WindowManager::Openbox),
        testing::Values(
            // The screen shrinks to the other monitor's 1920 pixels: the window at x = 2620 would
            // be off it.
            MonitorChange{"PrimaryTurnedOff", {"--output", "DUMMY0", "--off"}, {}, kOtherOnTheLeft},
            // The side column would hang past the shrunk monitor's right edge.
            MonitorChange{"PrimaryShrunk",
                          {"--output", "DUMMY0", "--mode", "1024x768"},
                          {"DUMMY0", "1024x768"},
                          {"DUMMY0", 1024, 768, 1920, 0}},
            MonitorChange{"PrimaryMovedBelow",
                          {"--output", "DUMMY0", "--pos", "0x1080"},
                          {},
                          {"DUMMY0", 1920, 1080, 0, 1080}},
            // xrandr moves what is left to the screen's origin, the primary with the window's place
            // on it.
            MonitorChange{"OtherTurnedOff",
                          {"--output", "DUMMY1", "--off"},
                          {},
                          {"DUMMY0", 1920, 1080, 0, 0}},
            // The window is still wholly on its monitor: it stays.
            MonitorChange{"OtherShrunk",
                          {"--output", "DUMMY1", "--mode", "1024x768"},
                          {"DUMMY1", "1024x768"},
                          kPrimaryOnTheRight},
            // At 200 % the 1040 x 840 window no longer fits the shrunk primary: it takes the largest
            // scaling that does, 175 / 96, as it would have had it opened there.
            MonitorChange{"PrimaryShrunkAt200Percent",
                          {"--output", "DUMMY0", "--mode", "1366x768"},
                          {"DUMMY0", "1366x768"},
                          {"DUMMY0", 1366, 768, 1920, 0},
                          192,
                          175})),
    [](const testing::TestParamInfo<ChangeUnderManager>& info) {
      return std::string(std::get<0>(info.param) == WindowManager::Openbox ? "UnderOpenbox"
                                                                           : "NoWindowManager") +
             std::get<1>(info.param).Name;
    });

}  // namespace
}  // namespace e2e
