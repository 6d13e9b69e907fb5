// Figures of the real game under its own Xvfb: the time to the window shown, the resident memory
// (also once Start has been clicked), the CPU time and wake-ups while idle, and the time from a
// click to the repaint. In the same run, with the same tools, the floor (a bare SDL2 window of
// the same size) and the peer sgt-fifteen, so the figures read as ratios.
// Usage: measure_window [--runs N] [--quick] [--screen WxH] [--dpi N]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "board_reading.h"
#include "click_trace.h"
#include "failure.h"
#include "figures.h"
#include "harness.h"
#include "thread_activity.h"
#include "window_watch.h"

namespace measure {
namespace {

using e2e::kStartCell;
using e2e::Point;
using std::chrono::seconds;

constexpr const char* kPeer = "/usr/games/sgt-fifteen";
// Memory is read this long after the start, when start-up's work is done.
constexpr seconds kSettled(2);
// Two presses at one spot within the double-click time (500 ms, SDL's) make a double click, whose
// second press clicks nothing: clicks on Start come farther apart than that.
constexpr milliseconds kBeyondADoubleClick(600);
// The sound output keeps the device open this long after a sound; a pause longer finds it closed.
constexpr seconds kDeviceClosed(2);
constexpr milliseconds kShowTimeout(10000);

// IdleDelay passes between the window showing and the first reading of the counters, IdleSpan
// between the first reading and the second.
struct Durations {
  milliseconds IdleDelay;
  milliseconds IdleSpan;
};

// Filled in by the option handlers in Measure while the command line is parsed, and read only
// after that.
struct Setting {
  e2e::XServerSetup Screen;
  int Dpi = 0;  // 0: no Xft.dpi set
};

Launched Launch(const e2e::XServer& server, const std::string& program) {
  std::string error;
  auto launched = LaunchWindowed(server.Display(), program, &error);
  if (!launched) Fail(program + ": " + error);
  // Dereferencing the optional gives an lvalue, so the move is spelled out to hand the launched
  // program over instead of copying it.
  return std::move(*launched);
}

// The game started, its window mapped; the time it took.
double StartGame(e2e::Game& game, const e2e::XServer& server) {
  // The watch exists before the clock starts and before the spawn, so an early map is not missed
  // and setting up the watch does not count in the time.
  MapWatch watch(server.Display());
  const auto start = Clock::now();
  if (!game.Start()) Fail(game.Report());
  const auto shown = watch.WaitForMap(kShowTimeout);
  if (!shown || !game.WaitForWindow(kShowTimeout))
    Fail("the game's window did not show: " + game.Report());
  // The end is the moment noted for the map itself, so whatever WaitForWindow took afterwards is
  // not in the figure.
  return MillisecondsBetween(start, shown->When);
}

// On a scaled desktop the window shows the picture enlarged: where a picture point lies in the
// window, in the middle of the block of window pixels that shows it.
Point Enlarged(const e2e::Game& game, Point picture) {
  // Doubling keeps the half pixel in whole numbers: (2x + 1) / 2 is the middle of picture pixel x.
  // With a picture 520 wide in a window 1560 wide, x = 0 gives 1 * 1560 / 1040 = 1, the middle of
  // window pixels 0 to 2. In a window of the picture's own size the division rounds down to x
  // itself.
  const e2e::WindowGeometry& window = game.Placement();
  return {(2 * picture.X + 1) * window.Width / (2 * e2e::kPictureWidth),
          (2 * picture.Y + 1) * window.Height / (2 * e2e::kPictureHeight)};
}

// The picture as the game drew it, read back from the window at each picture pixel's middle.
std::optional<e2e::Picture> CapturePicture(e2e::Game& game) {
  const auto window = game.CaptureWindow();
  if (!window) return std::nullopt;
  std::vector<uint8_t> rgb;
  // Row by row from the top, three bytes a pixel, all from the one capture above, so the picture
  // does not mix two moments.
  for (int y = 0; y < e2e::kPictureHeight; ++y) {
    for (int x = 0; x < e2e::kPictureWidth; ++x) {
      const e2e::Rgb pixel = window->At(Enlarged(game, {x, y}));
      rgb.insert(rgb.end(), {pixel.R, pixel.G, pixel.B});
    }
  }
  return e2e::Picture(e2e::kPictureWidth, e2e::kPictureHeight, std::move(rgb));
}

// The game started and showing its title screen, which it returns.
e2e::Picture ShowGame(e2e::Game& game, const e2e::XServer& server) {
  StartGame(game, server);
  // The captures follow one another without a sleep, and the deadline counts from the window's
  // showing, not from the spawn. A capture that fails ends the wait at once and falls through to
  // Fail, as running out of time does.
  for (const auto deadline = Clock::now() + kShowTimeout; Clock::now() < deadline;) {
    const auto picture = CapturePicture(game);
    if (!picture) break;
    if (e2e::ShowsTitleScreen(*picture)) return *picture;
  }
  Fail("no title screen: " + game.Report());
}

// For clicks sent to the display as a whole, as TraceClick takes them. Game::Click gets the point
// from Enlarged instead, without the window's place added.
Point OnScreen(const e2e::Game& game, Point picture) {
  const Point inWindow = Enlarged(game, picture);
  return {game.Placement().X + inWindow.X, game.Placement().Y + inWindow.Y};
}

// Waits out only what is left of kSettled. A window shown 300 ms after the spawn leaves 1700 ms to
// sleep, so the reading falls about 2 s after the start; passing 0 waits the full 2 s from now,
// and 2 s or more does not wait.
Resident ResidentAfter(pid_t pid, milliseconds sinceShown) {
  if (sinceShown < kSettled) std::this_thread::sleep_for(kSettled - sinceShown);
  const auto resident = ResidentOf(pid);
  if (!resident) Fail("the program ended before its memory was read");
  return *resident;
}

// One entry in each vector per run, both from the same reading.
struct ResidentSeries {
  std::vector<double> Rss, Pss;
  void Add(const Resident& resident) {
    Rss.push_back(resident.RssKb);
    Pss.push_back(resident.PssKb);
  }
  void Print(const std::string& who) const {
    PrintFigure("  " + who + " Rss", Rss, "kB");
    PrintFigure("  " + who + " Pss", Pss, "kB");
  }
};

// The fraction is cut off, 312.7 becoming 312, which makes the wait in ResidentAfter less than a
// millisecond longer.
milliseconds ToMilliseconds(double value) { return milliseconds(static_cast<long>(value)); }

void TimeToWindowShown(const e2e::XServer& server, const Options& options) {
  std::printf("== Time from start to the window shown (spawn to MapNotify)\n");
  std::vector<double> times;
  // Run 0 is the extra, uncounted one: 5 runs start the game six times and give five figures. A
  // quick run begins at 1, so its first start is counted.
  for (int run = options.Quick ? 1 : 0; run <= options.Runs; ++run) {
    e2e::Game game(server);
    const double shown = StartGame(game, server);
    // The first run warms the caches and is not counted.
    if (run > 0) times.push_back(shown);
  }
  PrintFigure("  game", times, "ms");
}

void ResidentMemory(const e2e::XServer& server, const Options& options) {
  std::printf("== Resident memory %lld s after start (smaps_rollup)\n",
              static_cast<long long>(kSettled.count()));
  ResidentSeries game, bare, peer;
  const bool hasPeer = access(kPeer, X_OK) == 0;
  // The programs take turns within each run instead of one series after another, so a change in
  // the machine's load touches them all.
  for (int run = 0; run < options.Runs; ++run) {
    e2e::Game quadrillo(server);
    const double shown = StartGame(quadrillo, server);
    game.Add(ResidentAfter(quadrillo.Pid(), ToMilliseconds(shown)));
    const Launched floor = Launch(server, QUADRILLO_BARE_WINDOW);
    bare.Add(ResidentAfter(floor.Process.Pid(), ToMilliseconds(floor.ShownAfterMilliseconds)));
    if (!hasPeer) continue;
    const Launched fifteen = Launch(server, kPeer);
    peer.Add(ResidentAfter(fifteen.Process.Pid(), ToMilliseconds(fifteen.ShownAfterMilliseconds)));
  }
  game.Print("game");
  bare.Print("bare SDL2 window");
  if (hasPeer) {
    peer.Print("sgt-fifteen");
    std::printf("  game / sgt-fifteen: Rss %.2f, Pss %.2f\n", Median(game.Rss) / Median(peer.Rss),
                Median(game.Pss) / Median(peer.Pss));
  } else {
    std::printf("  sgt-fifteen: not installed (scripts/install-deps.sh measure)\n");
  }

  // A second series with a fresh game each run: the title screen is up and settled before the
  // click, and the reading comes another 2 s after it.
  ResidentSeries started;
  for (int run = 0; run < options.Runs; ++run) {
    e2e::Game quadrillo(server);
    ShowGame(quadrillo, server);
    std::this_thread::sleep_for(kSettled);
    if (!quadrillo.Click(Enlarged(quadrillo, kStartCell))) Fail(quadrillo.Report());
    // The zero asks for the whole of kSettled, counted from the click.
    started.Add(ResidentAfter(quadrillo.Pid(), milliseconds(0)));
  }
  std::printf("== Resident memory %lld s after the Start click\n",
              static_cast<long long>(kSettled.count()));
  started.Print("game");
}

void Idle(const e2e::XServer& server, const Options& options, const Durations& durations) {
  std::printf("== Idle on the title screen, over %lld ms from %lld ms after the window showed\n",
              static_cast<long long>(durations.IdleSpan.count()),
              static_cast<long long>(durations.IdleDelay.count()));
  std::vector<double> cpu, wakeUps, threads;
  for (int run = 0; run < options.Runs; ++run) {
    e2e::Game game(server);
    StartGame(game, server);
    std::this_thread::sleep_for(durations.IdleDelay);
    const std::vector<e2e::ThreadActivity> before = e2e::ThreadsOf(game.Pid());
    std::this_thread::sleep_for(durations.IdleSpan);
    const std::vector<e2e::ThreadActivity> after = e2e::ThreadsOf(game.Pid());
    const std::vector<e2e::ThreadActivity> idle = e2e::Difference(before, after);
    const double span = std::chrono::duration<double>(durations.IdleSpan).count();
    cpu.push_back(static_cast<double>(e2e::TotalCpuNanoseconds(idle)) / 1e6 / span);
    wakeUps.push_back(static_cast<double>(e2e::TotalSwitches(idle)) / span);
    threads.push_back(static_cast<double>(after.size()));
  }
  PrintFigure("  CPU", cpu, "ms/s");
  PrintFigure("  context switches", wakeUps, "/s");
  PrintFigure("  threads", threads, "");
}

// For a window that is not the game's: the point is already in window pixels, so there is no
// enlargement.
e2e::Point InWindowOnScreen(const e2e::WindowGeometry& window, e2e::Point inWindow) {
  return {window.X + inWindow.X, window.Y + inWindow.Y};
}

// Clicks at the points the next one gives, each after the pause; the click-to-repaint figures.
void TimeClicks(const std::string& what, const std::string& display, pid_t program,
                const Options& options, milliseconds pause,
                const std::function<e2e::Point(int run)>& next) {
  std::vector<double> totals, inProgram;
  for (int run = 0; run < options.Runs; ++run) {
    std::this_thread::sleep_for(pause);
    std::string error;
    const auto times = TimeClickToRepaint(display, program, next(run), &error);
    if (!times) Fail(what + ": " + error);
    totals.push_back(times->TotalMicroseconds / 1000);
    inProgram.push_back(times->InProgramMicroseconds / 1000);
  }
  PrintFigure("  " + what, totals, "ms");
  PrintFigure("  " + what + ", in the program from its wake-up", inProgram, "ms");
}

void ClickToRepaint(const e2e::XServer& server, const Options& options) {
  std::string why;
  std::printf("== Click to repaint (perf trace, from the release request to the repaint)\n");
  if (!CanTraceClicks(&why)) {
    std::printf("  not measured: %s\n", why.c_str());
    return;
  }
  std::string error;
  {
    const Launched floor = Launch(server, QUADRILLO_BARE_WINDOW);
    const auto place = e2e::GeometryOf(server.Display(), floor.Shown.Window, &error);
    if (!place) Fail(error);
    std::this_thread::sleep_for(kSettled);
    TimeClicks("bare SDL2 window, a click anywhere", server.Display(), floor.Process.Pid(), options,
               milliseconds(0), [&](int) { return InWindowOnScreen(*place, e2e::kPictureMiddle); });
  }
  e2e::Game game(server);
  const e2e::Picture title = ShowGame(game, server);
  const auto theme = e2e::ThemeOfTitle(title);
  if (!theme) Fail("the title screen's backdrop is in no theme's colour");
  std::this_thread::sleep_for(kSettled);
  const auto start = [&](int) { return OnScreen(game, kStartCell); };
  TimeClicks("Start", server.Display(), game.Pid(), options, kBeyondADoubleClick, start);
  TimeClicks("Start after a pause", server.Display(), game.Pid(), options, kDeviceClosed, start);
  const auto board = CapturePicture(game);
  const auto gaps = board ? e2e::BlankCells(*board, theme->Face) : std::vector<e2e::Cell>{};
  if (gaps.size() != 1) Fail("no single gap on the board after Start");
  // A tile next to the gap, clicked and clicked back: every click is a move.
  const e2e::Cell gap = gaps.front();
  const e2e::Cell neighbour = {gap.Column > 1 ? gap.Column - 1 : 2, gap.Row};
  int moves = 0;
  const auto move = [&](int) {
    return OnScreen(game, e2e::CentreOf(moves++ % 2 == 0 ? neighbour : gap));
  };
  TimeClicks("move", server.Display(), game.Pid(), options, milliseconds(0), move);
  TimeClicks("move after a pause", server.Display(), game.Pid(), options, kDeviceClosed, move);
}

}  // namespace
}  // namespace measure

