// One FreeType face at one size, with the HarfBuzz font that shapes with it.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/font_metrics.h"
#include "platform/text/font_source.h"

namespace text {

class FreeTypeFace {
 public:
  // The first candidate FreeType can read, sized for the font height; null, with the reason in
  // problem, when none can be read.
  static std::unique_ptr<FreeTypeFace> Open(const std::vector<FaceFile>& candidates, int32_t height,
                                            std::string& problem);
  // A face that draws characters in another face's cell, at that face's em; its own cell metrics
  // stay empty. Null when FreeType cannot read or size it.
  static std::unique_ptr<FreeTypeFace> OpenAtEm(const FaceFile& file, double emPixels);
  ~FreeTypeFace();
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;

  // Fonts of one file share one FT_Face, so both make this font's size the active one first.
  FT_Face Face() const;
  hb_font_t* ShapingFont() const;
  const CellMetrics& Metrics() const { return metrics_; }
  std::string FamilyName() const;

 private:
  FreeTypeFace(std::shared_ptr<FT_FaceRec_> face, FT_Size size);
  // The file's face with a size of its own, not yet set; null with error set, or with error 0
  // when FreeType itself could not start.
  static std::unique_ptr<FreeTypeFace> OpenUnsized(const FaceFile& file, FT_Error& error,
                                                   std::string& problem);
  // Sizes the face to the height's em; a FreeType error code, 0 on success.
  FT_Error SetHeight(int32_t height);
  FT_Error SetEm(double emPixels);

  // Shared with the other sizes of the same file; it keeps the library alive.
  std::shared_ptr<FT_FaceRec_> face_;
  FT_Size size_;
  hb_font_t* shapingFont_ = nullptr;
  CellMetrics metrics_;
};

}  // namespace text
