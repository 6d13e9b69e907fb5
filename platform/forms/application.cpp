// The application object: start-up checks and the main form's message loop.
#include "platform/forms/application.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace forms {

TApplication Application;

void TApplication::LoadOrExit(TForm& form, std::string_view className) {
  try {
    form.Load(FormDescription(className));
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "quadrillo: %s\n", error.what());
    std::exit(1);
  }
}

void TApplication::Initialize() {}

void TApplication::Run() {}

}  // namespace forms
