// The SDL output on SDL's disk audio driver: what reaches the device, waiting, cutting off, the
// quiet spell, and a device that comes back.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "disk_audio_layout.h"
#include "platform/resources/resources.h"
#include "platform/sound/playback.h"
#include "platform/sound/sdl_sound_output.h"

namespace {

using sound::SdlSoundOutput;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

resources::Resource Wave(const char* name) {
  auto found = resources::FindResource(resources::RT_RCDATA, name);
  EXPECT_TRUE(found.has_value()) << name;
  return found.value_or(resources::Resource{});
}

// The samples of an embedded wave image as the device gets them.
sound::DeviceSamples SamplesOf(const char* name) {
  const auto samples = sound::ToDeviceSamples(Wave(name).Bytes);
  return samples ? *samples : sound::DeviceSamples{};
}

bool Contains(std::span<const int16_t> haystack, std::span<const int16_t> needle) {
  return !needle.empty() && !std::ranges::search(haystack, needle).empty();
}

bool WaitFor(const std::function<bool()>& condition, milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!condition()) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(milliseconds(5));
  }
  return true;
}

class SdlSoundOutputOnDisk : public testing::Test {
 protected:
  void SetUp() override {
    file_ = std::filesystem::temp_directory_path() /
            ("quadrillo-sound-" + std::to_string(getpid()) + "-" +
             testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    const std::optional<DiskAudioLayout> layout = OpenedDiskAudioLayout();
    ASSERT_TRUE(layout) << "no disk audio device: " << SDL_GetError();
    // Converted to another rate or sample format, the game's samples are not in the file as such.
    ASSERT_EQ(layout->Rate, sound::kDeviceRate);
    ASSERT_EQ(layout->Format, sound::kDeviceFormat);
    channels_ = static_cast<size_t>(layout->Channels);
  }
  void TearDown() override { std::filesystem::remove(file_); }

  // What the device was given since it last opened: its first channel, as SDL copies a mono sound
  // to each.
  std::vector<int16_t> Written() const {
    std::ifstream in(file_, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<int16_t> samples(bytes.size() / (2 * channels_));
    for (size_t frame = 0; frame < samples.size(); ++frame) {
      std::memcpy(&samples[frame], bytes.data() + frame * 2 * channels_, 2);
    }
    return samples;
  }

  std::filesystem::path file_;
  size_t channels_ = 1;
};

TEST_F(SdlSoundOutputOnDisk, WaitingCuePlaysTheWholeSoundAndLastsAtLeastItsLength) {
  const auto start = Clock::now();
  {
    SdlSoundOutput output(milliseconds(0));
    output.Play(Wave("M1WAVE"), sound::SND_SYNC);
    // 209 ms of sound; a lower bound only, with room for rounding.
    EXPECT_GE(Clock::now() - start, milliseconds(200));
  }
  const sound::DeviceSamples samples = SamplesOf("M1WAVE");
  ASSERT_EQ(samples.size(), 1672u * 6);
  EXPECT_TRUE(Contains(Written(), samples)) << Written().size() << " samples written";
}

// The start-up sound has been heard for a while when the End sound comes: from then on only the
// End sound is heard, and the rest of the start-up sound never.
TEST_F(SdlSoundOutputOnDisk, NewSoundCutsOffTheOneStillPlaying) {
  const sound::DeviceSamples first = SamplesOf("WINWAVE");
  const std::span<const int16_t> head(first.data(), first.size() / 8);
  const std::span<const int16_t> tail(first.data() + first.size() / 2, first.size() / 2);
  {
    SdlSoundOutput output(milliseconds(0));
    output.Play(Wave("WINWAVE"), sound::SND_ASYNC);
    ASSERT_TRUE(WaitFor([&] { return Contains(Written(), head); }, milliseconds(5000)))
        << "the start-up sound never began";
    output.Play(Wave("M0WAVE"), sound::SND_SYNC);
  }
  const std::vector<int16_t> written = Written();
  EXPECT_TRUE(Contains(written, SamplesOf("M0WAVE")));
  EXPECT_FALSE(Contains(written, tail)) << "the start-up sound played on to its end";
}

// The device closes after the quiet spell, and SDL's audio with it: no thread of SDL's stays to
// wake the process. The next cue starts both again. SDL's audio is up from the device's opening
// until its closing is over, so it tells the device's state too.
TEST_F(SdlSoundOutputOnDisk, DeviceAndAudioAreUpOnlyUntilTheQuietSpellHasPassed) {
  SdlSoundOutput output(milliseconds(0));
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL's audio up before any cue";
  output.Play(Wave("WHITEWAVE"), sound::SND_SYNC);
  EXPECT_TRUE(WaitFor([] { return SDL_WasInit(SDL_INIT_AUDIO) == 0; }, milliseconds(2000)))
      << "the device or SDL's audio stayed up after the quiet spell";
  output.Play(Wave("BLACKWAVE"), sound::SND_SYNC);
  output.Close();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL's audio still up after Close";
  EXPECT_TRUE(Contains(Written(), SamplesOf("BLACKWAVE")));
}

// Through the quiet spell the device stays open: it goes on taking samples, silent after the cue.
TEST_F(SdlSoundOutputOnDisk, AudioStaysUpDuringTheQuietSpell) {
  SdlSoundOutput output(milliseconds(60'000));
  output.Play(Wave("BLACKWAVE"), sound::SND_SYNC);
  std::this_thread::sleep_for(milliseconds(200));
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  const size_t written = Written().size();
  EXPECT_TRUE(WaitFor([&] { return Written().size() > written; }, milliseconds(2000)))
      << "the device stopped during the quiet spell";
}

// The sound that the device opened for is the newest cue's, also when a second cue came while the
// device was opening.
TEST_F(SdlSoundOutputOnDisk, CuesWhileTheDeviceOpensLeaveTheNewestToPlay) {
  {
    SdlSoundOutput output(milliseconds(0));
    output.Play(Wave("M1WAVE"), sound::SND_ASYNC);
    output.Play(Wave("M0WAVE"), sound::SND_SYNC);
  }
  EXPECT_TRUE(Contains(Written(), SamplesOf("M0WAVE")));
}

TEST_F(SdlSoundOutputOnDisk, ImageThatDoesNotDecodePlaysNothingAndSaysNothing) {
  const uint8_t garbage[] = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'J', 'U', 'N', 'K'};
  SdlSoundOutput output(milliseconds(0));
  testing::internal::CaptureStderr();
  output.Play({resources::RT_RCDATA, "JUNK", garbage}, sound::SND_SYNC);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the device opened for an image that plays nothing";
}

// Without a device the game plays on silently after one line; the next cue tries again, and once a
// device is there again it is heard.
TEST_F(SdlSoundOutputOnDisk, DeviceThatComesBackIsUsedAtTheNextCue) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    SdlSoundOutput output(milliseconds(0));
    testing::internal::CaptureStderr();
    output.Play(Wave("M1WAVE"), sound::SND_ASYNC);
    output.Play(Wave("BLACKWAVE"), sound::SND_SYNC);
    output.Play(Wave("M0WAVE"), sound::SND_SYNC);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind(std::string(program_invocation_short_name) + ": no audio device: ", 0), 0u)
        << said;
    EXPECT_TRUE(said.ends_with("; playing silently\n")) << said;
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

    setenv("SDL_AUDIODRIVER", "disk", 1);
    output.Play(Wave("WHITEWAVE"), sound::SND_SYNC);
  }
  EXPECT_TRUE(Contains(Written(), SamplesOf("WHITEWAVE")));
}

// libasound prints lines of its own for every device it cannot open, here a card that is not
// there; the program's one line must be all that is said.
TEST_F(SdlSoundOutputOnDisk, MissingAlsaDeviceIsToldInTheProgramsOneLineOnly) {
  const std::filesystem::path configuration = file_.string() + ".asoundrc";
  std::ofstream(configuration) << "pcm.!default { type hw card \"NoSuchCard\" }\n";
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("ALSA_CONFIG_PATH", configuration.c_str(), 1);
  testing::internal::CaptureStderr();
  {
    SdlSoundOutput output(milliseconds(0));
    output.ExpectCue();
    output.Play(Wave("M1WAVE"), sound::SND_ASYNC);
    output.Play(Wave("M0WAVE"), sound::SND_SYNC);
  }
  const std::string said = testing::internal::GetCapturedStderr();
  unsetenv("ALSA_CONFIG_PATH");
  std::filesystem::remove(configuration);
  EXPECT_EQ(said.rfind(std::string(program_invocation_short_name) + ": no audio device: ", 0), 0u)
      << said;
  EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
}

}  // namespace
