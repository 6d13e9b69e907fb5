// Letting go of fontconfig's configuration: its caches leave the process, later searches still
// work.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/font_source.h"

namespace text {
namespace {

// fontconfig maps its cache files, named "<hash>-le64.cache-<version>", for as long as it uses
// them.
int MappedFontCaches() {
  std::ifstream maps("/proc/self/maps");
  int caches = 0;
  for (std::string line; std::getline(maps, line);) {
    if (line.find(".cache-") != std::string::npos && line.find("fontconfig") != std::string::npos)
      ++caches;
  }
  return caches;
}

std::vector<std::string> CandidatePaths(const LogFont& description) {
  std::vector<std::string> paths;
  for (const FaceFile& file : FindFaces(description).Candidates)
    paths.push_back(file.Path + "#" + std::to_string(file.Index));
  return paths;
}

LogFont WindowFont(int32_t weight) {
  LogFont description;
  description.FaceName = "ＭＳ Ｐゴシック";
  description.Height = 55;
  description.Weight = weight;
  return description;
}

class FontConfiguration : public testing::Test {
 protected:
  // Forgets the remembered searches, so each test searches for itself.
  FontConfiguration() { SetFontSource(FontSource::System); }
  ~FontConfiguration() override { SetFontSource(FontSource::System); }
};

TEST_F(FontConfiguration, ReleasingItUnmapsEveryFontCache) {
  ASSERT_FALSE(CandidatePaths(WindowFont(400)).empty());
  ASSERT_GT(MappedFontCaches(), 0) << "the search itself maps no cache: nothing to check";
  ReleaseFontConfiguration();
  EXPECT_EQ(MappedFontCaches(), 0);
}

TEST_F(FontConfiguration, ANewSearchAfterTheReleaseFindsWhatOneBeforeItFound) {
  const std::vector<std::string> unreleased = CandidatePaths(WindowFont(700));
  ASSERT_FALSE(unreleased.empty());
  SetFontSource(FontSource::System);
  ASSERT_FALSE(CandidatePaths(WindowFont(400)).empty());
  ReleaseFontConfiguration();
  // A search remembered from before the release is answered without loading fontconfig again.
  EXPECT_FALSE(CandidatePaths(WindowFont(400)).empty());
  EXPECT_EQ(MappedFontCaches(), 0);
  EXPECT_EQ(CandidatePaths(WindowFont(700)), unreleased);
}

TEST_F(FontConfiguration, ASearchForAMissingCharacterAfterTheReleaseLetsGoAgain) {
  ASSERT_FALSE(CandidatePaths(WindowFont(400)).empty());
  ReleaseFontConfiguration();
  // A Persian digit, which the Japanese faces lack.
  const std::optional<FaceFile> face = FindFaceForCharacter(WindowFont(400), U'\u06F7');
  ASSERT_TRUE(face.has_value());
  EXPECT_EQ(MappedFontCaches(), 0);
  EXPECT_EQ(FindFaceForCharacter(WindowFont(400), U'\u06F7'), face);
}

}  // namespace
}  // namespace text
