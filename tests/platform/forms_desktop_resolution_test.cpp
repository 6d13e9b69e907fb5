// The desktop's Xft.dpi, read from the resource string a desktop puts on the root window.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/forms/desktop_resolution.h"

namespace forms {
namespace {

struct ResourceCase {
  const char* Resources;
  std::optional<int> PixelsPerInch;
  friend void PrintTo(const ResourceCase& c, std::ostream* out) {
    *out << testing::PrintToString(std::string(c.Resources));
  }
};

class XftDpi : public testing::TestWithParam<ResourceCase> {};

TEST_P(XftDpi, IsReadRoundedToWholePixelsAndRefusedWhenNotAUsableNumber) {
  EXPECT_EQ(PixelsPerInchFromResources(GetParam().Resources), GetParam().PixelsPerInch);
}

INSTANTIATE_TEST_SUITE_P(
    ResourceStrings, XftDpi,
    testing::Values(
        // What xrdb leaves on the root window of a desktop that sets it, among other entries.
        ResourceCase{"Xft.antialias:\t1\nXft.dpi:\t120\nXft.rgba:\trgb\n", 120},
        ResourceCase{"Xft.dpi: 96", 96}, ResourceCase{"Xft.dpi:\t144\n", 144},
        ResourceCase{"*dpi:\t110\n", 110},  // a loose binding reaches Xft.dpi too
        ResourceCase{"Xft.dpi:  120  \n", 120},
        // Fractions, as a desktop's text scaling gives them, round halves away from zero.
        ResourceCase{"Xft.dpi:\t120.5\n", 121}, ResourceCase{"Xft.dpi:\t120.4\n", 120},
        ResourceCase{"Xft.dpi:\t105.6\n", 106}, ResourceCase{"Xft.dpi:\t0.5\n", 1},
        ResourceCase{"Xft.dpi:\t480\n", 480},
        // Absent.
        ResourceCase{"", std::nullopt},
        ResourceCase{"Xft.antialias:\t1\nXft.hinting:\t1\n", std::nullopt},
        ResourceCase{"Xcursor.dpi:\t120\n", std::nullopt},
        // Garbage and values no screen has.
        ResourceCase{"Xft.dpi:\n", std::nullopt}, ResourceCase{"Xft.dpi:\tlarge\n", std::nullopt},
        ResourceCase{"Xft.dpi:\t120px\n", std::nullopt},
        ResourceCase{"Xft.dpi:\t-120\n", std::nullopt}, ResourceCase{"Xft.dpi:\t0\n", std::nullopt},
        ResourceCase{"Xft.dpi:\t0.4\n", std::nullopt},
        ResourceCase{"Xft.dpi:\t481\n", std::nullopt},
        ResourceCase{"Xft.dpi:\t1e9\n", std::nullopt},
        ResourceCase{"Xft.dpi:\tnan\n", std::nullopt},
        ResourceCase{"Xft.dpi:\tinf\n", std::nullopt}, ResourceCase{"Xft.dpi\n", std::nullopt}));

}  // namespace
}  // namespace forms
