// Which face draws each stretch of a text: the font's own, or for a character it lacks another.
#pragma once

#include <hb.h>

#include <functional>
#include <string_view>
#include <vector>

#include "platform/text/shaping.h"

namespace text {

// The face for a character the font's own face lacks; 0 keeps the own face and so its box.
using FaceForMissing = std::function<int(char32_t character)>;

// Consecutive characters drawn from one face, in order, covering the text. A mark or a format
// character stays with the character before it, so it is shaped with what it joins.
std::vector<FaceSpan> SpansByFace(std::string_view utf8, hb_font_t* ownFont,
                                  const FaceForMissing& faceFor);

}  // namespace text
