// What a process's threads have done so far, read from /proc: their wake-ups and CPU time.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct ThreadActivity {
  pid_t Id = 0;
  std::string Name;
  // Voluntary and involuntary: every time the thread left the CPU.
  int64_t ContextSwitches = 0;
  int64_t CpuNanoseconds = 0;
};

// The process's threads now; empty once it has ended.
std::vector<ThreadActivity> ThreadsOf(pid_t process);

// Each thread's switches and CPU time between two readings; a thread that started in between
// counts from nothing, one that ended counts no more.
std::vector<ThreadActivity> Difference(const std::vector<ThreadActivity>& before,
                                       const std::vector<ThreadActivity>& after);

int64_t TotalSwitches(const std::vector<ThreadActivity>& threads);
int64_t TotalCpuNanoseconds(const std::vector<ThreadActivity>& threads);

// Whether SDL runs a thread for its audio, which it names so: an open device's, or its ALSA
// driver's watch for new cards, which lives until SDL's audio has been quit.
bool HasAudioThread(const std::vector<ThreadActivity>& threads);

// Waits until none of the process's threads has stirred for the spell, such as a library's last
// work after a device closed; false if they never kept still that long before the timeout.
bool WaitUntilStill(pid_t process, std::chrono::milliseconds spell,
                    std::chrono::milliseconds timeout);

// Waits until the process has let its audio device go (SDL's audio thread gone) and its threads
// have then kept still for half a second, as closing leaves the library a little work; false, with
// *why set, if either has not happened by the timeout.
bool WaitForAudioDeviceLetGo(pid_t process, std::chrono::milliseconds timeout, std::string* why);

// One line per thread: its name, switches and CPU time.
std::string Describe(const std::vector<ThreadActivity>& threads);

}  // namespace e2e
