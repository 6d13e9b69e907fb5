// Writes the game's seven wave images, in their exact sizes, into the folder given on the command
// line.
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "synth.h"
#include "wave_image.h"

namespace {

using waves::FactChunk;
using waves::Note;
using waves::Trailer;

// Pitches in hertz (equal temperament, A4 = 440).
constexpr double G4 = 392.00, C5 = 523.25, E5 = 659.26, G5 = 783.99, A5 = 880.00, C6 = 1046.50,
                 E6 = 1318.51, G6 = 1567.98, C7 = 2093.00, E7 = 2637.02, G7 = 3135.96;

const std::vector<double> kBell = {1.0, 0.35, 0.12, 0.05};
const std::vector<double> kWarm = {1.0, 0.45, 0.2};

std::vector<double> Render(const std::vector<Note>& notes, int sampleCount, double peak,
                           double fadeIn, double fadeOut) {
  std::vector<double> buffer = waves::Mix(notes, sampleCount);
  waves::Finish(buffer, peak, fadeIn, fadeOut);
  return buffer;
}

// A rising major arpeggio that rings out on the octave: the game has started.
std::vector<double> StartUpJingle(int n) {
  return Render(
      {{.Start = 0.00, .Length = 0.45, .Frequency = C5, .DecayTime = 0.22, .Partials = kBell},
       {.Start = 0.11, .Length = 0.45, .Frequency = E5, .DecayTime = 0.22, .Partials = kBell},
       {.Start = 0.22, .Length = 0.50, .Frequency = G5, .DecayTime = 0.25, .Partials = kBell},
       {.Start = 0.33, .Length = 1.00, .Frequency = C6, .DecayTime = 0.40, .Partials = kBell},
       {.Start = 0.33,
        .Length = 1.00,
        .Frequency = G5,
        .DecayTime = 0.40,
        .Partials = kBell,
        .Level = 0.35}},
      n, 0.8, 0.002, 0.03);
}

// A short wooden tap with a falling pitch: a tile has slid.
std::vector<double> MoveClick(int n) {
  return Render(
      {{.Length = 0.09,
        .Frequency = 900,
        .EndFrequency = 300,
        .Attack = 0.0006,
        .DecayTime = 0.012,
        .Partials = {1.0, 0.2}},
       {.Length = 0.09, .Frequency = 220, .Attack = 0.001, .DecayTime = 0.02, .Level = 0.5}},
      n, 0.5, 0.0005, 0.01);
}

// Two quick notes upward: a new game begins.
std::vector<double> StartTone(int n) {
  return Render(
      {{.Length = 0.085, .Frequency = A5, .DecayTime = 0.08, .Partials = kBell},
       {.Start = 0.075, .Length = 0.134, .Frequency = E6, .DecayTime = 0.06, .Partials = kBell}},
      n, 0.7, 0.002, 0.015);
}

// Two warmer notes downward: goodbye.
std::vector<double> EndTone(int n) {
  return Render(
      {{.Length = 0.09, .Frequency = G5, .DecayTime = 0.08, .Partials = kWarm},
       {.Start = 0.08, .Length = 0.129, .Frequency = C5, .DecayTime = 0.07, .Partials = kWarm}},
      n, 0.7, 0.002, 0.015);
}

// A high, bright ding of three bell partials: the puzzle is solved.
std::vector<double> CompletionChime(int n) {
  return Render(
      {{.Length = 0.0614, .Frequency = C7, .Attack = 0.0005, .DecayTime = 0.03},
       {.Length = 0.0614, .Frequency = E7, .Attack = 0.0005, .DecayTime = 0.022, .Level = 0.5},
       {.Length = 0.0614, .Frequency = G7, .Attack = 0.0005, .DecayTime = 0.016, .Level = 0.3}},
      n, 0.75, 0.0005, 0.006);
}

// A longer fanfare that ends on a full chord; carried but never played.
std::vector<double> LongFanfare(int n) {
  return Render(
      {{.Start = 0.00, .Length = 0.40, .Frequency = G4, .DecayTime = 0.20, .Partials = kBell},
       {.Start = 0.15, .Length = 0.40, .Frequency = C5, .DecayTime = 0.20, .Partials = kBell},
       {.Start = 0.30, .Length = 0.40, .Frequency = E5, .DecayTime = 0.20, .Partials = kBell},
       {.Start = 0.45, .Length = 0.40, .Frequency = G5, .DecayTime = 0.20, .Partials = kBell},
       {.Start = 0.60, .Length = 1.25, .Frequency = C6, .DecayTime = 0.50, .Partials = kBell},
       {.Start = 0.60,
        .Length = 1.25,
        .Frequency = G5,
        .DecayTime = 0.50,
        .Partials = kBell,
        .Level = 0.4},
       {.Start = 0.60,
        .Length = 1.25,
        .Frequency = E5,
        .DecayTime = 0.50,
        .Partials = kBell,
        .Level = 0.4}},
      n, 0.8, 0.002, 0.04);
}

// A single soft blip; carried but never played.
std::vector<double> Blip(int n) {
  return Render({{.Length = 0.069, .Frequency = G6, .DecayTime = 0.025, .Partials = {1.0, 0.2}}}, n,
                0.6, 0.001, 0.008);
}

struct Image {
  const char* Name;
  int Samples;
  waves::WaveLayout Layout;
  size_t ImageBytes;  // what the layout must come to, as a check on the chunk sizes
  std::function<std::vector<double>(int)> Voice;
};

const std::vector<Image> kImages = {
    {"WINWAVE", 10634, {FactChunk::kAbsent, Trailer::kInfoListAndDisplay}, 10788, StartUpJingle},
    {"BLACKWAVE", 772, {FactChunk::kPresent, Trailer::kNone}, 830, MoveClick},
    {"M1WAVE", 1672, {FactChunk::kPresent, Trailer::kNone}, 1730, StartTone},
    {"M0WAVE", 1672, {FactChunk::kPresent, Trailer::kNone}, 1730, EndTone},
    {"WHITEWAVE", 491, {FactChunk::kPresent, Trailer::kNone}, 550, CompletionChime},
    {"WIN1WAVE", 14839, {FactChunk::kAbsent, Trailer::kInfoListAndDisplay}, 14994, LongFanfare},
    {"M2WAVE", 554, {FactChunk::kAbsent, Trailer::kDisplayOnly}, 614, Blip},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_waves <output folder>\n");
    return 2;
  }
  for (const Image& image : kImages) {
    const std::vector<uint8_t> bytes =
        waves::BuildWaveImage(waves::ToUnsigned8(image.Voice(image.Samples)), image.Layout);
    if (bytes.size() != image.ImageBytes) {
      std::fprintf(stderr, "make_waves: %s came to %zu bytes, not %zu\n", image.Name, bytes.size(),
                   image.ImageBytes);
      return 1;
    }
    const std::string path = std::string(argv[1]) + "/" + image.Name + ".wav";
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) {
      std::fprintf(stderr, "make_waves: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
