// HarfBuzz runs: one left-to-right run, or in vertical writing alternating runs of full-width
// characters (shaped top to bottom) and the rest; each split again where the face changes.
#include "platform/text/shaping.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/text/east_asian_width.h"

namespace text {
namespace {

// Turns one line of UTF-8 text into positioned glyphs. The text is cut first by pose and then by
// face, and the resulting runs are shaped in text order. All runs append to one ShapedLine, whose
// Width doubles as the pen position, so shaping them out of order would misplace glyphs.
struct BufferDeleter {
  void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};
using BufferPointer = std::unique_ptr<hb_buffer_t, BufferDeleter>;

struct Run {
  unsigned Start = 0;
  unsigned End = 0;
  GlyphPose Pose = GlyphPose::Upright;
  int Face = 0;
};

// HarfBuzz positions here count 64ths of a pixel. Halves round away from zero: 96 gives 2, -96
// gives -2.
int WholePixels(hb_position_t position26Dot6) {
  return static_cast<int>(std::lround(position26Dot6 / 64.0));
}

// The byte ranges of consecutive characters that share a pose.
std::vector<Run> SplitByPose(std::string_view utf8, Writing writing) {
  const auto length = static_cast<unsigned>(utf8.size());
  if (writing == Writing::Horizontal) return {Run{0, length, GlyphPose::Upright}};
  BufferPointer buffer(hb_buffer_create());
  // The buffer serves only as a UTF-8 decoder and is never shaped, so codepoint still holds the
  // character and cluster its byte offset.
  hb_buffer_add_utf8(buffer.get(), utf8.data(), static_cast<int>(length), 0,
                     static_cast<int>(length));
  unsigned count = 0;
  const hb_glyph_info_t* characters = hb_buffer_get_glyph_infos(buffer.get(), &count);
  std::vector<Run> runs;
  for (unsigned i = 0; i < count; ++i) {
    const GlyphPose pose =
        IsFullWidth(characters[i].codepoint) ? GlyphPose::Sideways : GlyphPose::Upright;
    if (runs.empty() || runs.back().Pose != pose) {
      if (!runs.empty()) runs.back().End = characters[i].cluster;
      // The end is provisional: the next change of pose shortens it, and the last run keeps the
      // text's length. With a one-byte upright character, then a three-byte full-width one, the
      // runs are 0 to 1 and 1 to 4.
      runs.push_back(Run{characters[i].cluster, length, pose});
    }
  }
  return runs;
}

// The runs of one pose cut where the face changes.
std::vector<Run> SplitByFace(const std::vector<Run>& byPose, std::span<const FaceSpan> faces) {
  std::vector<Run> runs;
  for (const Run& run : byPose) {
    for (const FaceSpan& span : faces) {
      const unsigned start = std::max(run.Start, span.Start);
      const unsigned end = std::min(run.End, span.End);
      // Empty overlaps are dropped, so an empty text yields no runs, and bytes outside every span
      // are not shaped.
      if (start < end) runs.push_back(Run{start, end, run.Pose, span.Face});
    }
  }
  return runs;
}

void ShapeRun(hb_font_t* font, std::string_view utf8, const Run& run, double sideAxis,
              ShapedLine& line) {
  BufferPointer buffer(hb_buffer_create());
  // The whole text is passed with the run's range, so HarfBuzz can see the neighbouring characters
  // as context.
  hb_buffer_add_utf8(buffer.get(), utf8.data(), static_cast<int>(utf8.size()), run.Start,
                     static_cast<int>(run.End - run.Start));
  const bool sideways = run.Pose == GlyphPose::Sideways;
  hb_buffer_set_direction(buffer.get(), sideways ? HB_DIRECTION_TTB : HB_DIRECTION_LTR);
  // Guessing fills in only what is unset, so the direction must be set before it.
  hb_buffer_guess_segment_properties(buffer.get());
  const hb_feature_t verticalForms{HB_TAG('v', 'e', 'r', 't'), 1, HB_FEATURE_GLOBAL_START,
                                   HB_FEATURE_GLOBAL_END};
  hb_shape(font, buffer.get(), sideways ? &verticalForms : nullptr, sideways ? 1 : 0);

  unsigned count = 0;
  const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
  for (unsigned i = 0; i < count; ++i) {
    const hb_glyph_position_t& position = positions[i];
    // After shaping, codepoint holds a glyph index of the run's face, no longer a character.
    ShapedGlyph glyph{glyphs[i].codepoint, 0, 0, run.Pose, run.Face};
    if (sideways) {
      // Turning the top-to-bottom column a quarter turn counter-clockwise lays it along the line.
      glyph.Along = line.Width - position.y_offset / 64.0;
      glyph.Across = position.x_offset / 64.0 + sideAxis;
      // Top-to-bottom advances are negative, hence the sign: -1024 moves the pen 16 pixels.
      // Offsets stay fractional; only advances are rounded.
      line.Width += WholePixels(-position.y_advance);
    } else {
      glyph.Along = line.Width + position.x_offset / 64.0;
      glyph.Across = position.y_offset / 64.0;
      line.Width += WholePixels(position.x_advance);
    }
    line.Glyphs.push_back(glyph);
  }
}

}  // namespace

ShapedLine ShapeLine(const ShapingFontOf& fontOf, std::span<const FaceSpan> faces,
                     std::string_view utf8, Writing writing, double sideAxis) {
  ShapedLine line;
  for (const Run& run : SplitByFace(SplitByPose(utf8, writing), faces)) {
    ShapeRun(fontOf(run.Face), utf8, run, sideAxis, line);
  }
  return line;
}

}  // namespace text
