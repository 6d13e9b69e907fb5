// The resources embedded in the executable at build time, found by type and name.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace resources {

inline constexpr std::string_view RT_RCDATA = "RCDATA";
inline constexpr std::string_view RT_ICON = "ICON";
inline constexpr std::string_view RT_VERSION = "VERSION";

struct Resource {
  std::string_view Type;
  std::string_view Name;  // as stored: in capitals
  std::span<const uint8_t> Bytes;
};

// Type and name are matched without regard to case. The bytes stay valid for the whole run.
std::optional<Resource> FindResource(std::string_view type, std::string_view name);

// Every embedded resource; defined by the code the build makes from resources/.
std::span<const Resource> EmbeddedResources();

}  // namespace resources
