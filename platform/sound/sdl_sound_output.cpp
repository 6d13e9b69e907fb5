// The SDL audio output: decode with SDL's WAVE loader, queue, and close the device when quiet.
#include "platform/sound/sdl_sound_output.h"

#include <algorithm>
#include <cstdio>
#include <thread>

namespace sound {

namespace {

using std::chrono::milliseconds;

// Small, so a sound starts promptly and a waiting cue ends close to the sound's own end.
constexpr Uint16 kDeviceSamples = 512;

// A device that stops taking samples (one unplugged mid-sound) must not hang a waiting cue.
constexpr milliseconds kGiveUpAfter(1000);

}  // namespace

class DecodedWave {
 public:
  explicit DecodedWave(std::span<const uint8_t> image) {
    SDL_RWops* stream = SDL_RWFromConstMem(image.data(), static_cast<int>(image.size()));
    if (stream && !SDL_LoadWAV_RW(stream, 1, &spec_, &samples_, &length_)) samples_ = nullptr;
  }
  ~DecodedWave() { SDL_FreeWAV(samples_); }
  DecodedWave(const DecodedWave&) = delete;
  DecodedWave& operator=(const DecodedWave&) = delete;

  bool Valid() const { return samples_ != nullptr; }
  const SDL_AudioSpec& Spec() const { return spec_; }
  const Uint8* Samples() const { return samples_; }
  Uint32 Length() const { return length_; }

 private:
  SDL_AudioSpec spec_{};
  Uint8* samples_ = nullptr;
  Uint32 length_ = 0;
};

namespace {

bool SameFormat(const SDL_AudioSpec& a, const SDL_AudioSpec& b) {
  return a.freq == b.freq && a.format == b.format && a.channels == b.channels;
}

}  // namespace

SdlSoundOutput::SdlSoundOutput(std::string programName, milliseconds quietSpell)
    : programName_(std::move(programName)), quietSpell_(quietSpell) {}

SdlSoundOutput::~SdlSoundOutput() { ShutDown(); }

void SdlSoundOutput::Play(const resources::Resource& wave, uint32_t flags) {
  if (silent_) return;
  auto decoded = std::make_unique<DecodedWave>(wave.Bytes);
  // An image SDL cannot read plays nothing and raises nothing, like a resource that is missing.
  if (!decoded->Valid()) return;
  waiting_.reset();  // a new sound replaces one that has yet to start
  // Opening the device takes milliseconds; started by the loop once the handler has returned, it
  // no longer holds back the repaint of the click that asked for the sound.
  if ((flags & SND_ASYNC) != 0 && device_ == 0) {
    waiting_ = std::move(decoded);
    return;
  }
  Start(*decoded, flags);
}

void SdlSoundOutput::Start(const DecodedWave& decoded, uint32_t flags) {
  if (!BringUp(decoded.Spec())) return;
  SDL_ClearQueuedAudio(device_);  // a new sound replaces the one still playing
  if (SDL_QueueAudio(device_, decoded.Samples(), decoded.Length()) != 0) return;
  SDL_PauseAudioDevice(device_, 0);
  const Clock::time_point heardBy =
      Clock::now() + Duration(decoded.Length()) + Duration(spec_.size);
  quietAt_ = heardBy + quietSpell_;
  if ((flags & SND_ASYNC) == 0) WaitUntilHeard(heardBy);
}

std::optional<uint32_t> SdlSoundOutput::MillisecondsUntilDue() const {
  if (waiting_) return 0;
  if (!audioInitialised_) return std::nullopt;
  const auto left = std::chrono::ceil<milliseconds>(quietAt_ - Clock::now()).count();
  return static_cast<uint32_t>(std::max<decltype(left)>(left, 0));
}

void SdlSoundOutput::RunDueWork() {
  if (waiting_) {
    const std::unique_ptr<DecodedWave> wave = std::move(waiting_);
    Start(*wave, SND_ASYNC);
    return;
  }
  if (audioInitialised_ && Clock::now() >= quietAt_) ShutDown();
}

bool SdlSoundOutput::BringUp(const SDL_AudioSpec& format) {
  if (device_ != 0 && SameFormat(spec_, format)) return true;
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (!audioInitialised_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      ReportNoDevice();
      return false;
    }
    audioInitialised_ = true;
  }
  SDL_AudioSpec desired = format;
  desired.samples = kDeviceSamples;
  desired.callback = nullptr;
  desired.userdata = nullptr;
  // No changes allowed: SDL converts the image's format to whatever the hardware takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &desired, &spec_, 0);
  if (device_ == 0) {
    ReportNoDevice();
    ShutDown();
    return false;
  }
  return true;
}

void SdlSoundOutput::ShutDown() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioInitialised_ = false;
}

void SdlSoundOutput::ReportNoDevice() {
  std::fprintf(stderr, "%s: no audio device: %s; playing silently\n", programName_.c_str(),
               SDL_GetError());
  silent_ = true;
}

void SdlSoundOutput::WaitUntilHeard(Clock::time_point heardBy) {
  const Clock::time_point giveUp = heardBy + kGiveUpAfter;
  for (Uint32 queued = SDL_GetQueuedAudioSize(device_); queued > 0 && Clock::now() < giveUp;
       queued = SDL_GetQueuedAudioSize(device_)) {
    std::this_thread::sleep_for(std::max(Duration(queued), milliseconds(1)));
  }
  // The queue is empty once its last samples are in the device's buffer; let that buffer play.
  std::this_thread::sleep_for(Duration(spec_.size));
  quietAt_ = Clock::now() + quietSpell_;
}

milliseconds SdlSoundOutput::Duration(uint32_t bytes) const {
  const uint32_t bytesPerSecond =
      static_cast<uint32_t>(spec_.freq) * spec_.channels * (SDL_AUDIO_BITSIZE(spec_.format) / 8);
  return milliseconds(bytesPerSecond == 0 ? 0 : uint64_t{bytes} * 1000 / bytesPerSecond);
}

}  // namespace sound
