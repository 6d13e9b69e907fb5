// A realized font: texts laid out once along the turned line, glyphs rasterised once per angle.
#include "platform/text/face_font.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/text/face_spans.h"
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

  // A face that draws the characters the own face lacks, at the own face's em.
  struct FallbackFace {
    FaceFile File;
    std::unique_ptr<FreeTypeFace> Face;
    std::unique_ptr<GlyphCache> Glyphs;
  };

  const FreeTypeFace& FaceOf(int face) const {
    return face == 0 ? *face_ : *fallbacks_[face - 1].Face;
  }
  GlyphCache& GlyphsOf(int face) const {
    return face == 0 ? *glyphs_ : *fallbacks_[face - 1].Glyphs;
  }

  // Looked up only for a character the own face lacks; 0, the own face, when no face has it.
  int FallbackFor(char32_t character) const {
    const std::optional<FaceFile> file = FindFaceForCharacter(description_, character);
    if (!file) return 0;
    const auto known =
        std::find_if(fallbacks_.begin(), fallbacks_.end(),
                     [&file](const FallbackFace& face) { return face.File == *file; });
    if (known != fallbacks_.end()) return static_cast<int>(known - fallbacks_.begin()) + 1;
    std::unique_ptr<FreeTypeFace> face = FreeTypeFace::OpenAtEm(*file, face_->Metrics().EmPixels);
    if (!face) return 0;
    auto glyphs = std::make_unique<GlyphCache>(*face);
    fallbacks_.push_back(FallbackFace{*file, std::move(face), std::move(glyphs)});
    return static_cast<int>(fallbacks_.size());
  }

  // The own face alone, unless it would draw a box that another face can fill.
  ShapedLine Shaped(std::string_view utf8, double sideAxis) const {
    const ShapingFontOf fontOf = [this](int face) { return FaceOf(face).ShapingFont(); };
    const Writing writing = WritingOf(description_.FaceName);
    const FaceSpan whole{0, static_cast<unsigned>(utf8.size()), 0};
    ShapedLine line = ShapeLine(fontOf, {&whole, 1}, utf8, writing, sideAxis);
    const bool drawsABox =
        std::any_of(line.Glyphs.begin(), line.Glyphs.end(),
                    [](const ShapedGlyph& glyph) { return glyph.GlyphIndex == 0; });
    if (!drawsABox) return line;
    const std::vector<FaceSpan> spans = SpansByFace(
        utf8, face_->ShapingFont(), [this](char32_t character) { return FallbackFor(character); });
    if (spans.size() == 1 && spans.front().Face == 0) return line;
    return ShapeLine(fontOf, spans, utf8, writing, sideAxis);
  }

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
    const ShapedLine line = Shaped(utf8, sideAxis);

    // The line runs along (cos a, -sin a) on the screen, the cell's down is (sin a, cos a), and
    // the baseline starts ascent pixels down the cell from the text's origin.
    const double angle = description_.Escapement * std::numbers::pi / 1800.0;
    const double sine = std::sin(angle);
    const double cosine = std::cos(angle);
    LaidOutText text{line.Width, {}};
    for (const ShapedGlyph& shaped : line.Glyphs) {
      const int32_t turn = description_.Escapement + (shaped.Pose == GlyphPose::Sideways ? 900 : 0);
      const PlacedGlyph& bitmap = GlyphsOf(shaped.Face).Glyph(shaped.GlyphIndex, turn);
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
  mutable std::vector<FallbackFace> fallbacks_;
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
