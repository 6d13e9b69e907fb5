// Starts Xvfb on the first free display from :90 and stops it on request.
#include "x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "process.h"

namespace e2e {
namespace {

constexpr int kFirstDisplay = 90;
constexpr int kLastDisplay = 199;

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Reads what Xvfb writes to its -displayfd pipe once it accepts connections; empty if it died first.
std::string ReadAnnouncement(int fd, milliseconds timeout) {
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
    if (count <= 0) return {};
    text.append(buffer, static_cast<size_t>(count));
  }
  return text;
}

}  // namespace

XServer& XServer::Shared() {
  static XServer* server = [] {
    auto* created = new XServer;
    created->Start();
    return created;
  }();
  return *server;
}

void XServer::StopShared() { Shared().Stop(); }

void XServer::Start(ScreenSize screen) {
  screen_ = screen;
  for (const char* tool : {"Xvfb", "xdotool", "import"}) {
    if (!OnPath(tool)) {
      error_ = std::string(tool) + " is not installed: the end-to-end tests need xvfb, xdotool and imagemagick "
                                   "(scripts/install-deps.sh installs them)";
      return;
    }
  }
  for (int number = kFirstDisplay; number <= kLastDisplay && !Running(); ++number) {
    const std::string name = std::to_string(number);
    if (Exists("/tmp/.X" + name + "-lock") || Exists("/tmp/.X11-unix/X" + name)) continue;
    if (TryDisplay(number)) return;
  }
  if (error_.empty()) error_ = "no free X display between :90 and :199";
}

bool XServer::TryDisplay(int number) {
  int announce[2];
  if (pipe2(announce, O_CLOEXEC) != 0) {
    error_ = "cannot make a pipe for Xvfb";
    return false;
  }
  const std::string display = ":" + std::to_string(number);
  const std::string fd = std::to_string(announce[1]);
  std::vector<std::string> arguments = {"Xvfb", display, "-noreset", "-nolisten", "tcp", "-screen", "0",
                                        std::to_string(screen_.Width) + "x" + std::to_string(screen_.Height) + "x24",
                                        "-displayfd", fd};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // The server must not outlive a suite that crashed or was killed.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
    fcntl(announce[1], F_SETFD, 0);
    const int quiet = open("/dev/null", O_RDWR);
    dup2(quiet, 0);
    dup2(quiet, 1);
    dup2(quiet, 2);
    execvp(argv[0], argv.data());
    _exit(127);
  }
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
    error_ = "Xvfb did not start on " + display;
    return false;
  }
  pid_ = pid;
  display_ = display;
  const CommandResult check =
      RunCommand({"xdotool", "getdisplaygeometry"}, {"DISPLAY=" + display_}, Scaled(milliseconds(5000)));
  if (!check.Succeeded()) {
    error_ = "Xvfb on " + display_ + " does not answer: " + check.Describe();
    Stop();
    return false;
  }
  error_.clear();
  return true;
}

void XServer::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  const auto deadline = Clock::now() + milliseconds(3000);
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
