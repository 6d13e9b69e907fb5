// libwayland's protocol log (WAYLAND_DEBUG=client) as its releases write it: when a client's
// window first showed a picture.
#pragma once

#include <time.h>

#include <optional>
#include <string>

namespace measure {

// Microseconds from `start` (the wall clock) to the first commit of the window's surface (the one
// made an xdg_surface) after a buffer was attached to it: the window's first picture. Nothing if
// the log holds no such commit yet. Reads every stamp and object notation libwayland has used:
// [ms.us] with wl_surface@N (up to 1.22), with wl_surface#N and the queue's name (1.23), and
// [hh:mm:ss.us] of the UTC day (from 1.24).
std::optional<double> FirstPictureAfter(const std::string& log, const timespec& start);

}  // namespace measure
