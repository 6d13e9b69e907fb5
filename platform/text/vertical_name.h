// A face name beginning with "@" names the vertical-writing variant of the face after the "@".
#pragma once

#include <string_view>

namespace text {

enum class Writing { Horizontal, Vertical };

inline Writing WritingOf(std::string_view faceName) {
  return faceName.starts_with('@') ? Writing::Vertical : Writing::Horizontal;
}

inline std::string_view FaceNameWithoutVertical(std::string_view faceName) {
  return WritingOf(faceName) == Writing::Vertical ? faceName.substr(1) : faceName;
}

}  // namespace text
