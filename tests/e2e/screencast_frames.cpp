// Frames of a PipeWire stream read from gst-launch-1.0 on a thread of their own.
#include "screencast_frames.h"

#include <unistd.h>

namespace e2e {

ScreencastFrames::ScreencastFrames(uint32_t node, int width, int height, const Environment& environment,
                                   const std::string& logFile)
    : width_(width), height_(height) {
  if (!OnPath("gst-launch-1.0")) {
    error_ = "gst-launch-1.0 is missing (scripts/install-deps.sh)";
    return;
  }
  // The format compositors cast in, blue first: no conversion, and four bytes a pixel leave rows
  // unpadded whatever the width.
  int pipe = -1;
  process_ = ChildProcess::SpawnReading(
      {"gst-launch-1.0", "-q", "pipewiresrc", "path=" + std::to_string(node), "!",
       "video/x-raw,format=BGRx,width=" + std::to_string(width) + ",height=" + std::to_string(height), "!",
       "fdsink", "fd=1", "sync=false"},
      environment, logFile, &pipe, &error_);
  // Started in the body, once the mutex and the other members declared after reader_ exist, and
  // only with a process, as pipe is otherwise still -1. Read closes the pipe.
  if (process_) reader_ = std::thread([this, pipe] { Read(pipe); });
}

ScreencastFrames::~ScreencastFrames() {
  // Killing comes first: it closes the writing end, so a read blocked on a still screen returns
  // and the thread can be joined.
  if (process_) process_->Kill();
  if (reader_.joinable()) reader_.join();
}

void ScreencastFrames::Read(int pipe) {
  std::vector<uint8_t> frame(static_cast<size_t>(width_) * height_ * 4);
  size_t filled = 0;
  for (;;) {
    // A pipe hands over whatever it holds, so a frame is pieced together from several reads, none
    // asking beyond its end.
    const ssize_t got = read(pipe, frame.data() + filled, frame.size() - filled);
    // End of stream or an error; a frame only partly filled is dropped.
    if (got <= 0) break;
    filled += static_cast<size_t>(got);
    if (filled < frame.size()) continue;
    {
      const std::lock_guard lock(mutex_);
      // Swapping keeps the lock short. The buffer that comes back is empty the first time, hence
      // the resize below.
      latest_.swap(frame);
      ++frames_;
    }
    arrived_.notify_all();
    frame.resize(static_cast<size_t>(width_) * height_ * 4);
    filled = 0;
  }
  close(pipe);
  {
    // Set under the mutex, so a waiter between checking its condition and going to sleep cannot
    // miss the wake-up.
    const std::lock_guard lock(mutex_);
    ended_ = true;
  }
  arrived_.notify_all();
}

std::optional<Picture> ScreencastFrames::Latest() const {
  std::vector<uint8_t> rgb;
  {
    const std::lock_guard lock(mutex_);
    if (frames_ == 0) return std::nullopt;
    rgb.resize(latest_.size() / 4 * 3);
    // Bytes 10 20 30 0 in the stream become 30 20 10 in the picture.
    for (size_t pixel = 0, out = 0; pixel < latest_.size(); pixel += 4, out += 3) {
      rgb[out] = latest_[pixel + 2];
      rgb[out + 1] = latest_[pixel + 1];
      rgb[out + 2] = latest_[pixel];
    }
  }
  return Picture(width_, height_, std::move(rgb));
}

std::optional<Picture> ScreencastFrames::WaitFor(const std::function<bool(const Picture&)>& test,
                                                 milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  std::optional<Picture> picture;
  for (uint64_t seen = 0;;) {
    {
      std::unique_lock lock(mutex_);
      // Frames that came during a test are skipped for the newest: with seen at 3 and frames_ at
      // 5, the fifth is tested next. A stream that ended with an unseen frame still has it tested.
      if (!arrived_.wait_until(lock, deadline, [&] { return frames_ != seen || ended_; }) || frames_ == seen) {
        return picture;
      }
      seen = frames_;
    }
    // Called after the lock is released, since Latest takes the same non-recursive mutex; the test
    // also runs without holding up the reader.
    picture = Latest();
    if (picture && test(*picture)) return picture;
  }
}

}  // namespace e2e
