// Xvfb displays on free display numbers: the one the whole end-to-end suite shares, and private ones.
#pragma once

#include <sys/types.h>

#include <string>

namespace e2e {

inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 1024;

struct ScreenSize {
  int Width = kScreenWidth;
  int Height = kScreenHeight;
};

class XServer {
 public:
  // Starts the server at the first call; later calls return the same one, running or failed.
  static XServer& Shared();
  // Stops the shared server, if one was started.
  static void StopShared();

  // A server of a test's own, for what would disturb the shared one (a window manager, resources).
  XServer() = default;
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer() { Stop(); }

  // Starts the server on the first free display; Running() and Error() tell how it went.
  void Start(ScreenSize screen = {});
  bool Running() const { return pid_ > 0; }
  const std::string& Error() const { return error_; }
  const std::string& Display() const { return display_; }  // ":N"

 private:
  bool TryDisplay(int number);
  void Stop();

  pid_t pid_ = -1;
  ScreenSize screen_;
  std::string display_;
  std::string error_;
};

}  // namespace e2e
