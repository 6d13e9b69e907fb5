// The old framework's components that a form description can create.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace forms {

class TObject {
 public:
  virtual ~TObject() = default;
};

struct TShiftState {
  bool Shift = false;
  bool Alt = false;
  bool Ctrl = false;
  bool Left = false;
  bool Right = false;
  bool Middle = false;
};

using TNotifyEvent = std::function<void(TObject* sender)>;
using TMouseMoveEvent =
    std::function<void(TObject* sender, TShiftState shift, int32_t x, int32_t y)>;

class TComponent : public TObject {
 public:
  std::string Name;
};

enum class TAlign { alNone, alClient };
enum class TCursor { crDefault, crHandPoint };

class TControl : public TComponent {
 public:
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  TAlign Align = TAlign::alNone;
  TCursor Cursor = TCursor::crDefault;
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

 private:
  bool visible_ = true;
};

class TImage : public TControl {
 public:
  // The first request makes a bitmap of the image's size at that moment; later ones return it.
  graphics::TCanvas& Canvas();
  // Null until the canvas is first requested.
  graphics::TBitmap* Picture() { return picture_.get(); }
  const graphics::TBitmap* Picture() const { return picture_.get(); }
  // Set by every drawing operation on the canvas; the window clears it when it repaints.
  bool NeedsRepaint = false;

  TNotifyEvent OnClick;
  TMouseMoveEvent OnMouseMove;

 private:
  std::unique_ptr<graphics::TBitmap> picture_;
};

class TButton : public TControl {
 public:
  TNotifyEvent OnClick;
};

class TAction : public TComponent {
 public:
  TNotifyEvent OnExecute;
};

class TActionList : public TComponent {
 public:
  std::vector<TAction*> Actions;
};

}  // namespace forms
