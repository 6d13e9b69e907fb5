// Starts weston with its X11 backend and pixman renderer on a private socket, and stops it.
#include "wayland_compositor.h"

#include <unistd.h>

#include <fstream>
#include <thread>

namespace e2e {
namespace {

constexpr const char* kSocket = "quadrillo-e2e";

// Weston's desktop shell animates a window as it maps, and from weston 14 on keeps the pointer
// from it meanwhile, about half a second: a click in that time is lost, where a person's hand is
// not that quick. The lab's weston shows windows at once.
constexpr const char* kConfiguration =
    "[shell]\n"
    "animation=none\n"
    "startup-animation=none\n"
    "focus-animation=none\n";

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream file(path);
  return static_cast<bool>(file << text);
}

}  // namespace

// Weston's X11 backend learns where the pointer is only as it crosses into the output window, and
// follows it by its moves from there. A pointer already inside when the window maps is never
// crossed in: weston keeps it at the output's corner and every later click lands beside its mark.
bool WaylandCompositor::BringPointerIn(const XServer& server) {
  const CommandResult moved = RunXdotool(
      server.Display(), {"mousemove", std::to_string(output_.X + output_.Width), std::to_string(output_.Y + output_.Height),
                         "mousemove", std::to_string(output_.X + output_.Width - 1),
                         std::to_string(output_.Y + output_.Height - 1)});
  return moved.Succeeded() || Fail("xdotool mousemove: " + moved.Describe());
}

WaylandCompositor::WaylandCompositor(const XServer& server, WaylandOutput output) {
  logFile_ = folder_.Path() + "/weston.log";
  if (!Start(server, output)) process_.reset();
}

bool WaylandCompositor::Fail(const std::string& why) {
  error_ = why;
  return false;
}

std::string WaylandCompositor::Report() const {
  const std::string log = ReadWholeFile(logFile_);
  return error_ + (log.empty() ? "" : "\nweston's log:\n" + log);
}

Environment WaylandCompositor::ClientEnvironment() const {
  return {"DISPLAY", "WAYLAND_DISPLAY=" + std::string(kSocket), "XDG_RUNTIME_DIR=" + folder_.Path()};
}

bool WaylandCompositor::Start(const XServer& server, const WaylandOutput& output) {
  if (!server.Running()) return Fail("no X server: " + server.Error());
  if (!OnPath("weston")) return Fail("weston is not installed (scripts/install-deps.sh installs it)");
  // mkdtemp makes the folder 0700, as libwayland demands of XDG_RUNTIME_DIR.
  if (folder_.Path().empty()) return Fail("cannot make a runtime folder");
  const Environment environment = {"DISPLAY=" + server.Display(), "XDG_RUNTIME_DIR=" + folder_.Path(), "WAYLAND_DISPLAY",
                                   "WAYLAND_SOCKET"};
  const std::string configuration = folder_.Path() + "/weston.ini";
  if (!WriteFile(configuration, kConfiguration)) return Fail("cannot write " + configuration);
  std::string error;
  process_ = ChildProcess::Spawn({"weston", "--backend=x11-backend.so", "--use-pixman", "--config=" + configuration, "--idle-time=0",
                                  "--socket=" + std::string(kSocket), "--width=" + std::to_string(output.Width),
                                  "--height=" + std::to_string(output.Height),
                                  "--scale=" + std::to_string(output.Scale), "--log=" + logFile_},
                                 environment, {}, &error);
  if (!process_) return Fail(error);
  // Ready once its socket takes clients and its output window is on the screen.
  const std::string socket = folder_.Path() + "/" + kSocket;
  const auto deadline = Clock::now() + Scaled(milliseconds(10000));
  for (;;) {
    if (const auto ended = process_->WaitFor(milliseconds(0))) {
      return Fail("weston ended at start-up with " + ended->Describe());
    }
    const CommandResult search = RunXdotool(server.Display(), {"search", "--onlyvisible", "--class", "^weston"});
    if (access(socket.c_str(), F_OK) == 0 && search.Succeeded() && !search.Out.empty()) {
      const auto output = GeometryOf(server.Display(), std::stoul(search.Out), &error_);
      if (!output) return false;
      output_ = *output;
      return BringPointerIn(server);
    }
    if (Clock::now() >= deadline) return Fail("weston showed no output window in time");
    std::this_thread::sleep_for(milliseconds(20));
  }
}

}  // namespace e2e
