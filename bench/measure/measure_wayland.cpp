// Figures of the game on a Wayland-only session, weston nested in its own Xvfb and the game with
// no X display: the time to the window shown and the resident memory.
// Usage: measure_wayland [--runs N] [--quick]
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "failure.h"
#include "figures.h"
#include "harness.h"
#include "wayland_compositor.h"
#include "window_watch.h"

namespace measure {
namespace {

constexpr std::chrono::seconds kSettled(2);
constexpr milliseconds kShowTimeout(10000);

[[noreturn]] void Fail(const std::string& why) { throw Failure(why); }

uint64_t WallClockMicroseconds() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000000 + static_cast<uint64_t>(now.tv_nsec) / 1000;
}

// libwayland's protocol log (WAYLAND_DEBUG=client) stamps each request with the wall clock's
// microseconds as a 32-bit number, printed in milliseconds. The window shows with the first
// commit after a buffer is attached: microseconds from the start to that commit, if logged yet.
std::optional<double> ShownAfter(const std::string& log, uint64_t startMicroseconds) {
  std::istringstream lines(log);
  bool attached = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("-> wl_surface@") == std::string::npos) continue;
    if (line.find(".attach(wl_buffer") != std::string::npos) attached = true;
    if (!attached || line.find(".commit()") == std::string::npos) continue;
    const double stamp = std::atof(line.c_str() + line.find('[') + 1);
    const auto committed = static_cast<uint32_t>(stamp * 1000 + 0.5);
    return static_cast<uint32_t>(committed - static_cast<uint32_t>(startMicroseconds));
  }
  return std::nullopt;
}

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
      "== Time from start to the window shown (spawn to the first buffer committed), and "
      "resident memory %lld s after start\n",
      static_cast<long long>(kSettled.count()));
  std::vector<double> shown, rss, pss;
  for (int run = options->Quick ? 1 : 0; run <= options->Runs; ++run) {
    e2e::Game game(server, session);
    const uint64_t start = WallClockMicroseconds();
    const auto started = Clock::now();
    if (!game.Start()) Fail(game.Report());
    std::optional<double> microseconds;
    while (!(microseconds = ShownAfter(game.StandardError(), start))) {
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
