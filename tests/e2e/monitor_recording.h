// What a sound server's null sink plays, heard from its monitor through parec (or what another
// recorder hears), each block of samples dated by its arrival.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "process.h"

namespace e2e {

// A sample has been played at the latest when its block arrives: the moments read here are upper
// bounds, late by the recorder's delivery, and on PipeWire also by a graph cycle, as a monitor is
// read in the cycle after the one its sink, which drives the graph, took the samples in. (A count
// of samples since the start drifts when parec drops samples on a busy machine, and an idle sink
// renders in bursts, so neither dates a sample.)
class MonitorRecording {
 public:
  static constexpr int kRate = 8000;
  // The null sink's rate: the game's 48 kHz stream plays there as it is, and parec brings it down.
  static constexpr int kSinkRate = 48000;

  MonitorRecording() = default;
  MonitorRecording(const MonitorRecording&) = delete;
  MonitorRecording& operator=(const MonitorRecording&) = delete;
  ~MonitorRecording() { Stop(); }

  // Records the sink named "null" of the server the client environment reaches, mono signed 16-bit
  // at kRate, from nothing, asking parec for blocks of the latency; waits until the first samples
  // came. False with *error on failure.
  bool Start(const Environment& client, milliseconds latency, const std::string& logPath,
             std::string* error);
  // Likewise from another recorder, which writes mono signed 16-bit samples at kRate to its
  // standard output as they come: one that hears a single stream rather than the sink, say.
  bool StartRecorder(const std::vector<std::string>& recorder, const Environment& client,
                     const std::string& logPath, std::string* error);
  void Stop();

  std::vector<int16_t> Samples() const;
  size_t Size() const;
  // Waits until the recording holds at least this many samples.
  bool WaitForSamples(size_t count, milliseconds timeout) const;
  // The first sample that had not yet arrived at a moment: none from it on was played before.
  long IndexAt(Clock::time_point moment) const;
  // When a sample had been played: its block's arrival, less the samples after it in the block;
  // nothing if it has not arrived yet.
  std::optional<Clock::time_point> PlayedAt(long index) const;

 private:
  struct Block {
    long End = 0;  // the index after its last sample
    Clock::time_point Arrived;
  };
  void Read(int pipe);

  std::optional<ChildProcess> recorder_;
  std::thread reader_;
  mutable std::mutex mutex_;
  std::vector<int16_t> samples_;
  std::vector<Block> blocks_;
};

}  // namespace e2e
