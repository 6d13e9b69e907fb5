// Map notifications from the X server, and a process's figures from /proc.
#include "window_watch.h"

#include <X11/Xlib.h>
#include <poll.h>

#include <fstream>
#include <sstream>

namespace measure {

// Dates a program's first window by the X server's map events and reads a process's memory figures
// from the kernel's summary. LaunchWindowed opens a MapWatch, spawns the program, then waits on
// that watch and measures from just before the spawn. ResidentOf stands apart and needs only a
// pid.
MapWatch::MapWatch(const std::string& display) : x_(display) {
  Display* const connection = x_.Connection();
  if (connection == nullptr) return;
  XSelectInput(connection, DefaultRootWindow(connection), SubstructureNotifyMask);
  // The round trip makes the server take the selection before the constructor returns, so a
  // program started next cannot map its window unseen.
  XSync(connection, False);
}

std::optional<MappedWindow> MapWatch::WaitForMap(milliseconds timeout) {
  Display* const connection = x_.Connection();
  if (connection == nullptr) return std::nullopt;
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // Xlib's queue is emptied before poll: events already read from the socket would not wake it.
    while (XPending(connection) > 0) {
      XEvent event;
      XNextEvent(connection, &event);
      if (event.type == MapNotify) return MappedWindow{event.xmap.window, Clock::now()};
    }
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return std::nullopt;
    pollfd events = {ConnectionNumber(connection), POLLIN, 0};
    // The result is not needed: an early or interrupted wake only goes round again with the time
    // left recomputed.
    poll(&events, 1, static_cast<int>(left));
  }
}

std::optional<Launched> LaunchWindowed(const std::string& display, const std::string& program,
                                       std::string* error) {
  MapWatch watch(display);
  const auto start = Clock::now();
  auto process = e2e::ChildProcess::Spawn({program}, {"DISPLAY=" + display}, {}, error);
  if (!process) return std::nullopt;
  const auto shown = watch.WaitForMap(milliseconds(10000));
  if (!shown) {
    *error = program + " showed no window within 10 s";
    return std::nullopt;
  }
  return Launched{std::move(*process), *shown, MillisecondsBetween(start, shown->When)};
}

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

std::optional<Resident> ResidentOf(pid_t pid) {
  std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
  Resident resident;
  bool found = false;
  for (std::string line; std::getline(rollup, line);) {
    std::istringstream fields(line);
    std::string name;
    double kilobytes = 0;
    fields >> name >> kilobytes;
    if (name == "Rss:") resident.RssKb = kilobytes, found = true;
    if (name == "Pss:") resident.PssKb = kilobytes;
    // Clean and dirty pages come on separate lines, so they add up: 300 and 500 give 800.
    if (name == "Private_Clean:" || name == "Private_Dirty:") resident.PrivateKb += kilobytes;
  }
  if (!found) return std::nullopt;
  return resident;
}

}  // namespace measure
