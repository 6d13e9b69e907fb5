// FreeType's error table, and reporting a font that cannot be used.
#include "platform/text/font_errors.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <set>

#include "platform/rtl/problem_line.h"

namespace text {
namespace {

struct FreeTypeError {
  int code;
  const char* text;
};

// FreeType builds its table of error texts from these macros, as its error header invites.
// clang-format off
#undef FTERRORS_H_
#define FT_ERRORDEF(code, value, text) {value, text},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST {0, nullptr}};
constexpr FreeTypeError kFreeTypeErrors[] =
#include FT_ERRORS_H
// clang-format on

}  // namespace

std::string FreeTypeErrorText(int error) {
  for (const FreeTypeError& entry : kFreeTypeErrors) {
    if (entry.text != nullptr && entry.code == error) return entry.text;
  }
  return "FreeType error " + std::to_string(error);
}

std::string FontconfigResultText(int result) {
  switch (result) {
    case FcResultMatch:
      return "a match with no font file";
    case FcResultNoMatch:
      return "no font matches";
    case FcResultTypeMismatch:
      return "a property of the wrong type";
    case FcResultNoId:
      return "a property without that many values";
    case FcResultOutOfMemory:
      return "out of memory";
    default:
      return "fontconfig result " + std::to_string(result);
  }
}

void ReportFontProblem(std::string_view fontName, std::string_view problem) {
  static std::set<std::string, std::less<>> reported;
  if (!reported.emplace(fontName).second) return;
  rtl::WriteProblemLine("font \"" + std::string(fontName) + "\": " + std::string(problem) +
                        "; its texts are not drawn");
}

}  // namespace text
