// Timing of the SDL sound output against a sound server, read from a recording of the server's
// output: the cues' first samples, cut-offs and waits, on the steady clock. Run it through
// scripts/measure-sound.sh, which starts a private PulseAudio server with a null sink.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/resources/resources.h"
#include "platform/sound/device_samples.h"
#include "platform/sound/sdl_sound_output.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
constexpr int kRate = sound::kDeviceRate;
constexpr int kRuns = 5;

// parec's output, with the arrival time of every block of about a millisecond. A sample has been
// rendered at the latest when its block arrives: the moments read here are upper bounds, late by
// parec's delivery. (A count of samples since the start drifts when parec drops samples on a busy
// machine, and the null sink renders in bursts, so neither dates a sample.)
class Recorder {
 public:
  explicit Recorder(const char* device) {
    const std::string command =
        std::string("exec parec --raw --format=s16le --channels=1 --rate=") +
        std::to_string(kRate) + " --latency-msec=1 --device=" + device;
    pipe_ = popen(command.c_str(), "r");
    if (pipe_) reader_ = std::thread([this] { Read(); });
  }
  ~Recorder() {
    stop_ = true;
    if (pipe_) pclose(pipe_);
    if (reader_.joinable()) reader_.join();
  }
  bool Running() const { return pipe_ != nullptr; }

  std::vector<int16_t> Samples() const {
    const std::lock_guard lock(mutex_);
    return samples_;
  }

  // The first sample that had not yet arrived at a moment: no sample from it on played before then.
  long IndexAt(Clock::time_point moment) const {
    const std::lock_guard lock(mutex_);
    long index = 0;
    for (const Block& block : blocks_) {
      if (block.arrived > moment) break;
      index = block.end;
    }
    return index;
  }

  // When a sample had been rendered: its block's arrival, less the samples after it in the block.
  Clock::time_point PlayedAt(long index) const {
    const std::lock_guard lock(mutex_);
    const auto block = std::ranges::upper_bound(blocks_, index, {}, &Block::end);
    if (block == blocks_.end()) return Clock::time_point::max();
    return block->arrived - SampleTime(block->end - 1 - index);
  }

 private:
  struct Block {
    long end;  // the index after its last sample
    Clock::time_point arrived;
  };

  static Clock::duration SampleTime(long samples) {
    return std::chrono::microseconds(int64_t(samples) * 1'000'000 / kRate);
  }

  void Read() {
    // Unbuffered, so a block's time is when its samples came through the pipe.
    setvbuf(pipe_, nullptr, _IONBF, 0);
    int16_t block[kRate / 1000];
    while (!stop_) {
      const size_t got = fread(block, 2, std::size(block), pipe_);
      if (got == 0) return;
      const Clock::time_point now = Clock::now();
      const std::lock_guard lock(mutex_);
      samples_.insert(samples_.end(), block, block + got);
      blocks_.push_back({long(samples_.size()), now});
    }
  }

  FILE* pipe_ = nullptr;
  std::thread reader_;
  std::atomic<bool> stop_ = false;
  mutable std::mutex mutex_;
  std::vector<int16_t> samples_;
  std::vector<Block> blocks_;
};

resources::Resource Wave(const char* name) {
  return *resources::FindResource(resources::RT_RCDATA, name);
}

// Where the sound starts in the recording, searching from a sample on: the first place its opening
// stretch matches.
long FindStart(const std::vector<int16_t>& recording, const sound::DeviceSamples& sound,
               long from) {
  long loud = 0;
  while (loud < long(sound.size()) && std::abs(sound[loud]) < 512) ++loud;
  const long probe = std::min<long>(480, long(sound.size()) - loud);
  double probeEnergy = 0;
  for (long i = 0; i < probe; ++i) probeEnergy += double(sound[loud + i]) * sound[loud + i];
  for (long at = std::max(0L, from); at + probe <= long(recording.size()); ++at) {
    double dot = 0, energy = 0;
    for (long i = 0; i < probe; ++i) {
      dot += double(recording[at + i]) * sound[loud + i];
      energy += double(recording[at + i]) * recording[at + i];
    }
    if (energy > 0 && dot / std::sqrt(energy * probeEnergy) > 0.95) return at - loud;
  }
  return -1;
}

double Ms(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

struct Figures {
  std::vector<double> initTime, firstClosed, firstOpen, cutOff, endWait, endLate, endClosedWait,
      endClosedLate, completionWait, completionLate, openTime, asyncCall;
};

void Print(const char* what, std::vector<double> values) {
  std::ranges::sort(values);
  std::printf("%-58s", what);
  for (double v : values) std::printf(" %7.1f", v);
  std::printf("   median %7.1f ms\n", values.empty() ? 0.0 : values[values.size() / 2]);
}

}  // namespace

