// The one voice the program speaks in: every line it writes is a problem, headed by its name.
#pragma once

#include <string_view>

namespace rtl {

// Writes "<program>: <text>" and a line break on standard error.
void WriteProblemLine(std::string_view text);

}  // namespace rtl
