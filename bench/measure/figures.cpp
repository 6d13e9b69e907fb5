// Options and medians of the measuring programs.
#include "figures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace measure {

// Options apply from left to right as they are read, and the first argument that fits no branch
// ends the parsing, so the caller gets either a full set or nothing.
std::optional<Options> ParseOptions(int argc, char** argv, const std::vector<ValueOption>& own) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const bool hasValue = i + 1 < argc;
    const auto ownOption = std::find_if(
        own.begin(), own.end(), [&](const ValueOption& option) { return option.Name == argument; });
    // The later option wins for the count: "--quick --runs 3" makes 3 runs with Quick still set,
    // "--runs 3 --quick" makes 1.
    if (argument == "--quick") {
      options.Quick = true;
      options.Runs = 1;
    } else if (argument == "--runs" && hasValue && std::atoi(argv[i + 1]) > 0) {
      options.Runs = std::atoi(argv[++i]);
    } else if (ownOption != own.end() && hasValue && ownOption->Take(argv[i + 1])) {
      // Take has already run in the condition above; only the value it accepted remains to be
      // stepped over.
      ++i;
    } else {
      std::string usage = std::string("usage: ") + argv[0] + " [--runs N] [--quick]";
      for (const ValueOption& option : own) {
        usage += " [" + std::string(option.Name) + " " + std::string(option.ValueName) + "]";
      }
      std::fprintf(stderr, "%s\n", usage.c_str());
      return std::nullopt;
    }
  }
  return options;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Four values give 2, so indexes 1 and 2 are averaged; five also give 2, the middle itself.
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string LoadAverage() {
  std::string load;
  // Extraction stops at the first space, which leaves just the one-minute figure.
  std::ifstream("/proc/loadavg") >> load;
  return load;
}

void PrintFigure(const std::string& name, const std::vector<double>& values,
                 const std::string& unit) {
  // Without this return, the range below would dereference end iterators.
  if (values.empty()) {
    std::printf("%s: no value\n", name.c_str());
    return;
  }
  const auto [least, most] = std::minmax_element(values.begin(), values.end());
  std::printf("%s: median %.2f %s (%.2f to %.2f, %zu runs)\n", name.c_str(), Median(values),
              unit.c_str(), *least, *most, values.size());
}

}  // namespace measure
