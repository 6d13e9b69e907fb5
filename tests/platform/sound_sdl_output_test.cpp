// The SDL output on SDL's disk audio driver: what reaches the device, waiting, and the quiet spell.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/resources/resources.h"
#include "platform/sound/sdl_sound_output.h"

namespace {

using sound::SdlSoundOutput;
using std::chrono::milliseconds;

// The samples of an embedded wave image, as SDL decodes them.
std::vector<uint8_t> SamplesOf(const char* name) {
  auto wave = resources::FindResource(resources::RT_RCDATA, name);
  if (!wave) return {};
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wave->Bytes.data(), static_cast<int>(wave->Bytes.size())),
                      1, &spec, &buffer, &length)) {
    return {};
  }
  std::vector<uint8_t> samples(buffer, buffer + length);
  SDL_FreeWAV(buffer);
  return samples;
}

bool Contains(const std::vector<uint8_t>& haystack, const std::vector<uint8_t>& needle) {
  return !std::ranges::search(haystack, needle).empty();
}

class SdlSoundOutputOnDisk : public testing::Test {
 protected:
  void SetUp() override {
    file_ = std::filesystem::temp_directory_path() /
            ("quadrillo-sound-" + std::to_string(getpid()) + "-" +
             testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove(file_); }

  resources::Resource Wave(const char* name) {
    auto found = resources::FindResource(resources::RT_RCDATA, name);
    EXPECT_TRUE(found.has_value()) << name;
    return found.value_or(resources::Resource{});
  }

  // What the device was given since it last opened; read after the output has closed it.
  std::vector<uint8_t> Written() const {
    std::ifstream in(file_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path file_;
};

TEST_F(SdlSoundOutputOnDisk, WaitingCuePlaysTheWholeSoundAndLastsAtLeastItsLength) {
  const auto start = std::chrono::steady_clock::now();
  {
    SdlSoundOutput output("quadrillo", milliseconds(0));
    output.Play(Wave("M1WAVE"), sound::SND_SYNC);
    // 209 ms of sound; a lower bound only, with room for rounding.
    EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(190));
  }
  const std::vector<uint8_t> written = Written();
  const std::vector<uint8_t> samples = SamplesOf("M1WAVE");
  ASSERT_EQ(samples.size(), 1672u);
  EXPECT_TRUE(Contains(written, samples)) << written.size() << " bytes written";
  EXPECT_TRUE(std::ranges::any_of(written, [](uint8_t s) { return s != 0x80; }));
}

TEST_F(SdlSoundOutputOnDisk, NewSoundCutsOffTheOneStillPlaying) {
  {
    SdlSoundOutput output("quadrillo", milliseconds(0));
    output.Play(Wave("WINWAVE"), sound::SND_ASYNC);
    output.Play(Wave("M0WAVE"), sound::SND_SYNC);
  }
  const std::vector<uint8_t> written = Written();
  EXPECT_TRUE(Contains(written, SamplesOf("M0WAVE")));
  EXPECT_FALSE(Contains(written, SamplesOf("WINWAVE"))) << "the start-up sound played to its end";
}

TEST_F(SdlSoundOutputOnDisk, AudioIsUpOnlyUntilTheQuietSpellHasPassed) {
  SdlSoundOutput output("quadrillo", milliseconds(0));
  EXPECT_EQ(output.MillisecondsUntilDue(), std::nullopt);
  output.Play(Wave("WHITEWAVE"), sound::SND_SYNC);
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_EQ(output.MillisecondsUntilDue(), 0u);
  output.RunDueWork();
  EXPECT_EQ(output.MillisecondsUntilDue(), std::nullopt);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(SdlSoundOutputOnDisk, AsynchronousSoundStartsFromTheLoopOnceTheDeviceIsClosed) {
  {
    SdlSoundOutput output("quadrillo", milliseconds(0));
    output.Play(Wave("M1WAVE"), sound::SND_ASYNC);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the device opens after the handler returns";
    EXPECT_EQ(output.MillisecondsUntilDue(), 0u);
    output.RunDueWork();
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    // With the device open, the next sound starts at once.
    output.Play(Wave("M0WAVE"), sound::SND_ASYNC);
    EXPECT_GT(output.MillisecondsUntilDue().value_or(0), 0u);
    std::this_thread::sleep_for(milliseconds(300));
  }
  EXPECT_TRUE(Contains(Written(), SamplesOf("M0WAVE")));
}

TEST_F(SdlSoundOutputOnDisk, AudioStaysUpDuringTheQuietSpell) {
  SdlSoundOutput output("quadrillo", milliseconds(60'000));
  output.Play(Wave("BLACKWAVE"), sound::SND_ASYNC);
  output.RunDueWork();
  ASSERT_TRUE(output.MillisecondsUntilDue().has_value());
  EXPECT_GT(*output.MillisecondsUntilDue(), 50'000u);
  output.RunDueWork();
  EXPECT_TRUE(output.MillisecondsUntilDue().has_value());
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(SdlSoundOutputOnDisk, ImageThatDoesNotDecodePlaysNothingAndSaysNothing) {
  const uint8_t garbage[] = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'J', 'U', 'N', 'K'};
  SdlSoundOutput output("quadrillo", milliseconds(0));
  testing::internal::CaptureStderr();
  output.Play({resources::RT_RCDATA, "JUNK", garbage}, sound::SND_SYNC);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(output.MillisecondsUntilDue(), std::nullopt);
}

TEST(SdlSoundOutputWithoutDevice, PlaysOnSilentlyAndSaysSoOnce) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlSoundOutput output("quadrillo");
  testing::internal::CaptureStderr();
  output.Play(*resources::FindResource(resources::RT_RCDATA, "M1WAVE"), sound::SND_ASYNC);
  output.Play(*resources::FindResource(resources::RT_RCDATA, "M0WAVE"), sound::SND_SYNC);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.rfind("quadrillo: no audio device: ", 0), 0u) << said;
  EXPECT_TRUE(said.ends_with("; playing silently\n")) << said;
  EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
  EXPECT_EQ(output.MillisecondsUntilDue(), std::nullopt);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
