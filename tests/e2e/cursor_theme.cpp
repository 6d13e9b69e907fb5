// Reading a theme's cursor through libXcursor, the library X clients load cursors with.
#include "cursor_theme.h"

#include <X11/Xcursor/Xcursor.h>

namespace e2e {

std::optional<ThemeCursorImage> ThemeCursor(const std::string& theme, const std::vector<std::string>& names, int size) {
  for (const std::string& name : names) {
    XcursorImage* image = XcursorLibraryLoadImage(name.c_str(), theme.c_str(), size);
    if (image == nullptr) continue;
    ThemeCursorImage picture{static_cast<int>(image->width), static_cast<int>(image->height),
                          static_cast<int>(image->xhot), static_cast<int>(image->yhot),
                          std::vector<uint32_t>(image->pixels, image->pixels + image->width * image->height)};
    XcursorImageDestroy(image);
    return picture;
  }
  return std::nullopt;
}

}  // namespace e2e
