// Two monitors on Xorg's dummy driver, laid out by xrandr: the window opens whole and centred on the
// primary one, wherever the other lies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game_fixture.h"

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

std::vector<std::string> HeadArguments(const Head& head) {
  return {"--output", head.Output, "--mode", std::to_string(head.Width) + "x" + std::to_string(head.Height), "--pos",
          std::to_string(head.X) + "x" + std::to_string(head.Y)};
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

  static CommandResult Xrandr(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {"xrandr"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunCommand(argv, {"DISPLAY=" + server_->Display()}, Scaled(milliseconds(10000)));
  }

  static inline std::unique_ptr<XServer> server_;
  Game game_{*server_};
};

TEST_P(SeveralMonitors, WindowOpensWholeAndCentredOnThePrimaryMonitor) {
  ASSERT_TRUE(server_->Running()) << server_->Error();
  const MonitorLayout& layout = GetParam();
  // The dummy driver's further outputs start disconnected, without modes.
  for (const Head& head : {layout.First, layout.Second}) {
    Xrandr({"--addmode", head.Output, std::to_string(head.Width) + "x" + std::to_string(head.Height)});
  }
  std::vector<std::string> arguments = HeadArguments(layout.First);
  arguments.push_back(layout.Marked ? "--primary" : "--noprimary");
  for (const std::string& argument : HeadArguments(layout.Second)) arguments.push_back(argument);
  const CommandResult laidOut = Xrandr(arguments);
  ASSERT_TRUE(laidOut.Succeeded()) << "xrandr: " << laidOut.Describe();
  const CommandResult monitors = Xrandr({"--listmonitors"});
  SCOPED_TRACE(monitors.Out);

  ASSERT_TRUE(game_.StartAndShow()) << game_.Report();
  const Head& home = layout.Expected;
  const WindowGeometry centred = {home.X + (home.Width - kPictureWidth) / 2, home.Y + (home.Height - kPictureHeight) / 2,
                                  kPictureWidth, kPictureHeight};
  EXPECT_EQ(game_.Placement(), centred);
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

}  // namespace
}  // namespace e2e
