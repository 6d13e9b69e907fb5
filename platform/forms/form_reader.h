// The old form-description text: nested objects, each with its class and its properties.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace forms {

// A bare name such as bsNone or Image1Click, as opposed to a quoted string.
struct Identifier {
  std::string Name;
  bool operator==(const Identifier&) const = default;
};

// A set such as [fsBold, fsItalic]; empty for [].
struct IdentifierSet {
  std::vector<std::string> Names;
  bool operator==(const IdentifierSet&) const = default;
};

// A quoted string is held as std::string, in UTF-8.
using PropertyValue = std::variant<int64_t, bool, std::string, Identifier, IdentifierSet>;

struct PropertyDescription {
  std::string Name;  // dotted for a part of a property: Font.Name
  PropertyValue Value;
  int Line = 0;
};

struct ObjectDescription {
  std::string Name;
  std::string ClassName;
  std::vector<PropertyDescription> Properties;
  std::vector<ObjectDescription> Children;
  int Line = 0;
};

// Names in a description (keywords, properties, classes, values) are case-insensitive.
bool SameName(std::string_view a, std::string_view b);

// Throws std::runtime_error naming the line and what it expected on malformed text.
ObjectDescription ReadFormDescription(std::string_view text);

}  // namespace forms
