// GNOME's compositor, mutter, headless with one virtual monitor, on a session bus and PipeWire of
// its own: its screen read from a screen cast, its pointer driven as a remote desktop.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "mutter_bus.h"
#include "picture.h"
#include "process.h"
#include "screencast_frames.h"
#include "sound_system.h"

namespace e2e {

// The monitor in pixels (its size divisible by 2 and 3, so that mutter offers scales 2 and 1.5),
// its scale, and whether X clients are served too (XWayland), as on GNOME.
struct MutterOutput {
  int Width = 1680;
  int Height = 1260;
  double Scale = 1;
  bool XWayland = false;
  // Whether the seat has its pointer before any client comes, as a desktop has its mouse; mutter's
  // headless seat otherwise gains it with the remote desktop's first input.
  bool PointerFirst = true;
};

class MutterSession {
 public:
  // Starts mutter, sets the monitor's scale and opens a remote desktop on it.
  explicit MutterSession(MutterOutput output = {});
  ~MutterSession();
  MutterSession(const MutterSession&) = delete;
  MutterSession& operator=(const MutterSession&) = delete;

  bool Running() const { return frames_ && frames_->Running() && process_ && process_->Running(); }
  // What this mutter cannot do that the output asks for (a scale it does not offer); empty when
  // it can do all.
  const std::string& Lacks() const { return lacks_; }
  // What went wrong, and mutter's log.
  std::string Report() const;
  // mutter's version, as it says it.
  const std::string& Version() const { return version_; }

  // A client's environment for the Wayland display, with no X display.
  Environment ClientEnvironment() const;
  // DISPLAY and XAUTHORITY for XWayland's display, as GNOME gives them to its clients; empty
  // without XWayland.
  Environment XDisplayEnvironment() const;

  // The screen as the newest frame of the cast shows it, the pointer left out.
  std::optional<Picture> Screen() const { return frames_ ? frames_->Latest() : std::nullopt; }
  std::optional<Picture> WaitForScreen(const std::function<bool(const Picture&)>& test, milliseconds timeout) const;

  // Screen positions are the monitor's pixels, whatever its scale.
  bool MovePointer(Point screen);
  // Moves the pointer onto the point (from a pixel beside it, so a client sees a move) and clicks
  // the left button.
  bool Click(Point screen);

 private:
  bool Start(const MutterOutput& output);
  bool Fail(const std::string& why);
  Environment MutterEnvironment() const;

  // The session bus and PipeWire, before mutter, which needs them and goes first.
  SoundSystem bus_{SoundStack::PipeWire};
  std::string runtime_;
  std::string logFile_;
  std::optional<ChildProcess> process_;
  std::unique_ptr<MutterBus> dbus_;
  std::unique_ptr<ScreencastFrames> frames_;
  std::string version_;
  std::string xDisplay_;
  std::string xAuthority_;
  std::string lacks_;
  std::string error_;
};

}  // namespace e2e
