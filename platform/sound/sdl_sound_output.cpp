// The SDL audio output: cues hand their sound to the playing device or to the worker that opens it.
#include "platform/sound/sdl_sound_output.h"

#include <cstdio>

namespace sound {

namespace {

using std::chrono::milliseconds;

// What SDL and a sound server hold beyond the buffer being filled: about one more buffer.
constexpr auto kLatency = DurationOf(kDeviceBufferSamples);

// A device that stops taking samples, or a server that never answers, must not hang a waiting cue.
constexpr milliseconds kGiveUpAfter(1000);
constexpr milliseconds kOpenGiveUp(5000);

}  // namespace

SdlSoundOutput::SdlSoundOutput(std::string programName, milliseconds quietSpell)
    : programName_(std::move(programName)),
      quietSpell_(quietSpell),
      track_(kLatency),
      worker_([this] { Work(); }) {}

SdlSoundOutput::~SdlSoundOutput() { Close(); }

void SdlSoundOutput::Close() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  started_.notify_all();
  if (worker_.joinable()) worker_.join();
}

bool SdlSoundOutput::DeviceOpen() const {
  const std::lock_guard lock(mutex_);
  return device_ != 0;
}

std::shared_ptr<const DeviceSamples> SdlSoundOutput::Prepared(const resources::Resource& wave) {
  auto& samples = prepared_[wave.Bytes.data()];
  if (!samples) samples = ToDeviceSamples(wave.Bytes);
  return samples;
}

void SdlSoundOutput::Play(const resources::Resource& wave, uint32_t flags) {
  // An image SDL cannot read plays nothing and raises nothing, like a resource that is missing.
  const std::shared_ptr<const DeviceSamples> samples = Prepared(wave);
  if (!samples || samples->empty()) return;
  const bool waits = (flags & SND_ASYNC) == 0;
  const auto length = DurationOf(samples->size());
  std::unique_lock lock(mutex_);
  if (stopping_) return;
  quietAt_ = std::max(quietAt_, Clock::now() + length + 2 * kLatency + quietSpell_);
  // SDL stops a device whose server has gone; the worker then opens a fresh one.
  if (playing_ && SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_STOPPED) {
    const uint64_t ticket = track_.Replace(samples);
    lock.unlock();
    if (waits) track_.WaitUntilHeard(ticket, Clock::now() + length + kGiveUpAfter);
    return;
  }
  playing_ = false;
  pending_ = samples;
  const uint64_t request = ++requested_;
  wake_.notify_one();
  if (!waits) return;
  started_.wait_until(lock, Clock::now() + kOpenGiveUp,
                      [&] { return handledRequest_ >= request || stopping_; });
  const uint64_t ticket = handledRequest_ >= request ? handledTicket_ : 0;
  lock.unlock();
  if (ticket != 0) track_.WaitUntilHeard(ticket, Clock::now() + length + kGiveUpAfter);
}

void SdlSoundOutput::Work() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (pending_) {
      StartPending(lock);
    } else if (device_ == 0) {
      wake_.wait(lock);
    } else if (Clock::now() < quietAt_) {
      wake_.wait_until(lock, quietAt_);
    } else if (track_.Playing()) {
      quietAt_ = Clock::now() + 2 * kLatency;
    } else {
      ShutDown(lock);
    }
  }
  ShutDown(lock);
  lock.unlock();
  if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // SDL frees its per-thread data (the error text) only for threads it made itself.
  SDL_TLSCleanup();
}

void SdlSoundOutput::StartPending(std::unique_lock<std::mutex>& lock) {
  if (device_ != 0 && !playing_) ShutDown(lock);
  if (device_ == 0) {
    const uint64_t request = requested_;
    lock.unlock();
    const SDL_AudioDeviceID opened = OpenDevice();
    lock.lock();
    device_ = opened;
    // A cue that came while the attempt failed gets an attempt of its own: the server may be back.
    if (opened == 0 && requested_ != request) return;
  }
  // The newest cue: another may have replaced the first while the device opened.
  const std::shared_ptr<const DeviceSamples> samples = std::move(pending_);
  pending_.reset();
  handledTicket_ = 0;
  if (device_ != 0 && samples) {
    handledTicket_ = track_.Replace(samples);
    SDL_PauseAudioDevice(device_, 0);
    playing_ = true;
  }
  handledRequest_ = requested_;
  started_.notify_all();
}

void SdlSoundOutput::ShutDown(std::unique_lock<std::mutex>& lock) {
  const SDL_AudioDeviceID device = device_;
  playing_ = false;
  lock.unlock();
  if (device != 0) SDL_CloseAudioDevice(device);
  track_.Clear();
  lock.lock();
  // Only now: DeviceOpen tells when the closing is over.
  device_ = 0;
}

SDL_AudioDeviceID SdlSoundOutput::OpenDevice() {
  if (!audioInitialised_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      ReportNoDevice();
      return 0;
    }
    audioInitialised_ = true;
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
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &desired, &obtained, 0);
  if (device == 0) {
    ReportNoDevice();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioInitialised_ = false;
    return 0;
  }
  reported_ = false;
  return device;
}

void SdlSoundOutput::ReportNoDevice() {
  if (!reported_) {
    std::fprintf(stderr, "%s: no audio device: %s; playing silently\n", programName_.c_str(),
                 SDL_GetError());
  }
  reported_ = true;
}

void SdlSoundOutput::FillBuffer(void* self, Uint8* stream, int length) {
  auto* output = static_cast<SdlSoundOutput*>(self);
  output->track_.Fill({reinterpret_cast<int16_t*>(stream), static_cast<size_t>(length) / 2},
                      Clock::now());
}

}  // namespace sound
