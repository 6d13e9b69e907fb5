// Reading what the game wrote to standard error in the suite.
#pragma once

#include <string>

namespace e2e {

// What the game wrote to stderr less the lines of the suite's disk audio driver, which announces itself there.
std::string WithoutDiskAudioNotice(const std::string& text);

}  // namespace e2e
