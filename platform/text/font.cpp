// TFont: the old framework's font properties, realized lazily into a shared handle.
#include "platform/text/font.h"

#include "platform/text/font_metrics.h"

namespace text {
namespace {

// Shared by all fonts: a change alters what Size() returns for existing fonts, while their stored
// heights and handles stay as they are.
int screenPixelsPerInch = 96;

constexpr int32_t kBoldWeight = 700;
constexpr int32_t kNormalWeight = 400;

}  // namespace

void SetScreenPixelsPerInch(int pixelsPerInch) {
  // Zero must not get in, since Size() divides by this value.
  if (pixelsPerInch > 0) screenPixelsPerInch = pixelsPerInch;
}

TFont::TFont() = default;

// The minus makes an em height, which is negative, a positive size: -11 at 96 gives 8.25, so 8. A
// positive cell height comes out as a negative size.
int32_t TFont::Size() const { return -MulDiv(description_.Height, 72, screenPixelsPerInch); }

TFontStyles TFont::Style() const {
  return TFontStyles{description_.Weight >= kBoldWeight, description_.Italic,
                     description_.Underline, description_.StrikeOut};
}

void TFont::SetName(std::string name) {
  description_.FaceName = std::move(name);
  PropertiesChanged();
}

void TFont::SetHeight(int32_t height) {
  description_.Height = height;
  PropertiesChanged();
}

void TFont::SetSize(int32_t points) {
  // For example, 8 points at 96 give 10.67, so the height becomes -11.
  description_.Height = -MulDiv(points, screenPixelsPerInch, 72);
  PropertiesChanged();
}

void TFont::SetStyle(TFontStyles style) {
  description_.Weight = style.Bold ? kBoldWeight : kNormalWeight;
  description_.Italic = style.Italic;
  description_.Underline = style.Underline;
  description_.StrikeOut = style.StrikeOut;
  PropertiesChanged();
}

void TFont::SetPitch(TFontPitch pitch) {
  description_.Pitch = pitch;
  PropertiesChanged();
}

void TFont::SetCharset(TFontCharset charset) {
  description_.Charset = charset;
  PropertiesChanged();
}

const HFONT& TFont::Handle() {
  // A handle given to SetHandle is returned as it is until a property setter drops it; the
  // reference is to the member, so copy it to keep the font beyond that.
  if (!handle_) handle_ = CreateFontIndirect(description_);
  return handle_;
}

// The framework builds a fresh, upright font from the properties, which ends any turn.
void TFont::PropertiesChanged() { handle_.reset(); }

}  // namespace text
