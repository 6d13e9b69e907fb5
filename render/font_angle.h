// Turning a canvas font: a copy of its handle with another escapement.
#pragma once

#include "platform/text/font.h"

namespace render {

// Reads the font's logical description, sets the escapement to degrees x 10 truncated toward
// zero and makes a font from it the font's handle. The turn lasts until a property is next set.
void SetFontAngle(text::TFont& font, float degrees);

}  // namespace render
