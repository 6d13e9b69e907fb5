// Errors raised inside event handlers: the framework shows them and goes on with the next event.
#pragma once

#include <exception>
#include <functional>

namespace forms {

using HandlerErrorReporter = std::function<void(const std::exception& error)>;

// The application sets one when it has a screen to show errors on; with none, errors propagate.
void SetHandlerErrorReporter(HandlerErrorReporter reporter);

// Runs one event handler; an error it raises ends it there and goes to the reporter.
void RunHandler(const std::function<void()>& handler);

}  // namespace forms
