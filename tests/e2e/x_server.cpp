// Starts Xvfb, or Xorg with the dummy driver, on the first free display from :90 and stops it on
// request.
#include "x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "process.h"

namespace e2e {
namespace {

constexpr const char* kXorgDummyDriver = "/usr/lib/xorg/modules/drivers/dummy_drv.so";
// /usr/bin/Xorg lets only root and console users start the server; the server itself needs no more
// than the dummy driver.
constexpr const char* kXorgServer = "/usr/lib/xorg/Xorg";

// Start tries each number from here to kLastDisplay at most once, in rising order.
constexpr int kFirstDisplay = 90;
constexpr int kLastDisplay = 199;

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Reads what Xvfb writes to its -displayfd pipe once it accepts connections; empty if it died first.
std::string ReadAnnouncement(int fd, milliseconds timeout) {
  // Text gathers over as many reads as it takes to see the newline. The deadline is fixed once, so
  // interrupted polls and partial reads do not extend the wait; on a timeout, whatever had arrived
  // is dropped.
  std::string text;
  const auto deadline = Clock::now() + timeout;
  while (text.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return {};
    pollfd descriptor = {fd, POLLIN, 0};
    if (poll(&descriptor, 1, static_cast<int>(left)) < 0) {
      if (errno == EINTR) continue;
      return {};
    }
    char buffer[32];
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    // A count of 0 is end of file: no process holds the write end any more, so the server exited
    // without finishing its line.
    if (count <= 0) return {};
    text.append(buffer, static_cast<size_t>(count));
  }
  return text;
}

}  // namespace

// The initializer runs once, so a failed start is kept and not retried. The object is never
// deleted, so its destructor does not stop the server at exit; StopShared does that.
XServer& XServer::Shared() {
  static XServer* server = [] {
    auto* created = new XServer;
    created->Start();
    return created;
  }();
  return *server;
}

void XServer::StopShared() { Shared().Stop(); }

void XServer::Start() {
  for (const char* tool : {"Xvfb", "xdotool"}) {
    if (!OnPath(tool)) {
      error_ = std::string(tool) + " is not installed: the end-to-end tests need xvfb and xdotool "
                                   "(scripts/install-deps.sh installs them)";
      return;
    }
  }
  if (setup_.Program == XProgram::XorgDummy) {
    if (access(kXorgDummyDriver, F_OK) != 0 || !OnPath("xrandr")) {
      error_ = "Xorg's dummy driver or xrandr is missing: the tests of several monitors need "
               "xserver-xorg-video-dummy and x11-xserver-utils (scripts/install-deps.sh installs them)";
      return;
    }
    // The folder must exist before TryDisplay, because CommandLine and the failure message both
    // read paths from it.
    folder_.emplace();
    if (folder_->Path().empty() || WriteXorgConfiguration().empty()) {
      // A failed write has already set its own message; a failed mkdir or an empty folder path has
      // not, and gets this one.
      if (error_.empty()) error_ = "cannot make a folder for Xorg's configuration";
      return;
    }
  }
  for (int number = kFirstDisplay; number <= kLastDisplay && !Running(); ++number) {
    const std::string name = std::to_string(number);
    // Either the lock file or the socket marks the number as taken, even if left behind by a dead
    // server. A server that takes the number after this check makes TryDisplay fail, and the loop
    // moves on.
    if (Exists("/tmp/.X" + name + "-lock") || Exists("/tmp/.X11-unix/X" + name)) continue;
    if (TryDisplay(number)) return;
  }
  // A failed attempt leaves its own reason in error_, so this message appears only when no attempt
  // set one, as when every number was taken.
  if (error_.empty()) error_ = "no free X display between :90 and :199";
}

bool XServer::TryDisplay(int number) {
  int announce[2];
  // Close-on-exec keeps both ends out of other programs the process starts; a stray copy of the
  // write end would hide the server's death from ReadAnnouncement.
  if (pipe2(announce, O_CLOEXEC) != 0) {
    error_ = "cannot make a pipe for Xvfb";
    return false;
  }
  const std::string display = ":" + std::to_string(number);
  std::vector<std::string> arguments = CommandLine(display, announce[1]);
  std::vector<char*> argv;
  // These pointers lead into the strings of arguments, which must stay unchanged until execvp has
  // used them.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // The server must not outlive a suite that crashed or was killed.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl took effect, no death signal will come; a changed parent pid
    // reveals that.
    if (getppid() != parent) _exit(127);
    // The server has to inherit the write end under the same number that CommandLine put after
    // -displayfd.
    fcntl(announce[1], F_SETFD, 0);
    const int quiet = open("/dev/null", O_RDWR);
    dup2(quiet, 0);
    dup2(quiet, 1);
    dup2(quiet, 2);
    execvp(argv[0], argv.data());
    // Reached only if execvp failed. _exit skips the exit handlers and stdio buffers copied from
    // the parent.
    _exit(127);
  }
  // With the parent's copy closed, a server that dies gives end of file at once instead of using
  // up the whole timeout.
  close(announce[1]);
  if (pid < 0) {
    close(announce[0]);
    error_ = "cannot fork for Xvfb";
    return false;
  }
  const std::string announcement = ReadAnnouncement(announce[0], Scaled(milliseconds(10000)));
  close(announce[0]);
  if (announcement.empty()) {
    // Another server took the number first, or this one failed to start: try the next number.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    error_ = arguments.front() + " did not start on " + display;
    if (folder_) error_ += "; its log:\n" + ReadWholeFile(folder_->Path() + "/Xorg.log");
    return false;
  }
  // Set before the check, so that Stop can end a server that announced itself but does not answer.
  // Stop resets pid_, and Start's loop then goes on to the next number.
  pid_ = pid;
  display_ = display;
  const CommandResult check =
      RunCommand({"xdotool", "getdisplaygeometry"}, {"DISPLAY=" + display_}, Scaled(milliseconds(5000)));
  if (!check.Succeeded()) {
    error_ = arguments.front() + " on " + display_ + " does not answer: " + check.Describe();
    Stop();
    return false;
  }
  // Drops the messages of numbers that failed earlier.
  error_.clear();
  return true;
}

