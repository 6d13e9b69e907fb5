// Decoding with SDL's WAVE loader and converting with SDL's audio converter.
#include "platform/sound/device_samples.h"

#include <cstring>

namespace sound {

std::shared_ptr<const DeviceSamples> ToDeviceSamples(std::span<const uint8_t> image) {
  SDL_RWops* stream = SDL_RWFromConstMem(image.data(), static_cast<int>(image.size()));
  SDL_AudioSpec spec{};
  Uint8* decoded = nullptr;
  Uint32 length = 0;
  // The 1 makes SDL close the stream itself, whether or not the image loads, so no return path has
  // to.
  if (!stream || !SDL_LoadWAV_RW(stream, 1, &spec, &decoded, &length)) return nullptr;
  SDL_AudioCVT converter;
  // Zero means no conversion is needed and is no failure; SDL_ConvertAudio then leaves the bytes
  // as they are.
  if (SDL_BuildAudioCVT(&converter, spec.format, spec.channels, spec.freq, kDeviceFormat, 1,
                        kDeviceRate) < 0) {
    SDL_FreeWAV(decoded);
    return nullptr;
  }
  // SDL converts in place, so the buffer needs room for the largest intermediate stage, len_mult
  // times the input.
  std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(converter.len_mult));
  std::memcpy(work.data(), decoded, length);
  SDL_FreeWAV(decoded);
  converter.buf = work.data();
  converter.len = static_cast<int>(length);
  if (SDL_ConvertAudio(&converter) != 0) return nullptr;
  // len_cvt counts the bytes really produced, two per sample: 12000 bytes give 6000 samples.
  auto samples = std::make_shared<DeviceSamples>(static_cast<size_t>(converter.len_cvt) / 2);
  std::memcpy(samples->data(), work.data(), samples->size() * 2);
  return samples;
}

}  // namespace sound
