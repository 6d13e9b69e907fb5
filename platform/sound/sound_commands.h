// The one queue of commands from the game's thread to the thread that owns the audio device.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>

#include "platform/sound/device_samples.h"

namespace sound {

struct ExpectCueCommand {};
struct PlayCommand {
  std::shared_ptr<const DeviceSamples> Samples;
  std::optional<std::promise<void>> Heard;  // only for a cue that waits
};
struct QuitCommand {};
using SoundCommand = std::variant<ExpectCueCommand, PlayCommand, QuitCommand>;

class SoundCommandQueue {
 public:
  using Clock = std::chrono::steady_clock;

  void Push(SoundCommand command);
  // The oldest command; none once the deadline has passed first. No deadline waits for one.
  std::optional<SoundCommand> Pop(std::optional<Clock::time_point> deadline);

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<SoundCommand> commands_;
};

}  // namespace sound