std::vector<std::string> XServer::CommandLine(const std::string& display, int announce) {
  const std::string fd = std::to_string(announce);
  if (setup_.Program == XProgram::Xvfb) {
    return {"Xvfb", display, "-noreset", "-nolisten", "tcp", "-screen", "0",
            std::to_string(setup_.Width) + "x" + std::to_string(setup_.Height) + "x24", "-displayfd", fd};
  }
  const std::string& folder = folder_->Path();
  // No system configuration, no input devices, no virtual terminal: only the dummy screen.
  return {kXorgServer, display, "-config", folder + "/xorg.conf", "-configdir", folder + "/conf.d",
          "-logfile", folder + "/Xorg.log", "-noreset", "-nolisten", "tcp", "-novtswitch", "-sharevts",
          "-displayfd", fd};
}

// Needs folder_ to be set. VideoRam is the screen's size plus 1024 spare kilobytes: 1280 x 1024
// gives 5120 + 1024 = 6144.
std::string XServer::WriteXorgConfiguration() {
  const std::string path = folder_->Path() + "/xorg.conf";
  if (mkdir((folder_->Path() + "/conf.d").c_str(), 0700) != 0) return {};
  // The driver keeps the whole screen in this memory, in kilobytes at 32 bits a pixel.
  const long videoRam = static_cast<long>(setup_.Width) * setup_.Height * 4 / 1024 + 1024;
  std::ofstream file(path);
  file << "Section \"ServerFlags\"\n"
          "  Option \"AutoAddDevices\" \"false\"\n"
          "  Option \"AutoEnableDevices\" \"false\"\n"
          "  Option \"DontVTSwitch\" \"true\"\n"
          "EndSection\n"
          "Section \"Device\"\n"
          "  Identifier \"dummy\"\n"
          "  Driver \"dummy\"\n"
          "  VideoRam " << videoRam << "\n"
          "EndSection\n"
          // Wide enough ranges that the common modes up to 1920 x 1080 and beyond are valid.
          "Section \"Monitor\"\n"
          "  Identifier \"monitor\"\n"
          "  HorizSync 5.0 - 1000.0\n"
          "  VertRefresh 5.0 - 200.0\n"
          "EndSection\n"
          "Section \"Screen\"\n"
          "  Identifier \"screen\"\n"
          "  Device \"dummy\"\n"
          "  Monitor \"monitor\"\n"
          "  DefaultDepth 24\n"
          "  SubSection \"Display\"\n"
          "    Depth 24\n"
          "    Virtual " << setup_.Width << " " << setup_.Height << "\n"
          "  EndSubSection\n"
          "EndSection\n";
  // Closing first flushes the buffer, so the check below also catches a write that fails only
  // then.
  file.close();
  if (!file) {
    error_ = "cannot write " + path;
    return {};
  }
  return path;
}

CommandResult RunXdotool(const std::string& display, const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunCommand(argv, {"DISPLAY=" + display}, Scaled(milliseconds(5000)));
}

CommandResult SetDesktopResolution(const XServer& server, int pixelsPerInch) {
  const TemporaryFolder folder;
  const std::string resources = folder.Path() + "/resources";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // xrdb reads it; the folder lives until the command has returned.
  std::ofstream(resources) << "Xft.dpi: " << pixelsPerInch << "\n";
  return RunCommand({"xrdb", "-nocpp", "-merge", resources}, {"DISPLAY=" + server.Display()},
                    Scaled(milliseconds(5000)));
}

void XServer::Stop() {
  // Makes a second call harmless, and keeps kill from getting -1, which would signal every process
  // it may reach.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  const auto deadline = Clock::now() + milliseconds(3000);
  // waitpid gives 0 while the server still runs; any other result means it was reaped or cannot be
  // waited for. After three seconds SIGKILL ends it, and the blocking wait leaves no zombie.
  while (waitpid(pid_, nullptr, WNOHANG) == 0) {
    if (Clock::now() >= deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      break;
    }
    usleep(2000);
  }
  pid_ = -1;
}

}  // namespace e2e
