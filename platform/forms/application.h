// The application: starts the windowing, creates the main form and runs the message loop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/forms/form.h"
#include "platform/forms/scaling.h"
#include "platform/forms/window_system.h"

struct SDL_Window;

namespace forms {

class TApplication {
 public:
  // Starts the windowing; with no display, prints one line and exits with code 1.
  void Initialize();

  // Creates the form from its description; the first form created becomes the main form.
  // ref points to the form before its OnCreate runs. A description it cannot read ends the
  // program with one line naming the fault and exit code 1.
  template <class Form>
  void CreateForm(std::string_view className, Form*& ref) {
    auto form = std::make_unique<Form>();
    ref = form.get();
    LoadOrExit(*form, className);
    if (!mainForm_) mainForm_ = std::move(form);
  }

  // Shows the main form and dispatches events until it closes; then ends the process on the spot,
  // exit code 0, without returning, unwinding or running the libraries' finalisers.
  [[noreturn]] void Run();

  // Runs at every press of the left button, before the form sees it: a click may follow.
  std::function<void()> OnLeftButtonDown;

 private:
  static void LoadOrExit(TForm& form, std::string_view className);
  // Shows the form in the window and dispatches the window's events until the form closes.
  template <class FormWindow>
  [[noreturn]] void RunIn(FormWindow& window);

  std::unique_ptr<TForm> mainForm_;
  // The desktop's resolution as the program sees it, and the window's scaling.
  DesktopScaling scaling_;
  // The window system SDL chose.
  WindowSystem system_ = WindowSystem::X11;
  // The main form's window while the loop runs: the owner of error message boxes.
  SDL_Window* window_ = nullptr;
};

extern TApplication Application;

}  // namespace forms
