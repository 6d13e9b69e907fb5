// Problem lines headed by the name the program was started under.
#include "platform/rtl/problem_line.h"

#include <cerrno>
#include <cstdio>

namespace rtl {

void WriteProblemLine(std::string_view text) {
  std::fprintf(stderr, "%s: %.*s\n", program_invocation_short_name, static_cast<int>(text.size()),
               text.data());
}

}  // namespace rtl
