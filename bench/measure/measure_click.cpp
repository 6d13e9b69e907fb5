// Where a click's time goes, from the button's release to the repaint, traced with the kernel's
// scheduler and system-call events (tracefs), which cost far less per event than perf trace. Per
// click, in µs from xdotool's release request: the X server awake, the release written to the
// program, the program on a CPU, its wait returned, its first request and its repaint; and the
// sizes of the requests it sent before the repaint. As root.
// Usage: measure_click [--runs N] [--quick] [--window game|bare]
//   game (default): the game's moves, after a click on Start; bare: a click in the middle of a
//   bare SDL2 window of the game's size.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "board_reading.h"
#include "failure.h"
#include "figures.h"
#include "harness.h"
#include "window_watch.h"

namespace measure {
namespace {

using e2e::kStartCell;
using e2e::Point;

constexpr const char* kTracing = "/sys/kernel/tracing/instances";
constexpr int kSkipped = 77;
// The release is traced for this long: the repaint comes within a few milliseconds.
constexpr milliseconds kTraced(100);
constexpr milliseconds kPressHeld(200);
// x86-64 system call numbers, as raw_syscalls shows them.
const std::string kWritev = "NR 20 ";
const std::string kEpollWait = "NR 232 ";
const std::vector<std::string> kStages = {"server awake", "written",       "on a CPU",
                                          "wait over",    "first request", "repaint"};

// tracefs files take one write each; set_event adds an event, trace empties the buffer.
bool Write(const std::string& path, const std::string& text, int flags = O_WRONLY) {
  const int file = open(path.c_str(), flags | O_CLOEXEC);
  if (file < 0) return false;
  const bool written = write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(file);
  return written;
}

// A tracefs instance of this program's own, recording the scheduler and the system calls.
class Trace {
 public:
  Trace() : folder_(std::string(kTracing) + "/measure_click-" + std::to_string(getpid())) {
    if (mkdir(folder_.c_str(), 0700) != 0) return;
    made_ = Write(folder_ + "/trace_clock", "mono") && Write(folder_ + "/buffer_size_kb", "8192");
    for (const char* event : {"sched:sched_switch", "sched:sched_waking", "raw_syscalls:sys_enter",
                              "raw_syscalls:sys_exit"}) {
      made_ = made_ && Write(folder_ + "/set_event", event, O_WRONLY | O_APPEND);
    }
  }
  ~Trace() { rmdir(folder_.c_str()); }
  bool Made() const { return made_; }
  // Empties the buffer, then records, with a marker first, while the action runs.
  std::string Record(const std::function<void()>& action) {
    Write(folder_ + "/trace", "", O_WRONLY | O_TRUNC);
    Write(folder_ + "/tracing_on", "1");
    Write(folder_ + "/trace_marker", "release");
    action();
    std::this_thread::sleep_for(kTraced);
    Write(folder_ + "/tracing_on", "0");
    std::ostringstream text;
    text << std::ifstream(folder_ + "/trace").rdbuf();
    return text.str();
  }

 private:
  std::string folder_;
  bool made_ = false;
};

struct Event {
  std::string Command;
  int Pid = 0;
  double Seconds = 0;
  std::string Name;
  std::string Detail;
};

std::vector<Event> ReadEvents(const std::string& trace) {
  static const std::regex line(R"(^\s*(.+?)-(\d+)\s+\[\d+\]\s+\S+\s+([\d.]+): (\w+): (.*)$)");
  std::vector<Event> events;
  std::istringstream lines(trace);
  for (std::string text; std::getline(lines, text);) {
    std::smatch match;
    if (!std::regex_match(text, match, line)) continue;
    events.push_back({match[1], std::stoi(match[2]), std::stod(match[3]), match[4], match[5]});
  }
  return events;
}

// The stages' times in µs from the release request, and the sizes of the requests before the
// repaint; nothing when the trace lacks a step.
struct Click {
  std::vector<double> Stages;
  std::vector<int> RequestsBefore;
};

std::optional<Click> ReadClick(const std::string& trace, int program) {
  const std::vector<Event> events = ReadEvents(trace);
  const std::string programTag = "pid=" + std::to_string(program) + " ";
  const auto find = [&](size_t from, size_t to, auto test) -> std::optional<size_t> {
    for (size_t i = from; i < to && i < events.size(); ++i) {
      if (test(events[i])) return i;
    }
    return std::nullopt;
  };
  const auto start =
      find(0, events.size(), [](const Event& e) { return e.Name == "tracing_mark_write"; });
  if (!start) return std::nullopt;
  const auto wake = find(*start, events.size(), [&](const Event& e) {
    return e.Command == "Xvfb" && e.Name == "sched_waking" &&
           e.Detail.find(programTag) != std::string::npos;
  });
  if (!wake) return std::nullopt;
  std::optional<size_t> release;
  for (size_t i = *start; i < *wake; ++i) {
    const Event& e = events[i];
    if (e.Command == "xdotool" && e.Name == "sys_enter" && e.Detail.starts_with(kWritev))
      release = i;
  }
  if (!release) return std::nullopt;
  const size_t awake =
      find(*release, *wake + 1, [](const Event& e) {
        return e.Command == "Xvfb" && e.Name == "sys_exit" && e.Detail.starts_with(kEpollWait);
      }).value_or(*release);
  const auto running = find(*wake, events.size(), [&](const Event& e) {
    return e.Pid == program ||
           (e.Name == "sched_switch" && e.Detail.find("next_" + programTag) != std::string::npos);
  });
  const auto returned = find(*wake, events.size(), [&](const Event& e) {
    return e.Pid == program && e.Name == "sys_exit";
  });
  if (!running || !returned) return std::nullopt;
  Click click;
  std::optional<size_t> first, repaint;
  for (size_t i = *returned; i < events.size() && !repaint; ++i) {
    const Event& e = events[i];
    if (e.Pid != program || e.Name != "sys_exit" || !e.Detail.starts_with(kWritev)) continue;
    const int size = std::atoi(e.Detail.c_str() + e.Detail.find('=') + 1);
    if (!first) first = i;
    if (size >= 40)
      repaint = i;
    else
      click.RequestsBefore.push_back(size);
  }
  if (!repaint) return std::nullopt;
  const double origin = events[*release].Seconds;
  for (size_t i : {awake, *wake, *running, *returned, *first, *repaint}) {
    click.Stages.push_back((events[i].Seconds - origin) * 1e6);
  }
  return click;
}

bool Xdotool(const std::string& display, const std::vector<std::string>& arguments) {
  return e2e::RunXdotool(display, arguments).Succeeded();
}

std::optional<Click> TraceClickStages(Trace& trace, const std::string& display, int program,
                                      Point screen) {
  const std::string x = std::to_string(screen.X), y = std::to_string(screen.Y);
  if (!Xdotool(display, {"mousemove", std::to_string(screen.X - 1), y, "mousemove", x, y}))
    return std::nullopt;
  std::this_thread::sleep_for(kPressHeld);
  if (!Xdotool(display, {"mousedown", "1"})) return std::nullopt;
  std::this_thread::sleep_for(kPressHeld);
  return ReadClick(trace.Record([&] { Xdotool(display, {"mouseup", "1"}); }), program);
}

void Report(const std::vector<Click>& clicks) {
  for (const Click& click : clicks) {
    std::printf("  ");
    for (size_t stage = 0; stage < kStages.size(); ++stage) {
      std::printf("%s%s %.0f", stage > 0 ? ", " : "", kStages[stage].c_str(), click.Stages[stage]);
    }
    std::printf("; requests before:");
    for (int size : click.RequestsBefore) std::printf(" %d", size);
    std::printf("\n");
  }
  for (size_t stage = 0; stage < kStages.size(); ++stage) {
    std::vector<double> values;
    for (const Click& click : clicks) values.push_back(click.Stages[stage]);
    PrintFigure("  " + kStages[stage], values, "µs");
  }
}

enum class Target { Game, Bare };

}  // namespace
}  // namespace measure

