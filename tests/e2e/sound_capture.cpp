// Reads the disk audio driver's output; the driver writes through stdio, so data arrives in blocks.
#include "sound_capture.h"

#include <algorithm>
#include <cstdio>
#include <thread>

namespace e2e {
namespace {

// A sound with fewer differing bytes than this is not one of the game's cues.
constexpr size_t kLoudEnough = 100;
// Two stdio blocks of silence after the last sound mean the sound itself has reached the file.
constexpr size_t kQuietTail = 8192;

uint8_t SilenceOf(const std::vector<uint8_t>& stream) {
  const auto zeros = std::count(stream.begin(), stream.end(), uint8_t{0x00});
  const auto middles = std::count(stream.begin(), stream.end(), uint8_t{0x80});
  return middles > zeros ? 0x80 : 0x00;
}

}  // namespace

std::vector<uint8_t> SoundCapture::Stream() const {
  std::string joined;
  for (const std::string& piece : pieces_) joined += ReadWholeFile(piece);
  joined += ReadWholeFile(path_);
  return {joined.begin(), joined.end()};
}

size_t SoundCapture::Mark() {
  const std::string piece = path_ + "." + std::to_string(pieces_.size());
  if (std::rename(path_.c_str(), piece.c_str()) == 0) pieces_.push_back(piece);
  return Stream().size();
}

size_t SoundCapture::LoudBytesSince(size_t mark) const {
  const std::vector<uint8_t> stream = Stream();
  const uint8_t silence = SilenceOf(stream);
  const size_t from = std::min(mark, stream.size());
  return static_cast<size_t>(std::count_if(stream.begin() + static_cast<std::ptrdiff_t>(from), stream.end(),
                                           [silence](uint8_t byte) { return byte != silence; }));
}

size_t SoundCapture::LoudSpanSince(size_t mark) const {
  const std::vector<uint8_t> stream = Stream();
  const uint8_t silence = SilenceOf(stream);
  size_t first = stream.size();
  size_t last = 0;
  for (size_t i = mark; i < stream.size(); ++i) {
    if (stream[i] == silence) continue;
    first = std::min(first, i);
    last = i;
  }
  return first < stream.size() ? last - first + 1 : 0;
}

bool SoundCapture::WaitForSound(size_t mark, milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  while (LoudBytesSince(mark) < kLoudEnough) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(milliseconds(20));
  }
  return true;
}

bool SoundCapture::WaitForQuiet(milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  size_t lastSize = 0;
  auto lastGrowth = Clock::now();
  for (;;) {
    const std::vector<uint8_t> stream = Stream();
    const uint8_t silence = SilenceOf(stream);
    const auto silentTail = [&](size_t count) {
      const size_t from = stream.size() - std::min(count, stream.size());
      return std::all_of(stream.begin() + static_cast<std::ptrdiff_t>(from), stream.end(),
                         [silence](uint8_t byte) { return byte == silence; });
    };
    if (stream.size() >= kQuietTail && silentTail(kQuietTail)) return true;
    if (stream.size() != lastSize) {
      lastSize = stream.size();
      lastGrowth = Clock::now();
    } else if (Clock::now() - lastGrowth > milliseconds(1000) && silentTail(64)) {
      // The device has closed, and the driver flushed its file, which ends in silence.
      return true;
    }
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(milliseconds(50));
  }
}

}  // namespace e2e

