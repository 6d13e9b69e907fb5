// The components' behaviour beyond plain properties: the image's lazily made picture.
#include "platform/forms/components.h"

namespace forms {

graphics::TCanvas& TImage::Canvas() {
  if (!picture_) {
    picture_ = std::make_unique<graphics::TBitmap>(Width, Height);
    picture_->Canvas().OnChange = [this] { NeedsRepaint = true; };
  }
  return picture_->Canvas();
}

}  // namespace forms
