// The game's standard error without the suite's own audio driver's lines.
#include "standard_error.h"

#include <sstream>

namespace e2e {

std::string WithoutDiskAudioNotice(const std::string& text) {
  std::istringstream lines(text);
  std::string rest;
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("CRITICAL:")) rest += line + "\n";
  }
  return rest;
}

}  // namespace e2e
