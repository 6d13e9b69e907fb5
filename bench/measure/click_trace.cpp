// perf trace follows the program and a releasing process made before the trace starts (so perf
// sees it through its exec of xdotool); the releaser waits on a pipe until perf is attached, which
// a marker thread of this program, traced with them, shows.
//
// SDL sends the window's picture with an MIT-SHM PutImage and an XSync's GetInputFocus, one
// writev of 44 bytes; the requests before it (pointer capture, focus) are shorter. So the repaint
// is the program's first writev of 40 bytes or more after its wake-up, and the release is the
// releaser's last writev before that wake-up. The wake-up is the program's first recvmsg after the
// release, as it reads the event: the poll it wakes from began before the trace, and perf prints
// such a call with no time.
#include "click_trace.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "process.h"
#include "x_server.h"

namespace measure {
namespace {

using e2e::milliseconds;

constexpr size_t kRepaintBytes = 40;
// perf trace attaches slowly on a busy machine: seconds, when packages are being built beside it.
constexpr milliseconds kTracerAttach(20000);
constexpr milliseconds kRepaintComes(5000);
// Between the press and the release, so only the release is being timed.
constexpr milliseconds kPressHeld(200);

struct TraceLine {
  double Milliseconds = 0;
  std::string Text;
  long Result = 0;
};

// "  504.740 ( 0.032 ms): xdotool/1234 writev(fd: 3, ...) = 32"; calls that were under way when
// the trace began start with "?" and carry no time.
std::optional<TraceLine> ParseTraceLine(const std::string& text) {
  std::istringstream fields(text);
  TraceLine line;
  if (!(fields >> line.Milliseconds)) return std::nullopt;
  line.Text = text;
  const size_t equals = text.rfind("= ");
  if (equals != std::string::npos) line.Result = std::atol(text.c_str() + equals + 2);
  return line;
}

std::optional<ClickTimes> ReadTrace(const std::string& path, pid_t program, pid_t releaser) {
  const std::string programTag = "/" + std::to_string(program) + " ";
  const std::string releaserTag = "/" + std::to_string(releaser) + " ";
  std::optional<double> released, woke;
  std::ifstream trace(path);
  for (std::string text; std::getline(trace, text);) {
    const auto line = ParseTraceLine(text);
    if (!line) continue;
    const bool fromProgram = line->Text.find(programTag) != std::string::npos;
    const bool writev = line->Text.find("writev(") != std::string::npos;
    if (!woke && writev && line->Text.find(releaserTag) != std::string::npos) {
      released = line->Milliseconds;
    } else if (fromProgram && released && !woke) {
      woke = line->Milliseconds;
    }
    if (fromProgram && woke && writev && line->Result >= static_cast<long>(kRepaintBytes)) {
      return ClickTimes{(line->Milliseconds - *released) * 1000,
                        (line->Milliseconds - *woke) * 1000};
    }
  }
  return std::nullopt;
}

// A thread that polls with nothing to wait for, in a loop, until it is told to stop: traced with
// the others, its first poll in the trace shows that perf has attached to them all.
class TraceMarker {
 public:
  TraceMarker() {
    std::promise<pid_t> started;
    tid_ = started.get_future();
    thread_ = std::thread([this, started = std::move(started)]() mutable {
      started.set_value(gettid());
      while (!stop_) poll(nullptr, 0, 5);
    });
  }
  TraceMarker(const TraceMarker&) = delete;
  TraceMarker& operator=(const TraceMarker&) = delete;
  ~TraceMarker() {
    stop_ = true;
    thread_.join();
  }

  pid_t Tid() { return tid_.get(); }

 private:
  std::future<pid_t> tid_;
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

// Waits until the trace so far holds a line of the thread; false at the timeout.
bool WaitForTraceOf(const std::string& path, pid_t tid, milliseconds timeout) {
  const std::string tag = "/" + std::to_string(tid) + " ";
  for (const auto deadline = e2e::Clock::now() + timeout; e2e::Clock::now() < deadline;) {
    std::ifstream trace(path);
    for (std::string text; std::getline(trace, text);) {
      if (text.find(tag) != std::string::npos) return true;
    }
    std::this_thread::sleep_for(milliseconds(20));
  }
  return false;
}

bool Xdotool(const std::string& display, const std::vector<std::string>& arguments,
             std::string* error) {
  const e2e::CommandResult result = e2e::RunXdotool(display, arguments);
  if (!result.Succeeded()) *error = "xdotool: " + result.Describe();
  return result.Succeeded();
}

}  // namespace

bool CanTraceClicks(std::string* why) {
  if (geteuid() != 0)
    *why = "perf trace follows other processes as root only";
  else if (!e2e::OnPath("perf"))
    *why = "perf is not installed (scripts/install-deps.sh measure)";
  else
    return true;
  return false;
}

std::optional<ClickTimes> TimeClickToRepaint(const std::string& display, pid_t program,
                                             e2e::Point screen, std::string* error) {
  const std::string x = std::to_string(screen.X), y = std::to_string(screen.Y);
  if (!Xdotool(display, {"mousemove", std::to_string(screen.X - 1), y, "mousemove", x, y}, error))
    return std::nullopt;
  std::this_thread::sleep_for(kPressHeld);
  if (!Xdotool(display, {"mousedown", "1"}, error)) return std::nullopt;
  e2e::TemporaryFolder folder;
  const std::string go = folder.Path() + "/go", log = folder.Path() + "/trace";
  if (folder.Path().empty() || mkfifo(go.c_str(), 0600) != 0) {
    *error = "cannot make a pipe for the releaser";
    return std::nullopt;
  }
  auto releaser =
      e2e::ChildProcess::Spawn({"sh", "-c", "read go < \"$0\" && exec xdotool mouseup 1", go},
                               {"DISPLAY=" + display}, {}, error);
  if (!releaser) return std::nullopt;
  TraceMarker marker;
  const pid_t markerTid = marker.Tid();
  const std::string traced = std::to_string(program) + "," + std::to_string(releaser->Pid()) + "," +
                             std::to_string(markerTid);
  // perf trace writes its lines to standard error as they come.
  auto tracer = e2e::ChildProcess::Spawn(
      {"perf", "trace", "-e", "writev,poll,recvmsg", "-t", traced}, {}, {"", log}, error);
  if (!tracer) return std::nullopt;
  if (!WaitForTraceOf(log, markerTid, e2e::Scaled(kTracerAttach))) {
    *error = "perf trace did not attach";
    tracer->Kill();
    return std::nullopt;
  }
  std::ofstream(go) << "go\n";
  releaser->WaitFor(milliseconds(5000));
  std::optional<ClickTimes> times;
  for (const auto deadline = e2e::Clock::now() + e2e::Scaled(kRepaintComes);
       !times && e2e::Clock::now() < deadline;) {
    std::this_thread::sleep_for(milliseconds(20));
    times = ReadTrace(log, program, releaser->Pid());
  }
  // perf trace does not end on SIGINT once a traced thread has gone.
  tracer->Kill();
  if (!times) *error = "the trace shows no repaint after the release";
  return times;
}

}  // namespace measure
