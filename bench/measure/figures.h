// What every measuring program shares: its options, and figures as medians of repeated runs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace measure {

struct Options {
  // Runs per figure; a quick run makes one, only to show the tool still works.
  int Runs = 5;
  bool Quick = false;
};

// An option of one program's own that takes a value, such as --dpi 192; Take says whether the
// value is one it can use.
struct ValueOption {
  std::string_view Name;
  std::string_view ValueName;
  std::function<bool(std::string_view value)> Take;
};

// --runs N, --quick and the program's own options; nothing, after a usage line on standard error,
// for anything else.
std::optional<Options> ParseOptions(int argc, char** argv,
                                    const std::vector<ValueOption>& own = {});

// The middle value; the mean of the two middle ones for an even count; 0 for none.
double Median(std::vector<double> values);

// The machine's load average over the last minute, from /proc/loadavg: what the figures ran beside.
std::string LoadAverage();

// One line: the figure's median, its range and the number of runs.
void PrintFigure(const std::string& name, const std::vector<double>& values,
                 const std::string& unit);

}  // namespace measure
