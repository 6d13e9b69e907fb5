// Loading a form from its description: properties, components, bound fields and handlers, faults.
#include "platform/forms/form.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/graphics/canvas.h"

namespace forms {
namespace {

// A small form class of its own, publishing what a form class's run-time type information would.
class TTestForm : public TForm {
 public:
  // Null until Load binds them by name. The description also has a button called Unpublished,
  // which deliberately has no field here.
  TImage* Picture = nullptr;
  TButton* Go = nullptr;
  TActionList* Actions = nullptr;
  TAction* First = nullptr;
  TAction* Second = nullptr;

  std::vector<std::string> Calls;
  // Starts at a value no client width has, so a handler that never ran cannot be mistaken for one
  // that saw a width.
  int CreateSawClientWidth = -1;
  bool CreateSawFields = false;

  // Each name must match a component's name in the description, and the field's type must be able
  // to hold that component's class; otherwise loading fails, as the FieldOfAnotherClass case
  // shows.
  std::vector<PublishedField> PublishedFields() override {
    return {{"Picture", &Picture},
            {"Go", &Go},
            {"Actions", &Actions},
            {"First", &First},
            {"Second", &Second}};
  }

  std::vector<PublishedMethod> PublishedMethods() override {
    return {
        {"FormCreate", TNotifyEvent([this](TObject* sender) {
           // Records whether the sender was the form itself, so a wrong sender fails the
           // comparison of Calls.
           Calls.push_back(sender == this ? "FormCreate(form)" : "FormCreate(?)");
           // Keeps what the form looked like at the moment OnCreate ran. The tests look only after
           // Load has returned, when the final state could no longer show that the handler ran too
           // early.
           CreateSawClientWidth = ClientWidth();
           // Picture is the first published component in the description and Second the last,
           // nested in the action list, so both being set means loading had got past them.
           CreateSawFields = Picture != nullptr && Second != nullptr;
         })},
        {"PictureClick", TNotifyEvent([this](TObject*) { Calls.push_back("PictureClick"); })},
        {"PictureMove", TMouseMoveEvent([this](TObject*, TShiftState, int32_t x, int32_t y) {
           Calls.push_back("PictureMove " + std::to_string(x) + "," + std::to_string(y));
         })},
        {"FirstExecute", TNotifyEvent([this](TObject*) { Calls.push_back("FirstExecute"); })},
    };
  }
};

// Several entries are there to test a rule. The doubled quote in the caption stands for one quote,
// OnCreate is named before the components it must wait for, and Picture has a position and size
// that its alClient alignment must override. Go shares its click handler with Picture. Numbers are
// expected to load as written despite PixelsPerInch = 120: the font height stays -12 and the
// client width 300.
constexpr const char* kDescription = R"(object Main: TTestForm
  Left = 482
  Top = 209
  BorderStyle = bsNone
  Caption = 'It''s ＭＳ'
  ClientHeight = 200
  ClientWidth = 300
  Color = clBtnFace
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = [fsBold, fsStrikeOut]
  OldCreateOrder = True
  Position = poDesktopCenter
  OnCreate = FormCreate
  PixelsPerInch = 120
  TextHeight = 15
  object Picture: TImage
    Left = 5
    Top = 6
    Width = 20
    Height = 30
    Cursor = crHandPoint
    Align = alClient
    OnClick = PictureClick
    OnMouseMove = PictureMove
  end
  object Go: TButton
    Left = 432
    Top = 52
    Width = 76
    Height = 25
    Caption = 'Start'
    TabOrder = 3
    OnClick = PictureClick
  end
  object Actions: TActionList
    Left = 360
    Top = 8
    object First: TAction
      Caption = 'First'
      OnExecute = FirstExecute
    end
    object Second: TAction
      Caption = 'Second'
    end
  end
  object Unpublished: TButton
  end
end
)";

class FormLoad : public testing::Test {
 protected:
  // OnCreate has already run when a test body starts, so tests that compare later calls must clear
  // Calls first.
  void SetUp() override { form.Load(kDescription); }
  TTestForm form;
};

TEST_F(FormLoad, SetsTheFormsProperties) {
  EXPECT_EQ(form.Name, "Main");
  EXPECT_EQ(form.Left, 482);
  EXPECT_EQ(form.Top, 209);
  EXPECT_EQ(form.BorderStyle, TFormBorderStyle::bsNone);
  EXPECT_EQ(form.Caption, "It's ＭＳ");
  EXPECT_EQ(form.ClientWidth(), 300);
  EXPECT_EQ(form.ClientHeight(), 200);
  EXPECT_EQ(form.Color, graphics::RGB(0xF0, 0xF0, 0xF0));
  EXPECT_EQ(form.Font().Charset(), text::TFontCharset::ShiftJis);
  EXPECT_EQ(form.Font().Color(), graphics::clBlack);
  EXPECT_EQ(form.Font().Height(), -12);
  EXPECT_EQ(form.Font().Name(), "ＭＳ Ｐゴシック");
  // The styles left out of the initializer are false, so this also checks that no other style was
  // switched on.
  EXPECT_EQ(form.Font().Style(), (text::TFontStyles{.Bold = true, .StrikeOut = true}));
  EXPECT_EQ(form.Position, TPosition::poDesktopCenter);
}

TEST_F(FormLoad, CreatesTheComponentsInOrderAndBindsTheFields) {
  std::vector<std::string> names;
  for (const auto& component : form.Components()) names.push_back(component->Name);
  // The list is flat and follows the text: the two actions stand right after the list that
  // contains them, before the form's next component.
  EXPECT_EQ(names, (std::vector<std::string>{"Picture", "Go", "Actions", "First", "Second",
                                             "Unpublished"}));
  EXPECT_EQ(form.Picture, form.FindComponent("Picture"));
  EXPECT_EQ(form.Go, form.FindComponent("Go"));
  // Spelled in lower case on purpose: component names are found whatever their case.
  EXPECT_EQ(form.Actions, form.FindComponent("actions"));
  EXPECT_EQ(form.Second, form.FindComponent("Second"));
  // A component without a published field is still created and can be found by name.
  EXPECT_NE(dynamic_cast<TButton*>(form.FindComponent("Unpublished")), nullptr);
  EXPECT_EQ(form.FindComponent("Missing"), nullptr);
  EXPECT_EQ(form.Actions->Actions, (std::vector<TAction*>{form.First, form.Second}));
}

TEST_F(FormLoad, SetsTheComponentsProperties) {
  EXPECT_EQ(form.Picture->Cursor, TCursor::crHandPoint);
  EXPECT_EQ(form.Picture->Align, TAlign::alClient);
  EXPECT_EQ(form.Go->Left, 432);
  EXPECT_EQ(form.Go->Top, 52);
  EXPECT_EQ(form.Go->Width, 76);
  EXPECT_EQ(form.Go->Height, 25);
  // The description gives Go no alignment, so this is the default.
  EXPECT_EQ(form.Go->Align, TAlign::alNone);
  EXPECT_FALSE(form.Second->OnExecute);
}

TEST_F(FormLoad, BindsTheHandlersByName) {
  form.Calls.clear();
  form.Picture->OnClick(form.Picture);
  // Coordinates outside the image, even negative ones, must reach the handler unchanged.
  form.Picture->OnMouseMove(form.Picture, {}, -3, 421);
  form.Go->OnClick(form.Go);
  form.First->OnExecute(form.First);
  EXPECT_EQ(form.Calls, (std::vector<std::string>{"PictureClick", "PictureMove -3,421",
                                                  "PictureClick", "FirstExecute"}));
}

TEST_F(FormLoad, RunsOnCreateOnceAfterEverythingIsLoaded) {
  // Comparing the whole list proves that OnCreate ran exactly once and that loading called no
  // other handler.
  EXPECT_EQ(form.Calls, std::vector<std::string>{"FormCreate(form)"});
  EXPECT_EQ(form.CreateSawClientWidth, 300);
  EXPECT_TRUE(form.CreateSawFields);
}

// The image was described as 20 x 30 at (5, 6) but takes the whole client area, and follows it
// again when the client size changes later. Go has no alignment and keeps its place and size.
TEST_F(FormLoad, AlignsTheClientImageToTheClientArea) {
  EXPECT_EQ(form.Picture->Left, 0);
  EXPECT_EQ(form.Picture->Top, 0);
  EXPECT_EQ(form.Picture->Width, 300);
  EXPECT_EQ(form.Picture->Height, 200);
  form.SetClientWidth(520);
  form.SetClientHeight(420);
  EXPECT_EQ(form.Picture->Width, 520);
  EXPECT_EQ(form.Picture->Height, 420);
  EXPECT_EQ(form.Go->Width, 76);
  EXPECT_EQ(form.Go->Left, 432);
}

TEST_F(FormLoad, CloseAsksTheLoopToEnd) {
  EXPECT_FALSE(form.CloseRequested());
  form.Close();
  EXPECT_TRUE(form.CloseRequested());
}

TEST(ImageCanvas, MakesItsBitmapAtTheFirstRequestAndKeepsIt) {
  TImage image;
  image.Width = 30;
  image.Height = 20;
  EXPECT_EQ(image.Picture(), nullptr);
  graphics::TCanvas& canvas = image.Canvas();
  ASSERT_NE(image.Picture(), nullptr);
  EXPECT_EQ(image.Picture()->Width(), 30);
  EXPECT_EQ(image.Picture()->Height(), 20);
  // Making the bitmap does not count as drawing, so asking for the canvas alone requests no
  // repaint.
  EXPECT_FALSE(image.NeedsRepaint);

  // The bitmap takes its size from the image once. Enlarging the image to 50 x 60 afterwards
  // leaves the bitmap at 30 x 20, and references to the canvas stay good.
  image.Width = 50;
  image.Height = 60;
  EXPECT_EQ(&image.Canvas(), &canvas);
  EXPECT_EQ(image.Picture()->Width(), 30);
  EXPECT_EQ(image.Picture()->Height(), 20);
}

TEST(ImageCanvas, DrawingMarksTheImageForRepainting) {
  TImage image;
  image.Width = 8;
  image.Height = 8;
  image.Canvas().Rectangle(0, 0, 4, 4);
  EXPECT_TRUE(image.NeedsRepaint);
}

struct FaultCase {
  const char* Name;
  const char* Component;  // replaces the Go button's object
  // Looked for as a part of the error text, so a case may leave out the line number.
  const char* Message;
};

class FormLoadFault : public testing::TestWithParam<FaultCase> {};

TEST_P(FormLoadFault, NamesWhatItDoesNotKnow) {
  const std::string description = std::string("object Main: TTestForm\n  OnCreate = FormCreate\n") +
                                  GetParam().Component + "\nend\n";
  TTestForm form;
  try {
    form.Load(description);
    // FAIL returns from the test at once, so the check after the catch block is reached only when
    // an error was thrown.
    FAIL() << "no error for " << GetParam().Name;
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().Message), std::string::npos)
        << error.what();
  }
  // The description names OnCreate before the faulty part, so an empty list shows that the handler
  // waits for the whole load to succeed.
  EXPECT_TRUE(form.Calls.empty()) << "OnCreate ran after a fault";
}

