// The one Xvfb display the whole end-to-end suite shares, started on a free display number.
#pragma once

#include <sys/types.h>

#include <string>

namespace e2e {

inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 1024;

class XServer {
 public:
  // Starts the server at the first call; later calls return the same one, running or failed.
  static XServer& Shared();
  // Stops the shared server, if one was started.
  static void StopShared();

  bool Running() const { return pid_ > 0; }
  const std::string& Error() const { return error_; }
  const std::string& Display() const { return display_; }  // ":N"

 private:
  XServer() = default;
  void Start();
  bool TryDisplay(int number);
  void Stop();

  pid_t pid_ = -1;
  std::string display_;
  std::string error_;
};

}  // namespace e2e
