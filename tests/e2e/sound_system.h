// The sound stacks players have, each set up for the game on a private runtime folder: a sound
// server (PulseAudio, or PipeWire as GNOME runs it) with a null sink recorded from its monitor,
// ALSA alone with its null device, or no device at all.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "monitor_recording.h"
#include "process.h"

namespace e2e {

// PipeWireWithoutSessionManager: nothing links the game's stream to a sink, as where PipeWire has
// no output at all; the stream waits for good.
enum class SoundStack { PulseAudio, PipeWire, PipeWireWithoutSessionManager, AlsaAlone, NoDevice };

std::string NameOf(SoundStack stack);
// Test names and failure messages show a stack by its name.
void PrintTo(SoundStack stack, std::ostream* out);

// Whether ALSA has cards here: the stack without a device needs a machine without them.
bool MachineHasSoundCards();

// Everything lives in one temporary folder: the runtime folder, a home, sockets, logs.
class SoundSystem {
 public:
  explicit SoundSystem(SoundStack stack);
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;
  ~SoundSystem();

  SoundStack Stack() const { return stack_; }
  bool HasServer() const {
    return stack_ == SoundStack::PulseAudio || stack_ == SoundStack::PipeWire;
  }

  // Starts the stack's server and waits until its null sink, where it has one, is the default, or
  // writes the configuration of a stack without a server; false with Error() on failure.
  bool Start();
  // Ends the server as a crash would, with SIGKILL; the recording ends with it.
  void Kill();
  // Stops the server as a hung one would, with SIGSTOP: its clients wait on it; then lets it go on.
  void Freeze();
  void Thaw();

  // Records the null sink's monitor from now on, into a fresh recording, in blocks of the latency.
  bool Record(milliseconds latency = milliseconds(10));
  const MonitorRecording& Recording() const { return recording_; }
  // Waits until the recording holds at least this many samples.
  bool WaitForRecording(size_t samples, milliseconds timeout) const {
    return recording_.WaitForSamples(samples, timeout);
  }
  // How many streams play on the server now; nothing if it does not answer.
  std::optional<int> Streams() const;
  // Waits until no client has a stream open on the server: a sound device closed.
  bool WaitForNoStreams(milliseconds timeout) const;

  // What the game finds in its environment on a desktop with this stack, and nothing of the
  // machine's own sound setup; SDL picks its driver as it would there. The tools that talk to the
  // server (pactl, parec) reach it the same way.
  Environment GameEnvironment() const;
  const std::string& Error() const { return error_; }
  // The servers' own words.
  std::string Log() const;

 private:
  bool StartPulseAudio();
  bool StartPipeWire(bool withSessionManager);
  bool StartDaemon(const std::string& name, const std::vector<std::string>& argv,
                   const Environment& environment);
  bool WaitForAnswer();
  bool Fail(const std::string& why);

  const SoundStack stack_;
  // Before the processes, so they have ended when their folder goes.
  TemporaryFolder folder_;
  std::string runtime_;
  std::string home_;
  std::vector<ChildProcess> daemons_;
  MonitorRecording recording_;
  int recordings_ = 0;
  std::string error_;
};

}  // namespace e2e
