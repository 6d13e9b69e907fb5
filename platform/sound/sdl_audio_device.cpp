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
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to whatever the hardware takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &desired, &obtained, 0);
  if (device_ == 0) {
    whyNotOpen_ = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // What SDL and a sound server hold beyond the buffer being filled: about one more buffer.
  latency_ = DurationOf(obtained.samples);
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
  device->track_.Fill({reinterpret_cast<int16_t*>(stream), static_cast<size_t>(length) / 2},
                      Clock::now() + device->latency_);
}

}  // namespace sound
