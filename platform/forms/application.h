// The application: starts the windowing, creates the main form and runs the message loop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/forms/form.h"

struct SDL_Window;

namespace forms {

// Work the message loop does while no event comes, such as closing an audio device after a quiet
// spell. The loop asks MillisecondsUntilDue before each wait: nullopt means nothing to do (the loop
// sleeps until the next event), N means call Run in N milliseconds unless an event comes first
// (0: now). Both run on the loop's thread, between handlers.
struct IdleTask {
  std::function<std::optional<uint32_t>()> MillisecondsUntilDue;
  std::function<void()> Run;
};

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

  // Shows the main form and dispatches events until it closes.
  void Run();

  // One task at most; setting another replaces it.
  void SetIdleTask(IdleTask task) { idleTask_ = std::move(task); }

 private:
  static void LoadOrExit(TForm& form, std::string_view className);

  std::unique_ptr<TForm> mainForm_;
  IdleTask idleTask_;
  // The main form's window while the loop runs: the owner of error message boxes.
  SDL_Window* window_ = nullptr;
};

extern TApplication Application;

}  // namespace forms
