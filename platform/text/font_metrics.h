// How the old graphics device turns a font height into an em size and a character cell.
#pragma once

#include <cstdint>

namespace text {

// A face's design metrics, in font units: the em and the OS/2 table's Windows ascent and descent.
struct FaceDesignMetrics {
  int UnitsPerEm = 0;
  int WinAscent = 0;
  int WinDescent = 0;
};

// A face at one height, in pixels.
struct CellMetrics {
  double EmPixels = 0;
  int Ascent = 0;
  int Descent = 0;
  int CellHeight = 0;
};

// Height 0 asks for the device's default size: the old framework's 8 points at 96 pixels per inch.
inline constexpr int32_t kDefaultFontHeight = -11;

// Positive height: the cell (internal leading included); negative: the em; 0: kDefaultFontHeight.
CellMetrics ComputeCellMetrics(int32_t height, const FaceDesignMetrics& face);

// value x numerator / denominator, halves away from zero, as the old run time library's MulDiv.
// The denominator is never 0.
int32_t MulDiv(int32_t value, int32_t numerator, int32_t denominator);

}  // namespace text
