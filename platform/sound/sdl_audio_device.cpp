// SDL's audio device, opened in the one format the sounds are prepared in.
#include "platform/sound/sdl_audio_device.h"

#include "platform/sound/library_messages.h"

namespace sound {

SdlAudioDevice::SdlAudioDevice() { SilenceAudioLibraryMessages(); }

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    whyNotOpen_ = SDL_GetError();
    return false;
  }
  SDL_AudioSpec desired{};
  desired.freq = kDeviceRate;
  desired.format = kDeviceFormat;
  desired.channels = 1;
  desired.samples = kDeviceBufferSamples;
  desired.callback = FillBuffer;
  desired.userdata = this;
  // No changes allowed: SDL converts to whatever the hardware takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &desired, nullptr, 0);
  if (device_ == 0) {
    whyNotOpen_ = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  pace_ = DevicePace();
  isOpen_ = true;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
  track_.Clear();
  isOpen_ = false;
}

bool SdlAudioDevice::Lost() const {
  return device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED;
}

void SdlAudioDevice::Play(std::shared_ptr<const DeviceSamples> samples) {
  track_.Replace(std::move(samples));
}

std::optional<AudioDevice::Clock::time_point> SdlAudioDevice::EndHeardAt() const {
  return track_.EndHeardAt();
}

void SdlAudioDevice::FillBuffer(void* self, Uint8* stream, int length) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  const std::span<int16_t> buffer(reinterpret_cast<int16_t*>(stream),
                                  static_cast<size_t>(length) / 2);
  const Clock::time_point now = Clock::now();
  device->track_.Fill(buffer, now + device->pace_.Take(buffer.size(), now));
}

}  // namespace sound
