// The owner of the audio device: opens it when a cue comes or is about to, plays the newest cue,
// tells a waiting cue when its sound has been heard, and closes the device after a quiet spell.
#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "platform/sound/audio_device.h"
#include "platform/sound/device_samples.h"
#include "platform/sound/sound_commands.h"

namespace sound {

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

  bool DeviceOpen() const { return open_; }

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
