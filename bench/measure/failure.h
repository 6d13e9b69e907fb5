// A measuring program that cannot go on. It is thrown, not exited on, so the servers, compositor
// and game it started are stopped by their owners on the way out: a compositor whose X server
// is gone does not end by itself.
#pragma once

#include <stdexcept>
#include <string>

namespace measure {

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Ends the measuring with this reason.
[[noreturn]] void Fail(const std::string& why);

// Runs a program's measuring; a Failure ends it with one line, "<program>: why", and code 1.
int RunMeasuring(const char* program, int (*measuring)(int argc, char** argv), int argc,
                 char** argv);

}  // namespace measure
