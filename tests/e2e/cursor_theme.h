// A cursor's picture as an Xcursor theme holds it, read with libXcursor.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct ThemeCursorImage {
  int Width = 0;
  int Height = 0;
  int HotspotX = 0;
  int HotspotY = 0;
  // Premultiplied 0xAARRGGBB words, row by row.
  std::vector<uint32_t> Pixels;
};

// The first of the names the theme has, at the size it holds nearest to the one asked for.
std::optional<ThemeCursorImage> ThemeCursor(const std::string& theme, const std::vector<std::string>& names, int size);

}  // namespace e2e
