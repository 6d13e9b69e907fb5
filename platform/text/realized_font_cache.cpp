// GetObject and CreateFontIndirect: equal descriptions share one realized font.
#include "platform/text/realized_font_cache.h"

#include <functional>
#include <unordered_map>

#include "platform/text/face_font.h"
#include "platform/text/font.h"
#include "platform/text/realized_font.h"

namespace text {
namespace {

struct LogFontHash {
  size_t operator()(const LogFont& font) const {
    size_t hash = std::hash<std::string>{}(font.FaceName);
    const auto mix = [&hash](size_t value) {
      hash ^= value + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2);
    };
    mix(static_cast<size_t>(font.Height));
    mix(static_cast<size_t>(font.Escapement));
    mix(static_cast<size_t>(font.Orientation));
    mix(static_cast<size_t>(font.Weight));
    mix(static_cast<size_t>(font.Italic) | static_cast<size_t>(font.Underline) << 1 |
        static_cast<size_t>(font.StrikeOut) << 2);
    mix(static_cast<size_t>(font.Charset) << 8 | static_cast<size_t>(font.Pitch));
    return hash;
  }
};

// Every font the program describes is set again and again (each cell sets its height), so a font
// once realized is kept for the run.
std::unordered_map<LogFont, HFONT, LogFontHash>& RealizedFonts() {
  static std::unordered_map<LogFont, HFONT, LogFontHash> fonts;
  return fonts;
}

}  // namespace

LogFont GetObject(const HFONT& font) { return font ? font->Description() : LogFont{}; }

HFONT CreateFontIndirect(const LogFont& description) {
  auto& fonts = RealizedFonts();
  auto found = fonts.find(description);
  if (found == fonts.end()) found = fonts.emplace(description, RealizeFont(description)).first;
  return found->second;
}

void ForgetRealizedFonts() { RealizedFonts().clear(); }

}  // namespace text
