// Drives the game through xdotool and reads its window through Xlib.
#include "harness.h"

#include <cstdlib>
#include <sstream>
#include <thread>

#include "close_command.h"
#include "screen_grab.h"

namespace e2e {
namespace {

// Every picture costs the X server a copy of the screen, on a machine the game and the sound
// servers share; no wait of a test needs a finer step than a tenth of a second.
constexpr milliseconds kPictureInterval(100);
// Used in two units: xdotool's --delay takes milliseconds, its sleep command seconds.
constexpr milliseconds kDoubleClickGap(80);

// The "=" belongs to the prefix, so a name matches only a whole key at the start of a line. The
// first such line counts, and text that is no number reads as 0.
std::optional<int> ShellValue(const std::string& text, const std::string& name) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.starts_with(name + "=")) return std::atoi(line.c_str() + name.size() + 1);
  }
  return std::nullopt;
}

}  // namespace


// Writes to error only on failure, and a missing value counts as a failure even when xdotool
// itself succeeded.
std::optional<WindowGeometry> GeometryOf(const std::string& display, unsigned long window, std::string* error) {
  const CommandResult result =
      RunXdotool(display, {"getwindowgeometry", "--shell", std::to_string(window)});
  const auto x = ShellValue(result.Out, "X");
  const auto y = ShellValue(result.Out, "Y");
  const auto width = ShellValue(result.Out, "WIDTH");
  const auto height = ShellValue(result.Out, "HEIGHT");
  if (!result.Succeeded() || !x || !y || !width || !height) {
    *error = "xdotool getwindowgeometry: " + result.Describe();
    return std::nullopt;
  }
  return WindowGeometry{*x, *y, *width, *height};
}

std::ostream& operator<<(std::ostream& out, const WindowGeometry& geometry) {
  return out << geometry.Width << "x" << geometry.Height << " at (" << geometry.X << ", " << geometry.Y << ")";
}

// Wants one theme's backdrop at four points five pixels in from the corners (520 - 1 - 5 = 514,
// 420 - 1 - 5 = 414), and brown somewhere in rows 14 to 26 of column 260.
bool ShowsTitleScreen(const Picture& picture) {
  const Rgb corner = picture.At(5, 5);
  if (!ThemeOfBackdrop(corner)) return false;
  for (Point point : {Point{514, 5}, Point{5, 414}, Point{514, 414}}) {
    if (picture.At(point) != corner) return false;
  }
  return picture.AnyOf(260, 14, 260, 26, kBrownMedium);
}

// Goes row by row, so the topmost match wins, then the leftmost. A picture smaller than the window
// leaves the loops unentered and gives nothing.
std::optional<Point> FindTitleScreen(const Picture& picture) {
  for (int y = 0; y + kPictureHeight <= picture.Height(); ++y) {
    for (int x = 0; x + kPictureWidth <= picture.Width(); ++x) {
      // The backdrop starts at the window's top-left pixel: cheap tests first, the whole check last.
      const Rgb corner = picture.At(x, y);
      if (!ThemeOfBackdrop(corner) || picture.At(x + 5, y + 5) != corner) continue;
      // The same colour to the left or above means this pixel lies inside an area of that colour,
      // not at its corner. This spares cutting out a whole window for each backdrop pixel.
      if ((x > 0 && picture.At(x - 1, y) == corner) || (y > 0 && picture.At(x, y - 1) == corner)) continue;
      const Picture window(kPictureWidth, kPictureHeight,
                           picture.Box(x, y, x + kPictureWidth - 1, y + kPictureHeight - 1));
      if (ShowsTitleScreen(window)) return Point{x, y};
    }
  }
  return std::nullopt;
}

// Only names the files, both in this game's own folder, so that games don't mix their sound or
// messages. Start launches the process.
Game::Game(const XServer& server, Environment session) : server_(server), session_(std::move(session)) {
  soundFile_ = folder_.Path() + "/sound.raw";
  stderrFile_ = folder_.Path() + "/stderr.txt";
}

