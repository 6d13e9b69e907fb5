// Additive synthesis of decaying notes; harmonics at or above the Nyquist limit are left out.
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace waves {

namespace {

constexpr double kRelease = 0.004;  // seconds, so a cut note does not click

// Attack and release are linear ramps multiplied onto a decay that runs from the note's start, so
// the level at the end of the attack is already slightly below 1. An attack of 0 skips the
// division.
double Envelope(const Note& note, double t) {
  if (t < 0 || t >= note.Length) return 0;
  double attack = t < note.Attack ? t / note.Attack : 1.0;
  double release = std::min(1.0, (note.Length - t) / kRelease);
  return attack * release * std::exp(-t / note.DecayTime);
}

// Adds to what the buffer holds, so overlapping notes sum; whatever runs past the buffer's end is
// dropped.
void AddNote(const Note& note, std::vector<double>& buffer) {
  const double nyquist = kSampleRate / 2.0;
  const double endFrequency = note.EndFrequency > 0 ? note.EndFrequency : note.Frequency;
  const int first = static_cast<int>(std::lround(note.Start * kSampleRate));
  double phase = 0;  // of the fundamental, in cycles, so a glide stays continuous
  for (int i = std::max(first, 0); i < static_cast<int>(buffer.size()); ++i) {
    const double t = static_cast<double>(i - first) / kSampleRate;
    if (t >= note.Length) break;
    const double frequency = note.Frequency + (endFrequency - note.Frequency) * t / note.Length;
    double value = 0;
    for (size_t h = 0; h < note.Partials.size(); ++h) {
      const double harmonic = static_cast<double>(h + 1);
      // Harmonics rise in order, so the first one too high ends the loop: at 1318.51 Hz the third
      // (3955.53) stays under 4000 and the fourth is dropped.
      if (frequency * harmonic >= nyquist) break;
      value += note.Partials[h] * std::sin(2 * std::numbers::pi * harmonic * phase);
    }
    buffer[i] += note.Level * Envelope(note, t) * value;
    // Advanced after use, so the note's first computed sample is sin 0.
    phase += frequency / kSampleRate;
  }
}

double FadeGain(int distanceFromEdge, double fadeSeconds) {
  // At least one sample, which avoids dividing by zero and keeps the edge sample at 0 even for a
  // zero fade.
  const int fade = std::max(1, static_cast<int>(fadeSeconds * kSampleRate));
  if (distanceFromEdge >= fade) return 1.0;
  // Raised cosine: 0.002 s is 16 samples, giving 0 at the edge and 0.5 at distance 8.
  return 0.5 - 0.5 * std::cos(std::numbers::pi * distanceFromEdge / fade);
}

}  // namespace

std::vector<double> Mix(const std::vector<Note>& notes, int sampleCount) {
  std::vector<double> buffer(sampleCount, 0.0);
  for (const Note& note : notes) AddNote(note, buffer);
  return buffer;
}

void Finish(std::vector<double>& buffer, double peak, double fadeInSeconds, double fadeOutSeconds) {
  double largest = 0;
  for (double value : buffer) largest = std::max(largest, std::abs(value));
  // A silent buffer stays silent instead of dividing by zero.
  const double scale = largest > 0 ? peak / largest : 0;
  const int n = static_cast<int>(buffer.size());
  for (int i = 0; i < n; ++i) {
    buffer[i] *= scale * FadeGain(i, fadeInSeconds) * FadeGain(n - 1 - i, fadeOutSeconds);
  }
}

std::vector<uint8_t> ToUnsigned8(const std::vector<double>& buffer) {
  std::vector<uint8_t> samples;
  samples.reserve(buffer.size());
  for (double value : buffer) {
    // Maps -1, 0 and 1 to 1, 128 and 255.
    const long level = std::lround(128.0 + 127.0 * std::clamp(value, -1.0, 1.0));
    samples.push_back(static_cast<uint8_t>(std::clamp(level, 0L, 255L)));
  }
  return samples;
}

}  // namespace waves
