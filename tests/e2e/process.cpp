// Spawning, waiting with deadlines and collecting output of the suite's child processes.
#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

// Starts programs with posix_spawnp and gathers how they end and what they print. Spawn,
// SpawnReading and RunCommand each prepare the child's descriptors, then go through SpawnWith,
// which lays the caller's environment changes over the test's own variables. A ChildProcess owns
// its pid from then on: WaitFor and Kill go through Reap, which stores the status once, and a
// stored status stops further waiting or signalling. RunCommand keeps its pid to itself, reading
// both outputs first and reaping afterwards, under one deadline.
extern char** environ;

namespace e2e {
namespace {

std::vector<std::string> MergedEnvironment(const Environment& changes) {
  std::vector<std::string> merged;
  for (char** entry = environ; *entry; ++entry) {
    std::string text = *entry;
    // The name keeps its "=" so that only whole names match. For "DISPLAY=:0" it is "DISPLAY=",
    // which begins both "DISPLAY=:5=" and, from a bare "DISPLAY", "DISPLAY="; a change to
    // DISPLAY_X does not match.
    const std::string name = text.substr(0, text.find('=') + 1);
    bool replaced = false;
    for (const std::string& change : changes) replaced |= (change + "=").starts_with(name);
    if (!replaced) merged.push_back(text);
  }
  for (const std::string& change : changes) {
    // A bare name has done its work above by keeping the inherited entry out.
    if (change.find('=') != std::string::npos) merged.push_back(change);
  }
  return merged;
}

// The pointers lead into the strings themselves, so the vector must outlive them unchanged. The
// closing null ends the array, as the exec family expects.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// posix_spawn with the given file actions; returns the pid or -1 with *error set.
pid_t SpawnWith(const std::vector<std::string>& argv, const Environment& environment,
                posix_spawn_file_actions_t* actions, std::string* error) {
  // Copies, because the pointer arrays need writable text; they live until posix_spawnp has
  // returned.
  std::vector<std::string> arguments = argv;
  std::vector<std::string> variables = MergedEnvironment(environment);
  std::vector<char*> argumentPointers = Pointers(arguments);
  std::vector<char*> variablePointers = Pointers(variables);
  pid_t pid = -1;
  const int result =
      posix_spawnp(&pid, argv.at(0).c_str(), actions, nullptr, argumentPointers.data(), variablePointers.data());
  // posix_spawnp returns the error number itself, so the message is made from the result and not
  // from errno.
  if (result != 0) {
    if (error) *error = "cannot start " + argv[0] + ": " + std::strerror(result);
    return -1;
  }
  return pid;
}

// An exit with 3 becomes {true, 3}, an end by SIGKILL {false, 9}.
ExitStatus FromWaitStatus(int status) {
  if (WIFEXITED(status)) return {true, WEXITSTATUS(status)};
  return {false, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

std::string Joined(const std::vector<std::string>& argv) {
  std::string text;
  for (const std::string& argument : argv) text += (text.empty() ? "" : " ") + argument;
  return text;
}

}  // namespace

milliseconds Scaled(milliseconds ordinary) {
#ifdef QUADRILLO_E2E_SANITIZED
  return ordinary * 4;
#else
  return ordinary;
#endif
}

std::string ExitStatus::Describe() const {
  return Exited ? "exit code " + std::to_string(Code) : "killed by signal " + std::to_string(Code);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept : pid_(other.pid_), status_(other.status_) {
  // The source gives up the pid, or its destructor would kill the child that now belongs here.
  other.pid_ = -1;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    // The child held so far must end before its pid is overwritten, as nothing could reap it
    // afterwards.
    Kill();
    pid_ = other.pid_;
    status_ = other.status_;
    other.pid_ = -1;
  }
  return *this;
}

ChildProcess::~ChildProcess() { Kill(); }

std::optional<ChildProcess> ChildProcess::Spawn(const std::vector<std::string>& argv, const Environment& environment,
                                                const Redirection& redirection, std::string* error) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A child that reads its standard input meets the end of file at once instead of waiting on the
  // test's terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  const auto output = [](const std::string& path) { return path.empty() ? std::string("/dev/null") : path; };
  const std::string stdoutPath = output(redirection.StdoutPath);
  const std::string stderrPath = output(redirection.StderrPath);
  posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const pid_t pid = SpawnWith(argv, environment, &actions, error);
  posix_spawn_file_actions_destroy(&actions);
  if (pid < 0) return std::nullopt;
  std::optional<ChildProcess> child(std::in_place);
  child->pid_ = pid;
  return child;
}

std::optional<ChildProcess> ChildProcess::SpawnReading(const std::vector<std::string>& argv,
                                                       const Environment& environment,
                                                       const std::string& stderrPath, int* output,
                                                       std::string* error) {
  int ends[2];
  // Close-on-exec keeps both ends out of other programs the test starts; the copy made by dup2 on
  // descriptor 1 loses the flag and stays open in this child.
  if (pipe2(ends, O_CLOEXEC) != 0) {
    if (error) *error = "cannot make a pipe";
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
  const std::string errors = stderrPath.empty() ? std::string("/dev/null") : stderrPath;
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const pid_t pid = SpawnWith(argv, environment, &actions, error);
  posix_spawn_file_actions_destroy(&actions);
  // The child has its own copy of the writing end. Left open here, this one would keep the reader
  // from ever seeing the end of the output.
  close(ends[1]);
  if (pid < 0) {
    close(ends[0]);
    return std::nullopt;
  }
  *output = ends[0];
  std::optional<ChildProcess> child(std::in_place);
  child->pid_ = pid;
  return child;
}

// With WNOHANG a running child leaves the status empty; with 0 the call blocks until it ends. Once
// a status is stored waitpid is not called again, since the system may have given the pid to
// another process.
std::optional<ExitStatus> ChildProcess::Reap(int options) {
  if (pid_ <= 0 || status_) return status_;
  int status = 0;
  pid_t result;
  do {
    result = waitpid(pid_, &status, options);
  } while (result < 0 && errno == EINTR);
  if (result == pid_) status_ = FromWaitStatus(status);
  return status_;
}

std::optional<ExitStatus> ChildProcess::WaitFor(milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // Short naps keep the measured exit time within a millisecond or two.
  while (!Reap(WNOHANG)) {
    // Tested after the reaping, so a timeout of zero still looks once and reports a child that has
    // already ended.
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return status_;
}

void ChildProcess::Kill() {
  if (pid_ <= 0 || status_) return;
  kill(pid_, SIGKILL);
  // SIGKILL cannot be caught or ignored, so this blocking wait ends with the child; without it a
  // zombie would remain.
  Reap(0);
}

std::string CommandResult::Describe() const {
  std::string text = Status ? Status->Describe() : "did not finish in time";
  if (!Err.empty()) text += "; it said: " + Err;
  return text;
}

CommandResult RunCommand(const std::vector<std::string>& argv, const Environment& environment,
                         milliseconds timeout) {
  CommandResult result;
  int outPipe[2];
  int errPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0) {
    result.Err = "cannot make a pipe";
    return result;
  }
  if (pipe2(errPipe, O_CLOEXEC) != 0) {
    close(outPipe[0]);
    close(outPipe[1]);
    result.Err = "cannot make a pipe";
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  std::string error;
  const pid_t pid = SpawnWith(argv, environment, &actions, &error);
  posix_spawn_file_actions_destroy(&actions);
  close(outPipe[1]);
  close(errPipe[1]);
  if (pid < 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    result.Err = error;
    return result;
  }
  // One moment bounds both the reading and the wait for the exit, so the two together share the
  // timeout.
  const auto deadline = Clock::now() + timeout;
  // Both pipes are watched together: read one after the other, a child filling the second would
  // block on it while the first stayed open.
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.Out, &result.Err};
  int open = 2;
  while (open > 0) {
    // Worked out afresh each round, so a child that keeps printing cannot stretch the deadline.
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    if (poll(fds, 2, static_cast<int>(left)) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      // Hang-up and error count as well, since only a read then shows the end of the pipe.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[4096];
      const ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
      if (count > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(count));
      } else if (count == 0 || errno != EINTR) {
        close(fds[i].fd);
        // poll skips negative descriptors, and the closing loop below does too.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  for (pollfd& fd : fds) {
    if (fd.fd >= 0) close(fd.fd);
  }
  int status = 0;
  // A child may close its outputs and run on, so the end of both pipes does not yet mean an exit.
  // The status is asked for before the clock, so a child that has finished by now is reported even
  // past the deadline.
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      result.Status = FromWaitStatus(status);
      break;
    }
    if (Clock::now() >= deadline) {
      // Status stays empty after this kill, which is how callers tell a timeout from an exit; the
      // second waitpid only clears away the zombie.
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      result.Err += "[" + Joined(argv) + " did not finish within " + std::to_string(timeout.count()) + " ms]";
      break;
    }
    std::this_thread::sleep_for(milliseconds(1));
  }
  return result;
}

bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (access((folder + "/" + name).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

TemporaryFolder::TemporaryFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/quadrillo-e2e-XXXXXX";
  // mkdtemp writes the chosen name over the X's in place, so the pattern is then the real path. If
  // it fails, path_ stays empty and the destructor has nothing to remove.
  if (mkdtemp(pattern.data())) path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  if (path_.empty()) return;
  // Taking an error code, remove_all reports a failed deletion there instead of throwing a
  // filesystem error out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace e2e