int main() {
  Recorder recorder("null.monitor");
  if (!recorder.Running()) return std::fprintf(stderr, "sound_timing: parec did not start\n"), 1;
  std::this_thread::sleep_for(milliseconds(300));
  Figures figures;
  const auto samplesOf = [](const char* name) { return *sound::ToDeviceSamples(Wave(name).Bytes); };
  const sound::DeviceSamples black = samplesOf("BLACKWAVE"), start = samplesOf("M1WAVE"),
                             end = samplesOf("M0WAVE"), white = samplesOf("WHITEWAVE");
  // The first cues of the process do not reach the recording: one played before the runs.
  {
    sound::SdlSoundOutput warmUp("sound_timing", milliseconds(0));
    warmUp.Play(Wave("BLACKWAVE"), sound::SND_SYNC);
  }
  for (int run = 0; run < kRuns; ++run) {
    sound::SdlSoundOutput output("sound_timing", milliseconds(500));
    // How long SDL's audio takes to start and the device to open on this server, without the
    // output.
    {
      const auto began = Clock::now();
      SDL_InitSubSystem(SDL_INIT_AUDIO);
      const auto initialised = Clock::now();
      SDL_AudioSpec desired{};
      desired.freq = kRate;
      desired.format = sound::kDeviceFormat;
      desired.channels = 1;
      desired.samples = sound::kDeviceBufferSamples;
      const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &desired, nullptr, 0);
      figures.initTime.push_back(Ms(initialised - began));
      figures.openTime.push_back(Ms(Clock::now() - initialised));
      SDL_CloseAudioDevice(device);
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // An asynchronous cue with the device closed, then one with it open.
    const auto closedCall = Clock::now();
    output.Play(Wave("BLACKWAVE"), sound::SND_ASYNC);
    figures.asyncCall.push_back(Ms(Clock::now() - closedCall));
    std::this_thread::sleep_for(milliseconds(300));
    const auto openCall = Clock::now();
    output.Play(Wave("M1WAVE"), sound::SND_ASYNC);
    std::this_thread::sleep_for(milliseconds(100));
    // End cutting off the Start sound, with the device open.
    const auto endCall = Clock::now();
    output.Play(Wave("M0WAVE"), sound::SND_SYNC);
    const auto endReturn = Clock::now();
    std::this_thread::sleep_for(milliseconds(100));
    const auto completionCall = Clock::now();
    output.Play(Wave("WHITEWAVE"), sound::SND_SYNC);
    const auto completionReturn = Clock::now();
    // End with the device closed again.
    while (output.DeviceOpen()) std::this_thread::sleep_for(milliseconds(20));
    const auto closedEndCall = Clock::now();
    output.Play(Wave("M0WAVE"), sound::SND_SYNC);
    const auto closedEndReturn = Clock::now();
    std::this_thread::sleep_for(milliseconds(300));

    const std::vector<int16_t> recording = recorder.Samples();
    const long blackAt = FindStart(recording, black, recorder.IndexAt(closedCall));
    const long startAt = FindStart(recording, start, recorder.IndexAt(openCall));
    const long endAt = FindStart(recording, end, recorder.IndexAt(endCall));
    const long whiteAt = FindStart(recording, white, recorder.IndexAt(completionCall));
    const long closedEndAt = FindStart(recording, end, recorder.IndexAt(closedEndCall));
    if (blackAt < 0 || startAt < 0 || endAt < 0 || whiteAt < 0 || closedEndAt < 0) {
      std::fprintf(stderr, "sound_timing: run %d: missing from the recording:%s%s%s%s%s\n", run,
                   blackAt < 0 ? " BLACKWAVE" : "", startAt < 0 ? " M1WAVE" : "",
                   endAt < 0 ? " M0WAVE" : "", whiteAt < 0 ? " WHITEWAVE" : "",
                   closedEndAt < 0 ? " M0WAVE (device closed)" : "");
      continue;
    }
    const auto timeOf = [&](long index) { return recorder.PlayedAt(index); };
    figures.firstClosed.push_back(Ms(timeOf(blackAt) - closedCall));
    figures.firstOpen.push_back(Ms(timeOf(startAt) - openCall));
    figures.cutOff.push_back(Ms(timeOf(endAt) - endCall));
    figures.endWait.push_back(Ms(endReturn - endCall));
    figures.endLate.push_back(Ms(endReturn - timeOf(endAt + long(end.size()))));
    figures.completionWait.push_back(Ms(completionReturn - completionCall));
    figures.completionLate.push_back(Ms(completionReturn - timeOf(whiteAt + long(white.size()))));
    figures.endClosedWait.push_back(Ms(closedEndReturn - closedEndCall));
    figures.endClosedLate.push_back(Ms(closedEndReturn - timeOf(closedEndAt + long(end.size()))));
  }
  std::printf(
      "%d runs; times in ms; a sample played when parec's 1 ms block with it came (%d Hz)\n", kRuns,
      kRate);
  Print("SDL's audio start (SDL_InitSubSystem)", figures.initTime);
  Print("device open time (SDL_OpenAudioDevice)", figures.openTime);
  Print("asynchronous cue, call duration (device closed)", figures.asyncCall);
  Print("first sample after the call, device closed, SDL audio to start", figures.firstClosed);
  Print("first sample after the call, device open", figures.firstOpen);
  Print("cut-off: new sound replaces the old, after the call", figures.cutOff);
  Print("End (M0WAVE 209 ms) wait, device open", figures.endWait);
  Print("  return after its last sample was heard", figures.endLate);
  Print("End (M0WAVE 209 ms) wait, device closed", figures.endClosedWait);
  Print("  return after its last sample was heard", figures.endClosedLate);
  Print("completion (WHITEWAVE 61.375 ms) wait", figures.completionWait);
  Print("  return after its last sample was heard", figures.completionLate);
  return 0;
}
