// Start-up on each stack, the servers' and the ones without: from the program's start to its
// window shown, beside the same game on SDL's disk driver writing to /dev/null, which tries no
// sound library at all. Then a whole game (Start, moves, End) with no device: the lines the game
// writes on standard error.
#include <algorithm>
#include <cstdio>

#include "board_play.h"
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

// The lines on standard error over a whole game of the moves; nothing if the game failed.
std::optional<double> LinesOverAGame(const e2e::XServer& x, const e2e::SoundSystem& sound,
                                     int moves) {
  e2e::Game game(x);
  const auto theme = measure::ShowTitle(game, sound);
  std::optional<e2e::Cell> gap = theme ? e2e::ClickStart(game, *theme) : std::nullopt;
  for (int move = 0; gap && move < moves; ++move) gap = e2e::SlideIntoGap(game, *theme, *gap);
  if (!gap || !game.Click(e2e::kEndCell) || !game.WaitForExit(milliseconds(5000))) {
    std::fprintf(stderr, "no whole game: %s\n", game.Report().c_str());
    return std::nullopt;
  }
  const std::string said = game.StandardError();
  return static_cast<double>(std::ranges::count(said, '\n'));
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

  const int moves = options->Quick ? 2 : 16;
  e2e::SoundSystem none(e2e::SoundStack::NoDevice);
  if (e2e::MachineHasSoundCards()) {
    std::printf("NoDevice: this machine has a sound card; no lines counted\n");
    return measured ? 0 : 1;
  }
  std::vector<double> lines;
  for (int run = 0; none.Start() && run < options->Runs; ++run) {
    const auto count = LinesOverAGame(x, none, moves);
    measured = measured && count;
    if (count) lines.push_back(*count);
  }
  measure::PrintFigure(
      "NoDevice: lines on standard error over Start, " + std::to_string(moves) + " moves and End",
      lines, "lines");
  return measured ? 0 : 1;
}
