// A Wayland surface's pictures in shared memory: what a software picture needs, and no GPU driver.
#pragma once

#include <wayland-client.h>

#include <array>
#include <cstdint>

#include "platform/forms/wayland_globals.h"
#include "platform/graphics/rect.h"

namespace forms {

class ShmBuffers {
 public:
  // One buffer's pixels, 0x00RRGGBB words, and the client area it has not been given yet.
  struct Buffer {
    wl_buffer* Handle = nullptr;
    uint32_t* Pixels = nullptr;
    bool Busy = false;
    graphics::TRect Missed;
    // Whether the surface around the client area shows the form's colour yet: once for each size.
    bool BackdropPainted = false;
  };

  explicit ShmBuffers(WaylandGlobals& globals) : globals_(globals) {}
  ~ShmBuffers();
  ShmBuffers(const ShmBuffers&) = delete;
  ShmBuffers& operator=(const ShmBuffers&) = delete;

  // Makes every buffer anew at this size in pixels; each then misses the whole `client` area.
  // Throws std::runtime_error when the memory cannot be had.
  void Resize(int width, int height, const graphics::TRect& client);
  int Width() const { return width_; }
  int Height() const { return height_; }

  // A buffer the compositor is not reading, waiting for it to let one go when it reads both.
  Buffer& Free();
  // The buffer is on the surface now; the others miss the client area `changed`.
  void Committed(Buffer& shown, const graphics::TRect& changed);

 private:
  void Release();
  static void Released(void* buffer, wl_buffer*);

  WaylandGlobals& globals_;
  // Two: one to draw while the compositor may still read the other.
  std::array<Buffer, 2> buffers_;
  void* memory_ = nullptr;
  size_t bytes_ = 0;
  int width_ = 0;
  int height_ = 0;
};

// The smallest rectangle holding both.
graphics::TRect Union(const graphics::TRect& first, const graphics::TRect& second);

}  // namespace forms
