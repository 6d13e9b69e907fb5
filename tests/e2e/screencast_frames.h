// The pictures of a PipeWire video stream, such as a compositor's screen cast, as they come.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "picture.h"
#include "process.h"

namespace e2e {

class ScreencastFrames {
 public:
  // Reads the node's frames of this size through GStreamer's pipewiresrc, gst-launch-1.0 writing
  // them raw into a pipe; the environment reaches the PipeWire server, the tool's complaints go to
  // the log file.
  ScreencastFrames(uint32_t node, int width, int height, const Environment& environment, const std::string& logFile);
  ~ScreencastFrames();
  ScreencastFrames(const ScreencastFrames&) = delete;
  ScreencastFrames& operator=(const ScreencastFrames&) = delete;

  bool Running() const { return process_ && process_->Running(); }
  const std::string& Error() const { return error_; }

  // The newest frame; nothing before the first.
  std::optional<Picture> Latest() const;
  // Waits for frames until one passes the test or the time is up; the last frame either way. A
  // screen cast sends a frame only when the screen changes.
  std::optional<Picture> WaitFor(const std::function<bool(const Picture&)>& test, milliseconds timeout) const;

 private:
  void Read(int pipe);

  const int width_;
  const int height_;
  std::optional<ChildProcess> process_;
  std::thread reader_;
  mutable std::mutex mutex_;
  mutable std::condition_variable arrived_;
  // Blue, green, red and a padding byte for each pixel, as the stream carries them.
  std::vector<uint8_t> latest_;
  uint64_t frames_ = 0;
  bool ended_ = false;
  std::string error_;
};

}  // namespace e2e
