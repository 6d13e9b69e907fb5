// A desktop with a real window manager: an X server of its own with openbox managing it.
#pragma once

#include <optional>
#include <string>

#include "process.h"
#include "x_server.h"

namespace e2e {

class OpenboxDesktop {
 public:
  // Starts the X server (Xvfb unless the setup says otherwise) and openbox, and waits until
  // openbox manages the screen.
  explicit OpenboxDesktop(XServerSetup setup = {});
  OpenboxDesktop(const OpenboxDesktop&) = delete;
  OpenboxDesktop& operator=(const OpenboxDesktop&) = delete;

  bool Running() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  const XServer& Server() const { return server_; }

  // wmctrl with these arguments on this display.
  CommandResult Wmctrl(const std::vector<std::string>& arguments) const;

 private:
  XServer server_;
  TemporaryFolder folder_;
  // Declared last: openbox goes before its server.
  std::optional<ChildProcess> openbox_;
  std::string error_;
};

}  // namespace e2e
