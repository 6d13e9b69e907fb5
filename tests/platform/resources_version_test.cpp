// The embedded version block: the versions, the Japanese string table and its two names.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "platform/resources/resources.h"

namespace {

// Reads the version resource as lines of key=value text into a map, which the test compares whole,
// so a missing, changed or additional key fails it. A missing resource gives an empty map.
std::map<std::string, std::string> VersionBlock() {
  auto block = resources::FindResource(resources::RT_VERSION, "1");
  if (!block) return {};
  std::istringstream lines(std::string(block->Bytes.begin(), block->Bytes.end()));
  std::map<std::string, std::string> values;
  for (std::string line; std::getline(lines, line);) {
    // Splits at the first '=', so a later one stays in the value; lines without one are skipped.
    const auto equals = line.find('=');
    if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return values;
}

TEST(VersionBlock, CarriesTheVersionsLanguageAndNames) {
  const std::map<std::string, std::string> expected = {
      {"FileVersion", "2.5.1.0"}, {"ProductVersion", "1.0.0.0"}, {"Language", "0411"},
      {"CodePage", "932"},        {"ProductName", "Quadrillo"},  {"FileDescription", "Quadrillo"},
  };
  EXPECT_EQ(VersionBlock(), expected);
}

}  // namespace
