// Looks up the embedded resources by type and name, as the old resource functions did.
#include "platform/resources/resources.h"

#include <algorithm>

namespace resources {

namespace {

char ToUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Resource names were matched without regard to case, and only ASCII letters fold.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b,
                            [](char x, char y) { return ToUpperAscii(x) == ToUpperAscii(y); });
}

}  // namespace

std::optional<Resource> FindResource(std::string_view type, std::string_view name) {
  for (const Resource& resource : EmbeddedResources()) {
    if (EqualIgnoringCase(resource.Type, type) && EqualIgnoringCase(resource.Name, name)) {
      return resource;
    }
  }
  return std::nullopt;
}

}  // namespace resources
