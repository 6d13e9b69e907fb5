// The box filter of a scaled window, with whole client pixels copied and whole rows repeated.
#include "platform/forms/enlargement.h"

#include <algorithm>
#include <cstring>

namespace forms {
namespace {

constexpr uint32_t kWhole = 256;

// `share` / 256 of `first` and the rest of `second`, red and blue in one multiplication, green in
// another.
uint32_t Blend(uint32_t first, uint32_t second, uint32_t share) {
  const uint32_t rest = kWhole - share;
  const uint32_t redBlue = ((first & 0xFF00FF) * share + (second & 0xFF00FF) * rest) >> 8;
  const uint32_t green = ((first & 0x00FF00) * share + (second & 0x00FF00) * rest) >> 8;
  return (redBlue & 0xFF00FF) | (green & 0x00FF00);
}

}  // namespace

std::vector<Enlargement::Footprint> Enlargement::Footprints(const Scaling& scaling,
                                                            int clientLength) {
  // In units of 1 / Numerator of a client pixel, window pixel t covers [t * Denominator,
  // (t + 1) * Denominator) and client pixel i covers [i * Numerator, (i + 1) * Numerator).
  const long long numerator = scaling.Numerator();
  const long long denominator = scaling.Denominator();
  std::vector<Footprint> footprints(scaling.ToWindow(clientLength));
  for (size_t t = 0; t < footprints.size(); ++t) {
    const long long start = static_cast<long long>(t) * denominator;
    const long long first = start / numerator;
    const long long onFirst = std::min(start + denominator, (first + 1) * numerator) - start;
    footprints[t] = {static_cast<int>(first),
                     static_cast<int>((onFirst * kWhole + denominator / 2) / denominator)};
  }
  return footprints;
}

Enlargement::Enlargement(Scaling scaling, int clientWidth, int clientHeight)
    : scaling_(scaling),
      columns_(Footprints(scaling, clientWidth)),
      rows_(Footprints(scaling, clientHeight)) {}

graphics::TRect Enlargement::Enlarge(const PictureView& picture, const graphics::TRect& part,
                                     WindowPixels window) const {
  graphics::TRect target = scaling_.WindowPart(part);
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
  std::vector<uint32_t> shares(target.Width());
  for (int x = target.Left; x < target.Right; ++x) {
    left[x - target.Left] = column(columns_[x].First);
    right[x - target.Left] = column(columns_[x].First + 1);
    shares[x - target.Left] = static_cast<uint32_t>(columns_[x].Share);
  }
  // The filter is separable: each client row is enlarged across once, into one of two rows kept
  // here, and window rows are those rows or blends of the two.
  const size_t width = static_cast<size_t>(target.Width());
  std::vector<uint32_t> across(2 * width);
  int acrossRows[2] = {-1, -1};
  const auto enlargedAcross = [&](int clientRow) -> const uint32_t* {
    const int slot = clientRow & 1;
    uint32_t* out = across.data() + slot * width;
    if (acrossRows[slot] == clientRow) return out;
    acrossRows[slot] = clientRow;
    const uint32_t* in = row(clientRow);
    for (size_t i = 0; i < width; ++i)
      out[i] = shares[i] == kWhole ? in[left[i]] : Blend(in[left[i]], in[right[i]], shares[i]);
    return out;
  };

  const size_t rowBytes = width * sizeof(uint32_t);
  for (int y = target.Top; y < target.Bottom; ++y) {
    uint32_t* out = window.Pixels + static_cast<ptrdiff_t>(y) * window.Stride + target.Left;
    const Footprint down = rows_[y];
    // Rows with the same footprint are alike, as those of one block of a whole factor.
    if (y > target.Top && rows_[y - 1].First == down.First && rows_[y - 1].Share == down.Share) {
      std::memcpy(out, out - window.Stride, rowBytes);
      continue;
    }
    const uint32_t* upper = enlargedAcross(down.First);
    if (static_cast<uint32_t>(down.Share) == kWhole) {
      std::memcpy(out, upper, rowBytes);
      continue;
    }
    const uint32_t* lower = enlargedAcross(down.First + 1);
    const auto share = static_cast<uint32_t>(down.Share);
    for (size_t i = 0; i < width; ++i) out[i] = Blend(upper[i], lower[i], share);
  }
  return target;
}

}  // namespace forms
