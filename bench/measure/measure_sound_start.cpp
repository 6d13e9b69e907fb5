// Start-up on each stack, the servers' and the ones without: from the program's start to its
// window shown, beside the same game on SDL's disk driver writing to /dev/null, which tries no
// sound library at all. (The one line a whole game with no device writes is
// NoSoundDevice.AWholeGameSaysSoOnce's to check.)
#include <cstdio>

#include "figures.h"
#include "sound_session.h"

namespace {

using e2e::Clock;
using e2e::milliseconds;
using measure::Ms;

// From the program's start to its window mapped, once; nothing if it did not show.
std::optional<double> TimeToWindow(const e2e::XServer& x, const e2e::Environment& environment) {
  e2e::Game game(x);
  game.UseSound(environment);
  const Clock::time_point began = Clock::now();
  if (!game.Start() || !game.WaitForWindow(milliseconds(5000))) {
    std::fprintf(stderr, "the game did not show: %s\n", game.Report().c_str());
    return std::nullopt;
  }
  return Ms(Clock::now() - began);
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = measure::ParseOptions(argc, argv);
  if (!options) return 2;
  e2e::XServer x;
  if (!measure::StartXServer(x)) return 1;
  bool measured = true;
  const auto timeToWindow = [&](const std::string& name, const e2e::Environment& environment) {
    std::vector<double> times;
    for (int run = 0; run < options->Runs; ++run) {
      const auto time = TimeToWindow(x, environment);
      measured = measured && time;
      if (time) times.push_back(*time);
    }
    measure::PrintFigure(name + ": from the start to the window shown", times, "ms");
  };
  timeToWindow("reference, SDL's disk driver into /dev/null",
               {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=/dev/null"});
  std::vector<e2e::SoundStack> stacks = {e2e::SoundStack::NoDevice, e2e::SoundStack::AlsaAlone,
                                         e2e::SoundStack::PulseAudio, e2e::SoundStack::PipeWire};
  if (options->Quick) stacks.resize(1);
  for (e2e::SoundStack stack : stacks) {
    e2e::SoundSystem sound(stack);
    if (!measure::StartStack(sound)) {
      measured = false;
      continue;
    }
    timeToWindow(e2e::NameOf(stack), sound.GameEnvironment());
  }
  return measured ? 0 : 1;
}
