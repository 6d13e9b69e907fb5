// The application: starts the windowing, creates the main form and runs the message loop.
#pragma once

#include <memory>
#include <string_view>

#include "platform/forms/form.h"

namespace forms {

class TApplication {
 public:
  // Starts the windowing; with no display, prints one line and exits with code 1.
  void Initialize();

  // Creates the form from its description; the first form created becomes the main form.
  // ref points to the form before its OnCreate runs.
  template <class Form>
  void CreateForm(std::string_view className, Form*& ref) {
    auto form = std::make_unique<Form>();
    ref = form.get();
    form->Load(FormDescription(className));
    if (!mainForm_) mainForm_ = std::move(form);
  }

  // Shows the main form and dispatches events until it closes.
  void Run();

 private:
  std::unique_ptr<TForm> mainForm_;
};

extern TApplication Application;

}  // namespace forms
