// Which parts of a form's images show in its client area: what every window of a form copies.
#pragma once

#include "platform/forms/form.h"
#include "platform/graphics/rect.h"

namespace forms {

// The `part` of the image's picture (in picture coordinates) that shows in the client area, in
// client coordinates; empty when none does.
graphics::TRect ClientPart(const TImage& image, const graphics::TRect& part, int clientWidth,
                           int clientHeight);

// The part of the image's picture drawn on since the last call.
graphics::TRect TakeChanges(TImage& image);

// Whether some image's picture covers the whole client area, so the form's colour shows nowhere.
bool AnyImageCovers(const TForm& form);

}  // namespace forms
