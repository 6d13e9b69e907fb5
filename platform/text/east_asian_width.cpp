// The East Asian wide and fullwidth blocks, as ranges of code points.
#include "platform/text/east_asian_width.h"

#include <algorithm>
#include <array>

namespace text {
namespace {

// Both ends belong to the range.
struct Range {
  uint32_t First;
  uint32_t Last;
};

// Sorted, not overlapping.
constexpr std::array kFullWidthRanges{
    Range{0x1100, 0x115F},   Range{0x2E80, 0x303E},   Range{0x3041, 0x33FF},
    Range{0x3400, 0x4DBF},   Range{0x4E00, 0x9FFF},   Range{0xA000, 0xA4CF},
    Range{0xA960, 0xA97F},   Range{0xAC00, 0xD7A3},   Range{0xF900, 0xFAFF},
    Range{0xFE10, 0xFE19},   Range{0xFE30, 0xFE6F},   Range{0xFF01, 0xFF60},
    Range{0xFFE0, 0xFFE6},   Range{0x1F300, 0x1F64F}, Range{0x1F900, 0x1F9FF},
    Range{0x20000, 0x2FFFD}, Range{0x30000, 0x3FFFD},
};

}  // namespace

// The search finds the first range starting beyond the code point, so only the one before it can
// hold it. For 0x3040 that is 0x2E80 to 0x303E, which ends too early: false.
bool IsFullWidth(uint32_t codepoint) {
  const auto after =
      std::upper_bound(kFullWidthRanges.begin(), kFullWidthRanges.end(), codepoint,
                       [](uint32_t value, const Range& range) { return value < range.First; });
  // Below 0x1100 no range comes before, so this test must precede std::prev.
  return after != kFullWidthRanges.begin() && codepoint <= std::prev(after)->Last;
}

}  // namespace text
