// What SDL's disk audio driver wrote for the game: the device's raw samples, in whatever format it opened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "process.h"

namespace e2e {

// The driver truncates its file each time a device opens. Each mark moves the file aside, so the
// driver either writes on into the moved file or starts a new one, and the pieces joined in order
// are everything it ever wrote. Silence is one byte value repeated (0x80 for unsigned 8-bit, 0x00
// for signed and float formats), so a sound shows as bytes that differ from it, whatever the format.
class SoundCapture {
 public:
  explicit SoundCapture(std::string path) : path_(std::move(path)) {}

  // Where the next sound will start: the offset of everything written so far.
  size_t Mark();
  // How many bytes written since the mark are not silence.
  size_t LoudBytesSince(size_t mark) const;
  // Bytes from the first to the last loud byte since the mark: a sound's length in the device format.
  size_t LoudSpanSince(size_t mark) const;
  // Waits until a sound has been written since the mark.
  bool WaitForSound(size_t mark, milliseconds timeout) const;
  // Waits until what played has been written out in full and silence follows, or the device has closed.
  bool WaitForQuiet(milliseconds timeout) const;

 private:
  std::vector<uint8_t> Stream() const;

  std::string path_;
  std::vector<std::string> pieces_;
};

}  // namespace e2e
