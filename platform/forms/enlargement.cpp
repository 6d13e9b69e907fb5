// The box filter of an enlarged window, with whole client pixels copied and whole rows repeated.
#include "platform/forms/enlargement.h"

#include <algorithm>
#include <cstring>

namespace forms {
namespace {

constexpr int kWhole = 256;

uint32_t Blend(uint32_t topLeft, uint32_t topRight, uint32_t bottomLeft, uint32_t bottomRight,
               int across, int down) {
  const uint32_t weights[4] = {static_cast<uint32_t>(across * down),
                               static_cast<uint32_t>((kWhole - across) * down),
                               static_cast<uint32_t>(across * (kWhole - down)),
                               static_cast<uint32_t>((kWhole - across) * (kWhole - down))};
  const uint32_t pixels[4] = {topLeft, topRight, bottomLeft, bottomRight};
  uint32_t blended = 0;
  for (int shift : {0, 8, 16}) {
    uint32_t sum = kWhole * kWhole / 2;
    for (int i = 0; i < 4; ++i) sum += ((pixels[i] >> shift) & 0xFF) * weights[i];
    blended |= (sum / (kWhole * kWhole)) << shift;
  }
  return blended;
}

}  // namespace

std::vector<Enlargement::Footprint> Enlargement::Footprints(const Magnification& magnification,
                                                            int clientLength) {
  // In units of 1 / Numerator of a client pixel, window pixel t covers [t * Denominator,
  // (t + 1) * Denominator) and client pixel i covers [i * Numerator, (i + 1) * Numerator).
  const long long numerator = magnification.Numerator();
  const long long denominator = magnification.Denominator();
  std::vector<Footprint> footprints(magnification.ToWindow(clientLength));
  for (size_t t = 0; t < footprints.size(); ++t) {
    const long long start = static_cast<long long>(t) * denominator;
    const long long first = start / numerator;
    const long long onFirst = std::min(start + denominator, (first + 1) * numerator) - start;
    footprints[t] = {static_cast<int>(first),
                     static_cast<int>((onFirst * kWhole + denominator / 2) / denominator)};
  }
  return footprints;
}

Enlargement::Enlargement(Magnification magnification, int clientWidth, int clientHeight)
    : magnification_(magnification),
      columns_(Footprints(magnification, clientWidth)),
      rows_(Footprints(magnification, clientHeight)) {}

graphics::TRect Enlargement::Enlarge(const PictureView& picture, const graphics::TRect& part,
                                     WindowPixels window) const {
  graphics::TRect target = magnification_.WindowPart(part);
  target.Left = std::max(target.Left, 0);
  target.Top = std::max(target.Top, 0);
  target.Right = std::min(target.Right, WindowWidth());
  target.Bottom = std::min(target.Bottom, WindowHeight());
  if (target.Empty() || picture.Visible.Empty()) return {};

  // Client columns as offsets into a picture row, kept within the visible part.
  const auto column = [&](int x) {
    return std::clamp(x, picture.Visible.Left, picture.Visible.Right - 1) - picture.Left;
  };
  const auto row = [&](int y) {
    return picture.Pixels + static_cast<ptrdiff_t>(
                                std::clamp(y, picture.Visible.Top, picture.Visible.Bottom - 1) -
                                picture.Top) *
                                picture.Stride;
  };
  std::vector<int> left(target.Width());
  std::vector<int> right(target.Width());
  for (int x = target.Left; x < target.Right; ++x) {
    left[x - target.Left] = column(columns_[x].First);
    right[x - target.Left] = column(columns_[x].First + 1);
  }

  const size_t rowBytes = static_cast<size_t>(target.Width()) * sizeof(uint32_t);
  for (int y = target.Top; y < target.Bottom; ++y) {
    uint32_t* out = window.Pixels + static_cast<ptrdiff_t>(y) * window.Stride + target.Left;
    const Footprint down = rows_[y];
    // Rows with the same footprint are alike, as those of one block of a whole factor.
    if (y > target.Top && rows_[y - 1].First == down.First && rows_[y - 1].Share == down.Share) {
      std::memcpy(out, out - window.Stride, rowBytes);
      continue;
    }
    const uint32_t* upper = row(down.First);
    const uint32_t* lower = row(down.First + 1);
    for (int x = target.Left; x < target.Right; ++x) {
      const int i = x - target.Left;
      const int across = columns_[x].Share;
      out[i] = across == kWhole && down.Share == kWhole
                   ? upper[left[i]]
                   : Blend(upper[left[i]], upper[right[i]], lower[left[i]], lower[right[i]],
                           across, down.Share);
    }
  }
  return target;
}

}  // namespace forms
