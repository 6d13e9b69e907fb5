// A machine with no usable font: one line naming the font, and texts that measure and draw nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/text/font.h"
#include "platform/text/font_errors.h"
#include "platform/text/font_source.h"
#include "platform/text/realized_font.h"

namespace text {
namespace {

// Switches the font source to None, so that searches find no face, and checks that fonts can still
// be created and used. The source is shared by the whole process, so the destructor restores
// System for the tests that follow.
class NoFonts : public testing::Test {
 protected:
  NoFonts() { SetFontSource(FontSource::None); }
  ~NoFonts() override { SetFontSource(FontSource::System); }
};

TEST_F(NoFonts, TextsMeasureAndDrawNothingAndTheFontIsReportedOnce) {
  testing::internal::CaptureStderr();
  TFont font;
  font.SetName("Quadrillo Test Face");
  font.SetHeight(55);
  const HFONT first = font.Handle();
  // Even without a face the handle is a real object, so callers can measure and lay out without a
  // null check.
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->CellHeight(), 0);
  EXPECT_EQ(first->Ascent(), 0);
  EXPECT_EQ(first->TextWidth("15"), 0);
  EXPECT_TRUE(first->Layout("15").empty());
  EXPECT_EQ(first->FamilyName(), "");
  // A new height needs a second realized font, yet the missing name must not be reported again;
  // the newline count below checks this.
  font.SetHeight(28);
  EXPECT_EQ(font.Handle()->TextWidth("Start"), 0);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_THAT(errors, testing::HasSubstr("\"Quadrillo Test Face\""));
  EXPECT_THAT(errors, testing::HasSubstr("no font matches"));
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

TEST_F(NoFonts, FontsMadeBeforeKeepTheirFaceAndLaterOnesFindItAgain) {
  SetFontSource(FontSource::System);
  LogFont description;
  description.FaceName = "ＭＳ Ｐゴシック";
  description.Height = 55;
  const HFONT before = CreateFontIndirect(description);
  SetFontSource(FontSource::None);
  testing::internal::CaptureStderr();
  // The description equals that of the font still held in before, but that font must not be handed
  // out once the source has changed.
  EXPECT_EQ(CreateFontIndirect(description)->CellHeight(), 0);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(before->CellHeight(), 55);
  EXPECT_GT(before->TextWidth("15"), 0);
  SetFontSource(FontSource::System);
  EXPECT_EQ(CreateFontIndirect(description)->FamilyName(), "IPAPGothic");
}

TEST(FontErrors, FreeTypeCodesReadAsFreeTypeDescribesThem) {
  EXPECT_EQ(FreeTypeErrorText(0x01), "cannot open resource");
  EXPECT_EQ(FreeTypeErrorText(0x02), "unknown file format");
  // A code with no known description falls back to its number in decimal: 0x7777 is 30583.
  EXPECT_EQ(FreeTypeErrorText(0x7777), "FreeType error 30583");
}

}  // namespace
}  // namespace text
