// The main window's handlers: start-up, pointer and clicks, Start, End, redraw and completion.
#include "app/unit1.h"

#include "core/scramble.h"
#include "core/slide.h"
#include "platform/resources/resources.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/random.h"
#include "platform/sound/sound_output.h"
#include "render/board_picture.h"
#include "render/completion_screen.h"
#include "render/title_screen.h"

TForm1* Form1 = nullptr;

namespace {

constexpr int32_t BoardColumns = core::BoardSize;
constexpr int32_t StartColumn = render::SideColumn, StartRow = 1;
constexpr int32_t EndColumn = render::SideColumn, EndRow = 4;
constexpr int32_t CellPitch = 100;
constexpr int32_t FrameMargin = 10;
constexpr int32_t MarkerHeight = 60;
constexpr int32_t CompletionSize = 420;

// Division truncates toward zero, so the 10-pixel margin before the first cell maps to cell 1.
int32_t CellAt(int32_t position) { return (position - FrameMargin) / CellPitch + 1; }

bool OnBoard(int32_t column, int32_t row) {
  return column >= 1 && column <= BoardColumns && row >= 1 && row <= BoardColumns;
}

}  // namespace

std::vector<forms::PublishedField> TForm1::PublishedFields() {
  return {
      {"ActionList1", &ActionList1}, {"Action1", &Action1}, {"Image1", &Image1},
      {"Action2", &Action2},         {"Action3", &Action3}, {"Button1", &Button1},
      {"Button2", &Button2},         {"Action4", &Action4}, {"Action5", &Action5},
  };
}

std::vector<forms::PublishedMethod> TForm1::PublishedMethods() {
  using forms::TNotifyEvent;
  using forms::TObject;
  return {
      {"FormCreate", TNotifyEvent([this](TObject* sender) { FormCreate(sender); })},
      {"Image1MouseMove",
       forms::TMouseMoveEvent([this](TObject* sender, forms::TShiftState shift, int32_t x,
                                     int32_t y) { Image1MouseMove(sender, shift, x, y); })},
      {"Image1Click", TNotifyEvent([this](TObject* sender) { Image1Click(sender); })},
      {"Action3Execute", TNotifyEvent([this](TObject* sender) { Action3Execute(sender); })},
      {"Action1Execute", TNotifyEvent([this](TObject* sender) { Action1Execute(sender); })},
      {"Button1Click", TNotifyEvent([this](TObject* sender) { Button1Click(sender); })},
      {"Button2Click", TNotifyEvent([this](TObject* sender) { Button2Click(sender); })},
      {"Action4Execute", TNotifyEvent([this](TObject* sender) { Action4Execute(sender); })},
      {"Action5Execute", TNotifyEvent([this](TObject* sender) { Action5Execute(sender); })},
  };
}

void TForm1::FormCreate(forms::TObject* /*sender*/) {
  render::ChooseTheme(Theme);
  SetClientWidth(520);
  SetClientHeight(420);
  Button1->SetVisible(false);
  Button2->SetVisible(false);
  Action4Execute(this);
  // A fresh font of the window's face also ends any turn the title screen left on the canvas.
  Image1->Canvas().Font.SetName(Font().Name());
  GameRunning = false;
  PlayWaveResource("winwave", sound::SND_ASYNC);
  // Loaded last, as the old start-up did: nothing tests the board before the first Start.
  Action5Execute(this);
}

void TForm1::Image1MouseMove(forms::TObject* /*sender*/, forms::TShiftState /*shift*/, int32_t x,
                             int32_t y) {
  MouseX = x;
  MouseY = y;
}

