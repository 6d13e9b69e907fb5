// Starts sway with its headless backend and pixman renderer, and reads its tree and output.
#include "sway_compositor.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {
namespace {

// The user sway runs as when the test is root.
constexpr const char* kUser = "nobody";

// A file that cannot be opened leaves the stream failed, so the insertion fails too and its result
// covers both cases.
bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream file(path);
  return static_cast<bool>(file << text);
}

// Grim's binary PPM: "P6 width height 255", one space or newline each, then the RGB bytes.
std::optional<Picture> ReadPpm(const std::string& bytes) {
  // Returns nothing for output that is not a whole picture. Numbers that could not be read stay or
  // become 0, so empty or garbled text fails the size check.
  std::istringstream in(bytes);
  std::string magic;
  int width = 0;
  int height = 0;
  int maximum = 0;
  in >> magic >> width >> height >> maximum;
  // Takes exactly one separator after 255. Skipping whitespace with >> could swallow leading pixel
  // bytes that happen to have the value of a space or newline.
  in.get();
  if (magic != "P6" || maximum != 255 || width <= 0 || height <= 0) return std::nullopt;
  const auto start = static_cast<size_t>(in.tellg());
  // Three bytes a pixel: 800 by 600 needs 1440000 bytes after the header. The casts come before
  // the multiplication, so it is not done in int.
  const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
  if (bytes.size() < start + size) return std::nullopt;
  return Picture(width, height, std::vector<uint8_t>(bytes.begin() + start, bytes.begin() + start + size));
}

}  // namespace

// A failed start does not throw: it leaves the reason in error_ for Report(), and neither pointer
// nor process. The pointer goes first, as it is a client of the process.
SwayCompositor::SwayCompositor(SwayOutput output) : output_(std::move(output)) {
  logFile_ = folder_.Path() + "/sway.log";
  if (!Start()) {
    pointer_.reset();
    process_.reset();
  }
}

bool SwayCompositor::Fail(const std::string& why) {
  error_ = why;
  return false;
}

// Reads the log anew at each call, so it includes what sway wrote after the error was set.
std::string SwayCompositor::Report() const {
  const std::string log = ReadWholeFile(logFile_);
  return error_ + (log.empty() ? "" : "\nsway's log:\n" + log);
}

Environment SwayCompositor::ClientEnvironment() const {
  // The bare names take inherited variables out: DISPLAY could lead a client to an X server, and
  // libwayland prefers WAYLAND_SOCKET to WAYLAND_DISPLAY.
  return {"DISPLAY", "WAYLAND_DISPLAY=" + waylandSocket_, "XDG_RUNTIME_DIR=" + folder_.Path(), "WAYLAND_SOCKET"};
}

// Gives the socket's full path, which libwayland accepts as a display name, or an empty string
// while there is none. The socket test passes over the regular lock file beside the Wayland
// socket; an empty suffix matches every name.
std::string SwayCompositor::FoundSocket(const std::string& prefix, const std::string& suffix) const {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path(), ignored)) {
    const std::string name = entry.path().filename();
    if (entry.is_socket(ignored) && name.starts_with(prefix) && name.ends_with(suffix)) return entry.path();
  }
  return "";
}

