// A realized font: texts laid out once along the turned line, glyphs rasterised once per angle.
#include "platform/text/face_font.h"

#include <cmath>
#include <numbers>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/text/font_errors.h"
#include "platform/text/font_source.h"
#include "platform/text/freetype_face.h"
#include "platform/text/glyph_cache.h"
#include "platform/text/shaping.h"

namespace text {
namespace {

struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Enough for every text the program draws; a longer history is dropped rather than kept forever.
constexpr size_t kMaximumCachedTexts = 1024;

class FaceFont final : public RealizedFont {
 public:
  FaceFont(LogFont description, std::unique_ptr<FreeTypeFace> face)
      : description_(std::move(description)), face_(std::move(face)) {
    if (face_) glyphs_ = std::make_unique<GlyphCache>(*face_);
  }

  const LogFont& Description() const override { return description_; }
  int CellHeight() const override { return face_ ? face_->Metrics().CellHeight : 0; }
  int Ascent() const override { return face_ ? face_->Metrics().Ascent : 0; }
  int TextWidth(std::string_view utf8) const override { return LaidOut(utf8).Width; }
  std::span<const PlacedGlyph> Layout(std::string_view utf8) const override {
    return LaidOut(utf8).Glyphs;
  }
  std::string FamilyName() const override { return face_ ? face_->FamilyName() : std::string(); }
  double EmPixels() const override { return face_ ? face_->Metrics().EmPixels : 0; }

 private:
  struct LaidOutText {
    int Width = 0;
    std::vector<PlacedGlyph> Glyphs;
  };

  const LaidOutText& LaidOut(std::string_view utf8) const {
    if (auto found = texts_.find(utf8); found != texts_.end()) return found->second;
    if (texts_.size() >= kMaximumCachedTexts) texts_.clear();
    return texts_.emplace(std::string(utf8), LayOut(utf8)).first->second;
  }

  LaidOutText LayOut(std::string_view utf8) const {
    if (!face_ || utf8.empty()) return {};
    const CellMetrics& metrics = face_->Metrics();
    // A sideways character's column centre lies on the middle of the cell.
    const double sideAxis = metrics.Ascent - metrics.CellHeight / 2.0;
    const ShapedLine line =
        ShapeLine(face_->ShapingFont(), utf8, WritingOf(description_.FaceName), sideAxis);

    // The line runs along (cos a, -sin a) on the screen, the cell's down is (sin a, cos a), and
    // the baseline starts ascent pixels down the cell from the text's origin.
    const double angle = description_.Escapement * std::numbers::pi / 1800.0;
    const double sine = std::sin(angle);
    const double cosine = std::cos(angle);
    LaidOutText text{line.Width, {}};
    for (const ShapedGlyph& shaped : line.Glyphs) {
      const int32_t turn = description_.Escapement + (shaped.Pose == GlyphPose::Sideways ? 900 : 0);
      const PlacedGlyph& bitmap = glyphs_->Glyph(shaped.GlyphIndex, turn);
      if (bitmap.Width == 0 || bitmap.Height == 0) continue;
      const double down = metrics.Ascent - shaped.Across;
      const auto x = static_cast<int>(std::lround(shaped.Along * cosine + down * sine));
      const auto y = static_cast<int>(std::lround(-shaped.Along * sine + down * cosine));
      PlacedGlyph placed = bitmap;
      placed.Left += x;
      placed.Top += y;
      text.Glyphs.push_back(placed);
    }
    return text;
  }

  LogFont description_;
  std::unique_ptr<FreeTypeFace> face_;
  std::unique_ptr<GlyphCache> glyphs_;
  mutable std::unordered_map<std::string, LaidOutText, TextHash, std::equal_to<>> texts_;
};

}  // namespace

HFONT RealizeFont(const LogFont& description) {
  FaceSearch search = FindFaces(description);
  std::string problem = search.Problem;
  std::unique_ptr<FreeTypeFace> face =
      FreeTypeFace::Open(search.Candidates, description.Height, problem);
  if (!face) {
    ReportFontProblem(description.FaceName.empty() ? "(default)" : description.FaceName,
                      "no usable face (" + problem + ")");
  }
  return std::make_shared<const FaceFont>(description, std::move(face));
}

}  // namespace text
