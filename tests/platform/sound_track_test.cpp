// The playback track: what each device buffer gets, how a new sound cuts off the old, and when a
// waiting cue may return.
#include <gtest/gtest.h>

#include <chrono>
#include <numeric>
#include <thread>
#include <vector>

#include "platform/sound/playback_track.h"

namespace {

using sound::DeviceSamples;
using sound::PlaybackTrack;
using std::chrono::milliseconds;
using Clock = PlaybackTrack::Clock;

std::shared_ptr<const DeviceSamples> Ramp(size_t count, int16_t first) {
  auto samples = std::make_shared<DeviceSamples>(count);
  std::iota(samples->begin(), samples->end(), first);
  return samples;
}

std::vector<int16_t> FillOne(PlaybackTrack& track, size_t size) {
  std::vector<int16_t> buffer(size, -1);
  track.Fill(buffer, Clock::now());
  return buffer;
}

TEST(PlaybackTrack, BuffersCarryTheSoundInOrderThenSilence) {
  PlaybackTrack track(milliseconds(0));
  track.Replace(Ramp(10, 1));
  EXPECT_EQ(FillOne(track, 4), (std::vector<int16_t>{1, 2, 3, 4}));
  EXPECT_EQ(FillOne(track, 4), (std::vector<int16_t>{5, 6, 7, 8}));
  EXPECT_EQ(FillOne(track, 4), (std::vector<int16_t>{9, 10, 0, 0}));
  EXPECT_FALSE(track.Playing());
  EXPECT_EQ(FillOne(track, 4), (std::vector<int16_t>{0, 0, 0, 0}));
}

// A new sound starts in the very next buffer, from its first sample, whatever the old one had left.
TEST(PlaybackTrack, NewSoundCutsOffTheOldInTheNextBuffer) {
  for (size_t buffersPlayed : {0u, 1u, 3u}) {
    PlaybackTrack track(milliseconds(0));
    track.Replace(Ramp(100, 1000));
    for (size_t i = 0; i < buffersPlayed; ++i) FillOne(track, 8);
    track.Replace(Ramp(3, 1));
    EXPECT_EQ(FillOne(track, 8), (std::vector<int16_t>{1, 2, 3, 0, 0, 0, 0, 0})) << buffersPlayed;
  }
}

TEST(PlaybackTrack, ClearSilencesTheDevice) {
  PlaybackTrack track(milliseconds(0));
  track.Replace(Ramp(100, 1));
  track.Clear();
  EXPECT_FALSE(track.Playing());
  EXPECT_EQ(FillOne(track, 2), (std::vector<int16_t>{0, 0}));
}

// The last sample is heard a latency after its buffer was handed over, plus its place in it.
TEST(PlaybackTrack, WaitingCueReturnsWhenTheLastSampleHasBeenHeard) {
  const milliseconds latency(40);
  PlaybackTrack track(latency);
  // 480 samples at the device rate: the sound ends 10 ms into the buffer.
  const uint64_t ticket = track.Replace(Ramp(480, 1));
  const Clock::time_point handedOver = Clock::now();
  std::vector<int16_t> buffer(960);
  track.Fill(buffer, handedOver);
  EXPECT_TRUE(track.WaitUntilHeard(ticket, handedOver + std::chrono::seconds(5)));
  EXPECT_GE(Clock::now() - handedOver, latency + milliseconds(10));
}

TEST(PlaybackTrack, WaitingCueWaitsForTheDeviceToReachTheEnd) {
  PlaybackTrack track(milliseconds(0));
  const uint64_t ticket = track.Replace(Ramp(20, 1));
  const Clock::time_point start = Clock::now();
  std::jthread device([&] {
    std::this_thread::sleep_for(milliseconds(50));
    FillOne(track, 8);
    FillOne(track, 8);
    FillOne(track, 8);
  });
  EXPECT_TRUE(track.WaitUntilHeard(ticket, start + std::chrono::seconds(5)));
  EXPECT_GE(Clock::now() - start, milliseconds(50));
  EXPECT_FALSE(track.Playing());
}

TEST(PlaybackTrack, WaitEndsUnheardWhenReplacedOrWhenTheDeviceStalls) {
  PlaybackTrack track(milliseconds(0));
  const uint64_t stalled = track.Replace(Ramp(20, 1));
  EXPECT_FALSE(track.WaitUntilHeard(stalled, Clock::now() + milliseconds(20)));
  const uint64_t replaced = track.Replace(Ramp(20, 1));
  track.Replace(Ramp(5, 1));
  EXPECT_FALSE(track.WaitUntilHeard(replaced, Clock::now() + std::chrono::seconds(5)));
}

}  // namespace