// Returns false so that a caller can fail in one expression, as in "succeeded || Fail(...)". Each
// call replaces the error before it.
bool Game::Fail(const std::string& why) {
  error_ = why;
  return false;
}

// Reads the file anew at each call, so it holds what the game has written so far, even when no
// step of the harness failed.
std::string Game::Report() const {
  std::string report = error_;
  const std::string said = ReadWholeFile(stderrFile_);
  if (!said.empty()) report += (report.empty() ? "" : "\n") + std::string("the game wrote to stderr:\n") + said;
  return report;
}

// A session given to the constructor replaces the DISPLAY entry altogether, while xdotool and the
// captures go on using server_.
bool Game::Start() {
  if (!server_.Running()) return Fail("no X server: " + server_.Error());
  if (folder_.Path().empty()) return Fail("cannot make a temporary folder");
  Environment environment = session_.empty() ? Environment{"DISPLAY=" + server_.Display()} : session_;
  // A sanitized game looks for leaks as it ends; what the libraries keep to the end is theirs.
  environment.push_back("LSAN_OPTIONS=print_suppressions=0:suppressions=" QUADRILLO_SOURCE_DIR "/tests/e2e/leak_suppressions.txt");
  // The default, which records to soundFile_; sound settings in sound_ take its place as a whole,
  // and then nothing here names that file.
  const Environment disk = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + soundFile_};
  const Environment& sound = sound_ ? *sound_ : disk;
  environment.insert(environment.end(), sound.begin(), sound.end());
  std::string error;
  process_ = ChildProcess::Spawn({QUADRILLO_GAME}, environment, {"", stderrFile_}, &error);
  if (!process_) return Fail(error);
  return true;
}

// Sets window_ and placement_, which the clicks, captures and the close command rely on, so it
// comes after Start and before them.
bool Game::WaitForWindow(milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  const std::string pid = std::to_string(process_ ? process_->Pid() : 0);
  for (;;) {
    // A search of our own every few milliseconds: xdotool's --sync sleeps half a second between looks.
    const CommandResult search = Xdotool({"search", "--all", "--onlyvisible", "--pid", pid, "--name", "^Quadrillo$"});
    if (search.Succeeded() && !search.Out.empty()) {
      // Should several ids be printed, one to a line, stoul stops at the end of the first.
      window_ = std::stoul(search.Out);
      break;
    }
    // Looked at after each failed search, so a game that dies early is reported with its exit
    // status and not as a timeout.
    if (const auto ended = process_ ? process_->WaitFor(milliseconds(0)) : std::nullopt) {
      return Fail("the game ended before its window showed, with " + ended->Describe());
    }
    if (Clock::now() >= deadline) {
      return Fail("no visible window named Quadrillo within " + std::to_string(timeout.count()) + " ms");
    }
    std::this_thread::sleep_for(milliseconds(5));
  }
  const auto geometry = Geometry();
  if (!geometry) return false;
  // Clicks and captures use this stored place; after the window moves or changes size,
  // WaitForPlacement has to renew it.
  placement_ = *geometry;
  return true;
}

std::optional<Picture> Game::StartAndShow() {
  if (!Start() || !WaitForWindow(Scaled(milliseconds(5000)))) return std::nullopt;
  return WaitForTitleScreen(Scaled(milliseconds(3000)));
}

std::optional<WindowGeometry> Game::Geometry() { return GeometryOf(server_.Display(), window_, &error_); }

// When time runs out the last geometry is returned although it fails the test, so the caller must
// check it. Nothing comes back only when the geometry can't be read.
std::optional<WindowGeometry> Game::WaitForPlacement(const std::function<bool(const WindowGeometry&)>& test,
                                                     milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const std::optional<WindowGeometry> geometry = Geometry();
    if (!geometry) return geometry;
    // Stored at every look, before the test, so clicks follow the window even if the wait ends
    // without the place hoped for.
    placement_ = *geometry;
    if (test(*geometry) || Clock::now() >= deadline) return geometry;
    std::this_thread::sleep_for(milliseconds(20));
  }
}

