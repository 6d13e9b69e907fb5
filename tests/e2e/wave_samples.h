// The game's wave images as mono 16-bit samples, and such samples at another rate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

// resources/waves/<name>.wav of the source tree.
std::string WavePath(const std::string& name);
// The image at the rate; empty, with the error set, if SDL cannot read or convert it.
std::vector<int16_t> WaveSamples(const std::string& path, int rate, std::string& error);
std::vector<int16_t> Resampled(const std::vector<int16_t>& samples, int from, int to,
                               std::string& error);

}  // namespace e2e
