// /proc/PID/task/TID/status has the switch counts, schedstat the nanoseconds on the CPU.
#include "thread_activity.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <thread>

namespace e2e {
namespace {

// Adds both kinds of switch, so 12 voluntary and 3 nonvoluntary give 15. Text without either line,
// such as the empty text of a file that could not be read, gives 0.
int64_t SwitchesIn(const std::string& status) {
  std::istringstream lines(status);
  int64_t total = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("voluntary_ctxt_switches:") ||
        line.starts_with("nonvoluntary_ctxt_switches:")) {
      total += std::stoll(line.substr(line.find(':') + 1));
    }
  }
  return total;
}

// Reads to the end of the stream instead of asking for a size first, as files under /proc report a
// size of 0. A file that does not open gives an empty string.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

}  // namespace

std::vector<ThreadActivity> ThreadsOf(pid_t process) {
  std::vector<ThreadActivity> threads;
  // With the error code, a task folder that cannot be opened gives an empty list instead of an
  // exception.
  std::error_code error;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/task", error)) {
    ThreadActivity thread;
    thread.Id = std::stoi(task.path().filename().string());
    thread.Name = Slurp(task.path() / "comm");
    // The kernel ends comm with a newline, which would otherwise break the lines Describe writes.
    if (!thread.Name.empty() && thread.Name.back() == '\n') thread.Name.pop_back();
    thread.ContextSwitches = SwitchesIn(Slurp(task.path() / "status"));
    // Only the first number of schedstat is read, the time spent running.
    std::istringstream(Slurp(task.path() / "schedstat")) >> thread.CpuNanoseconds;
    threads.push_back(thread);
  }
  std::ranges::sort(threads, {}, &ThreadActivity::Id);
  return threads;
}

std::vector<ThreadActivity> Difference(const std::vector<ThreadActivity>& before,
                                       const std::vector<ThreadActivity>& after) {
  std::vector<ThreadActivity> difference;
  // Each thread is a copy, so the counts are subtracted in place and the caller's snapshots stay
  // as they were.
  for (ThreadActivity thread : after) {
    const auto earlier = std::ranges::find(before, thread.Id, &ThreadActivity::Id);
    // A thread at 40 switches before and 45 after counts 5; one that started in between keeps its
    // whole count. Threads only in the earlier snapshot are left out.
    if (earlier != before.end()) {
      thread.ContextSwitches -= earlier->ContextSwitches;
      thread.CpuNanoseconds -= earlier->CpuNanoseconds;
    }
    difference.push_back(thread);
  }
  return difference;
}

int64_t TotalSwitches(const std::vector<ThreadActivity>& threads) {
  // The int64_t start value makes the sum 64 bits wide; a plain 0 would add up in int.
  return std::accumulate(
      threads.begin(), threads.end(), int64_t{0},
      [](int64_t sum, const ThreadActivity& t) { return sum + t.ContextSwitches; });
}

int64_t TotalCpuNanoseconds(const std::vector<ThreadActivity>& threads) {
  return std::accumulate(
      threads.begin(), threads.end(), int64_t{0},
      [](int64_t sum, const ThreadActivity& t) { return sum + t.CpuNanoseconds; });
}

bool HasAudioThread(const std::vector<ThreadActivity>& threads) {
  return std::ranges::any_of(threads, [](const ThreadActivity& thread) {
    return thread.Name.starts_with("SDLAudioP") || thread.Name.starts_with("SDLHotplugALSA");
  });
}

// Compares each snapshot with the one just before it, so any switch starts a new spell. The
// deadline is checked before each sleep, so the call can overrun it by about one spell.
bool WaitUntilStill(pid_t process, std::chrono::milliseconds spell,
                    std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::vector<ThreadActivity> before = ThreadsOf(process);
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(spell);
    std::vector<ThreadActivity> after = ThreadsOf(process);
    if (TotalSwitches(Difference(before, after)) == 0) return true;
    before = std::move(after);
  }
  return false;
}

bool WaitForAudioDeviceLetGo(pid_t process, std::chrono::milliseconds timeout, std::string* why) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (HasAudioThread(ThreadsOf(process))) {
    if (std::chrono::steady_clock::now() >= deadline) {
      *why = "the audio device stayed open:\n" + Describe(ThreadsOf(process));
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Both waits share one deadline: if the device takes 3 s of a 5 s timeout to close, 2 s are left
  // for the threads to become still.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  if (WaitUntilStill(process, std::chrono::milliseconds(500), left)) return true;
  *why = "the threads never kept still for half a second after the device closed";
  return false;
}

std::string Describe(const std::vector<ThreadActivity>& threads) {
  std::string text;
  for (const ThreadActivity& thread : threads) {
    text += "  " + thread.Name + " (" + std::to_string(thread.Id) +
            "): " + std::to_string(thread.ContextSwitches) + " switches, " +
            std::to_string(thread.CpuNanoseconds / 1000) + " µs of CPU\n";
  }
  return text;
}

}  // namespace e2e
