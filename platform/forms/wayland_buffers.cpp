// Shared-memory buffers for a Wayland surface: a memory file both sides map.
#include "platform/forms/wayland_buffers.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace forms {
namespace {

constexpr int kBytesPerPixel = 4;

// The reason comes from errno, so this has to follow the failed call before another call can
// change it.
[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error("cannot share the window's pictures with the compositor: " + what +
                           ": " + std::strerror(errno));
}

// Owns the descriptor, so each way out of Resize closes it, the throws in Fail included. The
// mapping lives on without it.
class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~FileDescriptor() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return descriptor_; }

 private:
  int descriptor_;
};

}  // namespace

// An empty rectangle adds nothing. Without these tests, joining {0, 0, 0, 0} with a part at 50
// would stretch the result to the origin.
graphics::TRect Union(const graphics::TRect& first, const graphics::TRect& second) {
  if (first.Empty()) return second;
  if (second.Empty()) return first;
  return {std::min(first.Left, second.Left), std::min(first.Top, second.Top),
          std::max(first.Right, second.Right), std::max(first.Bottom, second.Bottom)};
}

ShmBuffers::~ShmBuffers() { Release(); }

// Works on buffers never sized too, so Resize can begin with it. The pixel pointers are cleared
// along with the handles, as they point into the memory unmapped below.
void ShmBuffers::Release() {
  for (Buffer& buffer : buffers_) {
    if (buffer.Handle != nullptr) wl_buffer_destroy(buffer.Handle);
    buffer = {};
  }
  if (memory_ != nullptr) munmap(memory_, bytes_);
  memory_ = nullptr;
  bytes_ = 0;
}

void ShmBuffers::Resize(int width, int height, const graphics::TRect& client) {
  Release();
  // A size of 100 x 50 has rows of 400 bytes and takes 20000 bytes a buffer; the file holds 40000
  // and the second buffer starts at 20000.
  const size_t stride = static_cast<size_t>(width) * kBytesPerPixel;
  const size_t one = stride * height;
  const FileDescriptor file(memfd_create("quadrillo-window", MFD_CLOEXEC));
  if (file.Get() < 0) Fail("memfd_create");
  // A new memory file is empty, and touching mapped pages beyond its end would raise SIGBUS, so it
  // gets its length first.
  if (ftruncate(file.Get(), static_cast<off_t>(one * buffers_.size())) != 0) Fail("ftruncate");
  memory_ = mmap(nullptr, one * buffers_.size(), PROT_READ | PROT_WRITE, MAP_SHARED, file.Get(), 0);
  // mmap reports failure as MAP_FAILED, not null; memory_ is set back to null so that Release does
  // not unmap it.
  if (memory_ == MAP_FAILED) {
    memory_ = nullptr;
    Fail("mmap");
  }
  bytes_ = one * buffers_.size();
  // libwayland duplicates the descriptor for sending, so `file` may close its own when Resize
  // returns.
  wl_shm_pool* pool = wl_shm_create_pool(globals_.Shm, file.Get(), static_cast<int32_t>(bytes_));
  static constexpr wl_buffer_listener kListener = {Released};
  for (size_t index = 0; index < buffers_.size(); ++index) {
    Buffer& buffer = buffers_[index];
    buffer.Handle = wl_shm_pool_create_buffer(pool, static_cast<int32_t>(one * index), width, height,
                                              static_cast<int32_t>(stride), WL_SHM_FORMAT_XRGB8888);
    buffer.Pixels = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(memory_) + one * index);
    buffer.Missed = client;
    // The listener keeps this element's address. It stays valid because the array lies inside the
    // object, which cannot be copied.
    wl_buffer_add_listener(buffer.Handle, &kListener, &buffer);
  }
  // The buffers keep the memory; the pool is only how they were cut from it.
  wl_shm_pool_destroy(pool);
  width_ = width;
  height_ = height;
}

ShmBuffers::Buffer& ShmBuffers::Free() {
  for (;;) {
    for (Buffer& buffer : buffers_) {
      if (!buffer.Busy) return buffer;
    }
    // Busy is cleared only by Released, which runs inside this dispatch. Listeners of other
    // objects may run here as well, so callers must expect their state to change.
    if (wl_display_dispatch(globals_.Display) < 0)
      throw CompositorGone(globals_.Display);
  }
}

void ShmBuffers::Committed(Buffer& shown, const graphics::TRect& changed) {
  for (Buffer& buffer : buffers_) {
    // Missed grows over several commits until its buffer is drawn and shown, when the next line
    // but one empties it.
    if (&buffer != &shown) buffer.Missed = Union(buffer.Missed, changed);
  }
  shown.Missed = {};
  // From here until the compositor's release event the pixels must not be written.
  shown.Busy = true;
}

void ShmBuffers::Released(void* buffer, wl_buffer*) { static_cast<Buffer*>(buffer)->Busy = false; }

}  // namespace forms
