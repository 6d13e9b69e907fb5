// The realized fonts shared by equal logical descriptions.
#pragma once

namespace text {

// Later CreateFontIndirect calls realize afresh; handles already given out stay valid.
void ForgetRealizedFonts();

}  // namespace text
