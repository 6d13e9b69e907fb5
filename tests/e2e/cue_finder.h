// Finds the game's sounds in a recording by their own samples: normalised cross-correlation with
// the wave images, converted to the recording's rate.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct HeardCue {
  std::string Name;
  long Start = 0;         // the recording's sample where the image's first sample lies
  bool ToTheEnd = false;  // its last loud samples are in the recording too
};

class CueFinder {
 public:
  // Reads resources/waves/<name>.wav of the source tree for each name; the recording is at rate,
  // of what was played at playedRate.
  CueFinder(const std::vector<std::string>& names, int rate, int playedRate);

  const std::string& Error() const { return error_; }
  // The cues whose opening samples are in the recording, in the order they were heard.
  std::vector<HeardCue> Find(const std::vector<int16_t>& recording) const;
  // The image's length in samples at the recording's rate.
  long Length(const std::string& name) const;
  // Whether the last loud samples of a cue heard at start are in the recording.
  bool TailAt(const std::vector<int16_t>& recording, const std::string& name, long start) const;
  // The recording's sample by which a cue heard at start is over, also where a stream that ran dry
  // on a busy machine played its closing stretch late.
  long LatestEnd(const std::string& name, long start) const;

 private:
  struct Reference {
    std::string Name;
    std::vector<int16_t> Samples;
    // The image as recorded at each fraction of a sample the sound may start off the recording's.
    std::vector<std::vector<int16_t>> Phases;
    long FirstLoud = 0;
    long Probe = 0;      // samples in the opening probe
    long TailProbe = 0;  // samples in the closing probe
    long TailStart = 0;
  };
  const Reference* Find(const std::string& name) const;
  static std::optional<long> Onset(const std::vector<int16_t>& recording,
                                   const Reference& reference, long found);
  static long BestAlignment(const std::vector<int16_t>& recording, const Reference& reference,
                            long found);
  bool Explained(const std::vector<int16_t>& recording, const HeardCue& later,
                 const std::vector<HeardCue>& earlier) const;

  std::vector<Reference> references_;
  std::string error_;
};

}  // namespace e2e
