// SDL decodes and converts the wave images; the correlation is plain arithmetic over a short probe.
#include "cue_finder.h"

#include <algorithm>
#include <cmath>

#include "wave_samples.h"

namespace e2e {
namespace {

constexpr int kLoud = 512;      // two steps of the images' 8-bit samples
constexpr double kMatch = 0.9;  // normalised correlation of a probe that is found
constexpr long kProbeMilliseconds = 20;
constexpr long kTailMilliseconds = 10;
constexpr long kTailJitter = 8;       // samples a resampled tail may sit beside its place
constexpr long kTailDelay = 800;      // samples a tail may come late after the stream ran dry
constexpr long kRepeatWindow = 4000;  // samples compared to tell a repeat from a new start

// The image as the recording holds it when the sound began a fraction of a recorded sample after
// one: played at the sink's rate, then brought down to the recording's, once for each played
// sample that fits in a recorded one.
std::vector<std::vector<int16_t>> Phases(const std::string& path, int rate, int playedRate,
                                         std::string& error) {
  const std::vector<int16_t> played = WaveSamples(path, playedRate, error);
  std::vector<std::vector<int16_t>> phases;
  for (int skipped = 0; skipped < std::max(1, playedRate / rate) && error.empty(); ++skipped) {
    if (played.size() <= static_cast<size_t>(skipped)) break;
    phases.push_back(Resampled({played.begin() + skipped, played.end()}, playedRate, rate, error));
  }
  return phases;
}

// The correlation of the probe with the recording at every offset, 0 where the recording is quiet.
std::vector<double> Correlation(const std::vector<int16_t>& recording, const int16_t* probe,
                                long size) {
  const long count = static_cast<long>(recording.size()) - size + 1;
  if (count <= 0) return {};
  double probeEnergy = 0;
  for (long i = 0; i < size; ++i) probeEnergy += double(probe[i]) * probe[i];
  std::vector<double> result(static_cast<size_t>(count), 0.0);
  double windowEnergy = 0;
  for (long i = 0; i < size; ++i) windowEnergy += double(recording[i]) * recording[i];
  for (long offset = 0; offset < count; ++offset) {
    if (offset > 0) {
      const double out = recording[offset - 1];
      const double in = recording[offset + size - 1];
      windowEnergy = std::max(0.0, windowEnergy - out * out + in * in);
    }
    if (windowEnergy < probeEnergy / 20) continue;
    double dot = 0;
    for (long i = 0; i < size; ++i) dot += double(recording[offset + i]) * probe[i];
    result[offset] = dot / std::sqrt(windowEnergy * probeEnergy);
  }
  return result;
}

// The normalised correlation of two stretches of equal length.
double Similarity(const int16_t* a, const int16_t* b, long count) {
  double dot = 0, energyA = 0, energyB = 0;
  for (long i = 0; i < count; ++i) {
    dot += double(a[i]) * b[i];
    energyA += double(a[i]) * a[i];
    energyB += double(b[i]) * b[i];
  }
  return energyA > 0 && energyB > 0 ? dot / std::sqrt(energyA * energyB) : 0;
}

}  // namespace

CueFinder::CueFinder(const std::vector<std::string>& names, int rate, int playedRate) {
  const long probe = rate * kProbeMilliseconds / 1000;
  for (const std::string& name : names) {
    const std::string path = WavePath(name);
    Reference reference{name, WaveSamples(path, rate, error_),
                        Phases(path, rate, playedRate, error_)};
    const auto loud = [](int16_t sample) { return std::abs(sample) >= kLoud; };
    const auto first = std::ranges::find_if(reference.Samples, loud);
    const auto last = std::find_if(reference.Samples.rbegin(), reference.Samples.rend(), loud);
    if (first == reference.Samples.end()) {
      if (error_.empty()) error_ = name + ": no sound in the image";
      continue;
    }
    reference.FirstLoud = first - reference.Samples.begin();
    reference.Probe =
        std::min(probe, static_cast<long>(reference.Samples.size()) - reference.FirstLoud);
    reference.TailProbe = std::min(rate * kTailMilliseconds / 1000, reference.Probe);
    reference.TailStart =
        std::max(0L, static_cast<long>(reference.Samples.rend() - last) - reference.TailProbe);
    references_.push_back(std::move(reference));
  }
}

const CueFinder::Reference* CueFinder::Find(const std::string& name) const {
  const auto found = std::ranges::find(references_, name, &Reference::Name);
  return found == references_.end() ? nullptr : &*found;
}

long CueFinder::Length(const std::string& name) const {
  const Reference* reference = Find(name);
  return reference ? static_cast<long>(reference->Samples.size()) : 0;
}

// Where a sound comes out of quiet, its first loud sample is its opening's place: the first loud
// sample near the probe's match with a probe's length of quiet before it.
std::optional<long> CueFinder::Onset(const std::vector<int16_t>& recording,
                                     const Reference& reference, long found) {
  const auto loud = [](int16_t sample) { return std::abs(sample) >= kLoud; };
  const long last = std::min<long>(found + reference.Probe, static_cast<long>(recording.size()));
  long quietRun = 0;
  for (long at = std::max(0L, found - 2 * reference.Probe); at < last; ++at) {
    if (!loud(recording[at])) {
      ++quietRun;
      continue;
    }
    if (quietRun >= reference.Probe && at >= found - reference.Probe) return at;
    quietRun = 0;
  }
  return std::nullopt;
}

// A sound that opens with a steady tone matches its probe once a period, and a recording that
// ran dry on a busy machine may match a period off as a whole: out of quiet, the sound's opening
// pins the start; cut into another sound, the place where its first stretch as a whole matches
// best is where it starts. That stretch is compared at every fraction of a sample it may start
// at: a tone recorded half a sample off its image matches a period off better than in place.
long CueFinder::BestAlignment(const std::vector<int16_t>& recording, const Reference& reference,
                              long found) {
  const std::optional<long> onset = Onset(recording, reference, found);
  const long first =
      onset ? std::max(0L, *onset - kTailJitter) : std::max(0L, found - reference.Probe);
  const long end = onset ? *onset + kTailJitter + 1 : found + 2 * reference.Probe;
  long best = onset.value_or(found);
  double bestScore = -1;
  for (const std::vector<int16_t>& phase : reference.Phases) {
    const long length = static_cast<long>(phase.size()) - reference.FirstLoud;
    for (long offset = first; offset < end; ++offset) {
      const long count =
          std::min({length, static_cast<long>(recording.size()) - offset, kRepeatWindow});
      if (count < reference.Probe) break;
      const double score =
          Similarity(recording.data() + offset, phase.data() + reference.FirstLoud, count);
      if (score > bestScore) {
        best = offset;
        bestScore = score;
      }
    }
  }
  return best;
}

// A sound that repeats a stretch of itself, or holds a stretch like another's opening, matches that
// opening there too: such a match lies inside an earlier sound that the recording follows better.
bool CueFinder::Explained(const std::vector<int16_t>& recording, const HeardCue& later,
                          const std::vector<HeardCue>& earlier) const {
  const Reference& reference = *Find(later.Name);
  const long from = later.Start + reference.FirstLoud;
  for (const HeardCue& cue : earlier) {
    const Reference& playing = *Find(cue.Name);
    const long shift = from - cue.Start;
    const long left = static_cast<long>(playing.Samples.size()) - shift;
    // Less than a probe of the earlier sound is left there: it cannot hold the later one's opening.
    if (shift < 0 || left < reference.Probe) continue;
    const long count = std::min({static_cast<long>(reference.Samples.size()) - reference.FirstLoud,
                                 left, static_cast<long>(recording.size()) - from, kRepeatWindow});
    // At the recording's edge there is too little to tell it from the sound playing on.
    if (count < reference.Probe) return true;
    const double asLater =
        Similarity(recording.data() + from, reference.Samples.data() + reference.FirstLoud, count);
    const double asEarlier =
        Similarity(recording.data() + from, playing.Samples.data() + shift, count);
    if (asEarlier >= asLater) return true;
  }
  return false;
}

std::vector<HeardCue> CueFinder::Find(const std::vector<int16_t>& recording) const {
  std::vector<HeardCue> candidates;
  for (const Reference& reference : references_) {
    const long size = reference.Probe;
    const std::vector<double> score =
        Correlation(recording, reference.Samples.data() + reference.FirstLoud, size);
    for (long i = 0; i < static_cast<long>(score.size()); ++i) {
      if (score[i] < kMatch) continue;
      const long best = BestAlignment(recording, reference, i);
      // Matches within two probes' length are the same opening, a period off.
      i = std::max(i, best) + 2 * size;
      candidates.push_back({reference.Name, best - reference.FirstLoud, false});
    }
  }
  std::ranges::sort(candidates, {}, &HeardCue::Start);
  std::vector<HeardCue> heard;
  for (HeardCue& candidate : candidates) {
    if (Explained(recording, candidate, heard)) continue;
    candidate.ToTheEnd = TailAt(recording, candidate.Name, candidate.Start);
    heard.push_back(candidate);
  }
  return heard;
}

long CueFinder::LatestEnd(const std::string& name, long start) const {
  const Reference* reference = Find(name);
  if (!reference) return start;
  return start + std::max(static_cast<long>(reference->Samples.size()),
                          reference->TailStart + reference->TailProbe + kTailDelay + kTailJitter);
}

bool CueFinder::TailAt(const std::vector<int16_t>& recording, const std::string& name,
                       long start) const {
  const Reference* reference = Find(name);
  if (!reference) return false;
  const long size = reference->TailProbe;
  // A stream that ran dry on a busy machine plays the rest of its sound late: the closing stretch
  // may lie after its place, never before it.
  const long from = std::max(0L, start + reference->TailStart - kTailJitter);
  const long to = std::min<long>(start + reference->TailStart + kTailDelay + size,
                                 static_cast<long>(recording.size()));
  if (to - from < size) return false;
  const std::vector<int16_t> window(recording.begin() + from, recording.begin() + to);
  const std::vector<double> score =
      Correlation(window, reference->Samples.data() + reference->TailStart, size);
  const auto best = std::ranges::max_element(score);
  if (best == score.end() || *best < kMatch) return false;
  // The closing stretch matches even with its last milliseconds gone: the last loud sample itself
  // must be there too, as loud as the stretch's level on the way says.
  const long at = from + (best - score.begin());
  double recorded = 0, image = 0;
  for (long i = 0; i < size; ++i) {
    recorded += double(recording[at + i]) * recording[at + i];
    image += double(reference->Samples[reference->TailStart + i]) *
             reference->Samples[reference->TailStart + i];
  }
  const double gain = image > 0 ? std::sqrt(recorded / image) : 0;
  const long last = at + size - 1;
  const long end = std::min<long>(last + kTailJitter + 1, static_cast<long>(recording.size()));
  return std::any_of(recording.begin() + std::max(0L, last - kTailJitter), recording.begin() + end,
                     [gain](int16_t sample) { return std::abs(sample) >= gain * kLoud / 2; });
}

}  // namespace e2e
