// Finding font files by face name through fontconfig, with the program's own alias rule.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/text/logical_font.h"

namespace text {

// Where faces are looked for: the system's fonts, or none at all (a machine with no usable font).
enum class FontSource { System, None };

// Also forgets every realized font, so later handles are made from the new source.
void SetFontSource(FontSource source);

struct FaceFile {
  std::string Path;
  int Index = 0;
  bool operator==(const FaceFile&) const = default;
};

struct FaceSearch {
  // Best first; empty when nothing matches.
  std::vector<FaceFile> Candidates;
  // Why nothing matched, when Candidates is empty.
  std::string Problem;
};

// Lets go of fontconfig's rules and its mapped font caches (~0.3 MB) once the fonts in sight have
// been found; a later search that is not remembered loads them again.
void ReleaseFontConfiguration();

// The files that can stand for a description, by its face name without any "@", style and pitch.
FaceSearch FindFaces(const LogFont& description);

// The installed face fontconfig names for a character the description's own face lacks, in the
// order of its faces (Japanese ones first for the window font); none when no face has it.
// Remembered; a search made after the release lets go of the configuration again.
std::optional<FaceFile> FindFaceForCharacter(const LogFont& description, char32_t character);

}  // namespace text
