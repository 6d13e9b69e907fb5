// Waiting for the window's next event, asleep until one comes.
#pragma once

#include <SDL.h>

namespace forms {

class EventWait {
 public:
  explicit EventWait(SDL_Window* window);

  // Sleeps until the next event comes; false if SDL's wait failed.
  bool Next(SDL_Event& event);

 private:
  int displayConnection_ = -1;
};

}  // namespace forms
