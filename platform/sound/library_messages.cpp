// libasound's error handler, reached the way SDL reaches the library: loaded at run time.
#include "platform/sound/library_messages.h"

#include <dlfcn.h>

namespace sound {

namespace {

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

}  // namespace

void SilenceAudioLibraryMessages() {
  // Kept loaded for good: the handler lives in the library, which SDL loads and unloads itself.
  static void* const library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return;
  using SetHandler = int (*)(AlsaErrorHandler);
  const auto setHandler = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"));
  if (setHandler != nullptr) setHandler(IgnoreAlsaMessage);
}

}  // namespace sound
