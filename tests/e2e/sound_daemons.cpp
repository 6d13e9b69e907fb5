// How each sound server starts: PulseAudio alone, or PipeWire with its session manager and its
// PulseAudio service on a session D-Bus, as Debian's GNOME starts them.
#include <sched.h>

#include <filesystem>
#include <thread>

#include "sound_system.h"

namespace e2e {

namespace {

// Below the servers' own real-time threads (PulseAudio's sink at 5, PipeWire's at 88), which
// must never wait for a main thread.
constexpr int kServerPriority = 4;

// A PulseAudio server answers each stream's call for data, and hands each recording its blocks, on
// its main thread, at nice -11: on a machine busy with builds the answers come late, a stream of a
// few milliseconds runs dry and a recording loses blocks. Real time keeps it the server of an idle
// desktop; without the right to it, the server runs as it started.
void RunAtRealTime(const ChildProcess& server) {
  sched_param priority{};
  priority.sched_priority = kServerPriority;
  sched_setscheduler(server.Pid(), SCHED_FIFO, &priority);
}

}  // namespace

bool SoundSystem::StartPulseAudio() {
  if (!OnPath("pulseaudio") || !OnPath("parec") || !OnPath("pactl")) {
    return Fail("pulseaudio, parec or pactl is missing (scripts/install-deps.sh)");
  }
  // -n: no default script, so no system configuration and no real devices. No rewinds: a sink
  // that rewinds sends its monitor the rewritten stretch a second time, which no ear hears, as a
  // card plays only the rewritten one. Real-time scheduling keeps the sink on time on a busy
  // machine, as on a desktop. As root the server only warns that it is meant for --system; a
  // per-user server in a private folder still runs.
  Environment environment = GameEnvironment();
  environment.push_back("PULSE_RUNTIME_PATH=" + runtime_ + "/pulse");
  const bool started = StartDaemon(
      "pulseaudio",
      {"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
       "--realtime=yes", "--high-priority=yes", "--log-target=stderr", "-L",
       "module-null-sink sink_name=null rate=" + std::to_string(MonitorRecording::kSinkRate) +
           " channels=1 norewinds=1",
       "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + runtime_ + "/pulse/native"},
      environment);
  if (!started || !WaitForAnswer()) return false;
  RunAtRealTime(daemons_.back());
  return true;
}

bool SoundSystem::StartPipeWire(bool withSessionManager) {
  for (const char* tool :
       {"dbus-daemon", "pipewire", "wireplumber", "pipewire-pulse", "pactl", "parec"}) {
    if (!OnPath(tool)) return Fail(std::string(tool) + " is missing (scripts/install-deps.sh)");
  }
  const std::string bus = folder_.Path() + "/bus";
  if (!StartDaemon(
          "dbus-daemon",
          {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=unix:path=" + bus},
          GameEnvironment())) {
    return false;
  }
  const auto deadline = Clock::now() + Scaled(milliseconds(5000));
  while (!std::filesystem::exists(bus)) {
    if (Clock::now() >= deadline) return Fail("the session bus did not start:\n" + Log());
    std::this_thread::sleep_for(milliseconds(10));
  }
  // The system's own configuration: with no card, the graph runs on PipeWire's dummy driver.
  if (!StartDaemon("pipewire", {"pipewire"}, GameEnvironment())) return false;
  const auto socketDeadline = Clock::now() + Scaled(milliseconds(5000));
  while (!std::filesystem::exists(runtime_ + "/pipewire-0")) {
    if (Clock::now() >= socketDeadline) return Fail("pipewire did not start:\n" + Log());
    std::this_thread::sleep_for(milliseconds(10));
  }
  if ((withSessionManager && !StartDaemon("wireplumber", {"wireplumber"}, GameEnvironment())) ||
      !StartDaemon("pipewire-pulse", {"pipewire-pulse"}, GameEnvironment()) || !WaitForAnswer()) {
    return false;
  }
  // The recorder's server: PipeWire's own graph already runs at real time.
  RunAtRealTime(daemons_.back());
  if (!withSessionManager) return true;
  const CommandResult sink =
      RunCommand({"pactl", "load-module", "module-null-sink", "sink_name=null",
                  "rate=" + std::to_string(MonitorRecording::kSinkRate), "channels=1"},
                 GameEnvironment(), Scaled(milliseconds(5000)));
  if (!sink.Succeeded()) return Fail("no null sink: " + sink.Describe());
  // The session manager makes the new sink the default, where the game's stream goes.
  const auto sinkDeadline = Clock::now() + Scaled(milliseconds(5000));
  for (;;) {
    const CommandResult info =
        RunCommand({"pactl", "get-default-sink"}, GameEnvironment(), Scaled(milliseconds(2000)));
    if (info.Succeeded() && info.Out.starts_with("null")) return true;
    if (Clock::now() >= sinkDeadline)
      return Fail("the null sink did not become the default:\n" + Log());
    std::this_thread::sleep_for(milliseconds(20));
  }
}

}  // namespace e2e