bool SwayCompositor::Start() {
  if (!OnPath("sway") || !OnPath("grim") || !OnPath("jq"))
    return Fail("sway, grim or jq is not installed (scripts/install-deps.sh test installs them)");
  if (folder_.Path().empty()) return Fail("cannot make a runtime folder");
  std::vector<std::string> argv = {"sway", "--config", folder_.Path() + "/config"};
  if (geteuid() == 0) {
    const passwd* user = getpwnam(kUser);
    if (user == nullptr) return Fail(std::string("sway refuses root, and there is no user ") + kUser + " to run it");
    // The runtime folder stays private to the compositor's user, as libwayland demands.
    if (chown(folder_.Path().c_str(), user->pw_uid, user->pw_gid) != 0)
      return Fail("cannot give " + folder_.Path() + " to " + kUser);
    // setpriv drops to the user and then executes sway in its own place, so the spawned process is
    // sway itself and its exit status is sway's.
    argv.insert(argv.begin(), {"setpriv", "--reuid=" + std::to_string(user->pw_uid),
                               "--regid=" + std::to_string(user->pw_gid), "--clear-groups"});
  }
  // No bar, no XWayland, no swaynag over the output; the pointer's theme named, so its hand is known.
  const std::string configuration = "output HEADLESS-1 mode " + std::to_string(output_.Width) + "x" +
                                    std::to_string(output_.Height) + " scale " + output_.Scale + "\n" +
                                    "xwayland disable\n"
                                    "swaynag_command -\n"
                                    "seat seat0 xcursor_theme Adwaita 24\n" +
                                    output_.Rules;
  if (!WriteFile(folder_.Path() + "/config", configuration)) return Fail("cannot write sway's configuration");
  // Under a strict umask a file written by root would be unreadable to the user sway runs as.
  chmod((folder_.Path() + "/config").c_str(), 0644);
  const Environment environment = {"XDG_RUNTIME_DIR=" + folder_.Path(), "WLR_BACKENDS=headless",
                                   "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman", "DISPLAY",
                                   "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "SWAYSOCK", "HOME=" + folder_.Path()};
  std::string error;
  process_ = ChildProcess::Spawn(argv, environment, {"", logFile_}, &error);
  if (!process_) return Fail(error);
  // Ready once both sockets take clients and the output has its mode.
  const auto deadline = Clock::now() + Scaled(milliseconds(10000));
  for (;;) {
    // A wait of zero only asks whether sway has ended, so a crash is reported at once instead of
    // at the deadline.
    if (const auto ended = process_->WaitFor(milliseconds(0))) return Fail("sway ended at start-up with " + ended->Describe());
    waylandSocket_ = FoundSocket("wayland-", "");
    ipcSocket_ = FoundSocket("sway-ipc.", ".sock");
    if (!waylandSocket_.empty() && !ipcSocket_.empty()) {
      // The extra "sh" fills $0, which makes the socket $1. For a 1280 by 720 output the pipe
      // prints "1280x720" and a newline; no answer, or another mode, just means another round.
      const CommandResult outputs =
          RunCommand({"sh", "-c", "swaymsg -s \"$1\" -r -t get_outputs | jq -r '.[0].current_mode | \"\\(.width)x\\(.height)\"'",
                      "sh", ipcSocket_},
                     {}, Scaled(milliseconds(5000)));
      if (outputs.Out == std::to_string(output_.Width) + "x" + std::to_string(output_.Height) + "\n") break;
    }
    if (Clock::now() >= deadline) return Fail("sway showed no output of the mode asked for in time");
    std::this_thread::sleep_for(milliseconds(20));
  }
  return PlugPointer();
}

bool SwayCompositor::PlugPointer() {
  pointer_.emplace(waylandSocket_, output_.Width, output_.Height);
  // Fail() returns false, so a pointer that is not ready both records its error and makes the
  // start fail.
  return pointer_->Ready() || Fail("no virtual pointer: " + pointer_->Error());
}

std::optional<SwayWindow> SwayCompositor::FindWindow(const std::string& appId) {
  // The surface lies at the window's place plus the view's place within its frame (title bar, border).
  const std::string filter = "[.. | objects | select(.app_id? == $id and .window_rect.width > 0)][0] // empty | "
                             "\"\\(.type) \\(.rect.x + .window_rect.x) \\(.rect.y + .window_rect.y) "
                             "\\(.window_rect.width) \\(.window_rect.height)\"";
  // With the container at 100,50 and the view at 2,25 inside it, the surface is at 102,75. A view
  // of zero width is passed over, and no match prints nothing.
  const CommandResult found =
      RunCommand({"sh", "-c", "swaymsg -s \"$1\" -r -t get_tree | jq -r --arg id \"$2\" \"$3\"", "sh", ipcSocket_,
                  appId, filter},
                 {}, Scaled(milliseconds(5000)));
  // Empty output fails the first extraction, so a missing window and a failed query both come back
  // as nothing.
  std::istringstream fields(found.Out);
  std::string type;
  SwayWindow window;
  WindowGeometry& surface = window.Surface;
  if (!(fields >> type >> surface.X >> surface.Y >> surface.Width >> surface.Height)) return std::nullopt;
  window.Floating = type == "floating_con";
  return window;
}

bool SwayCompositor::Command(const std::string& commands) {
  // swaymsg exits with an error when sway rejects a command, so false covers that as well as a
  // timeout.
  return RunCommand({"swaymsg", "-s", ipcSocket_, commands}, {}, Scaled(milliseconds(5000))).Succeeded();
}

std::optional<Picture> SwayCompositor::Screenshot(bool withCursor) {
  std::vector<std::string> argv = {"grim", "-t", "ppm"};
  if (withCursor) argv.push_back("-c");
  argv.push_back("-");
  // The final "-" sends the picture to standard output. Grim is a Wayland client and finds sway
  // through the environment, whereas swaymsg is given its socket as an argument.
  const CommandResult shot = RunCommand(argv, ClientEnvironment(), Scaled(milliseconds(5000)));
  if (!shot.Succeeded()) return std::nullopt;
  return ReadPpm(shot.Out);
}

}  // namespace e2e
