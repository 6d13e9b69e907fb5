// Reading an enlarged window back as the picture it shows.
#include "enlarged_picture.h"

#include <algorithm>
#include <initializer_list>

#include "harness.h"

namespace e2e {
namespace {

// The window pixel at the start of a picture pixel's enlarged block, which shows that pixel alone at
// the factors tested: 2 and 1.5 (3 window pixels for 2 picture pixels).
int BlockStart(int picturePixel, int pixelsPerInch) { return (picturePixel * pixelsPerInch + 95) / 96; }

// Whether each channel of the colour lies within those of the colours it is blended from.
bool Blends(Rgb shown, std::initializer_list<Rgb> sources) {
  // Each channel is held on its own between the least and the greatest of the sources, both
  // included, so a source colour itself passes too.
  const auto within = [&](uint8_t Rgb::*channel) {
    const auto [least, most] = std::minmax_element(sources.begin(), sources.end(),
                                                   [&](Rgb a, Rgb b) { return a.*channel < b.*channel; });
    return shown.*channel >= (*least).*channel && shown.*channel <= (*most).*channel;
  };
  return within(&Rgb::R) && within(&Rgb::G) && within(&Rgb::B);
}

}  // namespace

// The point is a pixel of the picture at its own size, so an enlarged window has to go through
// Unenlarged first.
bool InUsualTheme(const Picture& title) { return title.At(5, 5) == kThemes[0].Backdrop; }

// Starts a new game for each try and stops at the first title in the usual theme, or at once when
// no title shows. If all kAttempts tries show another theme, the last title is returned all the
// same.
std::optional<Picture> UsualTitleAt96() {
  std::optional<Picture> title;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    Game game(XServer::Shared());
    title = game.StartAndShow();
    if (!title || InUsualTheme(*title)) break;
  }
  return title;
}

// Runs on an X server of its own, so the resolution set here doesn't reach the shared display.
// Unlike UsualTitleAt96, it returns nothing when no try shows the usual theme.
std::optional<Picture> UsualWindowOnX11(int pixelsPerInch) {
  XServer server;
  server.Start();
  if (!server.Running() || !SetDesktopResolution(server, pixelsPerInch).Succeeded()) return std::nullopt;
  const auto showsTitle = [&](const Picture& window) { return ShowsTitleScreen(Unenlarged(window, pixelsPerInch)); };
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    Game game(server);
    if (!game.Start() || !game.WaitForWindow(Scaled(milliseconds(5000)))) return std::nullopt;
    const auto window = game.WaitForWindowPicture(showsTitle, Scaled(milliseconds(3000)));
    // The wait also hands back its last picture when time runs out, so the test is made again
    // here.
    if (!window || !showsTitle(*window)) return std::nullopt;
    if (InUsualTheme(Unenlarged(*window, pixelsPerInch))) return window;
  }
  return std::nullopt;
}

// At 144, picture columns 0, 1, 2 and 3 are read from window columns 0, 2, 3 and 5; columns 1 and
// 4, which blend two pixels, are passed over.
Picture Unenlarged(const Picture& window, int pixelsPerInch) {
  std::vector<uint8_t> rgb;
  rgb.reserve(kPictureWidth * kPictureHeight * 3);
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      const Rgb pixel = window.At(BlockStart(x, pixelsPerInch), BlockStart(y, pixelsPerInch));
      rgb.insert(rgb.end(), {pixel.R, pixel.G, pixel.B});
    }
  }
  return Picture(kPictureWidth, kPictureHeight, std::move(rgb));
}

// Twice the coordinate plus one is the pixel's middle in half pixels, hence 192 and not 96. At
// 192, picture column 10 fills window columns 20 and 21 and gives 21.
Point Enlarged(Point picture, int pixelsPerInch) {
  return {(2 * picture.X + 1) * pixelsPerInch / 192, (2 * picture.Y + 1) * pixelsPerInch / 192};
}

std::optional<std::string> EnlargementFault(const Picture& window, const Picture& reference, int pixelsPerInch) {
  // Rounded to the nearest pixel: 520 at 144 gives 780. A larger window passes, and only this much
  // of it is compared.
  const int width = (kPictureWidth * pixelsPerInch + 48) / 96;
  const int height = (kPictureHeight * pixelsPerInch + 48) / 96;
  if (window.Width() < width || window.Height() < height)
    return "the window is " + std::to_string(window.Width()) + " x " + std::to_string(window.Height()) +
           ", not " + std::to_string(width) + " x " + std::to_string(height);
  for (int y = 0; y < height; ++y) {
    // The first and last picture rows this window row touches. At 144, row 1 touches rows 0 and 1
    // and must blend, while row 2 touches row 1 alone. The columns below work the same way.
    const int top = y * 96 / pixelsPerInch;
    const int bottom = std::min((y * 96 + 95) / pixelsPerInch, kPictureHeight - 1);
    for (int x = 0; x < width; ++x) {
      const int left = x * 96 / pixelsPerInch;
      const int right = std::min((x * 96 + 95) / pixelsPerInch, kPictureWidth - 1);
      const Rgb shown = window.At(x, y);
      const Rgb first = reference.At(left, top);
      const std::string where = "at (" + std::to_string(x) + ", " + std::to_string(y) + ") ";
      if (left == right && top == bottom) {
        if (shown != first) return where + Describe(shown) + " where the picture has " + Describe(first);
      } else if (!Blends(shown, {first, reference.At(right, top), reference.At(left, bottom),
                                 reference.At(right, bottom)})) {
        return where + Describe(shown) + " blends colours not around it";
      }
    }
  }
  return std::nullopt;
}

}  // namespace e2e
