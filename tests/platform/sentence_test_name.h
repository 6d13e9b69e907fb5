// A parameterised case named by the sentence that describes it: its letters and digits only, as
// GoogleTest takes them.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

inline std::string SentenceTestName(std::string_view sentence) {
  std::string name;
  for (const char c : sentence) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  }
  return name;
}
