// The quick exit, and the leak check a sanitized build would otherwise skip with it.
#include "platform/rtl/process_end.h"

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace rtl {

void EndProcessAtOnce(int code) {
  std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
  // Ends the process with the sanitizer's exit code when something leaked.
  __lsan_do_leak_check();
#endif
  std::_Exit(code);
}

}  // namespace rtl
