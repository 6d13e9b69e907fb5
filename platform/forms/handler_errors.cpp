// Errors raised inside event handlers, reported in one place.
#include "platform/forms/handler_errors.h"

#include <utility>

namespace forms {
namespace {

HandlerErrorReporter& Reporter() {
  static HandlerErrorReporter reporter;
  return reporter;
}

}  // namespace

void SetHandlerErrorReporter(HandlerErrorReporter reporter) { Reporter() = std::move(reporter); }

void RunHandler(const std::function<void()>& handler) {
  if (!Reporter()) {
    handler();
    return;
  }
  try {
    handler();
  } catch (const std::exception& error) {
    Reporter()(error);
  }
}

}  // namespace forms
