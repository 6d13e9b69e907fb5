// Every embedded wave image, read byte by byte against the layout the game's images have.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "platform/resources/resources.h"

namespace {

// Checks each embedded wave image against a table row giving its sizes and chunks. The fixture
// finds the resource by the row's name and reads tags and little-endian numbers at byte offsets.
// The tests cover the header, the samples, the chunks after them, and what SDL decodes. Rows with
// a trailer run through a second suite as well, because those chunks lie beyond the size the RIFF
// header declares.
enum class Fact { kAbsent, kPresent };
enum class After { kNothing, kInfoListAndDisplay, kDisplayOnly };

struct WaveRow {
  const char* Name;
  // The whole resource, including pad byte and trailer.
  size_t ImageBytes;
  // As stored in the header, so without the 8 bytes of the RIFF tag and the size itself.
  uint32_t RiffSize;
  Fact FactChunk;
  // Samples only; an odd count is followed by a pad byte that is not included.
  uint32_t DataSize;
  After Trailer;
};

void PrintTo(const WaveRow& row, std::ostream* os) { *os << row.Name; }

// WHITEWAVE shows the sums: its samples start at 50 + 8 = 58 and end at 58 + 491 = 549, and one
// pad byte makes 550, which is also 8 + 542.
const WaveRow kWaves[] = {
    {"WINWAVE", 10788, 10672, Fact::kAbsent, 10634, After::kInfoListAndDisplay},
    {"BLACKWAVE", 830, 822, Fact::kPresent, 772, After::kNothing},
    {"M1WAVE", 1730, 1722, Fact::kPresent, 1672, After::kNothing},
    {"M0WAVE", 1730, 1722, Fact::kPresent, 1672, After::kNothing},
    {"WHITEWAVE", 550, 542, Fact::kPresent, 491, After::kNothing},
    {"WIN1WAVE", 14994, 14877, Fact::kAbsent, 14839, After::kInfoListAndDisplay},
    {"M2WAVE", 614, 592, Fact::kAbsent, 554, After::kDisplayOnly},
};

class WaveImage : public testing::TestWithParam<WaveRow> {
 protected:
  void SetUp() override {
    auto found = resources::FindResource(resources::RT_RCDATA, GetParam().Name);
    ASSERT_TRUE(found.has_value());
    bytes_ = found->Bytes;
  }
  std::string Tag(size_t at) const {
    return std::string(reinterpret_cast<const char*>(&bytes_[at]), 4);
  }
  uint16_t U16(size_t at) const { return static_cast<uint16_t>(bytes_[at] | bytes_[at + 1] << 8); }
  // The cast comes before the shift so that a high half of 0x8000 or more does not overflow a
  // signed int.
  uint32_t U32(size_t at) const { return U16(at) | static_cast<uint32_t>(U16(at + 2)) << 16; }

