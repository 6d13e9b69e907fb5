// SDL decodes the images and converts rates, as the game itself does.
#include "wave_samples.h"

#include <SDL.h>

#include <cstring>

namespace e2e {
namespace {

// The bytes run through SDL's converter, read as 16-bit samples.
std::vector<int16_t> Run(SDL_AudioCVT& converter, const Uint8* bytes, size_t count,
                         std::string& error) {
  // SDL converts in place, and the data may grow on the way by up to len_mult, so the buffer is
  // sized for the largest stage, not for the input.
  std::vector<Uint8> work(count * static_cast<size_t>(converter.len_mult));
  std::memcpy(work.data(), bytes, count);
  converter.buf = work.data();
  converter.len = static_cast<int>(count);
  if (SDL_ConvertAudio(&converter) != 0) {
    error = SDL_GetError();
    return {};
  }
  // len_cvt counts the bytes after conversion, two to a sample: 1000 bytes give 500 samples.
  std::vector<int16_t> samples(static_cast<size_t>(converter.len_cvt) / 2);
  std::memcpy(samples.data(), work.data(), samples.size() * 2);
  return samples;
}

}  // namespace

std::string WavePath(const std::string& name) {
  return std::string(QUADRILLO_SOURCE_DIR) + "/resources/waves/" + name + ".wav";
}

std::vector<int16_t> WaveSamples(const std::string& path, int rate, std::string& error) {
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &length)) {
    error = path + ": " + SDL_GetError();
    return {};
  }
  SDL_AudioCVT converter;
  SDL_BuildAudioCVT(&converter, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1, rate);
  // Run works on its own copy, so SDL's buffer can be freed straight after, whether or not the
  // conversion succeeded.
  std::vector<int16_t> samples = Run(converter, buffer, length, error);
  SDL_FreeWAV(buffer);
  // Run leaves the error alone on success, so the caller must pass it in empty: an old message
  // would be taken for a new failure.
  if (!error.empty()) error = path + ": " + error;
  return samples;
}

std::vector<int16_t> Resampled(const std::vector<int16_t>& samples, int from, int to,
                               std::string& error) {
  SDL_AudioCVT converter;
  SDL_BuildAudioCVT(&converter, AUDIO_S16SYS, 1, from, AUDIO_S16SYS, 1, to);
  return Run(converter, reinterpret_cast<const Uint8*>(samples.data()), samples.size() * 2, error);
}

}  // namespace e2e