// Some cases rest on the form class above: PictureClick takes no mouse position, so it cannot
// serve OnMouseMove, and the field Go points to a TButton, so it cannot take a TImage. 2147483648
// is one more than the largest 32-bit signed number.
INSTANTIATE_TEST_SUITE_P(
    Faults, FormLoadFault,
    testing::Values(
        FaultCase{"UnknownProperty", "object Go: TButton\n Colour = 3\nend",
                  "line 4: unknown property Colour of Go (TButton)"},
        FaultCase{"UnknownFormProperty", "OnDestroy = FormCreate",
                  "line 3: unknown property OnDestroy of Main (TTestForm)"},
        FaultCase{"UnknownClass", "object Go: TPanel\nend", "line 3: unknown class TPanel of Go"},
        FaultCase{"UnknownHandler", "object Go: TButton\n OnClick = GoClick\nend",
                  "line 4: OnClick of Go: unknown handler GoClick"},
        FaultCase{"HandlerOfTheWrongKind",
                  "object Picture: TImage\n OnMouseMove = PictureClick\nend",
                  "OnMouseMove of Picture: handler PictureClick has the wrong parameters"},
        FaultCase{"FieldOfAnotherClass", "object Go: TImage\nend",
                  "the field Go cannot hold a TImage"},
        FaultCase{"UnknownValue", "object Go: TButton\n Cursor = crCross\nend",
                  "Cursor of Go: unknown value crCross"},
        FaultCase{"TextForANumber", "object Go: TButton\n Left = '1'\nend",
                  "Left of Go: expected a number"},
        FaultCase{"NumberTooLarge", "object Go: TButton\n Left = 2147483648\nend",
                  "Left of Go: the number is out of range"},
        FaultCase{"UnknownStyle", "Font.Style = [fsShadow]",
                  "Font.Style of Main: unknown value fsShadow"},
        FaultCase{"NestedInAControl", "object Picture: TImage\n object Go: TButton\n end\nend",
                  "line 4: Picture (TImage) cannot hold Go (TButton)"},
        FaultCase{"DuplicateName", "object Go: TButton\nend\nobject Go: TButton\nend",
                  "line 5: a component named Go already exists"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace forms
