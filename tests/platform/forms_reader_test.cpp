// The form-description reader: objects, values and the faults it names.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/forms/form_reader.h"

namespace forms {
namespace {

// Feeds form descriptions to ReadFormDescription and checks the tree it returns or the error it
// throws. The first test walks a nested tree and checks order, properties and line numbers. The
// value table puts each text into a one-property object and compares the parsed value, while the
// fault table passes whole texts that must throw with a given message.
TEST(FormReader, ReadsNestedObjectsInOrderWithTheirProperties) {
  const ObjectDescription root = ReadFormDescription(
      "object Form1: TForm1\n"
      "  Left = 482\n"
      "  Font.Height = -12\n"
      "  object Image1: TImage\n"
      "    Width = 520\n"
      "  end\n"
      "  object ActionList1: TActionList\n"
      "    object Action1: TAction\n"
      "    end\n"
      "    object Action2: TAction\n"
      "    end\n"
      "  end\n"
      "end\n");
  EXPECT_EQ(root.Name, "Form1");
  EXPECT_EQ(root.ClassName, "TForm1");
  // The sizes are asserted before any indexing, so a short list ends the test instead of being
  // read past its end.
  ASSERT_EQ(root.Properties.size(), 2u);
  EXPECT_EQ(root.Properties[0].Name, "Left");
  EXPECT_EQ(root.Properties[0].Value, PropertyValue(int64_t{482}));
  // A dotted name stays one property name and makes no child object.
  EXPECT_EQ(root.Properties[1].Name, "Font.Height");
  EXPECT_EQ(root.Properties[1].Value, PropertyValue(int64_t{-12}));
  // Lines count from 1, starting with the root's own line.
  EXPECT_EQ(root.Properties[1].Line, 3);

  ASSERT_EQ(root.Children.size(), 2u);
  EXPECT_EQ(root.Children[0].Name, "Image1");
  EXPECT_EQ(root.Children[0].Properties[0].Value, PropertyValue(int64_t{520}));
  const ObjectDescription& list = root.Children[1];
  EXPECT_EQ(list.ClassName, "TActionList");
  ASSERT_EQ(list.Children.size(), 2u);
  EXPECT_EQ(list.Children[0].Name, "Action1");
  EXPECT_EQ(list.Children[1].Name, "Action2");
  EXPECT_EQ(list.Children[1].Line, 10);
}

struct ValueCase {
  const char* Text;
  PropertyValue Expected;
};

class FormReaderValue : public testing::TestWithParam<ValueCase> {};

TEST_P(FormReaderValue, ReadsTheValue) {
  // No newline follows the last 'end', so these cases also show that the text may stop right
  // there.
  const std::string text = std::string("object A: TA\n  P = ") + GetParam().Text + "\nend";
  const ObjectDescription root = ReadFormDescription(text);
  ASSERT_EQ(root.Properties.size(), 1u);
  EXPECT_EQ(root.Properties[0].Value, GetParam().Expected);
}

// Inside a string a doubled quote stands for one, so four quotes in a row are a string holding a
// single quote. Brackets, '=' and 'end' within quotes are plain text. The words True and false
// become booleans, while another bare word stays an identifier.
INSTANTIATE_TEST_SUITE_P(
    Values, FormReaderValue,
    testing::Values(ValueCase{"0", int64_t{0}}, ValueCase{"-2147483648", int64_t{-2147483648}},
                    ValueCase{"'Quadrillo'", std::string("Quadrillo")},
                    ValueCase{"''", std::string()}, ValueCase{"'It''s'", std::string("It's")},
                    ValueCase{"''''", std::string("'")},
                    ValueCase{"'ＭＳ Ｐゴシック'", std::string("ＭＳ Ｐゴシック")},
                    ValueCase{"'a = [b] end'", std::string("a = [b] end")}, ValueCase{"True", true},
                    ValueCase{"false", false}, ValueCase{"bsNone", Identifier{"bsNone"}},
                    ValueCase{"[]", IdentifierSet{}},
                    ValueCase{"[fsBold]", IdentifierSet{{"fsBold"}}},
                    ValueCase{"[fsBold, fsItalic]", IdentifierSet{{"fsBold", "fsItalic"}}}));

TEST(FormReader, KeywordsIgnoreCase) {
  const ObjectDescription root = ReadFormDescription("OBJECT A: TA\n  object B: TB\n  END\nEnd");
  EXPECT_EQ(root.Children.size(), 1u);
}

struct FaultCase {
  const char* Text;
  const char* Message;
};

class FormReaderFault : public testing::TestWithParam<FaultCase> {};

TEST_P(FormReaderFault, NamesTheLineAndTheFault) {
  try {
    ReadFormDescription(GetParam().Text);
    // Reached only when the reader returns normally; an exception of a type not derived from
    // runtime_error also fails the test.
    FAIL() << "no error for: " << GetParam().Text;
  } catch (const std::runtime_error& error) {
    // Looks for a part of the message, so a row may leave out the line number, as the overflow row
    // does.
    EXPECT_NE(std::string(error.what()).find(GetParam().Message), std::string::npos)
        << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FormReaderFault,
    testing::Values(
        FaultCase{"", "line 1: expected 'object', found the end of the text"},
        FaultCase{"object A: TA\n  Caption = 'open\nend", "line 2: unterminated string"},
        FaultCase{"object A: TA\n  Left = 1\n", "line 3: expected a property, an object or 'end'"},
        FaultCase{"object A TA\nend", "line 1: expected ':', found 'TA'"},
        FaultCase{"object A: TA\n  Left 1\nend", "line 2: expected '=', found '1'"},
        FaultCase{"object A: TA\n  Left = \nend", "line 3: expected a value, found 'end'"},
        FaultCase{"object A: TA\n  S = [a b]\nend", "line 2: expected ',', found 'b'"},
        FaultCase{"object A: TA\n  N = 99999999999999999999\nend", "a number that fits in 64 bits"},
        FaultCase{"object A: TA\n  P = {00}\nend", "line 2: unexpected character '{'"},
        FaultCase{"object A: TA\nend\nend",
                  "line 3: expected the end of the text after the last 'end'"}));

}  // namespace
}  // namespace forms