CommandResult Game::Xdotool(const std::vector<std::string>& arguments) {
  return RunXdotool(server_.Display(), arguments);
}

// Adds the offset only and doesn't scale: in a window at (209, 1), point (50, 50) becomes (259,
// 51). For an enlarged window the caller passes a point already enlarged.
Point Game::ToScreen(Point picture) const { return {placement_.X + picture.X, placement_.Y + picture.Y}; }

bool Game::MovePointer(Point picture) {
  const Point screen = ToScreen(picture);
  const CommandResult result = Xdotool({"mousemove", std::to_string(screen.X), std::to_string(screen.Y)});
  return result.Succeeded() || Fail("xdotool mousemove: " + result.Describe());
}

bool Game::Click(Point picture) {
  const Point screen = ToScreen(picture);
  // A move from the neighbouring pixel, so the game hears of the position even if the pointer was there.
  const int besideX = screen.X > 0 ? screen.X - 1 : screen.X + 1;
  // Both moves and the click go in one xdotool run, in this order, so no new process has to start
  // between them.
  const CommandResult result =
      Xdotool({"mousemove", std::to_string(besideX), std::to_string(screen.Y), "mousemove", std::to_string(screen.X),
               std::to_string(screen.Y), "click", "1"});
  return result.Succeeded() || Fail("xdotool click: " + result.Describe());
}

// Sends no motion first, so the click lands wherever the pointer was left, by MovePointer for one.
bool Game::ClickInPlace() {
  const CommandResult result = Xdotool({"click", "1"});
  return result.Succeeded() || Fail("xdotool click: " + result.Describe());
}

bool Game::DoubleClick(Point picture) {
  const Point screen = ToScreen(picture);
  const CommandResult result =
      Xdotool({"mousemove", std::to_string(screen.X), std::to_string(screen.Y), "click", "--repeat", "2", "--delay",
               std::to_string(kDoubleClickGap.count()), "1"});
  return result.Succeeded() || Fail("xdotool double click: " + result.Describe());
}

// Clicks at two places within the time of a double click; xdotool's --repeat can't move between
// its clicks, so the pause is spelled out.
bool Game::DoubleClickAcross(Point first, Point second) {
  const Point from = ToScreen(first);
  const Point to = ToScreen(second);
  // Divided as a double, since whole numbers would make 80 / 1000 zero: the pause is 0.08 seconds.
  const std::string pause = std::to_string(static_cast<double>(kDoubleClickGap.count()) / 1000.0);
  const CommandResult result =
      Xdotool({"mousemove", std::to_string(from.X), std::to_string(from.Y), "click", "1", "sleep", pause, "mousemove",
               std::to_string(to.X), std::to_string(to.Y), "click", "1"});
  return result.Succeeded() || Fail("xdotool double click: " + result.Describe());
}

// The button stays down during the move, so the game gets the press at one point and the release
// at the other.
bool Game::PressAndReleaseAt(Point press, Point release) {
  const Point from = ToScreen(press);
  const Point to = ToScreen(release);
  const CommandResult result =
      Xdotool({"mousemove", std::to_string(from.X), std::to_string(from.Y), "mousedown", "1", "mousemove",
               std::to_string(to.X), std::to_string(to.Y), "mouseup", "1"});
  return result.Succeeded() || Fail("xdotool press and release: " + result.Describe());
}

bool Game::PressKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> arguments = {"key"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  const CommandResult result = Xdotool(arguments);
  return result.Succeeded() || Fail("xdotool key: " + result.Describe());
}

// Takes 520 x 420 pixels from the window's top-left corner whatever its size, so an enlarged
// window shows only in part; CaptureWindow takes it whole.
std::optional<Picture> Game::Capture() {
  return CaptureArea({placement_.X, placement_.Y, kPictureWidth, kPictureHeight});
}

std::optional<Picture> Game::CaptureArea(const WindowGeometry& area) { return Grab(0, area); }

std::optional<Picture> Game::Grab(unsigned long window, const WindowGeometry& area) {
  std::string error;
  std::optional<Picture> picture = GrabArea(server_.Display(), window, area, &error);
  if (!picture) Fail(error);
  return picture;
}