void TForm1::Image1Click(forms::TObject* /*sender*/) {
  // The click carries no position: the last one the pointer reported stands in for it. (The
  // second press of a double-click raises no click at all; the forms layer keeps that rule.)
  const int32_t column = CellAt(MouseX);
  const int32_t row = CellAt(MouseY);
  // The solved test also refreshes the gap position that the move below relies on.
  const bool solved = core::ScanBoard(Puzzle);
  if (column == StartColumn && row == StartRow) Button1Click(this);
  if (column == EndColumn && row == EndRow) Button2Click(this);
  if (solved) return;
  if (!OnBoard(column, row) || !GameRunning) return;
  if (column != Puzzle.GapColumn && row != Puzzle.GapRow) return;
  if (column == Puzzle.GapColumn && row == Puzzle.GapRow) return;
  SlideTiles(column, row, Puzzle.GapColumn, Puzzle.GapRow);
  Action1Execute(this);
  // After the redraw, so on the winning move the chime has played to its end before this starts.
  PlayWaveResource("Blackwave", sound::SND_ASYNC);
}

void TForm1::Button1Click(forms::TObject* /*sender*/) {
  PlayWaveResource("m1wave", sound::SND_ASYNC);
  core::ResetBoard(Puzzle);
  GameRunning = true;
  // The scrambler starts from the gap this scan finds at (4, 4).
  core::ScanBoard(Puzzle);
  Action3Execute(this);
  Action1Execute(this);
  StartTime = rtl::Time();
}

void TForm1::Button2Click(forms::TObject* /*sender*/) {
  PlayWaveResource("m0wave", sound::SND_SYNC);
  Close();
}

void TForm1::Action1Execute(forms::TObject* /*sender*/) {
  render::DrawBoard(Image1->Canvas(), Puzzle, Theme.Palette);
  if (!core::ScanBoard(Puzzle)) return;
  DrawCellText(Puzzle.GapColumn, Puzzle.GapRow, MarkerHeight, "*");
  if (!GameRunning) return;
  EndTime = rtl::Time();
  DrawCompletion(Image1->Canvas(), CompletionSize);
  GameRunning = false;
}

void TForm1::Action3Execute(forms::TObject* /*sender*/) { core::Scramble(Puzzle, rtl::Random); }

void TForm1::Action4Execute(forms::TObject* /*sender*/) {
  render::DrawTitleScreen(Image1->Canvas(), Image1->Width, Font().Name(), Theme);
}

void TForm1::Action5Execute(forms::TObject* /*sender*/) {
  core::LoadWinPatterns(Puzzle, rtl::StrToInt);
}

void TForm1::PlayWaveResource(std::string_view name, uint32_t flags) {
  // A name with no resource plays nothing and reports nothing, as the old sound call did.
  const auto wave = resources::FindResource(resources::RT_RCDATA, name);
  if (!wave) return;
  sound::CurrentSoundOutput().Play(*wave, flags);
}

void TForm1::DrawCellText(int32_t column, int32_t row, int32_t height, std::string_view text) {
  render::DrawCellText(Image1->Canvas(), Theme.Palette, column, row, height, text);
}

void TForm1::DrawCell(int32_t column, int32_t row) {
  render::DrawCell(Image1->Canvas(), Puzzle, Theme.Palette, column, row);
}

void TForm1::SlideTiles(int32_t clickColumn, int32_t clickRow, int32_t gapColumn,
                        int32_t gapRow) {
  core::SlideTiles(Puzzle, clickColumn, clickRow, gapColumn, gapRow);
}

void TForm1::DrawLimitedTimeBanner(graphics::TCanvas& canvas, graphics::TColor textColor) {
  render::DrawLimitedTimeBanner(canvas, textColor);
}

void TForm1::DrawWellDoneText(graphics::TCanvas& canvas, graphics::TColor colour) {
  render::DrawWellDoneText(canvas, ClientHeight(), colour);
}

void TForm1::DrawCompletion(graphics::TCanvas& canvas, int32_t size) {
  render::DrawCompletionOverlay(canvas, size, ClientHeight(), Theme.Palette, StartTime, EndTime);
  PlayWaveResource("Whitewave", sound::SND_SYNC);
}
