// Waiting for events: on X11 on the display connection itself, elsewhere with SDL's own wait.
//
// SDL's wait on X11 wakes itself by sending a message to the application's own window over a
// second display connection whenever an event is queued while it sleeps, such as the window
// manager's close request; that message can reach the server after the window has been destroyed
// and fail with BadWindow, which Xlib's default handler turns into exit code 1. Sleeping in poll()
// on the display connection and taking events with SDL_PumpEvents never arms that wake-up.
#include "platform/forms/event_wait.h"

#include <SDL_syswm.h>
#include <poll.h>

#include <utility>

namespace forms {

EventWait::EventWait(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    displayConnection_ = ConnectionNumber(info.info.x11.display);
  }
}

void EventWait::AlsoWatch(int connection, std::function<void()> ready) {
  otherConnection_ = connection;
  otherReady_ = std::move(ready);
}

bool EventWait::Next(SDL_Event& event) {
  if (displayConnection_ < 0) return SDL_WaitEvent(&event) == 1;
  for (;;) {
    // Pumping flushes the connection and takes in what Xlib has read, also during a handler's
    // round trips, so whatever poll() waits for is new.
    SDL_PumpEvents();
    if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) return true;
    pollfd connections[] = {{displayConnection_, POLLIN, 0}, {otherConnection_, POLLIN, 0}};
    // A signal (EINTR) may have queued SDL_QUIT: the next round picks it up. poll() passes over
    // a connection of -1.
    if (poll(connections, 2, -1) > 0 && connections[1].revents != 0) otherReady_();
  }
}

}  // namespace forms
