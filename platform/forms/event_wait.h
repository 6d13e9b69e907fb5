// Waiting for the window's next event, asleep until one comes.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace forms {

class EventWait {
 public:
  explicit EventWait(SDL_Window* window);

  // The next event, or false when timeout milliseconds pass first (no timeout: wait for ever).
  bool Next(SDL_Event& event, std::optional<uint32_t> timeout);

 private:
  int displayConnection_ = -1;
};

}  // namespace forms
