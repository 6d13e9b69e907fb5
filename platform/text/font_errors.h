// Library error codes as text, and the one line a font problem is reported with.
#pragma once

#include <string>
#include <string_view>

namespace text {

// FreeType's own description of an FT_Error code.
std::string FreeTypeErrorText(int error);

// What a fontconfig FcResult code means.
std::string FontconfigResultText(int result);

// One line on standard error naming the font asked for, the first time that font has a problem;
// the program goes on without it.
void ReportFontProblem(std::string_view fontName, std::string_view problem);

}  // namespace text
