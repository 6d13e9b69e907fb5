// Speed of enlarging the picture for a scaled desktop's window: the whole picture (Start, the title)
// and one tile's part (a move) at 2 and 1.5, against a copy of the enlarged window's bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/forms/enlargement.h"

namespace {

constexpr int PictureWidth = 520;
constexpr int PictureHeight = 420;

std::vector<uint32_t> Picture() {
  std::vector<uint32_t> pixels(PictureWidth * PictureHeight);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
  return pixels;
}

// Arguments: the desktop's pixels per inch; 0 for the whole picture, 1 for one tile (90 x 90).
void BM_Enlarge(benchmark::State& state) {
  const forms::Enlargement enlargement(forms::Scaling(static_cast<int>(state.range(0))),
                                       PictureWidth, PictureHeight);
  const std::vector<uint32_t> picture = Picture();
  std::vector<uint32_t> window(static_cast<size_t>(enlargement.WindowWidth()) *
                               enlargement.WindowHeight());
  const forms::PictureView view = {picture.data(), PictureWidth, 0, 0,
                                   {0, 0, PictureWidth, PictureHeight}};
  const graphics::TRect part = state.range(1) == 0 ? graphics::TRect{0, 0, PictureWidth, PictureHeight}
                                                   : graphics::TRect{115, 215, 205, 305};
  int64_t pixels = 0;
  for (auto _ : state) {
    const graphics::TRect written =
        enlargement.Enlarge(view, part, {window.data(), enlargement.WindowWidth()});
    pixels += int64_t{written.Width()} * written.Height();
    benchmark::DoNotOptimize(window.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(pixels * 4);
}
BENCHMARK(BM_Enlarge)->Args({192, 0})->Args({144, 0})->Args({192, 1})->Args({144, 1});

// The memory bound: the whole enlarged window at 192 copied once.
void BM_CopyEnlargedWindow(benchmark::State& state) {
  const size_t words = size_t{PictureWidth} * 2 * PictureHeight * 2;
  const std::vector<uint32_t> source(words, 0x5A5A5A);
  std::vector<uint32_t> target(words);
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), words * 4);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(words) * 4);
}
BENCHMARK(BM_CopyEnlargedWindow);

}  // namespace
