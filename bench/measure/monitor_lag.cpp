// The ticks come from an SDL device on SDL's PipeWire driver, as the game's sounds do.
#include "monitor_lag.h"

#include <SDL.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <thread>

#include "figures.h"
#include "sound_session.h"

namespace measure {

namespace {

using e2e::Clock;
using e2e::milliseconds;

// The game's device: its rate, one channel, its buffer.
constexpr int kStreamRate = 48000;
constexpr Uint16 kStreamBuffer = 256;
constexpr const char* kStreamName = "quadrillo-lag-reference";
constexpr long kTickSamples = kStreamRate / 100;
constexpr int kLoud = 1000;

struct Ticks {
  std::atomic<bool> Due = false;
  long Played = kTickSamples;  // of the tick that plays now; the device's thread's own
};

// A 1 kHz tick of 10 ms from the first sample of the buffer after it falls due.
void PlayTicks(void* ticks, Uint8* stream, int length) {
  auto& state = *static_cast<Ticks*>(ticks);
  if (state.Due.exchange(false)) state.Played = 0;
  auto* samples = reinterpret_cast<int16_t*>(stream);
  for (int i = 0; i < length / 2; ++i) {
    const bool ticking = state.Played < kTickSamples;
    samples[i] =
        ticking
            ? static_cast<int16_t>(8000 * std::sin(2 * M_PI * 1000 * state.Played++ / kStreamRate))
            : int16_t{0};
  }
}

// Whether the stream's output feeds the recorder's input: asked for a target that is gone, the
// session manager links a recorder to the sink's monitor instead.
bool RecorderHearsTheStream(const e2e::SoundSystem& sound) {
  const e2e::CommandResult links = e2e::RunCommand({"pw-link", "--links", "--output"},
                                                   sound.GameEnvironment(), milliseconds(5000));
  std::istringstream lines(links.Out);
  bool fromTheStream = false;
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(" ")) fromTheStream = line.starts_with(std::string(kStreamName) + ":");
    if (fromTheStream && line.find("|-> pw-record:") != std::string::npos) return true;
  }
  return false;
}

// The ticks, each dated by both recordings, with the device open.
std::vector<double> Measure(const e2e::SoundSystem& sound, Ticks& ticks, int count) {
  e2e::TemporaryFolder folder;
  e2e::MonitorRecording stream;
  std::string error;
  // pw-record writes through stdio: unbuffered, each cycle's samples leave as they come. Its
  // latency lies above the game's buffer, so the graph keeps the game's cycle.
  if (!stream.StartRecorder({"stdbuf", "-o0", "pw-record", "--target", kStreamName, "--rate",
                             std::to_string(e2e::MonitorRecording::kRate), "--channels", "1",
                             "--format", "s16", "--latency", "6ms", "-"},
                            sound.GameEnvironment(), folder.Path() + "/pw-record.log", &error)) {
    std::fprintf(stderr, "no recording of the stream itself: %s\n", error.c_str());
    return {};
  }
  // The session manager links a recorder a little after it has started.
  const auto linkedBy = e2e::Clock::now() + e2e::Scaled(milliseconds(5000));
  bool linked = false;
  while (!(linked = RecorderHearsTheStream(sound)) && e2e::Clock::now() < linkedBy) {
    std::this_thread::sleep_for(milliseconds(50));
  }
  if (!linked) {
    std::fprintf(stderr, "pw-record was not linked to the stream\n");
    return {};
  }
  std::mt19937 random(2026);
  std::uniform_int_distribution<int> spread(0, 6000);
  std::vector<double> lags;
  for (int tick = 0; tick < count; ++tick) {
    // Ticks 10 ms long, 150 ms apart or more, each at a random point of the device's cycle.
    std::this_thread::sleep_for(std::chrono::microseconds(150000 + spread(random)));
    const auto monitorFrom = static_cast<long>(sound.Recording().Size());
    const auto streamFrom = static_cast<long>(stream.Size());
    ticks.Due = true;
    const auto byMonitor = LoudHeard(sound.Recording(), monitorFrom, kLoud, milliseconds(2000));
    const auto byStream = LoudHeard(stream, streamFrom, kLoud, milliseconds(2000));
    if (!byMonitor || !byStream) {
      std::fprintf(stderr, "tick %d not heard by %s\n", tick + 1,
                   byMonitor ? "the stream's recorder" : "the monitor");
      return {};
    }
    lags.push_back(Ms(*byMonitor - *byStream));
  }
  return lags;
}

}  // namespace

std::vector<double> MonitorLag(const e2e::SoundSystem& sound, int ticks) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, kStreamName);
  std::vector<double> lags;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "no SDL audio on PipeWire: %s\n", SDL_GetError());
  } else {
    Ticks state;
    SDL_AudioSpec desired{};
    desired.freq = kStreamRate;
    desired.format = AUDIO_S16SYS;
    desired.channels = 1;
    desired.samples = kStreamBuffer;
    desired.callback = PlayTicks;
    desired.userdata = &state;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &desired, nullptr, 0);
    if (device == 0) {
      std::fprintf(stderr, "no SDL device on PipeWire: %s\n", SDL_GetError());
    } else {
      SDL_PauseAudioDevice(device, 0);
      lags = Measure(sound, state, ticks);
      SDL_CloseAudioDevice(device);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  SDL_ResetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME);
  return lags;
}

std::optional<double> PrintMonitorLag(const e2e::SoundSystem& sound, int runs) {
  const std::vector<double> lags = MonitorLag(sound, 4 * runs);
  if (lags.empty()) return std::nullopt;
  PrintFigure(
      e2e::NameOf(sound.Stack()) + ": the recording's date of a sample after the sink took it",
      lags, "ms");
  return Median(lags);
}

}  // namespace measure