  std::span<const uint8_t> bytes_;
};

TEST_P(WaveImage, HasTheHeaderAndFormatOfAnEightKilohertzEightBitMonoImage) {
  const WaveRow& row = GetParam();
  ASSERT_EQ(bytes_.size(), row.ImageBytes);
  EXPECT_EQ(Tag(0), "RIFF");
  EXPECT_EQ(U32(4), row.RiffSize);
  EXPECT_EQ(Tag(8), "WAVE");
  EXPECT_EQ(Tag(12), "fmt ");
  EXPECT_EQ(U32(16), 18u);
  EXPECT_EQ(U16(20), 1u);     // PCM
  EXPECT_EQ(U16(22), 1u);     // channels
  EXPECT_EQ(U32(24), 8000u);  // samples per second
  EXPECT_EQ(U32(28), 8000u);  // bytes per second
  EXPECT_EQ(U16(32), 1u);     // block alignment
  EXPECT_EQ(U16(34), 8u);     // bits per sample
  EXPECT_EQ(U16(36), 0u);     // extra format bytes
}

TEST_P(WaveImage, HoldsItsSamplesBetweenSilencesWithTheFactAndPadTheTableGives) {
  const WaveRow& row = GetParam();
  ASSERT_EQ(bytes_.size(), row.ImageBytes);
  // 12 bytes of RIFF header, 8 of chunk header and 18 of format come first.
  size_t data = 38;
  if (row.FactChunk == Fact::kPresent) {
    EXPECT_EQ(Tag(38), "fact");
    EXPECT_EQ(U32(42), 4u);
    // At one byte per sample, the sample count equals the data size.
    EXPECT_EQ(U32(46), row.DataSize);
    data = 50;
  }
  ASSERT_EQ(Tag(data), "data");
  EXPECT_EQ(U32(data + 4), row.DataSize);
  const size_t first = data + 8;
  const size_t end = first + row.DataSize;
  // 0x80 is the middle level of unsigned 8-bit samples, that is, silence.
  EXPECT_EQ(bytes_[first], 0x80);
  EXPECT_EQ(bytes_[end - 1], 0x80);
  if (row.DataSize % 2 == 1) {
    EXPECT_EQ(bytes_[end], 0) << "pad byte";
  }
  const size_t padded = end + row.DataSize % 2;
  if (row.Trailer == After::kNothing) {
    EXPECT_EQ(padded, bytes_.size());
    EXPECT_EQ(8 + row.RiffSize, bytes_.size());
  } else {
    // With a trailer the declared size stops at the last sample and leaves out even the pad byte:
    // WIN1WAVE has 8 + 14877 = 46 + 14839 = 14885.
    EXPECT_EQ(8 + row.RiffSize, end) << "the declared RIFF chunk ends with the samples";
  }
  size_t loud = 0;
  for (size_t i = first; i < end; ++i) loud += bytes_[i] != 0x80;
  EXPECT_GT(loud, row.DataSize / 4) << "mostly silence";
}

// A separate suite, so that its test is instantiated only for the rows that have a trailer.
class WaveTrailer : public WaveImage {};

TEST_P(WaveTrailer, LiesOutsideTheRiffChunk) {
  const WaveRow& row = GetParam();
  ASSERT_EQ(bytes_.size(), row.ImageBytes);
  // Steps over the pad byte, which the RIFF size does not count here.
  size_t at = 8 + row.RiffSize + row.DataSize % 2;
  if (row.Trailer == After::kInfoListAndDisplay) {
    ASSERT_EQ(Tag(at), "LIST");
    const size_t listEnd = at + 8 + U32(at + 4);
    EXPECT_EQ(Tag(at + 8), "INFO");
    size_t entry = at + 12;
    EXPECT_EQ(Tag(entry), "IGNR");
    EXPECT_GT(U32(entry + 4), 1u) << "the genre has a text";
    int emptyTexts = 0;
    // Each step is the 8-byte entry header plus the text rounded up to an even length, so a text
    // of 5 bytes takes 6. The first step passes the genre entry.
    for (entry += 8 + (U32(entry + 4) + 1) / 2 * 2; entry < listEnd;
         entry += 8 + (U32(entry + 4) + 1) / 2 * 2) {
      EXPECT_LE(U32(entry + 4), 1u) << Tag(entry);
      // An empty text may still be stored as its terminating zero.
      if (U32(entry + 4) == 1) {
        EXPECT_EQ(bytes_[entry + 8], 0);
      }
      ++emptyTexts;
    }
    EXPECT_EQ(entry, listEnd);
    EXPECT_EQ(emptyTexts, 4);
    at = listEnd;
  }
  ASSERT_EQ(Tag(at), "DISP");
  const uint32_t size = U32(at + 4);
  EXPECT_EQ(U32(at + 8), 1u) << "a text display chunk";
  // The text starts 12 bytes in, after the chunk header and the 4-byte format number, which the
  // chunk's size includes.
  for (size_t i = at + 12; i < at + 8 + size; ++i) EXPECT_EQ(bytes_[i], 0) << "with no text";
  EXPECT_EQ(at + 8 + (size + 1) / 2 * 2, bytes_.size());
}

TEST_P(WaveImage, DecodesWithSdlToItsSamples) {
  const WaveRow& row = GetParam();
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size())), 1,
                           &spec, &buffer, &length),
            nullptr)
      << SDL_GetError();
  EXPECT_EQ(spec.freq, 8000);
  EXPECT_EQ(spec.format, AUDIO_U8);
  EXPECT_EQ(spec.channels, 1);
  // SDL returns the samples alone, without pad byte or trailer.
  EXPECT_EQ(length, row.DataSize);
  SDL_FreeWAV(buffer);
}

std::string RowName(const testing::TestParamInfo<WaveRow>& info) { return info.param.Name; }

std::vector<WaveRow> RowsWithTrailers() {
  std::vector<WaveRow> rows;
  std::ranges::copy_if(kWaves, std::back_inserter(rows),
                       [](const WaveRow& row) { return row.Trailer != After::kNothing; });
  return rows;
}

INSTANTIATE_TEST_SUITE_P(EveryWave, WaveImage, testing::ValuesIn(kWaves), RowName);
INSTANTIATE_TEST_SUITE_P(WavesWithTrailers, WaveTrailer, testing::ValuesIn(RowsWithTrailers()),
                         RowName);

TEST(WaveImages, StartAndEndSoundDifferently) {
  auto start = resources::FindResource(resources::RT_RCDATA, "M1WAVE");
  auto end = resources::FindResource(resources::RT_RCDATA, "M0WAVE");
  ASSERT_TRUE(start && end);
  // Equal sizes mean that the difference checked next lies in the contents, not merely in the
  // length.
  ASSERT_EQ(start->Bytes.size(), end->Bytes.size());
  EXPECT_FALSE(std::ranges::equal(start->Bytes, end->Bytes));
}

}  // namespace
