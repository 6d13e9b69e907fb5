// Figures of the game on a Wayland-only session, weston nested in its own Xvfb and the game with
// no X display, beside the same game on that Xvfb in the same run: the time to the first picture
// and the resident, proportional and private memory.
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

struct Series {
  std::vector<double> Shown, Rss, Pss, Private;

  void Add(double shown, const Resident& resident) {
    Shown.push_back(shown);
    Rss.push_back(resident.RssKb);
    Pss.push_back(resident.PssKb);
    Private.push_back(resident.PrivateKb);
  }
  void Print(const std::string& who) const {
    PrintFigure("  " + who + " first picture", Shown, "ms");
    PrintFigure("  " + who + " Rss", Rss, "kB");
    PrintFigure("  " + who + " Pss", Pss, "kB");
    PrintFigure("  " + who + " Private", Private, "kB");
  }
};

Resident SettledResident(e2e::Game& game, Clock::time_point started) {
  // The pointer rests on the window while memory is read: a pointer over it loads its cursors.
  if (!game.MovePointer(e2e::kPictureMiddle)) Fail(game.Report());
  std::this_thread::sleep_until(started + kSettled);
  const auto resident = ResidentOf(game.Pid());
  if (!resident) Fail("the game ended before its memory was read: " + game.Report());
  return *resident;
}

// On the X display: spawn to the window mapped, which SDL does just before the first picture.
void MeasureOnX11(const e2e::XServer& server, Series& series, bool counted) {
  e2e::Game game(server);
  MapWatch watch(server.Display());
  const auto started = Clock::now();
  if (!game.Start()) Fail(game.Report());
  const auto shown = watch.WaitForMap(kShowTimeout);
  if (!shown || !game.WaitForWindow(kShowTimeout)) Fail("no window on X11: " + game.Report());
  const Resident resident = SettledResident(game, started);
  if (counted) series.Add(MillisecondsBetween(started, shown->When), resident);
}

// On a compositor of its own (weston may still show the window of a game that has ended): spawn to
// the first commit of the window's surface with a picture.
void MeasureOnWayland(const e2e::XServer& server, Series& series, bool counted) {
  const e2e::WaylandCompositor compositor(server);
  if (!compositor.Running()) Fail(compositor.Report());
  e2e::Environment session = compositor.ClientEnvironment();
  session.push_back("WAYLAND_DEBUG=client");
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
  if (!game.WaitForTitleScreenWithin(compositor.Output(), kShowTimeout))
    Fail("no title screen on Wayland: " + game.Report());
  const Resident resident = SettledResident(game, started);
  if (counted) series.Add(*microseconds / 1000, resident);
}

void PrintRatio(const char* name, const std::vector<double>& wayland, const std::vector<double>& x11) {
  std::printf("  Wayland / X11 %s: %.2f\n", name, Median(wayland) / Median(x11));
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
  std::printf("weston nested in Xvfb %s (X11 backend, pixman); the game with no X display, and on that Xvfb\n",
              server.Display().c_str());
  std::printf(
      "== Time from start to the first picture (Wayland: spawn to its surface's first buffer committed; X11: "
      "spawn to MapNotify), and memory %lld s after start, the pointer on the window\n",
      static_cast<long long>(kSettled.count()));
  Series wayland, x11;
  // The first run warms the caches and is not counted; the two alternate, so load falls on both.
  for (int run = options->Quick ? 1 : 0; run <= options->Runs; ++run) {
    MeasureOnX11(server, x11, run > 0);
    MeasureOnWayland(server, wayland, run > 0);
  }
  x11.Print("X11");
  wayland.Print("Wayland");
  PrintRatio("first picture", wayland.Shown, x11.Shown);
  PrintRatio("Rss", wayland.Rss, x11.Rss);
  PrintRatio("Private", wayland.Private, x11.Private);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return measure::RunMeasuring("measure_wayland", Measure, argc, argv);
}
