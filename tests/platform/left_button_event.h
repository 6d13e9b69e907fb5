// The left button's press or release at (x, y) as the window reports it, for tests that drive
// the event dispatch.
#pragma once

#include <SDL.h>

#include <cstdint>

inline SDL_Event LeftButtonEvent(uint32_t type, int32_t x, int32_t y) {
  SDL_Event event{};
  event.button.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  return event;
}
