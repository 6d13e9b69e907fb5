// The form's own state: client size, alignment of its controls, closing, finding components.
#include "platform/forms/form.h"

#include <cctype>
#include <stdexcept>
#include <string>

#include "platform/forms/form_reader.h"
#include "platform/resources/resources.h"

namespace forms {

// Holds the form's client size, close request and component lookup, and finds embedded
// descriptions. Both size setters store their value and then realign, so controls aligned to the
// client area follow each change. Closing only sets a flag, which others read through
// CloseRequested().
TForm::TForm() = default;
TForm::~TForm() = default;

void TForm::SetClientWidth(int width) {
  clientWidth_ = width;
  AlignControls();
}

void TForm::SetClientHeight(int height) {
  clientHeight_ = height;
  AlignControls();
}

void TForm::AlignControls() {
  for (const auto& component : components_) {
    auto* control = dynamic_cast<TControl*>(component.get());
    // The cast gives null for a component that is not a control; such components, and controls
    // with another alignment, keep their state.
    if (control == nullptr || control->Align != TAlign::alClient) continue;
    control->Left = 0;
    control->Top = 0;
    control->Width = clientWidth_;
    control->Height = clientHeight_;
  }
}

void TForm::Close() { closeRequested_ = true; }

TComponent* TForm::FindComponent(std::string_view name) {
  for (const auto& component : components_) {
    if (SameName(component->Name, name)) return component.get();
  }
  return nullptr;
}

std::string_view FormDescription(std::string_view className) {
  std::string resourceName(className);
  // TMainForm is looked up as TMAINFORM. Without the unsigned char cast, toupper is undefined for
  // negative char values.
  for (char& c : resourceName) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const auto resource = resources::FindResource(resources::RT_RCDATA, resourceName);
  if (!resource)
    throw std::runtime_error("no form description " + resourceName + " among the resources");
  return {reinterpret_cast<const char*>(resource->Bytes.data()), resource->Bytes.size()};
}

}  // namespace forms
