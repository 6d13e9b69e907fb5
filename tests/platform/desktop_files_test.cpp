// The desktop files as `cmake --install` lays them out, checked by the desktop's own validators.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class InstalledDesktopFiles : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_ = fs::temp_directory_path() / ("quadrillo-install-" + std::to_string(getpid()));
    const std::string command = "cmake --install '" QUADRILLO_BINARY_DIR
                                "' --component desktop --prefix " +
                                Quoted(prefix_) + " > /dev/null";
    installed_ = std::system(command.c_str()) == 0;
  }
  static void TearDownTestSuite() { fs::remove_all(prefix_); }
  void SetUp() override { ASSERT_TRUE(installed_) << "cmake --install failed"; }

  static fs::path Installed(const char* relative) { return prefix_ / relative; }

  static inline fs::path prefix_;
  static inline bool installed_ = false;
};

constexpr const char* kEntry = "share/applications/quadrillo.desktop";
constexpr const char* kIcon = "share/icons/hicolor/64x64/apps/quadrillo.png";
constexpr const char* kMetainfo = "share/metainfo/io.github.quadrillo.Quadrillo.metainfo.xml";

TEST_F(InstalledDesktopFiles, MenuEntryIsValidAndStartsTheGame) {
  const fs::path entry = Installed(kEntry);
  ASSERT_TRUE(fs::exists(entry));
  EXPECT_EQ(std::system(("desktop-file-validate " + Quoted(entry)).c_str()), 0);
  const std::string text = Contents(entry);
  for (const char* line : {"\nName=Quadrillo\n", "\nExec=quadrillo\n", "\nIcon=quadrillo\n",
                           "\nCategories=Game;LogicGame;\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
}

TEST_F(InstalledDesktopFiles, MetainfoIsValidAndCarriesTheFileVersion) {
  const fs::path metainfo = Installed(kMetainfo);
  ASSERT_TRUE(fs::exists(metainfo));
  EXPECT_EQ(
      std::system(("appstreamcli validate --no-net " + Quoted(metainfo) + " > /dev/null").c_str()),
      0);
  const std::string text = Contents(metainfo);
  EXPECT_NE(text.find("<release version=\"2.5.1\""), std::string::npos);
  EXPECT_NE(text.find("<launchable type=\"desktop-id\">quadrillo.desktop</launchable>"),
            std::string::npos);
}

TEST_F(InstalledDesktopFiles, IconIsASixtyFourPixelPng) {
  const std::string png = Contents(Installed(kIcon));
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  const std::string sixtyFour("\0\0\0\x40", 4);
  EXPECT_EQ(png.substr(16, 4), sixtyFour) << "width";
  EXPECT_EQ(png.substr(20, 4), sixtyFour) << "height";
}

}  // namespace
