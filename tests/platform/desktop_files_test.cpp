// The desktop files as `cmake --install` lays them out, checked by the desktop's own validators.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "tests/platform/png_reading.h"

namespace {

namespace fs = std::filesystem;

// Installs the desktop component into a temporary directory and checks the menu entry, metainfo,
// manual page and icons found there. The base fixture runs the install once per suite and keeps
// the prefix and the outcome in static members, which every test's SetUp consults first. Text
// files go through command-line validators run by the shell, whose findings are redirected to
// files under the prefix and read back. The icon suite inherits the same install and compares
// pixels at chosen points of the drawing.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// A file that cannot be opened reads as empty, so the tests assert that an installed file exists
// before searching its text.
std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// AppStream 1.0 wants the developer as a <developer> element and calls <developer_name> deprecated;
// the AppStream of Debian 12 (0.16) knows only the latter and notes the former as unknown.
bool OnlyTheDeveloperTagIsUnknownToAnAppStreamBefore1(const fs::path& findings) {
  const fs::path version = findings.parent_path() / "appstream-version.txt";
  // std::system returns only a status, so the version goes through a file. From major version 1 on
  // nothing is excused.
  if (std::system(("appstreamcli --version > " + Quoted(version)).c_str()) != 0 ||
      Contents(version).find("AppStream version: 0.") == std::string::npos) {
    return false;
  }
  std::istringstream lines(Contents(findings));
  bool developerUnknown = false;
  for (std::string line; std::getline(lines, line);) {
    // Finding lines begin with a severity letter and a colon. The developer note is accepted,
    // lines starting "P:" are passed over, and another finding such as "W: ..." rejects the whole
    // report. Lines of a different shape, such as a summary, are ignored.
    if (line.rfind("I: ", 0) == 0 && line.ends_with(" unknown-tag developer")) {
      developerUnknown = true;
    } else if (line.size() > 1 && line[1] == ':' && line[0] != 'P') {
      return false;
    }
  }
  // False if the note never appeared, so a validator that failed for another reason is not
  // excused.
  return developerUnknown;
}

class InstalledDesktopFiles : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes running at the same time out of each other's
    // directories.
    prefix_ = fs::temp_directory_path() / ("quadrillo-install-" + std::to_string(getpid()));
    // QUADRILLO_BINARY_DIR expands to a string literal, which the compiler joins with its
    // neighbours; the single quotes around it are for the shell.
    const std::string command = "cmake --install '" QUADRILLO_BINARY_DIR
                                "' --component desktop --prefix " +
                                Quoted(prefix_) + " > /dev/null";
    installed_ = std::system(command.c_str()) == 0;
  }
  static void TearDownTestSuite() { fs::remove_all(prefix_); }
  // A fatal failure in SetUp keeps the test body from running against files that were never
  // installed.
  void SetUp() override { ASSERT_TRUE(installed_) << "cmake --install failed"; }

  static fs::path Installed(const char* relative) { return prefix_ / relative; }

  static inline fs::path prefix_;
  static inline bool installed_ = false;
};

constexpr const char* kEntry = "share/applications/quadrillo.desktop";
constexpr const char* kMetainfo = "share/metainfo/io.github.quadrillo.Quadrillo.metainfo.xml";
constexpr const char* kManualPage = "share/man/man6/quadrillo.6";

