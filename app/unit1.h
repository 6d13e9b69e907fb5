// The main window's class: its components, its handlers and the state of the game.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/board.h"
#include "platform/forms/form.h"
#include "render/theme.h"

class TForm1 : public forms::TForm {
 public:
  // Components, filled in by name from the form description.
  forms::TActionList* ActionList1 = nullptr;
  forms::TAction* Action1 = nullptr;
  forms::TImage* Image1 = nullptr;
  forms::TAction* Action2 = nullptr;
  forms::TAction* Action3 = nullptr;
  forms::TButton* Button1 = nullptr;
  forms::TButton* Button2 = nullptr;
  forms::TAction* Action4 = nullptr;
  forms::TAction* Action5 = nullptr;

  // Handlers, bound by name from the form description, so their given names stay.
  // Start-up: theme, title screen, start-up cue, the winning layouts.
  void FormCreate(forms::TObject* sender);
  // Keeps the pointer's last position, which stands in for a click's.
  void Image1MouseMove(forms::TObject* sender, forms::TShiftState shift, int32_t x, int32_t y);
  // A click: Start, End, or a move of the tiles between the cell and the gap.
  void Image1Click(forms::TObject* sender);
  // Scrambles the board.
  void Action3Execute(forms::TObject* sender);
  // Redraws the board; on a solved one marks the gap and, if a game ran, ends it with the
  // completion screen.
  void Action1Execute(forms::TObject* sender);
  // Start: a new scrambled game, timed from now.
  void Button1Click(forms::TObject* sender);
  // End: its cue heard to the end, then the window closes and the program with it.
  void Button2Click(forms::TObject* sender);
  // Draws the title screen.
  void Action4Execute(forms::TObject* sender);
  // Loads the four winning layouts.
  void Action5Execute(forms::TObject* sender);

  // Plays a wave resource by name: flags SND_ASYNC returns at once, SND_SYNC when it has ended.
  // The cues, by the names passed:
  //   "winwave"   start-up, as the title screen shows
  //   "m1wave"    Start
  //   "Blackwave" a move, after the redraw
  //   "Whitewave" the completion chime, heard to its end before the solved board shows
  //   "m0wave"    End, heard to its end before the window closes
  void PlayWaveResource(std::string_view name, uint32_t flags);
  void DrawCellText(int32_t column, int32_t row, int32_t height, std::string_view text);
  void SlideTiles(int32_t clickColumn, int32_t clickRow, int32_t gapColumn, int32_t gapRow);
  void DrawCompletion(graphics::TCanvas& canvas, int32_t size);
  // Drawing methods the window class has always declared; nothing calls them now, since the
  // screens in render/ draw the cell, the banner and the congratulation themselves.
  void DrawCell(int32_t column, int32_t row);
  void DrawLimitedTimeBanner(graphics::TCanvas& canvas, graphics::TColor textColor);
  void DrawWellDoneText(graphics::TCanvas& canvas, graphics::TColor colour);

  std::vector<forms::PublishedField> PublishedFields() override;
  std::vector<forms::PublishedMethod> PublishedMethods() override;

  // The board model and the colour theme.
  core::Puzzle Puzzle;
  render::Theme Theme;

  // The state of the current game.
  bool GameRunning = false;
  double StartTime = 0;
  double EndTime = 0;
  int32_t MouseX = 0;
  int32_t MouseY = 0;
};

// The one main window of the program.
extern TForm1* Form1;
