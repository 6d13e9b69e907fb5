// Which characters are full-width: the ones a vertical-writing face sets on their side in a line.
#pragma once

#include <cstdint>

namespace text {

// True for the East Asian wide and fullwidth blocks: CJK ideographs, kana, hangul, CJK symbols
// and punctuation, and the fullwidth forms.
bool IsFullWidth(uint32_t codepoint);

}  // namespace text
