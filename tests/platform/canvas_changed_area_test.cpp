// The changed area each drawing operation reports: it holds every pixel the operation changed, and
// for fills and copies nothing more, so the window repaints no more than was drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/platform/canvas_test_support.h"

namespace graphics {
namespace {

constexpr TColor Ground = 0x102030;
constexpr TColor Ink = 0x0000FF;

// The smallest TRect around the pixels that differ between two snapshots of a bitmap.
TRect ChangedPixels(const std::vector<TColor>& before, const std::vector<TColor>& after,
                    int width) {
  TRect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i] == after[i]) continue;
    const int x = static_cast<int>(i) % width;
    const int y = static_cast<int>(i) / width;
    box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
           std::max(box.Bottom, y + 1)};
  }
  return box.Left == INT32_MAX ? TRect{} : box;
}

bool Contains(const TRect& outer, const TRect& inner) {
  return inner.Empty() || (outer.Left <= inner.Left && outer.Top <= inner.Top &&
                           outer.Right >= inner.Right && outer.Bottom >= inner.Bottom);
}

// A source for CopyRect: the ground colour with an ink block at x 4 to 7, y 2 to 5.
const TBitmap& Source() {
  static TBitmap source(12, 12);
  static const bool painted = [] {
    test::PaintAll(source, Ground);
    for (int y = 2; y < 6; ++y)
      for (int x = 4; x < 8; ++x) source.SetPixel(x, y, Ink);
    return true;
  }();
  static_cast<void>(painted);
  return source;
}

struct Operation {
  std::string Name;
  std::function<void(TCanvas&)> Run;
  // Whether the area is exactly the changed pixels' box, or may be larger.
  bool Exact;
  // Drawn before the operation, and not counted.
  std::function<void(TCanvas&)> Prepare = nullptr;
};

class ChangedAreaOf : public ::testing::TestWithParam<Operation> {};

TEST_P(ChangedAreaOf, HoldsEveryChangedPixel) {
  TBitmap bitmap(40, 30);
  test::PaintAll(bitmap, Ground);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen.SetColor(Ink);
  canvas.Brush.SetColor(Ink);
  if (GetParam().Prepare) GetParam().Prepare(canvas);
  canvas.TakeChangedRect();
  const std::vector<TColor> before = test::Snapshot(bitmap);
  GetParam().Run(canvas);
  const TRect changed = ChangedPixels(before, test::Snapshot(bitmap), bitmap.Width());
  const TRect reported = canvas.TakeChangedRect();
  EXPECT_TRUE(Contains(reported, changed))
      << "reported " << reported.Left << "," << reported.Top << "-" << reported.Right << ","
      << reported.Bottom << " changed " << changed.Left << "," << changed.Top << "-"
      << changed.Right << "," << changed.Bottom;
  if (GetParam().Exact) {
    EXPECT_EQ(reported, changed);
  }
  EXPECT_EQ(canvas.TakeChangedRect(), TRect{}) << "taking the area starts a fresh one";
}

INSTANTIATE_TEST_SUITE_P(
    Operations, ChangedAreaOf,
    ::testing::Values(
        Operation{"Rectangle", [](TCanvas& c) { c.Rectangle(3, 4, 20, 9); }, true},
        Operation{"RectangleOverTheEdges", [](TCanvas& c) { c.Rectangle(-5, 25, 60, 40); }, true},
        Operation{"WidePenRoundRect",
                  [](TCanvas& c) {
                    c.Pen.SetWidth(5);
                    c.Brush.SetStyle(TBrushStyle::bsClear);
                    c.RoundRect(10, 8, 30, 22, 6, 6);
                  },
                  false},
        Operation{"LineUpAndLeft",
                  [](TCanvas& c) {
                    c.MoveTo(30, 25);
                    c.LineTo(2, 3);
                  },
                  false},
        Operation{"WideLine",
                  [](TCanvas& c) {
                    c.Pen.SetWidth(4);
                    c.MoveTo(5, 15);
                    c.LineTo(35, 15);
                  },
                  false},
        Operation{"FloodFillBehindAWall",
                  [](TCanvas& c) {
                    c.Brush.SetColor(0x00FF00);
                    c.FloodFill(30, 10, Ground, TFillStyle::fsSurface);
                  },
                  true,
                  [](TCanvas& c) {
                    c.MoveTo(20, 0);
                    c.LineTo(20, 30);
                  }},
        Operation{"FloodFillOfAnotherColour",
                  [](TCanvas& c) { c.FloodFill(30, 10, Ink, TFillStyle::fsSurface); }, true},
        Operation{"CopyRectPartlyOff",
                  [](TCanvas& c) {
                    c.CopyRect(-3, 26, Source(), {0, 0, 12, 12});
                  },
                  true},
        Operation{"CopyRectOfTheSamePixels",
                  [](TCanvas& c) {
                    c.CopyRect(10, 10, Source(), {0, 0, 4, 12});
                  },
                  true},
        Operation{"CopyRectStartingOnTheInk",
                  [](TCanvas& c) {
                    c.CopyRect(10, 10, Source(), {4, 2, 8, 6});
                  },
                  true},
        Operation{"CopyRectFromAnOffset",
                  [](TCanvas& c) {
                    c.CopyRect(30, 3, Source(), {5, 1, 12, 7});
                  },
                  true}),
    [](const ::testing::TestParamInfo<Operation>& info) { return info.param.Name; });

// A copy reports the span from the first to the last differing pixel of each row, not the block.
TEST(ChangedAreaOfCopy, IsTheSpansThatDiffer) {
  TBitmap bitmap(12, 12);
  test::PaintAll(bitmap, Ground);
  bitmap.SetPixel(6, 3, Ink);
  TCanvas& canvas = bitmap.Canvas();
  canvas.CopyRect(0, 0, Source(), {0, 0, 12, 12});
  EXPECT_EQ(canvas.TakeChangedRect(), (TRect{4, 2, 8, 6}));
  EXPECT_EQ(test::Snapshot(bitmap), test::Snapshot(Source()));
}

// Every pixel of a block that differs everywhere arrives, its first and last columns too.
TEST(ChangedAreaOfCopy, CoversABlockThatDiffersEverywhere) {
  TBitmap bitmap(20, 20);
  test::PaintAll(bitmap, Ground);
  TCanvas& canvas = bitmap.Canvas();
  canvas.CopyRect(10, 10, Source(), {4, 2, 8, 6});
  EXPECT_EQ(canvas.TakeChangedRect(), (TRect{10, 10, 14, 14}));
  EXPECT_EQ(test::CountPixels(bitmap, Ink), 16);
}

}  // namespace
}  // namespace graphics
