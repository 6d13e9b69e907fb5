// Colour themes: the palettes, the theme drawn at start-up, and the month read from the date text.
#include "render/theme.h"

#include <gtest/gtest.h>

#include "platform/rtl/convert.h"
#include "render_test_support.h"

namespace {

using render::Theme;
using render::ThemePalette;

// Follows a colour theme from its choice to its palette. The first tests check what a theme number
// loads and how text is split at a separator, without touching clock or random source. The
// ThemeChoice tests script both: ChooseTheme draws a number, lets May or December override it, and
// leaves a matching index and palette in the theme. The month comes from the date text, or from
// the clock's numeric month when the text yields no number.
TEST(SelectThemeColors, LoadsEachThemesFourColours) {
  const ThemePalette expected[] = {
      {0x00363267, 0x00222040, 0x00151428, 0x00151428},
      {0x00CDF0FA, 0x0098D5EF, 0x0067A6C7, 0x00CDF0FA},
      {0x00363267, 0x00151428, 0x00000000, 0x00000000},
      {0x0024A227, 0x00027D1E, 0x00104B11, 0x00104B11},
  };
  for (int32_t index = 0; index < 4; ++index) {
    SCOPED_TRACE(index);
    Theme theme;
    render::SelectThemeColors(theme, index);
    EXPECT_EQ(theme.Palette, expected[index]);
  }
}

TEST(SelectThemeColors, BitterIsMilksLightOverMilksDarkOnBlack) {
  Theme milk;
  Theme bitter;
  render::SelectThemeColors(milk, 0);
  render::SelectThemeColors(bitter, 2);
  EXPECT_EQ(bitter.Palette.Light, milk.Palette.Light);
  EXPECT_EQ(bitter.Palette.Face, milk.Palette.Dark);
  EXPECT_EQ(bitter.Palette.Dark, graphics::clBlack);
  EXPECT_EQ(bitter.Palette.Backdrop, graphics::clBlack);
}

TEST(SelectThemeColors, NumbersOutsideTheFourThemesChangeNothing) {
  for (const int32_t index : {4, -1, 100, INT32_MIN}) {
    SCOPED_TRACE(index);
    Theme theme;
    // White is loaded first so that an untouched palette can be told from one that was reset or
    // never filled.
    render::SelectThemeColors(theme, 1);
    render::SelectThemeColors(theme, index);
    EXPECT_EQ(theme.Palette, (ThemePalette{0x00CDF0FA, 0x0098D5EF, 0x0067A6C7, 0x00CDF0FA}));
  }
}

TEST(ThemeName, NamesTheFourThemesAndNothingElse) {
  EXPECT_EQ(render::ThemeName(0), "Milk");
  EXPECT_EQ(render::ThemeName(1), "White");
  EXPECT_EQ(render::ThemeName(2), "Bitter");
  EXPECT_EQ(render::ThemeName(3), "抹茶");
  EXPECT_EQ(render::ThemeName(4), "");
  EXPECT_EQ(render::ThemeName(-1), "");
}

struct SplitCase {
  const char* Text;
  const char* Side;
  const char* Expected;
};

TEST(SplitAtSeparator, TakesTheTextBeforeOrAfterTheFirstSeparator) {
  // Side "-" takes what precedes the first slash and "+" what follows it, so "2008/05/17" gives
  // "2008" or "05/17". Without a slash "-" gives nothing and "+" the whole text; the sides "" and
  // "x" give nothing.
  const SplitCase cases[] = {
      {"05/17", "-", "05"},        {"05/17", "+", "17"},   {"2008/05/17", "+", "05/17"},
      {"2008/05/17", "-", "2008"}, {"abc", "-", ""},       {"abc", "+", "abc"},
      {"2008/", "+", ""},          {"2008/", "-", "2008"}, {"/17", "-", ""},
      {"/17", "+", "17"},          {"", "-", ""},          {"", "+", ""},
      {"05/17", "", ""},           {"05/17", "x", ""},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(std::string(c.Text) + " side " + c.Side);
    EXPECT_EQ(render::SplitAtSeparator(c.Text, "/", c.Side), c.Expected);
  }
}

class ThemeChoice : public ::testing::Test {
 protected:
  render_test::ScriptedSources sources_;
  // These references bind to members of sources_, so it has to be declared first.
  render_test::ScriptedClock& clock_ = sources_.Clock;
  render_test::ScriptedRandom& random_ = sources_.Random;
};

struct MonthCase {
  const char* DateText;
  int32_t Month;
};

TEST_F(ThemeChoice, CurrentMonthReadsTheSecondSlashField) {
  // A month-day-year text gives its day: the old game read the second field whatever the order.
  const MonthCase cases[] = {
      {"2008/05/17", 5}, {"17/05/2008", 5},  {"5/17/2008", 17},
      {"12/5/2008", 5},  {"2008/12/01", 12}, {"2008/08/31", 8},
  };
  for (const MonthCase& c : cases) {
    SCOPED_TRACE(c.DateText);
    clock_.DateText = c.DateText;
    EXPECT_EQ(render::CurrentMonth(), c.Month);
  }
}

TEST_F(ThemeChoice, CurrentMonthRaisesTheConversionErrorWithoutANumberedSecondField) {
  // The second field must be closed by another slash, so "2008/05" fails although it holds a
  // number. ChooseTheme meets the same text below and turns to the clock's month instead.
  for (const char* text :
       {"2008-05-17", "2008/05", "2008年12月17日", "2008//17", "17/May/2008", ""}) {
    SCOPED_TRACE(text);
    clock_.DateText = text;
    EXPECT_THROW(render::CurrentMonth(), rtl::EConvertError);
  }
}

TEST_F(ThemeChoice, DrawsOnceFromTwentyAndFavoursMilk) {
  clock_.DateText = "2008/01/17";
  for (int32_t draw = 0; draw < 20; ++draw) {
    SCOPED_TRACE(draw);
    random_.Draw = draw;
    // The scripted source outlives each pass, so its records are cleared; otherwise the second
    // pass would see two calls and two bounds.
    random_.Bounds.clear();
    random_.RandomizeCalls = 0;
    Theme theme;
    render::ChooseTheme(theme);
    EXPECT_EQ(random_.RandomizeCalls, 1);
    EXPECT_EQ(random_.Bounds, std::vector<int32_t>{20});
    // January leaves the draw alone: 1 and 2 pick White and Bitter, while 0 and 3 to 19 give Milk,
    // 18 draws of 20.
    const int32_t expected = draw <= 2 ? draw : 0;
    EXPECT_EQ(theme.ThemeIndex, expected);
    EXPECT_EQ(theme.Palette, render_test::LoadedTheme(expected).Palette);
  }
}

struct SeasonCase {
  const char* DateText;
  int ClockMonth;  // what the clock's numeric month says, read only when the text gives none
  int32_t Draw;
  int32_t Expected;
};

TEST_F(ThemeChoice, MayAndDecemberOverrideTheDraw) {
  // In each row where the season wins, the draw names another theme, so the override shows.
  // "2008年12月17日" with a draw of 2 becomes White when the clock says 12 and stays Bitter when it
  // says 7.
  const SeasonCase cases[] = {
      {"2008/05/17", 5, 1, 3},
      {"17/05/2008", 5, 2, 3},
      {"5/17/2008", 5, 1, 1},   // the second field is the day, 17: no override
      {"12/5/2008", 12, 2, 3},  // 5 December read as 5: matcha, not white
      {"2008/12/01", 12, 2, 1},
      {"01/12/2008", 12, 0, 1},
      {"2008/06/01", 6, 2, 2},
      // No number in the second field: the clock's month decides the season instead.
      {"2008-05-17", 5, 2, 3},
      {"2008/05", 5, 1, 3},
      {"2008年12月17日", 12, 2, 1},
      {"2008年12月17日", 7, 2, 2},
      {"2008-05-17", 6, 19, 0},
  };
  for (const SeasonCase& c : cases) {
    SCOPED_TRACE(std::string(c.DateText) + " draw " + std::to_string(c.Draw));
    clock_.DateText = c.DateText;
    clock_.MonthNumber = c.ClockMonth;
    random_.Draw = c.Draw;
    Theme theme;
    render::ChooseTheme(theme);
    EXPECT_EQ(theme.ThemeIndex, c.Expected);
    EXPECT_EQ(theme.Palette, render_test::LoadedTheme(c.Expected).Palette);
  }
}

TEST_F(ThemeChoice, ClockMonthIsIgnoredWhileTheDateTextGivesANumber) {
  clock_.DateText = "2008/06/17";
  // Were the clock asked, December would turn the draw of 2 into White, theme 1.
  clock_.MonthNumber = 12;
  random_.Draw = 2;
  Theme theme;
  render::ChooseTheme(theme);
  EXPECT_EQ(theme.ThemeIndex, 2);
}

}  // namespace
