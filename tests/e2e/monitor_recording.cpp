// The recorder writes to a pipe that a thread of the recording reads as the blocks come.
#include "monitor_recording.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace e2e {
namespace {

Clock::duration SampleTime(long samples) {
  return std::chrono::microseconds(int64_t{samples} * 1'000'000 / MonitorRecording::kRate);
}

}  // namespace

bool MonitorRecording::Start(const Environment& client, milliseconds latency,
                             const std::string& logPath, std::string* error) {
  // A listener with a short latency, as a game or a call would be: an idle sink otherwise renders
  // in blocks of up to seconds, and the moments read here would be as coarse. Shorter blocks date
  // samples closer, at more wake-ups.
  return StartRecorder(
      {"parec", "--raw", "--format=s16le", "--channels=1", "--rate=" + std::to_string(kRate),
       "--latency-msec=" + std::to_string(latency.count()), "--device=null.monitor"},
      client, logPath, error);
}

bool MonitorRecording::StartRecorder(const std::vector<std::string>& recorder,
                                     const Environment& client, const std::string& logPath,
                                     std::string* error) {
  Stop();
  {
    const std::lock_guard lock(mutex_);
    samples_.clear();
    blocks_.clear();
  }
  int pipe = -1;
  recorder_ = ChildProcess::SpawnReading(recorder, client, logPath, &pipe, error);
  if (!recorder_) return false;
  reader_ = std::thread([this, pipe] { Read(pipe); });
  if (WaitForSamples(1, Scaled(milliseconds(5000)))) return true;
  *error = recorder.front() + " recorded nothing: " + ReadWholeFile(logPath);
  Stop();
  return false;
}

void MonitorRecording::Stop() {
  // The pipe's end comes with the recorder's, and with it the reader's.
  if (recorder_) recorder_->Kill();
  if (reader_.joinable()) reader_.join();
  recorder_.reset();
}

void MonitorRecording::Read(int pipe) {
  char bytes[4096];
  std::string carried;
  for (;;) {
    const ssize_t count = read(pipe, bytes, sizeof bytes);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    const Clock::time_point arrived = Clock::now();
    carried.append(bytes, static_cast<size_t>(count));
    const size_t whole = carried.size() / 2;
    if (whole == 0) continue;
    const std::lock_guard lock(mutex_);
    const size_t from = samples_.size();
    samples_.resize(from + whole);
    std::memcpy(samples_.data() + from, carried.data(), whole * 2);
    carried.erase(0, whole * 2);
    blocks_.push_back({static_cast<long>(samples_.size()), arrived});
  }
  close(pipe);
}

std::vector<int16_t> MonitorRecording::Samples() const {
  const std::lock_guard lock(mutex_);
  return samples_;
}

size_t MonitorRecording::Size() const {
  const std::lock_guard lock(mutex_);
  return samples_.size();
}

bool MonitorRecording::WaitForSamples(size_t count, milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  while (Size() < count) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(milliseconds(5));
  }
  return true;
}

long MonitorRecording::IndexAt(Clock::time_point moment) const {
  const std::lock_guard lock(mutex_);
  const auto after = std::ranges::upper_bound(blocks_, moment, {}, &Block::Arrived);
  return after == blocks_.begin() ? 0 : std::prev(after)->End;
}

std::optional<Clock::time_point> MonitorRecording::PlayedAt(long index) const {
  const std::lock_guard lock(mutex_);
  const auto block = std::ranges::upper_bound(blocks_, index, {}, &Block::End);
  if (block == blocks_.end()) return std::nullopt;
  return block->Arrived - SampleTime(block->End - 1 - index);
}

}  // namespace e2e
