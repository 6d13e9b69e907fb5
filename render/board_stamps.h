// Finished cells of the board picture, drawn once shape by shape and then copied: a whole redraw
// costs about one pass over the picture instead of a few thousand shapes and sixty texts.
#pragma once

#include "core/board.h"
#include "platform/graphics/canvas.h"
#include "render/theme.h"

namespace render {

// Puts the board's pixels on the canvas from stamps made for this palette and font, writing only
// the rows that differ; leaves the pen, brush and font settings alone. False, with nothing drawn,
// when stamps cannot stand for the shapes: another picture size, a cell value outside 1 to 16, or
// a text that reaches beyond its tile.
bool DrawBoardFromStamps(graphics::TCanvas& canvas, const core::Puzzle& puzzle,
                         const ThemePalette& palette);

}  // namespace render