namespace {

int Measure(int argc, char** argv) {
  using namespace measure;
  Target target = Target::Game;
  const auto options =
      ParseOptions(argc, argv, {{"--window", "game|bare", [&](std::string_view value) {
                                   target = value == "bare" ? Target::Bare : Target::Game;
                                   return value == "bare" || value == "game";
                                 }}});
  if (!options) return 2;
  if (geteuid() != 0 || access(kTracing, W_OK) != 0) {
    std::printf("measure_click: not measured: it needs root and tracefs at %s\n", kTracing);
    return kSkipped;
  }
  Trace trace;
  if (!trace.Made()) Fail("cannot set up a tracefs instance");
  e2e::XServer server;
  server.Start();
  if (!server.Running()) Fail(server.Error());
  const std::string& display = server.Display();

  std::optional<Launched> bare;
  std::optional<e2e::Game> game;
  int program = 0;
  std::function<Point(int)> next;
  if (target == Target::Bare) {
    std::string error;
    bare = LaunchWindowed(display, QUADRILLO_BARE_WINDOW, &error);
    if (!bare) Fail(error);
    const auto place = e2e::GeometryOf(display, bare->Shown.Window, &error);
    if (!place) Fail(error);
    program = bare->Process.Pid();
    next = [place = *place](int) {
      return Point{place.X + e2e::kPictureMiddle.X, place.Y + e2e::kPictureMiddle.Y};
    };
  } else {
    game.emplace(server);
    const auto title = game->StartAndShow();
    if (!title) Fail(game->Report());
    const auto theme = e2e::ThemeOfTitle(*title);
    if (!theme || !game->Click(kStartCell)) Fail("no Start: " + game->Report());
    const auto board = game->WaitForPicture(
        [&](const e2e::Picture& p) { return e2e::BlankCells(p, theme->Face).size() == 1; },
        milliseconds(5000));
    if (!board) Fail("no board after Start");
    // A tile next to the gap, clicked and clicked back: every click is a move.
    const e2e::Cell gap = e2e::BlankCells(*board, theme->Face).front();
    const e2e::Cell neighbour = {gap.Column > 1 ? gap.Column - 1 : 2, gap.Row};
    program = game->Pid();
    next = [&, gap, neighbour](int i) {
      const Point cell = e2e::CentreOf(i % 2 == 0 ? neighbour : gap);
      return Point{game->Placement().X + cell.X, game->Placement().Y + cell.Y};
    };
  }
  std::printf("Xvfb %s; %d clicks per pause; µs from the release request (load average %s)\n",
              display.c_str(), options->Runs, LoadAverage().c_str());
  int clicked = 0;
  for (const milliseconds pause : {milliseconds(300), milliseconds(2000)}) {
    std::printf("== clicks %lld ms apart\n", static_cast<long long>(pause.count()));
    std::vector<Click> clicks;
    for (int run = 0; run < options->Runs; ++run) {
      const auto click = TraceClickStages(trace, display, program, next(clicked++));
      if (!click) Fail("a traced click showed no repaint");
      clicks.push_back(*click);
      std::this_thread::sleep_for(pause);
    }
    Report(clicks);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return measure::RunMeasuring("measure_click", Measure, argc, argv);
}
