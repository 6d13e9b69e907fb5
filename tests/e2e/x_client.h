// The suite's one Xlib connection, which every part of the harness that talks Xlib opens: what the
// X server and a window manager say about a window, the pointer's picture, and plain windows of the
// test's own to cover the game or take the focus.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "harness.h"
#include "picture.h"

struct _XDisplay;

namespace e2e {

struct CursorPicture {
  int Width = 0;
  int Height = 0;
  std::vector<unsigned long> Argb;
  // A themed cursor's name (such as "hand2"); empty for a cursor of the core cursor font.
  std::string Name;
  bool SamePicture(const CursorPicture& other) const {
    return Width == other.Width && Height == other.Height && Argb == other.Argb;
  }
};

enum class PointerShape { Inherited, Hand };

class XClient {
 public:
  explicit XClient(const std::string& display);
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;
  ~XClient();

  bool Connected() const { return display_ != nullptr; }
  // For the harness's own Xlib calls (pictures, events, XTest) on this connection.
  _XDisplay* Connection() const { return display_; }

  // The 32-bit values of a property such as _NET_FRAME_EXTENTS or _NET_WM_ICON; empty when unset.
  std::vector<unsigned long> Cardinals(unsigned long window, const char* property);
  // A text property's bytes: UTF-8 for _NET_WM_NAME, Latin-1 for WM_NAME; empty when unset.
  std::string Text(unsigned long window, const char* property);
  unsigned long FocusWindow();
  // Whether a program holds the pointer now, so that the server would refuse it to this client.
  bool PointerHeld();
  // The picture the server shows for the pointer now.
  std::optional<CursorPicture> Cursor();

  // A window of the test's own in one colour, asking to be placed exactly where given; mapped at
  // once.
  unsigned long OpenWindow(const WindowGeometry& place, Rgb colour, const std::string& title,
                           PointerShape pointer);
  void CloseWindow(unsigned long window);

 private:
  _XDisplay* display_ = nullptr;
};

}  // namespace e2e
