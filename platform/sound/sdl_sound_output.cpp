// The SDL audio output: cues go as commands to the thread that owns the device.
#include "platform/sound/sdl_sound_output.h"

#include <algorithm>

#include "platform/rtl/problem_line.h"

namespace sound {

namespace {

// The owner, held in an opening that a sound server never answers, must not hang a waiting cue
// for good, also where the opening began only after the cue was sent.
constexpr std::chrono::seconds kGiveUpOnTheOwnerAfter(5);
// Longer than any opening a sound server answers, on a busy machine too. One that has not ended by
// then never will: PipeWire with nothing linking the stream to a sink leaves it waiting for good.
constexpr std::chrono::seconds kOpeningHangsAfter(1);

}  // namespace

SdlSoundOutput::SdlSoundOutput(std::chrono::milliseconds quietSpell)
    : player_(device_, quietSpell,
              [](const std::string& why) {
                rtl::WriteProblemLine("no audio device: " + why + "; playing silently");
              }),
      owner_([this] {
        player_.Serve(commands_);
        // SDL frees its per-thread data (the error text) only for threads it made itself.
        SDL_TLSCleanup();
      }) {}

SdlSoundOutput::~SdlSoundOutput() { Close(); }

void SdlSoundOutput::Close() {
  if (!owner_.joinable()) return;
  commands_.Push(QuitCommand{});
  owner_.join();
}

std::shared_ptr<const DeviceSamples> SdlSoundOutput::Prepared(const resources::Resource& wave) {
  auto& samples = prepared_[wave.Bytes.data()];
  if (!samples) samples = ToDeviceSamples(wave.Bytes);
  return samples;
}

void SdlSoundOutput::ExpectCue() {
  if (owner_.joinable()) commands_.Push(ExpectCueCommand{});
}

void SdlSoundOutput::Play(const resources::Resource& wave, uint32_t flags) {
  // An image SDL cannot read plays nothing and raises nothing, like a resource that is missing.
  std::shared_ptr<const DeviceSamples> samples = Prepared(wave);
  if (!samples || samples->empty() || !owner_.joinable()) return;
  if ((flags & SND_ASYNC) != 0) {
    commands_.Push(PlayCommand{std::move(samples), std::nullopt});
    return;
  }
  const auto length = DurationOf(samples->size());
  std::promise<void> heard;
  std::future<void> ended = heard.get_future();
  // Behind an opening that has hung the sound is never heard: then nothing is waited for.
  const auto now = std::chrono::steady_clock::now();
  auto giveUpAt = now + length + kGiveUpOnTheOwnerAfter;
  if (const auto openingSince = device_.OpeningSince()) {
    const auto hungAt = *openingSince + kOpeningHangsAfter;
    giveUpAt = now >= hungAt ? now : std::min(giveUpAt, hungAt + length);
  }
  commands_.Push(PlayCommand{std::move(samples), std::move(heard)});
  ended.wait_until(giveUpAt);
}

}  // namespace sound