// Without a window id, as after WaitForTitleScreenWithin alone, the stored place is cut from the
// screen. With one, the area is counted from the window's own corner, hence the zeros.
std::optional<Picture> Game::CaptureWindow() {
  if (window_ == 0) return CaptureArea(placement_);
  return Grab(window_, {0, 0, placement_.Width, placement_.Height});
}

std::optional<Picture> Game::WaitForPicture(const std::function<bool(const Picture&)>& test, milliseconds timeout) {
  return WaitForCapture([this] { return Capture(); }, test, timeout);
}

std::optional<Picture> Game::WaitForWindowPicture(const std::function<bool(const Picture&)>& test,
                                                  milliseconds timeout) {
  return WaitForCapture([this] { return CaptureWindow(); }, test, timeout);
}

// Returns nothing as soon as a capture fails. On a timeout it returns the last picture, which may
// fail the test, so callers test it again.
std::optional<Picture> Game::WaitForCapture(const std::function<std::optional<Picture>()>& capture,
                                            const std::function<bool(const Picture&)>& test, milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    std::optional<Picture> picture = capture();
    if (!picture) return picture;
    // The game copies a new picture to the window in parts, and a capture taken between them
    // shows a board with the old gap: a picture counts once a second capture shows it the same.
    if (test(*picture)) {
      std::optional<Picture> again = capture();
      if (!again || *again == *picture) return again;
    }
    // Checked after the capture, so even a zero timeout gets one look. A picture that passed the
    // test but changed in the second capture is also returned from here once time is up.
    if (Clock::now() >= deadline) return picture;
    std::this_thread::sleep_for(kPictureInterval);
  }
}

std::optional<Picture> Game::WaitForTitleScreen(milliseconds timeout) {
  std::optional<Picture> picture = WaitForPicture(ShowsTitleScreen, timeout);
  // Turns the late picture of a timed-out wait into a failure, so callers that get a picture know
  // it shows the title.
  if (picture && !ShowsTitleScreen(*picture)) {
    Fail("the window did not show the title screen within " + std::to_string(timeout.count()) + " ms");
    return std::nullopt;
  }
  return picture;
}

// Finds the window by its picture, for a display where no X window can be searched for, such as a
// compositor's output. It sets placement_ but leaves window_ alone.
std::optional<Picture> Game::WaitForTitleScreenWithin(const WindowGeometry& area, milliseconds timeout, int scale) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const std::optional<Picture> picture = CaptureArea(area);
    if (!picture) return std::nullopt;
    if (const std::optional<Point> found = FindTitleScreen(picture->Sampled(scale))) {
      // The point was found in the sampled picture, so it is scaled back up: at scale 2, (30, 20)
      // in an area at (100, 0) puts the window at (160, 40), 1040 x 840 in size.
      placement_ = {area.X + found->X * scale, area.Y + found->Y * scale, kPictureWidth * scale,
                    kPictureHeight * scale};
      const std::optional<Picture> window = CaptureWindow();
      if (!window) return std::nullopt;
      return window->Sampled(scale);
    }
    if (const auto ended = process_ ? process_->WaitFor(milliseconds(0)) : std::nullopt) {
      Fail("the game ended before its title screen showed, with " + ended->Describe());
      return std::nullopt;
    }
    if (Clock::now() >= deadline) {
      Fail("no title screen within " + std::to_string(timeout.count()) + " ms");
      return std::nullopt;
    }
    std::this_thread::sleep_for(kPictureInterval);
  }
}

// Goes to window_, so WaitForWindow must have found the window first.
bool Game::SendCloseCommand() {
  std::string error;
  return SendDeleteWindow(server_.Display(), window_, &error) || Fail(error);
}

// Nothing means either that no game was started or that it still runs when the time is up.
std::optional<ExitStatus> Game::WaitForExit(milliseconds timeout) {
  if (!process_) return std::nullopt;
  return process_->WaitFor(timeout);
}

}  // namespace e2e
