// A tiny additive synthesiser: decaying notes mixed into a buffer, then made 8-bit samples.
#pragma once

#include <cstdint>
#include <vector>

namespace waves {

inline constexpr int kSampleRate = 8000;

struct Note {
  double Start = 0;         // seconds
  double Length = 0;        // seconds, after which the note is cut (with a short release)
  double Frequency = 440;   // hertz at the start
  double EndFrequency = 0;  // hertz at the end of a glide; 0 for a steady pitch
  double Attack = 0.002;    // seconds to full level
  double DecayTime = 0.2;   // seconds for the level to fall to 1/e
  std::vector<double> Partials = {1.0};  // level of the fundamental, 2nd, 3rd... harmonic
  double Level = 1.0;
};

// Mixes notes into a buffer of the given number of samples.
std::vector<double> Mix(const std::vector<Note>& notes, int sampleCount);

// Scales the buffer to the given peak, then fades both ends so the first and last samples are 0.
void Finish(std::vector<double>& buffer, double peak, double fadeInSeconds, double fadeOutSeconds);

// Unsigned 8-bit samples, silence at 0x80.
std::vector<uint8_t> ToUnsigned8(const std::vector<double>& buffer);

}  // namespace waves
