// The real game under the suite's Xvfb: started, found, clicked, photographed, closed and reaped.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "picture.h"
#include "process.h"
#include "x_server.h"

namespace e2e {

struct WindowGeometry {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const WindowGeometry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const WindowGeometry& geometry);

// Where the X server on the display shows the window; nothing, with *error set, if it cannot say.
std::optional<WindowGeometry> GeometryOf(const std::string& display, unsigned long window, std::string* error);

// The title screen's backdrop fills the corners in a theme's colour, and its brown frame runs along the top.
bool ShowsTitleScreen(const Picture& picture);

// Where the title screen lies in a larger picture: the top-left corner of its 520 x 420 pixels.
std::optional<Point> FindTitleScreen(const Picture& picture);

class Game {
 public:
  // The game shows its window on the server's display, or where the session's variables say
  // (NAME=value entries, a bare NAME unsets it); tools reach it through the server either way.
  explicit Game(const XServer& server, Environment session = {});
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Starts the program with its sound going to SoundFile(), or where the environment set with
  // UseSound sends it; false with Report() on failure.
  bool Start();
  // The environment of a sound stack, for the game's audio instead of the disk driver.
  void UseSound(Environment environment) { sound_ = std::move(environment); }
  pid_t Pid() const { return process_ ? process_->Pid() : 0; }
  // Waits until the window is mapped and remembers its id and place.
  bool WaitForWindow(milliseconds timeout);
  // Start, then WaitForWindow and WaitForTitleScreen with the usual deadlines; the title screen.
  std::optional<Picture> StartAndShow();

  unsigned long WindowId() const { return window_; }
  const WindowGeometry& Placement() const { return placement_; }
  // Asks the X server afresh where the window is.
  std::optional<WindowGeometry> Geometry();
  // Asks until the window's place passes the test or the time is up, and takes the last place
  // found as the window's, where clicks and captures go from then on.
  std::optional<WindowGeometry> WaitForPlacement(const std::function<bool(const WindowGeometry&)>& test,
                                                 milliseconds timeout);

  // Picture coordinates are pixels from the window's top-left corner.
  bool MovePointer(Point picture);
  // Moves the pointer onto the point (from a pixel beside it, so the game sees a move) and clicks.
  bool Click(Point picture);
  // Clicks the left button wherever the pointer is.
  bool ClickInPlace();
  // Two presses 80 ms apart at the same point: a double click.
  bool DoubleClick(Point picture);
  // A first click at one point and a second 80 ms later at another, close enough to be a double click.
  bool DoubleClickAcross(Point first, Point second);
  // Presses the left button at one point and releases it at another, which may lie outside the window.
  bool PressAndReleaseAt(Point press, Point release);
  // Types keys (xdotool key names) to the window under the pointer.
  bool PressKeys(const std::vector<std::string>& keys);

  // The window's 520 x 420 pixels as the screen shows them.
  std::optional<Picture> Capture();
  // The whole window as the screen shows it, at the size it had when it was found: larger than the
  // picture on a scaled desktop. Read from the window itself, not cropped from a screen of any size,
  // where it is an X window.
  std::optional<Picture> CaptureWindow();
  // Captures until the picture satisfies the test or the time is up; the last capture either way.
  std::optional<Picture> WaitForPicture(const std::function<bool(const Picture&)>& test, milliseconds timeout);
  // The same with the whole window.
  std::optional<Picture> WaitForWindowPicture(const std::function<bool(const Picture&)>& test,
                                              milliseconds timeout);
  // Waits until the window shows the title screen, the first picture the game paints.
  std::optional<Picture> WaitForTitleScreen(milliseconds timeout);
  // Waits until the title screen shows inside the area of the screen, such as a nested
  // compositor's output, and takes its place there as the window's. With a scale, the area shows
  // each picture pixel as a scale x scale block from its top-left corner on, and the window is as
  // much larger; the picture returned is read from the blocks.
  std::optional<Picture> WaitForTitleScreenWithin(const WindowGeometry& area, milliseconds timeout, int scale = 1);

  // A close command as a window manager sends it: WM_DELETE_WINDOW.
  bool SendCloseCommand();

  std::optional<ExitStatus> WaitForExit(milliseconds timeout);
  bool Running() const { return process_ && process_->Running(); }

  const std::string& SoundFile() const { return soundFile_; }
  std::string StandardError() const { return ReadWholeFile(stderrFile_); }
  // What went wrong in the harness, and what the game wrote to standard error.
  std::string Report() const;

 private:
  CommandResult Xdotool(const std::vector<std::string>& arguments);
  Point ToScreen(Point picture) const;
  bool Fail(const std::string& why);
  std::optional<Picture> CaptureArea(const WindowGeometry& area);
  // The picture of an area of a window (the root window for 0).
  std::optional<Picture> Grab(unsigned long window, const WindowGeometry& area);
  std::optional<Picture> WaitForCapture(const std::function<std::optional<Picture>()>& capture,
                                        const std::function<bool(const Picture&)>& test, milliseconds timeout);

  const XServer& server_;
  Environment session_;
  // Before process_, so the game has ended when its folder goes.
  TemporaryFolder folder_;
  std::string soundFile_;
  std::string stderrFile_;
  std::optional<Environment> sound_;
  std::optional<ChildProcess> process_;
  unsigned long window_ = 0;
  WindowGeometry placement_;
  std::string error_;
};

}  // namespace e2e
