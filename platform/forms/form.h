// The form: a window's properties, its components, and the names it publishes for its description.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/forms/components.h"
#include "platform/text/font.h"

namespace forms {

enum class TFormBorderStyle { bsSizeable, bsNone };
enum class TPosition { poDesigned, poDesktopCenter };

// A component field of a form class, filled in by name when the description is read.
using PublishedFieldSlot = std::variant<TImage**, TButton**, TAction**, TActionList**>;
struct PublishedField {
  std::string_view Name;
  PublishedFieldSlot Slot;
};

// An event handler of a form class, bound by name when the description is read.
using PublishedHandler = std::variant<TNotifyEvent, TMouseMoveEvent>;
struct PublishedMethod {
  std::string_view Name;
  PublishedHandler Handler;
};

class TForm : public TComponent {
 public:
  TForm();
  ~TForm() override;

  int Left = 0;
  int Top = 0;
  TFormBorderStyle BorderStyle = TFormBorderStyle::bsSizeable;
  TPosition Position = TPosition::poDesigned;
  std::string Caption;
  uint32_t Color = 0;
  TNotifyEvent OnCreate;

  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }
  // Also resizes the controls aligned to the client area.
  void SetClientWidth(int width);
  void SetClientHeight(int height);

  text::TFont& Font() { return font_; }

  // Closing the main form ends the application.
  void Close();
  bool CloseRequested() const { return closeRequested_; }

  // What the form class publishes, as a form class's run-time type information would.
  virtual std::vector<PublishedField> PublishedFields() = 0;
  virtual std::vector<PublishedMethod> PublishedMethods() = 0;

  // Reads the form description, creates the components in its order, binds fields and handlers
  // by name, then runs OnCreate. Throws std::runtime_error naming what it does not know.
  void Load(std::string_view description);

  TComponent* FindComponent(std::string_view name);
  const std::vector<std::unique_ptr<TComponent>>& Components() const { return components_; }

 private:
  void AlignControls();

  int clientWidth_ = 0;
  int clientHeight_ = 0;
  text::TFont font_;
  bool closeRequested_ = false;
  std::vector<std::unique_ptr<TComponent>> components_;
};

// Creates a form of class Form from its embedded description (named after the class, in
// capitals), with no window: what Application.CreateForm does before the window is shown.
std::string_view FormDescription(std::string_view className);

template <class Form>
std::unique_ptr<Form> CreateForm(std::string_view className) {
  auto form = std::make_unique<Form>();
  form->Load(FormDescription(className));
  return form;
}

}  // namespace forms
