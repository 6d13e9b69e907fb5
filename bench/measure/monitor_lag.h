// How late a PipeWire null sink's monitor, recorded through parec, dates a sample after the sink
// took it. The sink drives the graph, so its monitor is read in the cycle after, and pipewire-pulse
// hands the samples to parec later still. A bare SDL stream in the game's format plays ticks,
// recorded at once from the monitor and by pw-record linked to the stream itself, which hears them
// in the cycle the sink takes them.
#pragma once

#include <optional>
#include <vector>

#include "sound_system.h"

namespace measure {

// For each tick, the monitor's date less the stream's own, milliseconds; nothing after a line on
// standard error. The stack's environment must be this process's own.
std::vector<double> MonitorLag(const e2e::SoundSystem& sound, int ticks);

// The lag over more ticks than a figure has runs, as it is taken off each run: printed as a figure
// of the stack, and its median; nothing after a line on standard error.
std::optional<double> PrintMonitorLag(const e2e::SoundSystem& sound, int runs);

}  // namespace measure
