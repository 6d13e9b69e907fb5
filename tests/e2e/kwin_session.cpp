// Starts a private copy of kwin_wayland on its X11 backend, with a bus and settings of its own.
#include "kwin_session.h"

#include <signal.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "screen_grab.h"

namespace e2e {
namespace {

constexpr const char* kSocket = "quadrillo-kwin";

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream file(path);
  return static_cast<bool>(file << text);
}

std::string Trimmed(const std::string& text) {
  const auto end = text.find_last_not_of(" \n");
  return end == std::string::npos ? "" : text.substr(0, end + 1);
}

int OutputPixels(int logical, double scale) {
  return static_cast<int>(std::lround(logical * scale));
}

XServerSetup HostFor(const KwinOutput& output) {
  return {XProgram::Xvfb, OutputPixels(output.Width, output.Scale),
          OutputPixels(output.Height, output.Scale)};
}

// KWin keeps each output's mode and scale in this file and applies them when the output appears;
// its --scale only sizes the output window. The X11 backend's one output is X11-0.
std::string OutputConfiguration(const KwinOutput& output) {
  std::ostringstream text;
  text << R"([{"name": "outputs", "data": [{"connectorName": "X11-0", "mode": {"width": )"
       << OutputPixels(output.Width, output.Scale) << R"(, "height": )"
       << OutputPixels(output.Height, output.Scale) << R"(, "refreshRate": 60000}, "scale": )"
       << output.Scale << R"(}]},
 {"name": "setups", "data": [{"lidClosed": false, "outputs": [{"enabled": true, "outputIndex": 0,
   "position": {"x": 0, "y": 0}, "priority": 0}]}]}]
)";
  return text.str();
}

}  // namespace

KwinSession::KwinSession(KwinOutput output) : host_(HostFor(output)) {
  if (!Start(output)) process_.reset();
}

KwinSession::~KwinSession() {
  pointer_.reset();
  // A KWin asked to end stops its XWayland with it; one killed outright leaves that to notice.
  if (process_ && process_->Running()) {
    kill(process_->Pid(), SIGTERM);
    process_->WaitFor(Scaled(milliseconds(5000)));
  }
}

bool KwinSession::Fail(const std::string& why) {
  error_ = why;
  return false;
}

std::string KwinSession::Report() const {
  const std::string log = ReadWholeFile(LogFile());
  return error_ + (log.empty() ? "" : "\nkwin's log:\n" + log);
}

Environment KwinSession::ClientEnvironment() const {
  return {"DISPLAY", "WAYLAND_DISPLAY=" + std::string(kSocket), "XDG_RUNTIME_DIR=" + folder_.Path(),
          "DBUS_SESSION_BUS_ADDRESS=" + BusAddress()};
}

