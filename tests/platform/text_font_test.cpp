// TFont: point sizes to heights, and which property changes end a turned handle.
#include <gtest/gtest.h>

#include <functional>

#include "platform/text/font.h"

namespace text {
namespace {

// Checks how a TFont turns its properties into a font handle and back. Point sizes become heights
// through the resolution set with SetScreenPixelsPerInch, which outlives a single font, so the
// fixture puts 96 back after each test. GetObject reads the description behind a handle. A turn
// enters through SetHandle and lasts until a property other than the colour is set.
class ScreenResolution : public testing::Test {
 protected:
  ~ScreenResolution() override { SetScreenPixelsPerInch(96); }
};

struct PointSizeCase {
  int32_t Points;
  int PixelsPerInch;
  int32_t Height;
};

// A height is minus points * resolution / 72: 40 points at 96 give 53.33, so -53, and 1 point at
// 108 gives 1.5, so -2.
TEST_F(ScreenResolution, PointSizesBecomeNegativeHeightsRoundedHalvesAwayFromZero) {
  const PointSizeCase cases[] = {
      {40, 96, -53}, {30, 96, -40},   {80, 96, -107},
      {20, 96, -27}, {80, 120, -133}, {1, 108, -2},  // 1.5 pixels
      {-1, 108, 2},                                  // -1.5 pixels
      {9, 120, -15}, {0, 96, 0},
  };
  for (const PointSizeCase& c : cases) {
    SetScreenPixelsPerInch(c.PixelsPerInch);
    TFont font;
    font.SetSize(c.Points);
    EXPECT_EQ(font.Height(), c.Height) << c.Points << " points at " << c.PixelsPerInch;
    // The size survives the rounded height: 80 points at 120 are stored as -133, and 133 * 72 /
    // 120 = 79.8 reads as 80 again.
    EXPECT_EQ(font.Size(), c.Points) << c.Points << " points at " << c.PixelsPerInch;
  }
}

TEST_F(ScreenResolution, SizeIsTheHeightInPointsAtTheCurrentResolution) {
  TFont font;
  font.SetHeight(-107);
  EXPECT_EQ(font.Size(), 80);
  // The height stays at -107; only its reading in points changes with the resolution.
  SetScreenPixelsPerInch(120);
  EXPECT_EQ(font.Size(), 64);  // 64.2
  font.SetHeight(55);
  EXPECT_EQ(font.Size(), -33);  // a cell height reads as a negative size
}

TEST(TFont, HandleIsMadeFromTheProperties) {
  TFont font;
  font.SetName("ＭＳ Ｐゴシック");
  font.SetHeight(55);
  const LogFont description = GetObject(font.Handle());
  EXPECT_EQ(description.FaceName, "ＭＳ Ｐゴシック");
  EXPECT_EQ(description.Height, 55);
  EXPECT_EQ(description.Escapement, 0);
}

TEST(TFont, EqualDescriptionsShareOneRealizedFont) {
  TFont first;
  TFont second;
  first.SetHeight(55);
  // The detour through 28 must leave no trace: the handle depends on the final properties alone.
  second.SetHeight(28);
  second.SetHeight(55);
  EXPECT_EQ(first.Handle(), second.Handle());
  second.SetHeight(56);
  EXPECT_NE(first.Handle(), second.Handle());
}

struct PropertyChange {
  const char* Name;
  std::function<void(TFont&)> Change;
};

class TurnedFont : public testing::Test {
 protected:
  TurnedFont() {
    font.SetName("ＭＳ Ｐゴシック");
    font.SetHeight(28);
    LogFont turned = GetObject(font.Handle());
    // GetObject hands out a description to edit; the font turns only once SetHandle takes a handle
    // made from it. 450 is 45 degrees, in tenths.
    turned.Escapement = 450;
    font.SetHandle(CreateFontIndirect(turned));
  }
  TFont font;
};

TEST_F(TurnedFont, ColourKeepsTheTurn) {
  const HFONT turned = font.Handle();
  font.SetColor(0x3E5E7B);
  EXPECT_EQ(font.Handle(), turned);
  EXPECT_EQ(GetObject(font.Handle()).Escapement, 450);
}

TEST_F(TurnedFont, EveryOtherPropertyEndsTheTurnEvenWithTheSameValue) {
  const PropertyChange changes[] = {
      {"height", [](TFont& f) { f.SetHeight(28); }},
      {"size", [](TFont& f) { f.SetSize(20); }},
      {"name", [](TFont& f) { f.SetName("ＭＳ Ｐゴシック"); }},
      {"style", [](TFont& f) { f.SetStyle(f.Style()); }},
      {"pitch", [](TFont& f) { f.SetPitch(f.Pitch()); }},
      {"charset", [](TFont& f) { f.SetCharset(f.Charset()); }},
  };
  for (const PropertyChange& change : changes) {
    // The previous change ended the turn, so each case turns the font anew; otherwise a setter
    // that keeps the turn would pass unnoticed.
    LogFont turned = GetObject(font.Handle());
    turned.Escapement = 450;
    font.SetHandle(CreateFontIndirect(turned));
    change.Change(font);
    EXPECT_EQ(GetObject(font.Handle()).Escapement, 0) << change.Name;
    EXPECT_EQ(GetObject(font.Handle()).FaceName, "ＭＳ Ｐゴシック") << change.Name;
  }
}

TEST(TFont, StyleRoundTripsThroughTheDescription) {
  TFont font;
  font.SetStyle(TFontStyles{true, true, false, true});
  // The parentheses keep the commas in the braces from splitting the macro's arguments.
  EXPECT_EQ(font.Style(), (TFontStyles{true, true, false, true}));
  EXPECT_EQ(GetObject(font.Handle()).Weight, 700);
  font.SetStyle(TFontStyles{});
  EXPECT_EQ(GetObject(font.Handle()).Weight, 400);
}

}  // namespace
}  // namespace text
