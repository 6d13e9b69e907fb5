// The game's words and its SDL, for the tests of desktop sessions.
#include "session_checks.h"

#include <SDL.h>

#include <sstream>

namespace e2e {

std::string WithoutDiskAudioNotice(const std::string& text) {
  std::istringstream lines(text);
  std::string rest;
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("CRITICAL:")) rest += line + "\n";
  }
  return rest;
}

// sdl2-compat numbers its releases from 2.32.50 on: below, SDL2 itself.
bool SdlIsSdl3Underneath() {
  SDL_version version;
  SDL_GetVersion(&version);
  return SDL_VERSIONNUM(version.major, version.minor, version.patch) >= SDL_VERSIONNUM(2, 32, 50);
}

}  // namespace e2e
