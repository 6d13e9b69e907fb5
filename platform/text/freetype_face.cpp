// Opening and sizing a face the way the old device sizes it, from its Windows ascent and descent.
#include "platform/text/freetype_face.h"

#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H
#include <fcntl.h>
#include <hb-ft.h>
#include <sys/stat.h>

#include <cmath>
#include <map>
#include <utility>

#include "platform/text/block_reader.h"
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

// FreeType's stream reading; a count of 0 asks only whether the offset lies in the file.
unsigned long ReadAt(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                     unsigned long count) {
  if (count == 0) return offset > stream->size ? 1 : 0;
  return static_cast<BlockReader*>(stream->descriptor.pointer)->Read(offset, buffer, count);
}

void CloseStream(FT_Stream stream) {
  delete static_cast<BlockReader*>(stream->descriptor.pointer);
  delete stream;
}

// The file is read, not mapped: a page touched in a mapping brings its cached neighbours along
// (64 kB), and the few glyphs a CJK face draws lie scattered over its megabytes. FreeType reads
// a glyph's metrics two bytes at a time, so the reads go through a few cached blocks.
FT_Error OpenFace(FT_Library library, const FaceFile& file, FT_Face& face) {
  const int descriptor = open(file.Path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return FT_Err_Cannot_Open_Resource;
  auto reader = std::make_unique<BlockReader>(descriptor);
  struct stat status {};
  if (fstat(descriptor, &status) != 0) return FT_Err_Cannot_Open_Resource;
  auto* stream = new FT_StreamRec{};
  stream->size = static_cast<unsigned long>(status.st_size);
  stream->descriptor.pointer = reader.release();
  stream->read = ReadAt;
  stream->close = CloseStream;
  FT_Open_Args arguments{};
  arguments.flags = FT_OPEN_STREAM;
  arguments.stream = stream;
  // FreeType closes the stream with the face, or at once when the face cannot be opened.
  return FT_Open_Face(library, &arguments, file.Index, &face);
}

// Every size realized from one file uses the same face, which reads the file once.
std::shared_ptr<FT_FaceRec_> OpenShared(const FaceFile& file, FT_Error& error,
                                        std::string& problem) {
  static std::map<std::pair<std::string, int>, std::weak_ptr<FT_FaceRec_>> opened;
  std::weak_ptr<FT_FaceRec_>& known = opened[{file.Path, file.Index}];
  if (std::shared_ptr<FT_FaceRec_> face = known.lock()) return face;
  std::shared_ptr<FT_LibraryRec_> library = Library(problem);
  if (!library) return nullptr;
  FT_Face face = nullptr;
  error = OpenFace(library.get(), file, face);
  if (error != 0) return nullptr;
  // The deleter holds the library, so faces in long-lived caches may outlast its other users.
  std::shared_ptr<FT_FaceRec_> shared(face, [library](FT_Face done) { FT_Done_Face(done); });
  known = shared;
  return shared;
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

std::unique_ptr<FreeTypeFace> FreeTypeFace::OpenUnsized(const FaceFile& file, FT_Error& error,
                                                        std::string& problem) {
  std::shared_ptr<FT_FaceRec_> face = OpenShared(file, error, problem);
  if (!face) return nullptr;
  FT_Size size = nullptr;
  if (error = FT_New_Size(face.get(), &size); error != 0) return nullptr;
  return std::unique_ptr<FreeTypeFace>(new FreeTypeFace(std::move(face), size));
}

std::unique_ptr<FreeTypeFace> FreeTypeFace::Open(const std::vector<FaceFile>& candidates,
                                                 int32_t height, std::string& problem) {
  for (const FaceFile& candidate : candidates) {
    FT_Error error = 0;
    std::unique_ptr<FreeTypeFace> opened = OpenUnsized(candidate, error, problem);
    if (!opened && error == 0) return nullptr;
    if (opened) error = opened->SetHeight(height);
    if (error == 0) return opened;
    problem = candidate.Path + ": " + FreeTypeErrorText(error);
  }
  return nullptr;
}

std::unique_ptr<FreeTypeFace> FreeTypeFace::OpenAtEm(const FaceFile& file, double emPixels) {
  FT_Error error = 0;
  std::string problem;
  std::unique_ptr<FreeTypeFace> opened = OpenUnsized(file, error, problem);
  if (!opened || opened->SetEm(emPixels) != 0) return nullptr;
  return opened;
}

FreeTypeFace::FreeTypeFace(std::shared_ptr<FT_FaceRec_> face, FT_Size size)
    : face_(std::move(face)), size_(size) {}

FreeTypeFace::~FreeTypeFace() {
  hb_font_destroy(shapingFont_);
  FT_Done_Size(size_);
}

FT_Face FreeTypeFace::Face() const {
  FT_Activate_Size(size_);
  return face_.get();
}

hb_font_t* FreeTypeFace::ShapingFont() const {
  FT_Activate_Size(size_);
  return shapingFont_;
}

FT_Error FreeTypeFace::SetHeight(int32_t height) {
  FT_Face face = Face();
  metrics_ = ComputeCellMetrics(height, DesignMetrics(face));
  return SetEm(metrics_.EmPixels);
}

FT_Error FreeTypeFace::SetEm(double emPixels) {
  if (emPixels <= 0) return FT_Err_Invalid_Pixel_Size;
  FT_Face face = Face();
  metrics_.EmPixels = emPixels;
  // The fractional em keeps the glyphs at the size the cell arithmetic gives.
  const auto em26Dot6 = static_cast<FT_F26Dot6>(std::lround(emPixels * 64));
  if (const FT_Error error = FT_Set_Char_Size(face, 0, em26Dot6, 72, 72); error != 0) return error;
  // HarfBuzz reads the scale of the active size once, here, and FreeType's at each advance.
  shapingFont_ = hb_ft_font_create_referenced(face);
  return 0;
}

std::string FreeTypeFace::FamilyName() const {
  return face_->family_name != nullptr ? face_->family_name : "";
}

}  // namespace text
