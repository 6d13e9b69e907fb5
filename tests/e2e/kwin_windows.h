// Where KWin has put a window, asked through a script KWin runs itself (loaded over D-Bus).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

// A window's client area (its surface, without any decoration KWin draws) in KWin's logical
// pixels, which may fall between output pixels.
struct KwinWindow {
  double X = 0;
  double Y = 0;
  double Width = 0;
  double Height = 0;
};

class KwinWindows {
 public:
  // KWin on the session bus at the address writes its scripts' lines to the log file.
  KwinWindows(std::string busAddress, std::string logFile, std::string scriptFolder)
      : busAddress_(std::move(busAddress)),
        logFile_(std::move(logFile)),
        scriptFolder_(std::move(scriptFolder)) {}

  // The window of that title KWin manages, or nothing, with Error() saying why.
  std::optional<KwinWindow> Find(const std::string& caption);
  const std::string& Error() const { return error_; }

 private:
  bool Call(const std::vector<std::string>& arguments);

  std::string busAddress_;
  std::string logFile_;
  std::string scriptFolder_;
  int queries_ = 0;
  std::string error_;
};

}  // namespace e2e
