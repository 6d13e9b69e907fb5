// The folder, the environments, the recording and the server's life, for every stack alike.
#include "sound_system.h"

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {
namespace {

// Variables through which the machine's own sound setup would reach a program.
const Environment kMachineSound = {
    "PULSE_SERVER",         "PULSE_RUNTIME_PATH", "PULSE_COOKIE",
    "PIPEWIRE_RUNTIME_DIR", "PIPEWIRE_REMOTE",    "SDL_AUDIODRIVER",
    "ALSA_CONFIG_PATH",     "XDG_CONFIG_HOME",    "DBUS_SESSION_BUS_ADDRESS"};

}  // namespace

std::string NameOf(SoundStack stack) {
  switch (stack) {
    case SoundStack::PulseAudio:
      return "PulseAudio";
    case SoundStack::PipeWire:
      return "PipeWire";
    case SoundStack::PipeWireWithoutSessionManager:
      return "PipeWireWithoutSessionManager";
    case SoundStack::AlsaAlone:
      return "AlsaAlone";
    case SoundStack::NoDevice:
      return "NoDevice";
  }
  return "?";
}

void PrintTo(SoundStack stack, std::ostream* out) { *out << NameOf(stack); }

bool MachineHasSoundCards() { return std::filesystem::exists("/dev/snd"); }

SoundSystem::SoundSystem(SoundStack stack) : stack_(stack) {
  if (folder_.Path().empty()) return;
  runtime_ = folder_.Path() + "/run";
  home_ = folder_.Path() + "/home";
  std::error_code ignored;
  std::filesystem::create_directories(runtime_ + "/pulse", ignored);
  std::filesystem::create_directories(home_, ignored);
  // A client that finds no server must not start one of its own, as one run by anyone but root
  // would: the stack under test is the one set up here.
  std::ofstream(folder_.Path() + "/client.conf") << "autospawn = no\n";
}

SoundSystem::~SoundSystem() {
  recording_.Stop();
  while (!daemons_.empty()) daemons_.pop_back();
}

bool SoundSystem::Fail(const std::string& why) {
  error_ = why;
  return false;
}

Environment SoundSystem::GameEnvironment() const {
  Environment environment = kMachineSound;
  environment.insert(environment.end(), {"XDG_RUNTIME_DIR=" + runtime_, "HOME=" + home_,
                                         "PULSE_CLIENTCONFIG=" + folder_.Path() + "/client.conf"});
  if (stack_ == SoundStack::PipeWire || stack_ == SoundStack::PipeWireWithoutSessionManager) {
    environment.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + folder_.Path() + "/bus");
  }
  return environment;
}

bool SoundSystem::Start() {
  if (folder_.Path().empty()) return Fail("cannot make a temporary folder");
  switch (stack_) {
    case SoundStack::PulseAudio:
      return StartPulseAudio();
    case SoundStack::PipeWire:
      return StartPipeWire(true);
    case SoundStack::PipeWireWithoutSessionManager:
      return StartPipeWire(false);
    case SoundStack::AlsaAlone:
      // ALSA's null device takes the samples at the pace of a card and throws them away.
      std::ofstream(home_ + "/.asoundrc") << "pcm.!default { type null }\n";
      return true;
    case SoundStack::NoDevice:
      // The machine's own ALSA configuration, with no server; whether a card is behind it is the
      // machine's (MachineHasSoundCards).
      return true;
  }
  return false;
}

bool SoundSystem::StartDaemon(const std::string& name, const std::vector<std::string>& argv,
                              const Environment& environment) {
  const std::string log = folder_.Path() + "/" + name + ".log";
  std::optional<ChildProcess> daemon = ChildProcess::Spawn(argv, environment, {log, log}, &error_);
  if (!daemon) return false;
  daemons_.push_back(std::move(*daemon));
  return true;
}

bool SoundSystem::WaitForAnswer() {
  const auto deadline = Clock::now() + Scaled(milliseconds(10000));
  for (;;) {
    if (RunCommand({"pactl", "info"}, GameEnvironment(), Scaled(milliseconds(2000))).Succeeded()) {
      return true;
    }
    for (ChildProcess& daemon : daemons_) {
      if (daemon.WaitFor(milliseconds(0))) return Fail("a sound daemon ended:\n" + Log());
    }
    if (Clock::now() >= deadline) return Fail("the sound server did not answer:\n" + Log());
    std::this_thread::sleep_for(milliseconds(20));
  }
}

void SoundSystem::Kill() {
  recording_.Stop();
  for (ChildProcess& daemon : daemons_) daemon.Kill();
  daemons_.clear();
  // A crashed server leaves its sockets behind; a new one must not be taken as up before it listens.
  std::error_code ignored;
  std::filesystem::remove_all(runtime_, ignored);
  std::filesystem::remove(folder_.Path() + "/bus", ignored);
  std::filesystem::create_directories(runtime_ + "/pulse", ignored);
}

void SoundSystem::Freeze() {
  for (ChildProcess& daemon : daemons_) {
    if (daemon.Running()) kill(daemon.Pid(), SIGSTOP);
  }
}

void SoundSystem::Thaw() {
  for (ChildProcess& daemon : daemons_) {
    if (daemon.Running()) kill(daemon.Pid(), SIGCONT);
  }
}

bool SoundSystem::Record(milliseconds latency) {
  if (!HasServer()) return Fail(NameOf(stack_) + " has no sink to record");
  const std::string log = folder_.Path() + "/parec-" + std::to_string(recordings_++) + ".log";
  return recording_.Start(GameEnvironment(), latency, log, &error_);
}

std::optional<int> SoundSystem::Streams() const {
  const CommandResult result = RunCommand({"pactl", "list", "short", "sink-inputs"},
                                          GameEnvironment(), Scaled(milliseconds(2000)));
  if (!result.Succeeded()) return std::nullopt;
  std::istringstream lines(result.Out);
  int count = 0;
  for (std::string line; std::getline(lines, line);) count += line.empty() ? 0 : 1;
  return count;
}

bool SoundSystem::WaitForNoStreams(milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (Streams() == 0) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(milliseconds(20));
  }
}

std::string SoundSystem::Log() const {
  std::string log;
  for (const char* name :
       {"pulseaudio", "dbus-daemon", "pipewire", "wireplumber", "pipewire-pulse"}) {
    const std::string said = ReadWholeFile(folder_.Path() + "/" + name + ".log");
    if (!said.empty()) log += std::string("== ") + name + "\n" + said;
  }
  return log;
}

}  // namespace e2e
