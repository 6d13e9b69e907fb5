// How the file of SDL's disk audio driver is laid out: in the audio device's own format, which is
// not always the one the program asked for.
#pragma once

#include <SDL.h>
#include <dlfcn.h>

#include <cstdint>
#include <optional>

#include "platform/sound/playback.h"

struct DiskAudioLayout {
  SDL_AudioFormat Format = sound::kDeviceFormat;
  int Channels = 1;
  int Rate = sound::kDeviceRate;
};

// SDL2 opens the device in the format asked for. SDL3 under sdl2-compat opens it in a format of
// its own, two channels at the least, and converts to it; SDL3 itself tells which. Opens a device
// in the game's format on the driver and the file the environment names; none if none opens.
inline std::optional<DiskAudioLayout> OpenedDiskAudioLayout() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::nullopt;
  SDL_AudioSpec desired{};
  desired.freq = sound::kDeviceRate;
  desired.format = sound::kDeviceFormat;
  desired.channels = 1;
  desired.samples = sound::kDeviceBufferSamples;
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &desired, nullptr, 0);
  std::optional<DiskAudioLayout> layout;
  if (device != 0) layout = DiskAudioLayout{};
  // SDL3's SDL_AudioSpec and SDL_GetAudioDeviceFormat, reached without SDL3's headers.
  struct Sdl3AudioSpec {
    int Format;
    int Channels;
    int Rate;
  };
  using GetFormat = bool (*)(uint32_t device, Sdl3AudioSpec * spec, int* frames);
  constexpr uint32_t kSdl3DefaultPlayback = 0xFFFFFFFFu;
  void* const sdl3 = dlopen("libSDL3.so.0", RTLD_NOW | RTLD_NOLOAD);
  if (layout && sdl3 != nullptr) {
    const auto getFormat = reinterpret_cast<GetFormat>(dlsym(sdl3, "SDL_GetAudioDeviceFormat"));
    Sdl3AudioSpec opened{};
    if (getFormat != nullptr && getFormat(kSdl3DefaultPlayback, &opened, nullptr)) {
      layout = DiskAudioLayout{static_cast<SDL_AudioFormat>(opened.Format), opened.Channels,
                               opened.Rate};
    } else {
      layout.reset();
    }
  }
  if (sdl3 != nullptr) dlclose(sdl3);
  if (device != 0) SDL_CloseAudioDevice(device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return layout;
}