namespace {

int Measure(int argc, char** argv) {
  using namespace measure;
  Setting setting;
  const auto options =
      ParseOptions(argc, argv,
                   {{"--screen", "WxH",
                     [&](std::string_view value) {
                       return std::sscanf(std::string(value).c_str(), "%dx%d",
                                          &setting.Screen.Width, &setting.Screen.Height) == 2 &&
                              setting.Screen.Width >= 520 && setting.Screen.Height >= 420;
                     }},
                    {"--dpi", "N", [&](std::string_view value) {
                       setting.Dpi = std::atoi(std::string(value).c_str());
                       return setting.Dpi > 0;
                     }}});
  if (!options) return 2;
  const Durations durations = options->Quick ? Durations{milliseconds(1000), milliseconds(1000)}
                                             : Durations{milliseconds(5000), milliseconds(10000)};
  e2e::XServer server(setting.Screen);
  server.Start();
  if (!server.Running()) Fail(server.Error());
  if (setting.Dpi > 0) {
    const e2e::CommandResult merge = e2e::SetDesktopResolution(server, setting.Dpi);
    if (!merge.Succeeded()) Fail("xrdb: " + merge.Describe());
  }
  std::printf("Xvfb %s, %dx%d, Xft.dpi %s, no window manager; audio: SDL's disk driver\n",
              server.Display().c_str(), setting.Screen.Width, setting.Screen.Height,
              setting.Dpi > 0 ? std::to_string(setting.Dpi).c_str() : "unset");
  std::printf("%d runs per figure; load average at the start %s\n", options->Runs,
              LoadAverage().c_str());
  TimeToWindowShown(server, *options);
  ResidentMemory(server, *options);
  Idle(server, *options, durations);
  ClickToRepaint(server, *options);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return measure::RunMeasuring("measure_window", Measure, argc, argv);
}
