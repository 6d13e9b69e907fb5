// The cue search reads only the recording from the moment on: a long recording would make every
// search slower.
#include "sound_session.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace measure {

using e2e::Clock;
using e2e::milliseconds;

double Ms(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// Changes this process's own environment, which MonitorLag needs before it opens its SDL device.
// Call it while no other thread may be reading the environment.
void TakeEnvironment(const e2e::SoundSystem& sound) {
  for (const std::string& entry : sound.GameEnvironment()) {
    const size_t equals = entry.find('=');
    if (equals == std::string::npos) {
      // An entry with no equals sign removes the variable, while "NAME=" sets it to an empty
      // value.
      unsetenv(entry.c_str());
    } else {
      // Split at the first equals sign, so "A=b=c" gives A the value "b=c".
      setenv(entry.substr(0, equals).c_str(), entry.c_str() + equals + 1, 1);
    }
  }
}

bool StartXServer(e2e::XServer& x) {
  x.Start();
  if (x.Running()) return true;
  std::fprintf(stderr, "Xvfb: %s\n", x.Error().c_str());
  return false;
}

bool StartStack(e2e::SoundSystem& sound) {
  // A stack with no server has nothing to record, so starting it is enough.
  if (sound.Start() && (!sound.HasServer() || sound.Record(kRecordingBlocks))) return true;
  std::fprintf(stderr, "%s: %s\n", e2e::NameOf(sound.Stack()).c_str(), sound.Error().c_str());
  return false;
}

// The sound environment goes in before the start. An empty result prints a line only when the game
// did not show, not when its title matches no theme.
std::optional<e2e::Theme> ShowTitle(e2e::Game& game, const e2e::SoundSystem& sound) {
  game.UseSound(sound.GameEnvironment());
  const auto title = game.StartAndShow();
  if (title) return e2e::ThemeOfTitle(*title);
  std::fprintf(stderr, "the game did not show: %s\n", game.Report().c_str());
  return std::nullopt;
}

// The picture point is added to the window's corner unscaled, so the window must show the picture
// at its own size.
Clock::time_point ClickAt(PointerButton& button, const e2e::Game& game, e2e::Point picture) {
  button.PressAt(game.Placement().X + picture.X, game.Placement().Y + picture.Y);
  std::this_thread::sleep_for(kClickHold);
  return button.Release();
}

// A sound cut into another is placed where its whole stretch matches best: with only its opening
// recorded, a steady tone matches as well a period off, and its tail would be looked for there.
std::optional<e2e::HeardCue> CueAfter(const e2e::SoundSystem& sound, const e2e::CueFinder& finder,
                                      const std::string& name, long from, milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const std::vector<int16_t> recording = sound.Recording().Samples();
    std::optional<e2e::HeardCue> found;
    if (from < static_cast<long>(recording.size())) {
      const std::vector<int16_t> after(recording.begin() + from, recording.end());
      for (e2e::HeardCue cue : finder.Find(after)) {
        // A negative start would place the cue before the moment asked for.
        if (cue.Name != name || cue.Start < 0) continue;
        // Back to positions in the whole recording: from 48000, a start of 120 becomes 48120.
        cue.Start += from;
        found = cue;
        break;
      }
    }
    const bool whole =
        found && found->Start + finder.Length(name) <= static_cast<long>(recording.size());
    // At the deadline a cue still missing its tail is returned as found.
    if (whole || Clock::now() >= deadline) return found;
    std::this_thread::sleep_for(milliseconds(20));
  }
}

std::optional<Clock::time_point> LoudHeard(const e2e::MonitorRecording& recording, long from,
                                           int loud, milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const std::vector<int16_t> samples = recording.Samples();
    for (long i = from; i < static_cast<long>(samples.size()); ++i) {
      // Samples widen to int first, so -32768 has a magnitude.
      if (std::abs(samples[static_cast<size_t>(i)]) >= loud) return recording.PlayedAt(i);
    }
    // Checked after the scan, so even a zero timeout looks once.
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(milliseconds(10));
  }
}

}  // namespace measure
