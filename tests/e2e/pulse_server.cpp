// PulseAudio as root, on its own socket, with no configuration but the modules named here.
#include "pulse_server.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace e2e {
namespace {

constexpr milliseconds kStartTimeout(10000);

}  // namespace

PulseServer::PulseServer() {
  if (folder_.Path().empty()) return;
  // A client that loses the server must not start one of its own.
  std::ofstream(folder_.Path() + "/client.conf") << "autospawn = no\n";
}

PulseServer::~PulseServer() {
  recorder_.reset();
  server_.reset();
}

bool PulseServer::Fail(const std::string& why) {
  error_ = why;
  return false;
}

Environment PulseServer::ServerEnvironment() const {
  return {"XDG_RUNTIME_DIR=" + folder_.Path(), "PULSE_RUNTIME_PATH=" + folder_.Path() + "/runtime",
          "HOME=" + folder_.Path(), "PULSE_CLIENTCONFIG=" + folder_.Path() + "/client.conf"};
}

Environment PulseServer::ClientEnvironment() const {
  Environment environment = ServerEnvironment();
  environment.push_back("PULSE_SERVER=unix:" + folder_.Path() + "/native");
  return environment;
}

bool PulseServer::Start() {
  if (folder_.Path().empty()) return Fail("cannot make a temporary folder");
  if (!OnPath("pulseaudio") || !OnPath("parec") || !OnPath("pactl")) {
    return Fail("pulseaudio, parec or pactl is missing (scripts/install-deps.sh)");
  }
  // -n: no default script, so no system configuration and no real devices. Real-time scheduling
  // keeps the sink on time on a busy machine, as on a desktop. As root the server
  // only warns that it is meant for --system; a per-user server in a private folder still runs.
  const std::vector<std::string> argv = {
      "pulseaudio",
      "-n",
      "--daemonize=no",
      "--exit-idle-time=-1",
      "--use-pid-file=no",
      "--realtime=yes",
      "--high-priority=yes",
      "--log-target=stderr",
      "-L",
      "module-null-sink sink_name=null rate=48000 channels=1",
      "-L",
      "module-native-protocol-unix auth-anonymous=1 socket=" + folder_.Path() + "/native"};
  server_ = ChildProcess::Spawn(argv, ServerEnvironment(), {"", folder_.Path() + "/server.log"}, &error_);
  if (!server_) return false;
  const auto deadline = Clock::now() + Scaled(kStartTimeout);
  for (;;) {
    if (RunCommand({"pactl", "info"}, ClientEnvironment(), Scaled(milliseconds(2000)))
            .Succeeded()) {
      return true;
    }
    if (!server_->Running() || server_->WaitFor(milliseconds(0)))
      return Fail("pulseaudio ended:\n" + Log());
    if (Clock::now() >= deadline) return Fail("pulseaudio did not answer:\n" + Log());
    std::this_thread::sleep_for(milliseconds(20));
  }
}

void PulseServer::Kill() {
  if (server_) server_->Kill();
  if (recorder_) recorder_->Kill();
}

void PulseServer::Freeze() {
  if (server_ && server_->Running()) kill(server_->Pid(), SIGSTOP);
}

void PulseServer::Thaw() {
  if (server_ && server_->Running()) kill(server_->Pid(), SIGCONT);
}

bool PulseServer::Record() {
  recordingPath_ = folder_.Path() + "/recording-" + std::to_string(recordings_++) + ".raw";
  recorder_ = ChildProcess::Spawn(
      {"parec", "--raw", "--format=s16le", "--channels=1",
       "--rate=" + std::to_string(kRecordingRate), "--latency-msec=10", "--device=null.monitor"},
      ClientEnvironment(), {recordingPath_, folder_.Path() + "/parec.log"}, &error_);
  if (!recorder_) return false;
  // The recording has begun once the first samples are in the file.
  if (WaitForRecording(1, Scaled(milliseconds(5000)))) return true;
  return Fail("parec recorded nothing: " + ReadWholeFile(folder_.Path() + "/parec.log"));
}

std::vector<int16_t> PulseServer::Recording() const {
  const std::string bytes = ReadWholeFile(recordingPath_);
  std::vector<int16_t> samples(bytes.size() / 2);
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

bool PulseServer::WaitForRecording(size_t samples, milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    std::error_code ignored;
    const auto bytes = std::filesystem::file_size(recordingPath_, ignored);
    if (bytes != static_cast<std::uintmax_t>(-1) && bytes / 2 >= samples) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(milliseconds(10));
  }
}

std::string PulseServer::Log() const { return ReadWholeFile(folder_.Path() + "/server.log"); }

}  // namespace e2e
