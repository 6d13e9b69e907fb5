// Leaving the process without its teardown.
#pragma once

namespace rtl {

// Flushes standard output and error and ends the process at once with the code: no destructors,
// no library finalisers, the system takes back everything. A build with the address sanitizer
// first looks for leaks, which an ordinary exit would have done.
[[noreturn]] void EndProcessAtOnce(int code);

}  // namespace rtl