TEST_F(InstalledDesktopFiles, MenuEntryIsValidAndStartsTheGame) {
  const fs::path entry = Installed(kEntry);
  ASSERT_TRUE(fs::exists(entry));
  EXPECT_EQ(std::system(("desktop-file-validate " + Quoted(entry)).c_str()), 0);
  const std::string text = Contents(entry);
  // The newlines on both sides make each search match a whole line, so a key or value that merely
  // contains the text does not count.
  for (const char* line : {"\nName=Quadrillo\n", "\nExec=quadrillo\n", "\nIcon=quadrillo\n",
                           "\nCategories=Game;LogicGame;\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
}

TEST_F(InstalledDesktopFiles, MetainfoIsValidAndCarriesTheFileVersion) {
  const fs::path metainfo = Installed(kMetainfo);
  ASSERT_TRUE(fs::exists(metainfo));
  // --strict fails on warnings too; --no-net, as the screenshots' site cannot be reached from here.
  const fs::path findings = prefix_ / "appstream-findings.txt";
  const int status = std::system(("appstreamcli validate --no-net --strict " + Quoted(metainfo) +
                                  " > " + Quoted(findings) + " 2>&1")
                                     .c_str());
  EXPECT_TRUE(status == 0 || OnlyTheDeveloperTagIsUnknownToAnAppStreamBefore1(findings))
      << Contents(findings);
  const std::string text = Contents(metainfo);
  // The tag is left open because further attributes may follow the version.
  EXPECT_NE(text.find("<release version=\"2.5.1\""), std::string::npos);
  EXPECT_NE(text.find("<launchable type=\"desktop-id\">quadrillo.desktop</launchable>"),
            std::string::npos);
}

TEST_F(InstalledDesktopFiles, ManualPageFormatsWithoutWarnings) {
  const fs::path page = Installed(kManualPage);
  ASSERT_TRUE(fs::exists(page));
  const fs::path warnings = prefix_ / "man-warnings.txt";
  // The fixed locale and width make the result independent of the caller's terminal. -l reads the
  // page from a path, and -Z stops before the final output stage, since only the warnings on
  // stderr matter.
  const std::string command = "LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z " +
                              Quoted(page) + " 2> " + Quoted(warnings) + " > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
  // Formatting can succeed and still warn, so the exit status alone is not enough.
  EXPECT_EQ(Contents(warnings), "");
}

// The milk theme's tile, as 0x00BBGGRR.
constexpr uint32_t kLight = 0x00363267;
// Blue comes first after the zero byte: this is red 0x40, green 0x20, blue 0x22.
constexpr uint32_t kFace = 0x00222040;
constexpr uint32_t kDark = 0x00151428;

struct IconCase {
  const char* Path;
  int Size;
};

class InstalledIcon : public InstalledDesktopFiles, public testing::WithParamInterface<IconCase> {};

// Each size is the same drawing: light above the diagonal, dark below, a face square with the mark.
TEST_P(InstalledIcon, IsTheBevelledTileAtItsThemeSize) {
  const RgbImage icon = ReadPngRgb(Installed(GetParam().Path));
  ASSERT_FALSE(icon.Rgb.empty()) << "not a readable PNG";
  ASSERT_EQ(icon.Width, GetParam().Size);
  ASSERT_EQ(icon.Height, GetParam().Size);
  // Positions are fractions of the last pixel index, so one table serves both sizes. The diagonal
  // runs from bottom left to top right: (0.9, 0.05) lies just above it and is light, (0.1, 0.97)
  // just below it and is dark.
  const struct {
    double X, Y;
    uint32_t Color;
  } expected[] = {
      {0.0, 0.0, kLight},  {0.5, 0.05, kLight}, {0.05, 0.5, kLight}, {0.9, 0.05, kLight},
      {1.0, 1.0, kDark},   {0.5, 0.95, kDark},  {0.95, 0.5, kDark},  {0.1, 0.97, kDark},
      {0.16, 0.16, kFace}, {0.84, 0.16, kFace}, {0.16, 0.84, kFace}, {0.84, 0.84, kFace},
  };
  const int last = icon.Width - 1;
  for (const auto& [fractionX, fractionY, color] : expected) {
    // At size 64 the last index is 63, so 0.5 becomes 31 and 0.16 becomes 10; at size 256 they
    // become 127 and 40.
    const int x = static_cast<int>(fractionX * last);
    const int y = static_cast<int>(fractionY * last);
    EXPECT_EQ(icon.ColorAt(x, y), color) << "at " << x << ", " << y;
  }
  int markPixels = 0;
  // Only the middle half in each direction is searched, to stay clear of the bevel: pixels 16 to
  // 47 at size 64.
  for (int y = icon.Height / 4; y < icon.Height * 3 / 4; ++y) {
    for (int x = icon.Width / 4; x < icon.Width * 3 / 4; ++x) {
      markPixels += icon.ColorAt(x, y) != kFace;
    }
  }
  // One percent of the icon: more than 40 pixels at size 64 and more than 655 at size 256.
  EXPECT_GT(markPixels, icon.Width * icon.Height / 100) << "no mark on the face";
}

INSTANTIATE_TEST_SUITE_P(
    HicolorSizes, InstalledIcon,
    testing::Values(IconCase{"share/icons/hicolor/64x64/apps/quadrillo.png", 64},
                    IconCase{"share/icons/hicolor/256x256/apps/quadrillo.png", 256}),
    [](const testing::TestParamInfo<IconCase>& info) {
      // Names the cases Size64 and Size256; GoogleTest needs unique names without punctuation,
      // which rules out the paths.
      return "Size" + std::to_string(info.param.Size);
    });

}  // namespace
