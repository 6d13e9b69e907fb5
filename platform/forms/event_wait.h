// Waiting for the window's next event, asleep until one comes.
#pragma once

#include <SDL.h>

#include <functional>

namespace forms {

class EventWait {
 public:
  explicit EventWait(SDL_Window* window);

  // While sleeping, also watches another connection, and runs `ready` whenever it is readable.
  void AlsoWatch(int connection, std::function<void()> ready);

  // Sleeps until the next event comes; false if SDL's wait failed.
  bool Next(SDL_Event& event);

 private:
  int displayConnection_ = -1;
  int otherConnection_ = -1;
  std::function<void()> otherReady_;
};

}  // namespace forms
