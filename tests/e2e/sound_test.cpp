// The sound cues as they reach the audio output, written to a file by SDL's disk audio driver.
#include <gtest/gtest.h>

#include <thread>

#include "real_game_fixture.h"
#include "sound_capture.h"

namespace e2e {
namespace {

class Sound : public GameTest {
 protected:
  // Waits until the last sound has been written out, and returns where the next one will start.
  size_t QuietMark() {
    EXPECT_TRUE(sound_.WaitForQuiet(Scaled(milliseconds(5000)))) << "the audio output never fell silent";
    return sound_.Mark();
  }

  bool HeardSince(size_t mark) { return sound_.WaitForSound(mark, Scaled(milliseconds(4000))); }

  SoundCapture sound_{game_.SoundFile()};
};

TEST_F(Sound, DoubleClickOnStartPlaysTheStartSoundOnce) {
  const size_t single = QuietMark();
  ASSERT_TRUE(game_.Click(kStartCell)) << game_.Report();
  ASSERT_TRUE(HeardSince(single)) << "no Start sound";
  const size_t twice = QuietMark();
  const size_t once = sound_.LoudSpanSince(single);
  ASSERT_TRUE(game_.DoubleClick(kStartCell)) << game_.Report();
  ASSERT_TRUE(HeardSince(twice)) << "no Start sound after the double click";
  QuietMark();
  // A second game would cut the first Start sound off after 80 ms and play it again in full.
  const size_t doubled = sound_.LoudSpanSince(twice);
  EXPECT_GT(once, 0u);
  EXPECT_LT(doubled, once + once / 5) << "the Start sound lasted " << doubled << " bytes, once is " << once;
}

TEST_F(Sound, CloseCommandEndsTheProgramWithoutASound) {
  const size_t mark = QuietMark();
  ASSERT_TRUE(game_.SendCloseCommand()) << game_.Report();
  const auto status = game_.WaitForExit(Scaled(milliseconds(5000)));
  ASSERT_TRUE(status) << "still running after the close command";
  EXPECT_TRUE(status->Succeeded()) << status->Describe();
  EXPECT_EQ(sound_.LoudBytesSince(mark), 0u) << "the close command played a sound";
}

}  // namespace
}  // namespace e2e
