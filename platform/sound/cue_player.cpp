// The command queue, and the cue player's rules: when the device opens and closes, and when a
// waiting cue may go on.
#include "platform/sound/cue_player.h"

#include <algorithm>

namespace sound {

namespace {

using std::chrono::milliseconds;

// A device that stops taking samples must not hang a waiting cue.
constexpr milliseconds kGiveUpOnTheDeviceAfter(1000);
// Once a sound's end is due at the device, how often to look whether the device has taken it.
constexpr milliseconds kLookAgain(2);

}  // namespace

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

CuePlayer::CuePlayer(AudioDevice& device, Clock::duration quietSpell, Report noDevice)
    : device_(device), quietSpell_(quietSpell), noDevice_(std::move(noDevice)) {}

void CuePlayer::ExpectCue(Clock::time_point now) {
  if (MakeReady()) quietAt_ = std::max(quietAt_, now + quietSpell_);
}

void CuePlayer::Play(std::shared_ptr<const DeviceSamples> samples,
                     std::optional<std::promise<void>> heard, Clock::time_point now) {
  LetWaiterGo();
  waiter_ = std::move(heard);
  if (!samples || !MakeReady()) {
    LetWaiterGo();
    return;
  }
  device_.Play(samples);
  playing_ = true;
  endsNoSoonerThan_ = now + DurationOf(samples->size());
  lookAt_ = endsNoSoonerThan_;
  giveUpAt_ = endsNoSoonerThan_ + kGiveUpOnTheDeviceAfter;
}

void CuePlayer::Tick(Clock::time_point now) {
  if (playing_) {
    const std::optional<Clock::time_point> heardAt = EndHeardAt();
    if ((heardAt && now >= *heardAt) || now >= giveUpAt_ || device_.Lost()) {
      playing_ = false;
      LetWaiterGo();
      quietAt_ = std::max(quietAt_, now + quietSpell_);
    } else if (!heardAt && now >= lookAt_) {
      lookAt_ = now + kLookAgain;
    }
  }
  if (open_ && !playing_ && now >= quietAt_) CloseDevice();
}

std::optional<CuePlayer::Clock::time_point> CuePlayer::NextWake() const {
  if (playing_) return std::min(EndHeardAt().value_or(lookAt_), giveUpAt_);
  if (open_) return quietAt_;
  return std::nullopt;
}

void CuePlayer::Stop() {
  LetWaiterGo();
  if (open_) CloseDevice();
}

std::optional<CuePlayer::Clock::time_point> CuePlayer::EndHeardAt() const {
  const std::optional<Clock::time_point> heardAt = device_.EndHeardAt();
  if (!heardAt) return std::nullopt;
  // A device that takes samples faster than it plays them, as ALSA's null device does, must not
  // make a waiting cue shorter than its sound.
  return std::max(*heardAt, endsNoSoonerThan_);
}

void CuePlayer::Serve(SoundCommandQueue& queue) {
  for (;;) {
    std::optional<SoundCommand> command = queue.Pop(NextWake());
    if (command && std::holds_alternative<QuitCommand>(*command)) return Stop();
    if (command && std::holds_alternative<ExpectCueCommand>(*command)) ExpectCue(Clock::now());
    if (auto* play = command ? std::get_if<PlayCommand>(&*command) : nullptr) {
      Play(std::move(play->Samples), std::move(play->Heard), Clock::now());
    }
    Tick(Clock::now());
  }
}

bool CuePlayer::MakeReady() {
  // SDL stops a device whose server has gone; a fresh one may find the server back.
  if (open_ && device_.Lost()) CloseDevice();
  if (open_) return true;
  if (!device_.Open()) {
    if (!reported_) noDevice_(device_.WhyNotOpen());
    reported_ = true;
    return false;
  }
  open_ = true;
  reported_ = false;
  return true;
}

void CuePlayer::CloseDevice() {
  device_.Close();
  open_ = false;
  playing_ = false;
  LetWaiterGo();
}

void CuePlayer::LetWaiterGo() {
  if (waiter_) waiter_->set_value();
  waiter_.reset();
}

}  // namespace sound
