// The four chocolate themes, the theme chosen at start-up and the month read from the date text.
#include "render/theme.h"

#include <array>

#include "platform/rtl/clock.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/random.h"

namespace render {

namespace {

constexpr int32_t RandomThemeDraws = 20;
constexpr int32_t May = 5;
constexpr int32_t December = 12;
constexpr int32_t MatchaTheme = 3;
constexpr int32_t WhiteTheme = 1;

// Light, Face, Dark, Backdrop. The backdrop repeats the dark colour (or the light one for white);
// bitter shares milk's light and takes milk's dark as its face.
constexpr std::array<ThemePalette, 4> Palettes = {{
    {0x00363267, 0x00222040, 0x00151428, 0x00151428},
    {0x00CDF0FA, 0x0098D5EF, 0x0067A6C7, 0x00CDF0FA},
    {0x00363267, 0x00151428, 0x00000000, 0x00000000},
    {0x0024A227, 0x00027D1E, 0x00104B11, 0x00104B11},
}};

}  // namespace

void SelectThemeColors(Theme& theme, int32_t themeIndex) {
  if (themeIndex < 0 || themeIndex >= static_cast<int32_t>(Palettes.size())) return;
  theme.Palette = Palettes[themeIndex];
}

void ChooseTheme(Theme& theme) {
  rtl::Randomize();
  theme.ThemeIndex = rtl::Random(RandomThemeDraws);
  if (theme.ThemeIndex > 2) theme.ThemeIndex = 0;
  try {
    if (CurrentMonth() == May) theme.ThemeIndex = MatchaTheme;
    if (CurrentMonth() == December) theme.ThemeIndex = WhiteTheme;
  } catch (const rtl::EConvertError&) {
    // No month in the date text (a Japanese one has no "/"): take the season from the clock's
    // month.
    const int month = rtl::CurrentLocalClock().Month();
    if (month == May) theme.ThemeIndex = MatchaTheme;
    if (month == December) theme.ThemeIndex = WhiteTheme;
  }
  SelectThemeColors(theme, theme.ThemeIndex);
}

int32_t CurrentMonth() {
  // The old game read the second field whatever the date order: month-day-year gives the day.
  const std::string afterFirst = SplitAtSeparator(rtl::DateText(), "/", "+");
  return rtl::StrToInt(SplitAtSeparator(afterFirst, "/", "-"));
}

std::string SplitAtSeparator(std::string_view text, std::string_view separator,
                             std::string_view side) {
  const size_t found = text.find(separator);
  // Counted from 1, 0 when missing, as the old position function gave it.
  const size_t position = found == std::string_view::npos ? 0 : found + 1;
  if (side == "-") return position == 0 ? std::string() : std::string(text.substr(0, position - 1));
  // Skips one character past the position, which is right for the one-character "/" passed here.
  if (side == "+") return std::string(text.substr(position));
  return std::string();
}

std::string_view ThemeName(int32_t themeIndex) {
  switch (themeIndex) {
    case 0:
      return "Milk";
    case 1:
      return "White";
    case 2:
      return "Bitter";
    case 3:
      return "抹茶";
    default:
      return "";
  }
}

}  // namespace render
