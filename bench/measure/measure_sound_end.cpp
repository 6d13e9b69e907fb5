// End in the real game on each stack: from the release of the click on End to the program's exit,
// and whether End's sound was heard to its last sample first; with the audio device let go after
// the quiet spell, and with it still open from the Start sound. End's sound lasts 209 ms: that is
// the floor, and PulseAudio, where the sound is right, the same-run reference. Last, PipeWire that
// links nothing, where no sound can be heard: End must not wait for it.
#include <cstdio>
#include <optional>
#include <thread>

#include "board_play.h"
#include "figures.h"
#include "monitor_lag.h"
#include "sound_session.h"
#include "thread_activity.h"

namespace {

using e2e::Clock;
using e2e::milliseconds;
using measure::Ms;

enum class Device { LetGo, Open };

struct EndFigures {
  std::vector<double> ReleaseToExit;
  std::vector<double> LastSampleToExit;
  int HeardWhole = 0;
  int Runs = 0;
};

// One game: Start, then End once the device is in the state asked for.
bool EndOnce(const e2e::XServer& x, const e2e::SoundSystem& sound, const e2e::CueFinder& finder,
             Device device, EndFigures& figures) {
  e2e::Game game(x);
  const auto theme = measure::ShowTitle(game, sound);
  if (!theme || !e2e::ClickStart(game, *theme)) return false;
  std::string why;
  if (device == Device::LetGo &&
      !e2e::WaitForAudioDeviceLetGo(game.Pid(), milliseconds(10000), &why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return false;
  }
  measure::PointerButton button(x.Display());
  if (!button.Connected()) return false;
  const Clock::time_point released = measure::ClickAt(button, game, e2e::kEndCell);
  const auto status = game.WaitForExit(milliseconds(5000));
  const Clock::time_point exited = Clock::now();
  if (!status) {
    std::fprintf(stderr, "the game did not end after End\n");
    return false;
  }
  ++figures.Runs;
  figures.ReleaseToExit.push_back(Ms(exited - released));
  if (!sound.HasServer()) return true;
  const long from = sound.Recording().IndexAt(released);
  const auto end = measure::CueAfter(sound, finder, "M0WAVE", from, milliseconds(2000));
  if (!end) return true;
  const long length = finder.Length("M0WAVE");
  sound.WaitForRecording(static_cast<size_t>(end->Start + length + 800), milliseconds(3000));
  const std::vector<int16_t> recording = sound.Recording().Samples();
  figures.HeardWhole += finder.TailAt(recording, "M0WAVE", end->Start) ? 1 : 0;
  if (const auto last = sound.Recording().PlayedAt(end->Start + length - 1)) {
    figures.LastSampleToExit.push_back(Ms(exited - *last));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = measure::ParseOptions(argc, argv);
  if (!options) return 2;
  e2e::XServer x;
  if (!measure::StartXServer(x)) return 1;
  const e2e::CueFinder finder({"M0WAVE"}, e2e::MonitorRecording::kRate,
                              e2e::MonitorRecording::kSinkRate);
  std::vector<e2e::SoundStack> stacks = {e2e::SoundStack::PulseAudio, e2e::SoundStack::PipeWire,
                                         e2e::SoundStack::AlsaAlone,
                                         e2e::SoundStack::PipeWireWithoutSessionManager};
  if (options->Quick) stacks.resize(2);
  bool measured = finder.Error().empty();
  for (e2e::SoundStack stack : stacks) {
    e2e::SoundSystem sound(stack);
    if (!measure::StartStack(sound)) {
      measured = false;
      continue;
    }
    const std::string name = e2e::NameOf(stack);
    // On PipeWire the recording dates the last sample well after the sink took it.
    std::optional<double> recorderLag;
    if (stack == e2e::SoundStack::PipeWire) {
      measure::TakeEnvironment(sound);
      recorderLag = measure::PrintMonitorLag(sound, options->Runs);
      if (!recorderLag) {
        measured = false;
        continue;
      }
    }
    for (Device device : {Device::LetGo, Device::Open}) {
      if (options->Quick && device == Device::LetGo) continue;
      // An opening that never ends never lets the device go.
      if (stack == e2e::SoundStack::PipeWireWithoutSessionManager && device == Device::LetGo) {
        continue;
      }
      EndFigures figures;
      for (int run = 0; run < options->Runs; ++run) {
        measured = EndOnce(x, sound, finder, device, figures) && measured;
      }
      const std::string when =
          device == Device::LetGo ? " (device let go after the quiet spell)" : " (device open)";
      measure::PrintFigure(name + ": End's release to the exit" + when, figures.ReleaseToExit,
                           "ms");
      if (!sound.HasServer()) continue;
      measure::PrintFigure(name + ":   its sound's last sample heard to the exit",
                           figures.LastSampleToExit, "ms");
      if (recorderLag) {
        std::vector<double> taken = figures.LastSampleToExit;
        for (double& toExit : taken) toExit += *recorderLag;
        measure::PrintFigure(
            name + ":   from the sink's taking it (the recording's median lag added)", taken, "ms");
      }
      std::printf("%s:   heard to its last sample in %d of %d runs\n", name.c_str(),
                  figures.HeardWhole, figures.Runs);
    }
  }
  return measured ? 0 : 1;
}
