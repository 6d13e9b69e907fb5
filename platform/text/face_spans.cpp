// Splitting a text by face: HarfBuzz decodes it and says which characters the own face maps.
#include "platform/text/face_spans.h"

#include <memory>

namespace text {
namespace {

struct BufferDeleter {
  void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};

// Format characters count too, so a zero-width joiner does not split off the text before it.
bool JoinsThePrevious(hb_codepoint_t character) {
  switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), character)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
      return true;
    default:
      return false;
  }
}

}  // namespace

// With "aあb", where the own face lacks あ and faceFor gives 1, the spans are bytes 0 to 1 on face
// 0, 1 to 4 on face 1 and 4 to 5 on face 0. Empty text gives no spans.
std::vector<FaceSpan> SpansByFace(std::string_view utf8, hb_font_t* ownFont,
                                  const FaceForMissing& faceFor) {
  const auto length = static_cast<unsigned>(utf8.size());
  std::unique_ptr<hb_buffer_t, BufferDeleter> buffer(hb_buffer_create());
  // The buffer is never shaped, so each codepoint stays a character rather than a glyph index, and
  // each cluster is that character's byte offset in the text.
  hb_buffer_add_utf8(buffer.get(), utf8.data(), static_cast<int>(length), 0,
                     static_cast<int>(length));
  unsigned count = 0;
  const hb_glyph_info_t* characters = hb_buffer_get_glyph_infos(buffer.get(), &count);
  std::vector<FaceSpan> spans;
  for (unsigned i = 0; i < count; ++i) {
    const hb_codepoint_t character = characters[i].codepoint;
    hb_codepoint_t glyph = 0;
    int face = 0;
    // A mark that opens the text has nothing to join, so it is looked up like other characters.
    if (!spans.empty() && JoinsThePrevious(character)) {
      face = spans.back().Face;
    } else if (!hb_font_get_nominal_glyph(ownFont, character, &glyph)) {
      face = faceFor(character);
    }
    if (spans.empty() || spans.back().Face != face) {
      if (!spans.empty()) spans.back().End = characters[i].cluster;
      // The end is provisional: the next span cuts it back to its own start, and the last one
      // keeps the text's length.
      spans.push_back(FaceSpan{characters[i].cluster, length, face});
    }
  }
  return spans;
}

}  // namespace text
