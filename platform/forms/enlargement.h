// The box filter that enlarges a form's pictures for a scaled window.
//
// Each window pixel takes the colours of the client pixels under its footprint, weighted by the
// area it covers there (a box filter). At a whole factor every footprint lies in one client pixel,
// so each pixel becomes a crisp block; at 1.5 two window pixels in three are still one client
// pixel's colour and the third an even blend of two, so every line keeps its weight. Nearest
// neighbour would draw alternate lines one and two pixels wide, bilinear filtering would soften
// every edge: SDL offers only those two.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/forms/scaling.h"
#include "platform/graphics/rect.h"

namespace forms {

// A picture as it lies in the client area: rows of 0x00RRGGBB words, Stride words apart, its
// top-left pixel at (Left, Top); only its Visible part (client coordinates) shows.
struct PictureView {
  const uint32_t* Pixels = nullptr;
  int Stride = 0;
  int Left = 0;
  int Top = 0;
  graphics::TRect Visible;
};

// The window's pixels: rows of words in the same order, Stride words apart.
struct WindowPixels {
  uint32_t* Pixels = nullptr;
  int Stride = 0;
};

class Enlargement {
 public:
  // The scaling must not shrink: every footprint then covers at most two client pixels a side.
  Enlargement(Scaling scaling, int clientWidth, int clientHeight);

  int WindowWidth() const { return static_cast<int>(columns_.size()); }
  int WindowHeight() const { return static_cast<int>(rows_.size()); }

  // Paints the window pixels whose colour depends on the part of the picture (client
  // coordinates, within its visible part) and returns them. Footprints that reach beyond the
  // visible part take its edge pixels there.
  graphics::TRect Enlarge(const PictureView& picture, const graphics::TRect& part,
                          WindowPixels window) const;

 private:
  // Where a window pixel's footprint lies along one axis: Share / 256 of it on client pixel
  // First, the rest on First + 1.
  struct Footprint {
    int First = 0;
    int Share = 0;
  };
  static std::vector<Footprint> Footprints(const Scaling& scaling, int clientLength);

  Scaling scaling_;
  std::vector<Footprint> columns_;
  std::vector<Footprint> rows_;
};

}  // namespace forms
