// Programs with a window, watched from outside: when the window maps, and what the program holds
// in memory.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "process.h"
#include "x_client.h"

namespace measure {

using e2e::Clock;
using e2e::milliseconds;

struct MappedWindow {
  unsigned long Window = 0;
  Clock::time_point When;
};

// Watches the X screen for windows being mapped, from before a program is started.
class MapWatch {
 public:
  explicit MapWatch(const std::string& display);
  MapWatch(const MapWatch&) = delete;
  MapWatch& operator=(const MapWatch&) = delete;

  bool Connected() const { return x_.Connected(); }
  // The first top-level window mapped since the watch began; nothing at the deadline.
  std::optional<MappedWindow> WaitForMap(milliseconds timeout);

 private:
  e2e::XClient x_;
};

// A program (other than the game, which the harness starts) on the display, its window mapped.
struct Launched {
  e2e::ChildProcess Process;
  MappedWindow Shown;
  double ShownAfterMilliseconds = 0;
};

// Starts the program and waits for its window; nothing, with *error set, if it does not show.
std::optional<Launched> LaunchWindowed(const std::string& display, const std::string& program,
                                       std::string* error);

// Milliseconds from one moment to a later one.
double MillisecondsBetween(Clock::time_point from, Clock::time_point to);

struct Resident {
  double RssKb = 0;
  double PssKb = 0;
  // Resident pages no other process maps: what the program itself costs.
  double PrivateKb = 0;
};

// The process's resident, proportional and private set sizes (smaps_rollup); nothing once it has
// gone.
std::optional<Resident> ResidentOf(pid_t pid);

}  // namespace measure
