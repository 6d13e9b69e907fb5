// The time from a click's release to the program's repaint, read from perf trace's record of the
// system calls of the program and of the process that sends the release.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "picture.h"

namespace measure {

struct ClickTimes {
  // From the request that releases the button to the program's repaint request.
  double TotalMicroseconds = 0;
  // From the program's first system call after the release (its wake-up) to the repaint.
  double InProgramMicroseconds = 0;
};

// Whether perf trace can follow other processes here: it is installed and this is root.
bool CanTraceClicks(std::string* why);

// Presses the left button at the screen point, then releases it under the trace. Nothing, with
// *error set, when the trace shows no repaint or a tool fails.
std::optional<ClickTimes> TimeClickToRepaint(const std::string& display, pid_t program,
                                             e2e::Point screen, std::string* error);

}  // namespace measure
