// How soon a move's sound is heard after the click's release, on PulseAudio and on PipeWire as
// GNOME runs it, after pauses short, as long as the output's quiet spell, and longer: the game
// under its own Xvfb, clicked through XTest, its sink recorded from the monitor. The same-run
// reference is a bare SDL program's tone, from the device's opening to its first sample heard.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include "board_play.h"
#include "figures.h"
#include "monitor_lag.h"
#include "sound_session.h"

namespace {

using e2e::Clock;
using e2e::milliseconds;
using measure::Ms;

constexpr int kToneRate = 48000;
constexpr int kLoud = 512;
// A person's press falls anywhere in the audio device's cycle. Pressed a fixed time after a sound
// that the recording dates by that same cycle, every run would fall at one point of it, and the
// figure would be the best or the worst case rather than a player's. The press is spread over
// two cycles of a 256-sample buffer around the pause's end.
constexpr std::chrono::microseconds kPressSpread(12000);

void Tone(void* phase, Uint8* stream, int length) {
  auto* samples = reinterpret_cast<int16_t*>(stream);
  auto& at = *static_cast<long*>(phase);
  for (int i = 0; i < length / 2; ++i, ++at) {
    samples[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 1000 * at / kToneRate));
  }
}

// From SDL_OpenAudioDevice to the tone's first sample heard, milliseconds; nothing if unheard.
std::optional<double> ToneDelay(const e2e::SoundSystem& sound) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::nullopt;
  long phase = 0;
  SDL_AudioSpec desired{};
  desired.freq = kToneRate;
  desired.format = AUDIO_S16SYS;
  desired.channels = 1;
  desired.samples = 512;
  desired.callback = Tone;
  desired.userdata = &phase;
  const Clock::time_point opened = Clock::now();
  const long from = sound.Recording().IndexAt(opened);
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &desired, nullptr, 0);
  std::optional<double> delay;
  if (device != 0) {
    SDL_PauseAudioDevice(device, 0);
    if (const auto heard = measure::LoudHeard(sound.Recording(), from, kLoud, milliseconds(2000))) {
      delay = Ms(*heard - opened);
    }
    SDL_CloseAudioDevice(device);
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return delay;
}

struct Pause {
  const char* Name;
  milliseconds Length;
};

// One stack: the reference, then one game clicked after every pause in turn.
bool MeasureStack(e2e::SoundStack stack, const measure::Options& options,
                  const std::vector<Pause>& pauses, const e2e::XServer& x) {
  const std::string name = e2e::NameOf(stack);
  e2e::SoundSystem sound(stack);
  if (!measure::StartStack(sound)) return false;
  measure::TakeEnvironment(sound);
  std::vector<double> tone;
  for (int run = 0; run < options.Runs; ++run) {
    if (const auto delay = ToneDelay(sound)) tone.push_back(*delay);
    std::this_thread::sleep_for(milliseconds(300));
  }
  measure::PrintFigure(
      name + ": reference, a bare SDL tone from the device's opening to its first sample", tone,
      "ms");
  // On PipeWire the recording dates a sample well after the sink took it: measured here, and
  // taken off the figures below beside them as recorded.
  std::optional<double> recorderLag;
  if (stack == e2e::SoundStack::PipeWire) {
    recorderLag = measure::PrintMonitorLag(sound, options.Runs);
    if (!recorderLag) return false;
  }

  e2e::Game game(x);
  const auto theme = measure::ShowTitle(game, sound);
  if (!theme) return false;
  std::optional<e2e::Cell> gap = e2e::ClickStart(game, *theme);
  measure::PointerButton button(x.Display());
  const e2e::CueFinder finder({"M1WAVE", "BLACKWAVE"}, e2e::MonitorRecording::kRate,
                              e2e::MonitorRecording::kSinkRate);
  const auto started = measure::CueAfter(sound, finder, "M1WAVE", 0, milliseconds(3000));
  if (!gap || !button.Connected() || !started || !finder.Error().empty()) {
    std::fprintf(stderr, "%s: no game to measure: %s %s\n", name.c_str(), game.Report().c_str(),
                 finder.Error().c_str());
    return false;
  }
  const long startLength = finder.Length("M1WAVE");
  // The moment the sound before was over, as heard.
  const auto endOf = [&](const e2e::HeardCue& cue, long length) {
    sound.WaitForRecording(static_cast<size_t>(cue.Start + length), milliseconds(3000));
    return sound.Recording().PlayedAt(cue.Start + length).value_or(Clock::now());
  };
  Clock::time_point quietSince = endOf(*started, startLength);
  std::mt19937 random(2026);
  std::uniform_int_distribution<long> spread(-kPressSpread.count() / 2, kPressSpread.count() / 2);
  for (const Pause& pause : pauses) {
    std::vector<double> delays;
    int within30 = 0;
    for (int run = 0; run < options.Runs; ++run) {
      // The pause runs from the sound before's last sample heard to the press.
      std::this_thread::sleep_until(quietSince + pause.Length +
                                    std::chrono::microseconds(spread(random)));
      const e2e::Cell clicked = e2e::InGapColumn(*gap);
      const Clock::time_point released = measure::ClickAt(button, game, e2e::CentreOf(clicked));
      const long from = sound.Recording().IndexAt(released);
      const auto moved = measure::CueAfter(sound, finder, "BLACKWAVE", from, milliseconds(3000));
      if (!moved) {
        std::fprintf(stderr, "%s: after %s, run %d: no move sound heard with its opening whole\n",
                     name.c_str(), pause.Name, run + 1);
        // The click may still have moved the tile: read the gap afresh.
        gap = e2e::WaitForGap(game, *theme, std::nullopt);
        if (!gap) return false;
        quietSince = Clock::now();
        continue;
      }
      gap = clicked;
      const double delay = Ms(*sound.Recording().PlayedAt(moved->Start) - released);
      delays.push_back(delay);
      within30 += delay <= 30 ? 1 : 0;
      quietSince = endOf(*moved, finder.Length("BLACKWAVE"));
    }
    measure::PrintFigure(name + ": move sound's first sample after the release, " + pause.Name,
                         delays, "ms");
    if (recorderLag) {
      std::vector<double> taken = delays;
      for (double& delay : taken) delay -= *recorderLag;
      measure::PrintFigure(name + ":   as the sink took it (less the recording's median lag)",
                           taken, "ms");
    }
    // A click whose sound lost its opening, or never came, counts as late.
    std::printf("%s:   within 30 ms in %d of %d clicks\n", name.c_str(), within30, options.Runs);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = measure::ParseOptions(argc, argv);
  if (!options) return 2;
  std::vector<Pause> pauses = {{"0.2 s after the sound before", milliseconds(200)},
                               {"right at the quiet spell (1.5 s)", measure::kQuietSpell},
                               {"3 s after", milliseconds(3000)}};
  if (!options->Quick) pauses.push_back({"30 s after", milliseconds(30000)});
  if (options->Quick) pauses.resize(2);
  e2e::XServer x;
  if (!measure::StartXServer(x)) return 1;
  std::printf("a sample is dated by the arrival of parec's %lld ms block holding it\n",
              static_cast<long long>(measure::kRecordingBlocks.count()));
  bool measured = true;
  for (e2e::SoundStack stack : {e2e::SoundStack::PulseAudio, e2e::SoundStack::PipeWire}) {
    measured = MeasureStack(stack, *options, pauses, x) && measured;
  }
  return measured ? 0 : 1;
}
