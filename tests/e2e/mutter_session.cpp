// Starts mutter headless on a private session bus and PipeWire, and drives it over D-Bus.
#include "mutter_session.h"

#include <signal.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {
namespace {

constexpr const char* kSocket = "quadrillo-e2e";

// What a session's environment sets this variable to; empty when it does not.
std::string ValueIn(const Environment& environment, const std::string& name) {
  for (const std::string& entry : environment) {
    if (entry.starts_with(name + "=")) return entry.substr(name.size() + 1);
  }
  return {};
}

// mutter names the X display it serves in its log: "Using public X11 display :1, ...".
std::string PublicXDisplay(const std::string& log) {
  const std::string said = "Using public X11 display ";
  const size_t start = log.find(said);
  if (start == std::string::npos) return {};
  const size_t from = start + said.size();
  const size_t end = log.find_first_of(", \n", from);
  return log.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

std::string ScaleText(double scale) {
  std::ostringstream text;
  text << scale;
  return text.str();
}

}  // namespace

MutterSession::MutterSession(MutterOutput output) {
  if (!Start(output)) {
    frames_.reset();
    dbus_.reset();
  }
}

MutterSession::~MutterSession() {
  frames_.reset();
  dbus_.reset();
  // Asked to end, mutter takes XWayland with it.
  if (process_ && process_->Running()) {
    kill(process_->Pid(), SIGTERM);
    process_->WaitFor(Scaled(milliseconds(3000)));
  }
}

bool MutterSession::Fail(const std::string& why) {
  error_ = why;
  return false;
}

std::string MutterSession::Report() const {
  const std::string log = ReadWholeFile(logFile_);
  return error_ + (log.empty() ? "" : "\nmutter's log:\n" + log);
}

Environment MutterSession::ClientEnvironment() const {
  return {"DISPLAY", "WAYLAND_DISPLAY=" + std::string(kSocket), "XDG_RUNTIME_DIR=" + runtime_};
}

Environment MutterSession::XDisplayEnvironment() const {
  if (xDisplay_.empty()) return {};
  return {"DISPLAY=" + xDisplay_, "XAUTHORITY=" + xAuthority_};
}

Environment MutterSession::MutterEnvironment() const {
  Environment environment = bus_.GameEnvironment();
  const std::string home = ValueIn(environment, "HOME");
  // Settings of its own, in a key file: mutter up to 49 scales a monitor by a fraction only with
  // this experimental feature on; from 50 on it is the rule, and the name only warned of.
  environment.insert(environment.end(), {"XDG_CONFIG_HOME=" + home + "/.config", "GSETTINGS_BACKEND=keyfile",
                                         "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET"});
  return environment;
}

bool MutterSession::Start(const MutterOutput& output) {
  if (!OnPath("mutter")) return Fail("mutter is not installed (scripts/install-deps.sh installs it from Debian 13 on)");
  const CommandResult version = RunCommand({"mutter", "--version"}, {}, Scaled(milliseconds(5000)));
  version_ = version.Out.substr(0, version.Out.find('\n'));
  if (!bus_.Start()) return Fail("no session bus and PipeWire: " + bus_.Error());
  const Environment environment = MutterEnvironment();
  runtime_ = ValueIn(environment, "XDG_RUNTIME_DIR");
  const std::string settings = ValueIn(environment, "XDG_CONFIG_HOME") + "/glib-2.0/settings";
  std::filesystem::create_directories(settings);
  std::ofstream(settings + "/keyfile") << "[org/gnome/mutter]\nexperimental-features=['scale-monitor-framebuffer']\n";
  logFile_ = ValueIn(environment, "HOME") + "/mutter.log";

  std::vector<std::string> argv = {"mutter", "--headless", "--wayland", "--wayland-display=" + std::string(kSocket),
                                   "--virtual-monitor",
                                   std::to_string(output.Width) + "x" + std::to_string(output.Height)};
  if (!output.XWayland) argv.push_back("--no-x11");
  std::string error;
  process_ = ChildProcess::Spawn(argv, environment, {"", logFile_}, &error);
  if (!process_) return Fail(error);

  // Ready once its socket takes clients, it answers on the bus and, with XWayland, names its display.
  dbus_ = std::make_unique<MutterBus>(ValueIn(environment, "DBUS_SESSION_BUS_ADDRESS"));
  if (!dbus_->Connected()) return Fail(dbus_->Error());
  const auto deadline = Clock::now() + Scaled(milliseconds(20000));
  std::optional<MutterMonitor> monitor;
  for (;;) {
    if (const auto ended = process_->WaitFor(milliseconds(0))) {
      return Fail("mutter ended at start-up with " + ended->Describe());
    }
    if (output.XWayland) xDisplay_ = PublicXDisplay(ReadWholeFile(logFile_));
    if (std::filesystem::exists(runtime_ + "/" + kSocket) && (!output.XWayland || !xDisplay_.empty())) {
      monitor = dbus_->Monitor();
      if (monitor) break;
    }
    if (Clock::now() >= deadline) return Fail("mutter was not ready in time: " + dbus_->Error());
    std::this_thread::sleep_for(milliseconds(20));
  }
  if (std::abs(monitor->Scale - output.Scale) > 1e-6) {
    bool offered = false;
    std::string offers;
    for (double scale : monitor->SupportedScales) {
      offered |= std::abs(scale - output.Scale) < 1e-6;
      offers += (offers.empty() ? "" : ", ") + ScaleText(scale);
    }
    if (!offered) {
      lacks_ = version_ + " offers no scale " + ScaleText(output.Scale) + " for a " + monitor->Mode +
               " monitor, only " + offers;
      return Fail(lacks_);
    }
    if (!dbus_->ApplyScale(*monitor, output.Scale)) return Fail(dbus_->Error());
  }
  const std::optional<uint32_t> node = dbus_->StartRemoteDesktop(monitor->Connector, Scaled(milliseconds(10000)));
  if (!node) return Fail(dbus_->Error());
  if (output.XWayland) {
    // XWayland admits the clients holding the cookie mutter leaves in the runtime folder.
    for (const auto& entry : std::filesystem::directory_iterator(runtime_)) {
      if (entry.path().filename().string().starts_with(".mutter-Xwaylandauth.")) xAuthority_ = entry.path();
    }
    if (xAuthority_.empty()) return Fail("mutter left no XWayland cookie in " + runtime_);
  }
  // In the corner, away from where windows open.
  if (output.PointerFirst && !MovePointer({0, 0})) return Fail(dbus_->Error());
  const std::string castLog = ValueIn(environment, "HOME") + "/screencast.log";
  frames_ = std::make_unique<ScreencastFrames>(*node, monitor->Width, monitor->Height, environment, castLog);
  if (!frames_->Running()) return Fail(frames_->Error());
  if (!frames_->WaitFor([](const Picture&) { return true; }, Scaled(milliseconds(10000)))) {
    return Fail("the screen cast sent no picture:\n" + ReadWholeFile(castLog));
  }
  return true;
}

std::optional<Picture> MutterSession::WaitForScreen(const std::function<bool(const Picture&)>& test,
                                                    milliseconds timeout) const {
  if (!frames_) return std::nullopt;
  return frames_->WaitFor(test, timeout);
}

bool MutterSession::MovePointer(Point screen) {
  // The middle of the pixel: its corner may round into the pixel before at a fractional scale.
  return dbus_ && dbus_->MovePointer(screen.X + 0.5, screen.Y + 0.5);
}

bool MutterSession::Click(Point screen) {
  return MovePointer({screen.X > 0 ? screen.X - 1 : screen.X + 1, screen.Y}) && MovePointer(screen) &&
         dbus_->PressLeftButton(true) && dbus_->PressLeftButton(false);
}

}  // namespace e2e
