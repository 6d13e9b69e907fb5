// Child processes for the end-to-end suite: spawned, waited for with a deadline, never left behind.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Stretches a deadline for the sanitizer build, whose programs start and run several times slower.
milliseconds Scaled(milliseconds ordinary);

struct ExitStatus {
  bool Exited = false;  // false: ended by a signal
  int Code = 0;         // exit code, or the signal's number
  bool Succeeded() const { return Exited && Code == 0; }
  std::string Describe() const;
};

// Environment entries NAME=value that replace or extend the test's own environment; a bare NAME
// removes that variable.
using Environment = std::vector<std::string>;

// Where a child's standard output and error go: a file, or /dev/null when the path is empty.
struct Redirection {
  std::string StdoutPath;
  std::string StderrPath;
};

// One child started with posix_spawn; killed and reaped when the object goes.
class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ~ChildProcess();

  // Starts argv[0] (searched on PATH); on failure returns nothing and says why in *error.
  static std::optional<ChildProcess> Spawn(const std::vector<std::string>& argv, const Environment& environment,
                                           const Redirection& redirection, std::string* error);
  // As Spawn, with standard output into a pipe whose reading end, set in *output, the caller closes.
  static std::optional<ChildProcess> SpawnReading(const std::vector<std::string>& argv,
                                                  const Environment& environment,
                                                  const std::string& stderrPath, int* output,
                                                  std::string* error);

  pid_t Pid() const { return pid_; }
  bool Running() const { return pid_ > 0 && !status_; }

  // The exit status once the child has ended within the timeout; nothing while it still runs.
  std::optional<ExitStatus> WaitFor(milliseconds timeout);

  // Ends the child with SIGKILL if it still runs, and reaps it.
  void Kill();

 private:
  std::optional<ExitStatus> Reap(int options);

  pid_t pid_ = -1;
  std::optional<ExitStatus> status_;
};

struct CommandResult {
  std::optional<ExitStatus> Status;  // nothing when the deadline killed it
  std::string Out;
  std::string Err;
  bool Succeeded() const { return Status && Status->Succeeded(); }
  std::string Describe() const;
};

// Runs a tool to its end and collects what it printed; kills it at the deadline.
CommandResult RunCommand(const std::vector<std::string>& argv, const Environment& environment,
                         milliseconds timeout);

// Whether an executable of this name is on PATH.
bool OnPath(const std::string& name);

std::string ReadWholeFile(const std::string& path);

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it when the object goes.
class TemporaryFolder {
 public:
  TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();
  // Empty when the folder could not be made.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace e2e
