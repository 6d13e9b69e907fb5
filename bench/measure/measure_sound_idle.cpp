// The game idle on each server once its sounds are over and it has let its audio device go: the
// context switches and CPU time of all its threads over a window of 10 s. The same-run reference
// is the game with no device at all, whose sound never opens. On ALSA alone the count must be
// nothing, which AlsaAlone.IdleGameDoesNotWakeOnceItsSoundsAreOver checks.
#include <cstdio>
#include <thread>

#include "board_play.h"
#include "figures.h"
#include "sound_session.h"
#include "thread_activity.h"

namespace {

using e2e::milliseconds;

}  // namespace

int main(int argc, char** argv) {
  const auto options = measure::ParseOptions(argc, argv);
  if (!options) return 2;
  const milliseconds window = options->Quick ? milliseconds(1000) : milliseconds(10000);
  e2e::XServer x;
  if (!measure::StartXServer(x)) return 1;
  std::vector<e2e::SoundStack> stacks = {e2e::SoundStack::NoDevice, e2e::SoundStack::PulseAudio,
                                         e2e::SoundStack::PipeWire};
  if (options->Quick) stacks.resize(1);
  bool measured = true;
  for (e2e::SoundStack stack : stacks) {
    e2e::SoundSystem sound(stack);
    if (!measure::StartStack(sound)) {
      measured = false;
      continue;
    }
    std::vector<double> switches;
    std::vector<double> cpu;
    std::string busiest;
    for (int run = 0; run < options->Runs; ++run) {
      e2e::Game game(x);
      const auto theme = measure::ShowTitle(game, sound);
      const auto gap = theme ? e2e::ClickStart(game, *theme) : std::nullopt;
      std::string why;
      if (!gap || !e2e::SlideIntoGap(game, *theme, *gap) ||
          !e2e::WaitForAudioDeviceLetGo(game.Pid(), milliseconds(10000), &why)) {
        std::fprintf(stderr, "%s: no idle game: %s %s\n", e2e::NameOf(stack).c_str(), why.c_str(),
                     game.Report().c_str());
        measured = false;
        continue;
      }
      const auto before = e2e::ThreadsOf(game.Pid());
      std::this_thread::sleep_for(window);
      const auto idle = e2e::Difference(before, e2e::ThreadsOf(game.Pid()));
      switches.push_back(static_cast<double>(e2e::TotalSwitches(idle)));
      cpu.push_back(static_cast<double>(e2e::TotalCpuNanoseconds(idle)) / 1e6);
      if (e2e::TotalSwitches(idle) > 0) busiest = e2e::Describe(idle);
    }
    const std::string name = e2e::NameOf(stack);
    const std::string over = " over " + std::to_string(window.count() / 1000) + " s idle";
    measure::PrintFigure(name + ": context switches" + over, switches, "");
    measure::PrintFigure(name + ": CPU time" + over, cpu, "ms");
    if (!busiest.empty())
      std::printf("%s:   threads of the last run that woke:\n%s", name.c_str(), busiest.c_str());
  }
  return measured ? 0 : 1;
}
