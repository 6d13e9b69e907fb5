// The realized font behind a handle: a sized face with its shaped texts and glyph bitmaps.
#pragma once

#include <memory>

#include "platform/text/font.h"
#include "platform/text/realized_font.h"

namespace text {

// Looks the face up, sizes it and keeps what it shapes and rasterises. With no usable face it
// reports the font once and measures and draws nothing.
HFONT RealizeFont(const LogFont& description);

}  // namespace text
