// The command queue: a deque under one mutex, with one condition for the one reader.
#include "platform/sound/sound_commands.h"

namespace sound {

void SoundCommandQueue::Push(SoundCommand command) {
  {
    const std::lock_guard lock(mutex_);
    commands_.push_back(std::move(command));
  }
  arrived_.notify_one();
}

std::optional<SoundCommand> SoundCommandQueue::Pop(std::optional<Clock::time_point> deadline) {
  std::unique_lock lock(mutex_);
  const auto any = [this] { return !commands_.empty(); };
  if (deadline) {
    if (!arrived_.wait_until(lock, *deadline, any)) return std::nullopt;
  } else {
    arrived_.wait(lock, any);
  }
  SoundCommand command = std::move(commands_.front());
  commands_.pop_front();
  return command;
}

}  // namespace sound
