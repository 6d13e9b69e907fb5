// The owner of the audio device: opens it when a cue comes or is about to, plays the newest cue,
// tells a waiting cue when its sound has been heard, and closes the device after a quiet spell.
// The game's thread reaches it only through its queue of commands.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "platform/sound/playback.h"

namespace sound {

// What the cue player needs of an audio device: SDL's, or a stand-in in tests.
class AudioDevice {
 public:
  using Clock = std::chrono::steady_clock;

  virtual ~AudioDevice() = default;
  // Opens the device and starts it on silence; false when there is none (see WhyNotOpen).
  virtual bool Open() = 0;
  virtual std::string WhyNotOpen() const = 0;
  // Closes the device and lets go of everything the audio library keeps awake for it.
  virtual void Close() = 0;
  // The open device has stopped for good, as when its sound server went away.
  virtual bool Lost() const = 0;
  // Cuts off what plays: the sound starts in the next buffer the device takes.
  virtual void Play(std::shared_ptr<const DeviceSamples> samples) = 0;
  // When the sound's last sample will have been heard, once the device has taken it.
  virtual std::optional<Clock::time_point> EndHeardAt() const = 0;
};

// The commands from the game's thread to the owner's.
struct ExpectCueCommand {};
struct PlayCommand {
  std::shared_ptr<const DeviceSamples> Samples;
  std::optional<std::promise<void>> Heard;  // only for a cue that waits
};
struct QuitCommand {};
using SoundCommand = std::variant<ExpectCueCommand, PlayCommand, QuitCommand>;

// A deque under one mutex, with one condition for the one reader.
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

// Runs on one thread only, told the time by its caller; NextWake says when it must be told again
// when no command comes first.
class CuePlayer {
 public:
  using Clock = AudioDevice::Clock;
  using Report = std::function<void(const std::string& whyNoDevice)>;

  // noDevice is told once per spell in which no device opens, not once per cue.
  CuePlayer(AudioDevice& device, Clock::duration quietSpell, Report noDevice);

  // A cue is likely soon: the device opens now, so the cue is not held up by the opening.
  void ExpectCue(Clock::time_point now);
  // Plays the sound; heard, if given, is set once it has been heard to its end, or at once when it
  // cannot play.
  void Play(std::shared_ptr<const DeviceSamples> samples, std::optional<std::promise<void>> heard,
            Clock::time_point now);
  // Lets a waiting cue go once its sound has been heard; closes the device after the quiet spell.
  void Tick(Clock::time_point now);
  // The moment Tick is due; none while the device is closed and no cue waits.
  std::optional<Clock::time_point> NextWake() const;
  // Lets a waiting cue go and closes the device.
  void Stop();
  // Carries out the queue's commands, on the steady clock, until it says to quit.
  void Serve(SoundCommandQueue& queue);

 private:
  std::optional<Clock::time_point> EndHeardAt() const;
  bool MakeReady();
  void CloseDevice();
  void LetWaiterGo();

  AudioDevice& device_;
  const Clock::duration quietSpell_;
  const Report noDevice_;
  bool open_ = false;
  bool playing_ = false;  // a sound has gone to the device and has not yet been heard to its end
  bool reported_ = false;
  Clock::time_point quietAt_{};
  std::optional<std::promise<void>> waiter_;
  Clock::time_point endsNoSoonerThan_{};  // the sound's start, at the earliest, plus its length
  Clock::time_point lookAt_{};            // when the waited sound's end may have gone to the device
  Clock::time_point giveUpAt_{};  // a device that stops taking samples must not hang the cue
};

}  // namespace sound
