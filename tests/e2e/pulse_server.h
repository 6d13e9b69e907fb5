// A private PulseAudio server with a null sink, and a recording of what it plays, for the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "process.h"

namespace e2e {

// Everything lives in one temporary folder: runtime files, the socket, the recording.
class PulseServer {
 public:
  static constexpr int kRecordingRate = 8000;

  PulseServer();
  PulseServer(const PulseServer&) = delete;
  PulseServer& operator=(const PulseServer&) = delete;
  ~PulseServer();

  // Starts the server and waits until it answers; false with Error() on failure.
  bool Start();
  // Ends the server as a crash would, with SIGKILL; the recorder ends with it.
  void Kill();
  // Stops the server as a hung one would, with SIGSTOP: its clients wait on it; then lets it go on.
  void Freeze();
  void Thaw();
  // Records the null sink's monitor, mono signed 16-bit at kRecordingRate, into a fresh file.
  bool Record();
  // Samples recorded so far.
  std::vector<int16_t> Recording() const;
  // Waits until the recording holds at least this many samples.
  bool WaitForRecording(size_t samples, milliseconds timeout) const;

  // What a client of this server needs in its environment.
  Environment ClientEnvironment() const;
  const std::string& Error() const { return error_; }
  std::string Log() const;

 private:
  Environment ServerEnvironment() const;
  bool Fail(const std::string& why);

  // Before the processes, so they have ended when their folder goes.
  TemporaryFolder folder_;
  std::string recordingPath_;
  int recordings_ = 0;
  std::optional<ChildProcess> server_;
  std::optional<ChildProcess> recorder_;
  std::string error_;
};

}  // namespace e2e
