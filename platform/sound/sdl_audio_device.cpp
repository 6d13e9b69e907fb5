// SDL's audio device: the driver and the hints it opens with, the one format the sounds are in.
#include "platform/sound/sdl_audio_device.h"

#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sound {

namespace {

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

// libasound prints several lines for every attempt to open a device that is not there; the program
// says once itself that it plays silently. libasound is reached the way SDL reaches it, loaded at
// run time: harmless where it is missing.
void SilenceAudioLibraryMessages() {
  // Kept loaded for good: the handler lives in the library, which SDL loads and unloads itself.
  static void* const library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return;
  using SetHandler = int (*)(AlsaErrorHandler);
  const auto setHandler = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"));
  if (setHandler != nullptr) setHandler(IgnoreAlsaMessage);
}

// Whether a PipeWire server listens for this user, where its clients look for it.
bool PipeWireListens() {
  const char* folder = std::getenv("PIPEWIRE_RUNTIME_DIR");
  if (folder == nullptr) folder = std::getenv("XDG_RUNTIME_DIR");
  const char* remote = std::getenv("PIPEWIRE_REMOTE");
  if (folder == nullptr) return false;
  std::error_code ignored;
  return std::filesystem::exists(
      std::filesystem::path(folder) / (remote != nullptr ? remote : "pipewire-0"), ignored);
}

// The major version of the PipeWire client library that SDL's PipeWire driver loads; none without
// one.
std::optional<int> PipeWireMajorVersion() {
  void* const library = dlopen("libpipewire-0.3.so.0", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return std::nullopt;
  using GetVersion = const char* (*)();
  const auto version = reinterpret_cast<GetVersion>(dlsym(library, "pw_get_library_version"));
  std::optional<int> major;
  if (version != nullptr) major = std::atoi(version());
  dlclose(library);
  return major;
}

// SDL's PipeWire driver fills buffers on PipeWire's loop thread, which SDL does not raise as it
// raises its own audio threads, and which must answer within the graph's cycle of one buffer. At
// SDL's highest priority a busy machine still made it late now and then, and the sink played 5 ms
// of silence inside a cue: it runs at real time where the system allows it, as PipeWire's own
// threads do. SDL's other drivers fill through a server's larger buffer, or ALSA's null device,
// which takes samples as fast as they come: a real-time thread there would hold a core.
void RaiseFillingThread() {
  const char* const driver = SDL_GetCurrentAudioDriver();
  if (driver != nullptr && std::string_view(driver) == "pipewire") {
    sched_param lowest{};
    lowest.sched_priority = sched_get_priority_min(SCHED_FIFO);
    if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &lowest) == 0) return;
  }
  SDL_SetThreadPriority(SDL_THREAD_PRIORITY_TIME_CRITICAL);
}

}  // namespace

SdlAudioDevice::SdlAudioDevice() {
  SilenceAudioLibraryMessages();
  // SDL2 tries its PulseAudio driver first, which on PipeWire 0.3 goes through pipewire-pulse and
  // its larger buffers; SDL's own PipeWire driver asks the graph for one buffer's latency. From
  // PipeWire 1, the stream SDL fills from its own thread runs apart from the graph's cycle
  // (node.async): a cue soon after the device opened was played with stretches repeated and
  // skipped (PipeWire 1.4 with SDL 2.32, 1.6 with SDL3), where pipewire-pulse plays it whole. The
  // environment's choice, if any, still comes first.
  if (PipeWireListens()) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, PipeWireMajorVersion() == 0
                                          ? "pipewire,pulseaudio,alsa,jack,dsp"
                                          : "pulseaudio,pipewire,alsa,jack,dsp");
  }
  // The name a desktop's volume control shows for the game's stream: without it SDL's PipeWire
  // driver says "SDL Application". SDL3 reads only the application's own name.
  SDL_SetHint(SDL_HINT_APP_NAME, "Quadrillo");
  // pipewire-pulse keeps three of its minimum requests queued ahead of the sink, and PipeWire 1.6
  // doubled that minimum to 256/48000: 16 ms of silence ahead of every cue. The client's own
  // properties may lower it for its streams; 128/48000 is PipeWire's own minimum up to 1.4, and a
  // busy machine still keeps up with it. PulseAudio ignores them. Set while no other thread runs;
  // a player's own properties win.
  setenv("PULSE_PROP", "pulse.min.req=128/48000 pulse.min.quantum=128/48000", 0);
}

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open() {
  openingSince_ = Clock::now().time_since_epoch().count();
  const bool opened = OpenNow();
  openingSince_ = kNotOpening;
  return opened;
}

std::optional<AudioDevice::Clock::time_point> SdlAudioDevice::OpeningSince() const {
  const Clock::rep since = openingSince_;
  if (since == kNotOpening) return std::nullopt;
  return Clock::time_point(Clock::duration(since));
}

bool SdlAudioDevice::OpenNow() {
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
  threadRaised_ = false;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
  track_.Clear();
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
  if (!device->threadRaised_) {
    RaiseFillingThread();
    device->threadRaised_ = true;
  }
  const std::span<int16_t> buffer(reinterpret_cast<int16_t*>(stream),
                                  static_cast<size_t>(length) / 2);
  const Clock::time_point now = Clock::now();
  // A sound server also mixes a little beyond what it has asked for: one more buffer covers it, so
  // the program does not leave while the server still holds the sound's last samples.
  const Clock::duration held = device->pace_.Take(buffer.size(), now) + DurationOf(buffer.size());
  device->track_.Fill(buffer, now + held);
}

}  // namespace sound
