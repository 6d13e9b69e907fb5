// The committed wave images are exactly what the synthesiser in tools/waves makes today.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Reads in binary so that no byte is translated. A file that can't be opened gives an empty
// string, not an error.
std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WaveSynthesiser, RemakesTheCommittedImagesByteForByte) {
  const fs::path tool = fs::path(QUADRILLO_BINARY_DIR) / "tools/waves/make_waves";
  ASSERT_TRUE(fs::exists(tool)) << "build the make_waves target first";
  // The process id keeps test processes that run at the same time out of each other's folder.
  const fs::path folder =
      fs::temp_directory_path() / ("quadrillo-waves-" + std::to_string(getpid()));
  fs::create_directories(folder);
  // The single quotes keep a path with spaces whole when the shell splits the command.
  ASSERT_EQ(std::system(("'" + tool.string() + "' '" + folder.string() + "'").c_str()), 0);
  const fs::path committed = fs::path(QUADRILLO_SOURCE_DIR) / "resources/waves";
  for (const char* name :
       {"WINWAVE", "BLACKWAVE", "M1WAVE", "M0WAVE", "WHITEWAVE", "WIN1WAVE", "M2WAVE"}) {
    const std::string file = std::string(name) + ".wav";
    const std::string made = Contents(folder / file);
    // Without this check an image missing on both sides would pass, since two empty strings
    // compare equal.
    EXPECT_FALSE(made.empty()) << file;
    EXPECT_TRUE(made == Contents(committed / file)) << file << " differs from the tool's output";
  }
  fs::remove_all(folder);
}

}  // namespace
