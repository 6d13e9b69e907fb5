// Writes a bitmap as a PNG file, for tests and tools.
#pragma once

#include <string>

#include "platform/graphics/bitmap.h"

namespace graphics {

// Returns false (and writes nothing useful) when the file cannot be written.
bool SaveBitmapToPng(const TBitmap& bitmap, const std::string& path);

}  // namespace graphics
