// The parts of a form's images that show in its client area.
#include "platform/forms/form_pictures.h"

#include <algorithm>

namespace forms {
namespace {

// Works out which rectangle of an image is on view, limited by the picture, the control's bounds
// and the client area. Pictures are not stretched: one smaller than its control covers only its
// own size, and a larger one is cut off. Images that are hidden or have no picture show nothing
// and cover nothing.
bool CoversTheClientArea(const TImage& image, const TForm& form) {
  const graphics::TBitmap* picture = image.Picture();
  return picture != nullptr && image.Visible() && image.Left <= 0 && image.Top <= 0 &&
         image.Left + std::min(picture->Width(), image.Width) >= form.ClientWidth() &&
         image.Top + std::min(picture->Height(), image.Height) >= form.ClientHeight();
}

}  // namespace

graphics::TRect ClientPart(const TImage& image, const graphics::TRect& part, int clientWidth,
                           int clientHeight) {
  const graphics::TBitmap* picture = image.Picture();
  if (picture == nullptr || !image.Visible()) return {};
  // For an image at Left 10 and Width 30 with a picture 50 wide, a part from 5 to 40 in a client
  // area 100 wide runs from max(15, 10, 0) = 15 to min(50, 60, 40, 100) = 40.
  const graphics::TRect shown = {
      std::max({image.Left + part.Left, image.Left, 0}),
      std::max({image.Top + part.Top, image.Top, 0}),
      std::min({image.Left + part.Right, image.Left + picture->Width(), image.Left + image.Width,
                clientWidth}),
      std::min({image.Top + part.Bottom, image.Top + picture->Height(), image.Top + image.Height,
                clientHeight})};
  return shown.Empty() ? graphics::TRect{} : shown;
}

graphics::TRect TakeChanges(TImage& image) {
  graphics::TBitmap* picture = image.Picture();
  return picture != nullptr ? picture->Canvas().TakeChangedRect() : graphics::TRect{};
}

bool AnyImageCovers(const TForm& form) {
  const auto& components = form.Components();
  return std::any_of(components.begin(), components.end(), [&](const auto& component) {
    const auto* image = dynamic_cast<const TImage*>(component.get());
    return image != nullptr && CoversTheClientArea(*image, form);
  });
}

}  // namespace forms
