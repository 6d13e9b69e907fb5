// What every measuring program shares: its options, and figures as medians of repeated runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace measure {

struct Options {
  // Runs per figure; a quick run makes one, only to show the tool still works.
  int Runs = 5;
  bool Quick = false;
};

// --runs N and --quick; nothing, after a line on standard error, for anything else.
std::optional<Options> ParseOptions(int argc, char** argv);

// The middle value; the mean of the two middle ones for an even count; 0 for none.
double Median(std::vector<double> values);

// One line: the figure's median, its range and the number of runs.
void PrintFigure(const std::string& name, const std::vector<double>& values,
                 const std::string& unit);

}  // namespace measure
