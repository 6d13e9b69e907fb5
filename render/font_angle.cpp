// SetFontAngle: the font's handle replaced by a copy of its description with another escapement.
#include "render/font_angle.h"

namespace render {

void SetFontAngle(text::TFont& font, float degrees) {
  text::LogFont description = text::GetObject(font.Handle());
  // Escapement is in tenths of a degree; the old routine truncates toward zero.
  description.Escapement = static_cast<int32_t>(degrees * 10);
  font.SetHandle(text::CreateFontIndirect(description));
}

}  // namespace render