bool KwinSession::Start(const KwinOutput& output) {
  const CommandResult where =
      RunCommand({"sh", "-c", "command -v kwin_wayland"}, {}, Scaled(milliseconds(5000)));
  if (!where.Succeeded() || !OnPath("dbus-daemon") || !OnPath("dbus-send")) {
    installed_ = false;
    return Fail(
        "kwin_wayland or D-Bus is not installed (scripts/install-deps.sh test installs kwin on "
        "Debian testing)");
  }
  // "kwin 6.7.4": the output settings file this session writes is read from KWin 6 on.
  const CommandResult version =
      RunCommand({Trimmed(where.Out), "--version"}, {"LANG=C.UTF-8"}, Scaled(milliseconds(5000)));
  if (!version.Out.starts_with("kwin ") || std::atoi(version.Out.c_str() + 5) < 6) {
    installed_ = false;
    return Fail("kwin_wayland is older than KWin 6 (" + Trimmed(version.Out) +
                "), which keeps output scales elsewhere");
  }
  if (folder_.Path().empty()) return Fail("cannot make a runtime folder");
  host_.Start();
  if (!host_.Running()) return Fail("no X server for KWin's output: " + host_.Error());
  // Debian's kwin_wayland carries a file capability (cap_sys_nice) that makes it fail as root
  // ("Operation not permitted"); a copy carries none.
  const std::string kwin = folder_.Path() + "/kwin_wayland";
  std::error_code copyError;
  std::filesystem::copy_file(Trimmed(where.Out), kwin, copyError);
  if (copyError) return Fail("cannot copy kwin_wayland: " + copyError.message());
  const std::string configuration = folder_.Path() + "/config";
  std::filesystem::create_directory(configuration);
  if (!WriteFile(configuration + "/kwinoutputconfig.json", OutputConfiguration(output))) {
    return Fail("cannot write KWin's output configuration");
  }

  const std::string bus = folder_.Path() + "/bus";
  std::string error;
  bus_ = ChildProcess::Spawn(
      {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + BusAddress()}, {},
      {"", ""}, &error);
  if (!bus_) return Fail(error);
  const auto busDeadline = Clock::now() + Scaled(milliseconds(5000));
  while (!std::filesystem::exists(bus)) {
    if (Clock::now() >= busDeadline) return Fail("the session bus did not start");
    std::this_thread::sleep_for(milliseconds(10));
  }

  // KWin starts the programs named after its options once its output and XWayland run, with
  // DISPLAY set: this one writes it down, whole once it is there.
  const std::string announce = folder_.Path() + "/announce-display";
  const std::string displayFile = folder_.Path() + "/display";
  if (!WriteFile(announce, "#!/bin/sh\necho \"$DISPLAY\" > '" + displayFile + ".part' && mv '" +
                               displayFile + ".part' '" + displayFile + "'\n")) {
    return Fail("cannot write " + announce);
  }
  std::filesystem::permissions(announce, std::filesystem::perms::owner_all);
  // The permission switch lets the suite's own client have fake input, which KWin keeps for
  // programs whose desktop files ask for it; the scripts' lines go to the log for queries to read.
  const Environment environment = {"DISPLAY=" + host_.Display(),
                                   "XDG_RUNTIME_DIR=" + folder_.Path(),
                                   "XDG_CONFIG_HOME=" + configuration,
                                   "DBUS_SESSION_BUS_ADDRESS=" + BusAddress(),
                                   "KWIN_WAYLAND_NO_PERMISSION_CHECKS=1",
                                   "QT_LOGGING_RULES=kwin_scripting.debug=true",
                                   "LANG=C.UTF-8",
                                   "WAYLAND_DISPLAY",
                                   "WAYLAND_SOCKET"};
  process_ =
      ChildProcess::Spawn({kwin, "--x11-display", host_.Display(), "--socket", kSocket, "--width",
                           std::to_string(output.Width), "--height", std::to_string(output.Height),
                           "--scale", std::to_string(output.Scale), "--xwayland", "--no-lockscreen",
                           "--no-global-shortcuts", "--no-kactivities", announce},
                          environment, {LogFile(), LogFile()}, &error);
  if (!process_) return Fail(error);
  windows_.emplace(BusAddress(), LogFile(), folder_.Path());
  const std::string socket = folder_.Path() + "/" + kSocket;
  const auto deadline = Clock::now() + Scaled(milliseconds(20000));
  for (;;) {
    if (const auto ended = process_->WaitFor(milliseconds(0))) {
      return Fail("kwin_wayland ended at start-up with " + ended->Describe());
    }
    const bool listening = std::filesystem::exists(socket);
    const bool announced = std::filesystem::exists(displayFile);
    if (listening && announced) {
      xDisplay_ = Trimmed(ReadWholeFile(displayFile));
      if (xDisplay_.empty()) return Fail("KWin started its programs with no DISPLAY");
      return true;
    }
    if (Clock::now() >= deadline) {
      return Fail(std::string("kwin_wayland did not start in time: ") +
                  (listening ? "" : "no socket; ") + (announced ? "" : "no XWayland display told"));
    }
    std::this_thread::sleep_for(milliseconds(20));
  }
}

std::optional<Picture> KwinSession::Capture(const WindowGeometry& area) {
  std::string error;
  // The output window covers the X screen from its origin.
  auto picture = GrabArea(host_.Display(), 0, area, &error);
  if (!picture) Fail(error);
  return picture;
}

std::optional<KwinWindow> KwinSession::Find(const std::string& caption) {
  auto window = windows_->Find(caption);
  if (!window) Fail(windows_->Error());
  return window;
}

bool KwinSession::Click(LogicalPoint point) {
  if (!pointer_) pointer_.emplace(folder_.Path() + "/" + kSocket);
  return (pointer_->Ready() && pointer_->Click(point)) || Fail(pointer_->Error());
}

}  // namespace e2e
