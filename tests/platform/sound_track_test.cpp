// The playback track: what each device buffer gets, how a new sound cuts off the old, and when the
// last sample will have been heard.
#include <gtest/gtest.h>

#include <chrono>
#include <numeric>
#include <vector>

#include "platform/sound/playback.h"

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
  PlaybackTrack track;
  track.Replace(Ramp(10, 1));
  EXPECT_EQ(FillOne(track, 4), (std::vector<int16_t>{1, 2, 3, 4}));
  EXPECT_EQ(FillOne(track, 4), (std::vector<int16_t>{5, 6, 7, 8}));
  EXPECT_EQ(FillOne(track, 4), (std::vector<int16_t>{9, 10, 0, 0}));
  EXPECT_EQ(FillOne(track, 4), (std::vector<int16_t>{0, 0, 0, 0}));
}

// A new sound starts in the very next buffer, from its first sample, whatever the old one had left.
TEST(PlaybackTrack, NewSoundCutsOffTheOldInTheNextBuffer) {
  for (size_t buffersPlayed : {0u, 1u, 3u}) {
    PlaybackTrack track;
    track.Replace(Ramp(100, 1000));
    for (size_t i = 0; i < buffersPlayed; ++i) FillOne(track, 8);
    track.Replace(Ramp(3, 1));
    EXPECT_EQ(FillOne(track, 8), (std::vector<int16_t>{1, 2, 3, 0, 0, 0, 0, 0})) << buffersPlayed;
  }
}

TEST(PlaybackTrack, ClearSilencesTheDevice) {
  PlaybackTrack track;
  track.Replace(Ramp(100, 1));
  track.Clear();
  EXPECT_EQ(FillOne(track, 2), (std::vector<int16_t>{0, 0}));
  EXPECT_FALSE(track.EndHeardAt());
}

// The end is known once the buffer with the last sample has been handed over: it is heard when
// that buffer is, plus the last sample's place in it.
TEST(PlaybackTrack, EndIsHeardWithTheBufferThatCarriesTheLastSample) {
  const struct {
    size_t samples;
    size_t buffersBeforeTheEnd;
    size_t placeInTheLastBuffer;
  } cases[] = {{480, 0, 480}, {960, 0, 960}, {1440, 1, 480}};
  for (const auto& c : cases) {
    PlaybackTrack track;
    track.Replace(Ramp(c.samples, 1));
    std::vector<int16_t> buffer(960);
    const Clock::time_point heardAt = Clock::now() + milliseconds(40);
    for (size_t i = 0; i < c.buffersBeforeTheEnd; ++i) {
      track.Fill(buffer, heardAt);
      EXPECT_FALSE(track.EndHeardAt()) << c.samples;
    }
    track.Fill(buffer, heardAt);
    EXPECT_EQ(track.EndHeardAt(), heardAt + sound::DurationOf(c.placeInTheLastBuffer)) << c.samples;
    track.Fill(buffer, heardAt + milliseconds(20));
    EXPECT_EQ(track.EndHeardAt(), heardAt + sound::DurationOf(c.placeInTheLastBuffer))
        << "silence after the end moved it";
  }
}

TEST(PlaybackTrack, NewSoundForgetsTheEndOfTheOld) {
  PlaybackTrack track;
  track.Replace(Ramp(4, 1));
  FillOne(track, 8);
  ASSERT_TRUE(track.EndHeardAt());
  track.Replace(Ramp(20, 1));
  EXPECT_FALSE(track.EndHeardAt());
}

}  // namespace
