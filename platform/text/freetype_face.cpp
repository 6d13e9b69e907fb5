// Opening and sizing a face the way the old device sizes it, from its Windows ascent and descent.
#include "platform/text/freetype_face.h"

#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>

#include <cmath>

#include "platform/text/font_errors.h"

namespace text {
namespace {

std::shared_ptr<FT_LibraryRec_> Library(std::string& problem) {
  static std::shared_ptr<FT_LibraryRec_> library;
  if (library) return library;
  FT_Library raw = nullptr;
  if (const FT_Error error = FT_Init_FreeType(&raw); error != 0) {
    problem = "FreeType could not start: " + FreeTypeErrorText(error);
    return nullptr;
  }
  library.reset(raw, FT_Done_FreeType);
  return library;
}

FaceDesignMetrics DesignMetrics(FT_Face face) {
  FaceDesignMetrics metrics{face->units_per_EM, face->ascender, -face->descender};
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    metrics.WinAscent = os2->usWinAscent;
    metrics.WinDescent = os2->usWinDescent;
  }
  return metrics;
}

}  // namespace

std::unique_ptr<FreeTypeFace> FreeTypeFace::Open(const std::vector<FaceFile>& candidates,
                                                 int32_t height, std::string& problem) {
  std::shared_ptr<FT_LibraryRec_> library = Library(problem);
  if (!library) return nullptr;
  for (const FaceFile& candidate : candidates) {
    FT_Face face = nullptr;
    if (const FT_Error error =
            FT_New_Face(library.get(), candidate.Path.c_str(), candidate.Index, &face);
        error != 0) {
      problem = candidate.Path + ": " + FreeTypeErrorText(error);
      continue;
    }
    std::unique_ptr<FreeTypeFace> opened(new FreeTypeFace(library, face));
    if (const FT_Error error = opened->SetHeight(height); error != 0) {
      problem = candidate.Path + ": " + FreeTypeErrorText(error);
      continue;
    }
    return opened;
  }
  return nullptr;
}

FreeTypeFace::FreeTypeFace(std::shared_ptr<FT_LibraryRec_> library, FT_Face face)
    : library_(std::move(library)), face_(face) {}

FreeTypeFace::~FreeTypeFace() {
  hb_font_destroy(shapingFont_);
  FT_Done_Face(face_);
}

FT_Error FreeTypeFace::SetHeight(int32_t height) {
  metrics_ = ComputeCellMetrics(height, DesignMetrics(face_));
  if (metrics_.EmPixels <= 0) return FT_Err_Invalid_Pixel_Size;
  // The fractional em keeps the glyphs at the size the cell arithmetic gives.
  const auto em26Dot6 = static_cast<FT_F26Dot6>(std::lround(metrics_.EmPixels * 64));
  if (const FT_Error error = FT_Set_Char_Size(face_, 0, em26Dot6, 72, 72); error != 0) return error;
  shapingFont_ = hb_ft_font_create_referenced(face_);
  return 0;
}

std::string FreeTypeFace::FamilyName() const {
  return face_->family_name != nullptr ? face_->family_name : "";
}

}  // namespace text
