// Figures of the game on a Wayland-only session, weston nested in its own Xvfb and the game with
// no X display: the time to the window shown and the resident memory.
// Usage: measure_wayland [--runs N] [--quick]
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "failure.h"
#include "figures.h"
#include "harness.h"
#include "wayland_compositor.h"
#include "wayland_protocol_log.h"
#include "window_watch.h"

namespace measure {
namespace {

constexpr std::chrono::seconds kSettled(2);
constexpr milliseconds kShowTimeout(10000);

[[noreturn]] void Fail(const std::string& why) { throw Failure(why); }

}  // namespace
}  // namespace measure

namespace {

int Measure(int argc, char** argv) {
  using namespace measure;
  const auto options = ParseOptions(argc, argv);
  if (!options) return 2;
  e2e::XServer server;
  server.Start();
  if (!server.Running()) Fail(server.Error());
  const e2e::WaylandCompositor compositor(server);
  if (!compositor.Running()) Fail(compositor.Report());
  e2e::Environment session = compositor.ClientEnvironment();
  session.push_back("WAYLAND_DEBUG=client");
  std::printf("weston nested in Xvfb %s (X11 backend, pixman); the game with no X display\n",
              server.Display().c_str());
  std::printf(
      "== Time from start to the window shown (spawn to its surface's first buffer committed), and "
      "resident memory %lld s after start\n",
      static_cast<long long>(kSettled.count()));
  std::vector<double> shown, rss, pss;
  for (int run = options->Quick ? 1 : 0; run <= options->Runs; ++run) {
    e2e::Game game(server, session);
    timespec start;
    clock_gettime(CLOCK_REALTIME, &start);
    const auto started = Clock::now();
    if (!game.Start()) Fail(game.Report());
    std::optional<double> microseconds;
    while (!(microseconds = FirstPictureAfter(game.StandardError(), start))) {
      if (!game.Running()) Fail("the game ended before its window showed: " + game.Report());
      if (Clock::now() - started > kShowTimeout) Fail("no window within 10 s: " + game.Report());
      std::this_thread::sleep_for(milliseconds(20));
    }
    std::this_thread::sleep_until(started + kSettled);
    const auto resident = ResidentOf(game.Pid());
    if (!resident) Fail("the game ended before its memory was read: " + game.Report());
    // The first run warms the caches and is not counted.
    if (run == 0) continue;
    shown.push_back(*microseconds / 1000);
    rss.push_back(resident->RssKb);
    pss.push_back(resident->PssKb);
  }
  PrintFigure("  shown", shown, "ms");
  PrintFigure("  Rss", rss, "kB");
  PrintFigure("  Pss", pss, "kB");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return measure::RunMeasuring("measure_wayland", Measure, argc, argv);
}
