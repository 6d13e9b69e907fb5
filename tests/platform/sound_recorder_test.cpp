// The recorder keeps what the game asked to hear; the current output decides where cues go.
#include "tests/sound_recorder.h"

#include <gtest/gtest.h>

#include "platform/resources/resources.h"
#include "platform/sound/sound_output.h"

namespace {

using sound::SoundRecorder;

// Plays embedded waves, found by name, into a recorder and checks which cues it kept. A missing
// wave fails the test but yields an empty resource, so the rest still runs. Lookups here use mixed
// case, while the recorded names are expected in upper case, as stored.
resources::Resource Wave(const char* name) {
  auto found = resources::FindResource(resources::RT_RCDATA, name);
  EXPECT_TRUE(found.has_value()) << name;
  return found.value_or(resources::Resource{});
}

TEST(SoundRecorder, KeepsTheStoredNamesFlagsAndOrderOfTheCues) {
  SoundRecorder recorder;
  recorder.Play(Wave("winwave"), sound::SND_ASYNC);
  recorder.Play(Wave("Blackwave"), sound::SND_ASYNC);
  recorder.Play(Wave("m0wave"), sound::SND_SYNC);
  const std::vector<SoundRecorder::Cue> expected = {
      {"WINWAVE", sound::SND_ASYNC}, {"BLACKWAVE", sound::SND_ASYNC}, {"M0WAVE", sound::SND_SYNC}};
  EXPECT_EQ(recorder.Cues(), expected);
  recorder.Clear();
  EXPECT_TRUE(recorder.Cues().empty());
}

TEST(CurrentSoundOutput, SendsCuesToTheOutputLastSet) {
  SoundRecorder recorder;
  sound::SetSoundOutput(recorder);
  EXPECT_EQ(&sound::CurrentSoundOutput(), &recorder);
  sound::CurrentSoundOutput().Play(Wave("m1wave"), sound::SND_ASYNC);
  // The current output refers to the recorder itself, a local of this test, so it must be replaced
  // before the recorder is destroyed. WHITEWAVE, played afterwards, must not appear among its
  // cues.
  sound::SetSoundOutput(sound::SilentOutput());
  sound::CurrentSoundOutput().Play(Wave("Whitewave"), sound::SND_SYNC);
  const std::vector<SoundRecorder::Cue> expected = {{"M1WAVE", sound::SND_ASYNC}};
  EXPECT_EQ(recorder.Cues(), expected);
  EXPECT_EQ(&sound::CurrentSoundOutput(), &sound::SilentOutput());
}

}  // namespace
