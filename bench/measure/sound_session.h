// What the sound measuring programs share: a sound stack beside their own Xvfb, the game on it
// clicked by a button whose release is dated, and the cues found in the recording after a moment.
#pragma once

#include <optional>
#include <string>

#include "board_reading.h"
#include "cue_finder.h"
#include "harness.h"
#include "pointer_button.h"
#include "sound_system.h"

namespace measure {

// The output lets its device go after this long without a sound.
inline constexpr e2e::milliseconds kQuietSpell(1500);
// How long a quick click holds the button down.
inline constexpr e2e::milliseconds kClickHold(80);
// Parec's blocks, short enough to date a sample within a few milliseconds.
inline constexpr e2e::milliseconds kRecordingBlocks(2);

double Ms(e2e::Clock::duration duration);

// The stack's environment in this process, for SDL and the server's client library.
void TakeEnvironment(const e2e::SoundSystem& sound);

// The program's own Xvfb started; false after a line on standard error.
bool StartXServer(e2e::XServer& x);

// The stack started and, for a server, recorded; false after a line on standard error.
bool StartStack(e2e::SoundSystem& sound);

// The game on the stack, started and showing its title screen; its theme, or nothing after a line
// on standard error.
std::optional<e2e::Theme> ShowTitle(e2e::Game& game, const e2e::SoundSystem& sound);

// Presses the button at the picture point of the game's window, holds it as a person would, and
// releases it; the moment the server had the release.
e2e::Clock::time_point ClickAt(PointerButton& button, const e2e::Game& game, e2e::Point picture);

// The first cue of the name heard from the sample on, waited for until the recording holds it whole
// or the timeout; its Start is the recording's sample.
std::optional<e2e::HeardCue> CueAfter(const e2e::SoundSystem& sound, const e2e::CueFinder& finder,
                                      const std::string& name, long from,
                                      e2e::milliseconds timeout);

// When the recording's first sample at least this loud from the index on was heard, waited for
// until the recording holds one or the timeout.
std::optional<e2e::Clock::time_point> LoudHeard(const e2e::MonitorRecording& recording, long from,
                                                int loud, e2e::milliseconds timeout);

}  // namespace measure
