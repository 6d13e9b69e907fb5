// The game's embedded form description loads into a form class publishing the game's names.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/form.h"

namespace forms {
namespace {

// Publishes the fields and handlers of the game's window class, each handler recording its name.
class TRecordingForm : public TForm {
 public:
  // The fields start null and are filled by name while the form loads, so a component that was not
  // bound shows up as a null pointer in the tests.
  TActionList* ActionList1 = nullptr;
  TAction* Action1 = nullptr;
  TImage* Image1 = nullptr;
  TAction* Action2 = nullptr;
  TAction* Action3 = nullptr;
  TButton* Button1 = nullptr;
  TButton* Button2 = nullptr;
  TAction* Action4 = nullptr;
  TAction* Action5 = nullptr;
  std::vector<std::string> Calls;

  // Hands out the addresses of the fields, so loading can write the component pointers into this
  // object.
  std::vector<PublishedField> PublishedFields() override {
    return {{"ActionList1", &ActionList1}, {"Action1", &Action1}, {"Image1", &Image1},
            {"Action2", &Action2},         {"Action3", &Action3}, {"Button1", &Button1},
            {"Button2", &Button2},         {"Action4", &Action4}, {"Action5", &Action5}};
  }

  std::vector<PublishedMethod> PublishedMethods() override {
    std::vector<PublishedMethod> methods;
    // The views refer to string literals, which outlive the loop. That is why each handler may
    // keep its own copy of the view and use it long after this method returns.
    for (std::string_view name :
         {"FormCreate", "Image1Click", "Action3Execute", "Action1Execute", "Button1Click",
          "Button2Click", "Action4Execute", "Action5Execute"}) {
      // emplace_back builds the string from the view; push_back would not compile, as that
      // conversion is explicit.
      methods.push_back({name, TNotifyEvent([this, name](TObject*) { Calls.emplace_back(name); })});
    }
    // Kept out of the loop because a mouse move handler takes other parameters than a
    // TNotifyEvent.
    methods.push_back(
        {"Image1MouseMove", TMouseMoveEvent([this](TObject*, TShiftState, int32_t, int32_t) {
           Calls.emplace_back("Image1MouseMove");
         })});
    return methods;
  }
};

TEST(GameFormDescription, IsFoundByItsClassNameInAnyCase) {
  EXPECT_EQ(FormDescription("TForm1"), FormDescription("TFORM1"));
  // The first 20 characters are exactly the header "object Form1: TForm1", so this checks both the
  // object's name and its class.
  EXPECT_EQ(FormDescription("tform1").substr(0, 20), "object Form1: TForm1");
  EXPECT_THROW(FormDescription("TForm2"), std::runtime_error);
}

TEST(GameFormDescription, LoadsTheWindowItsComponentsAndHandlers) {
  const auto form = CreateForm<TRecordingForm>("TForm1");
  EXPECT_EQ(form->Name, "Form1");
  EXPECT_EQ(form->Caption, "Quadrillo");
  EXPECT_EQ(form->BorderStyle, TFormBorderStyle::bsNone);
  EXPECT_EQ(form->Position, TPosition::poDesktopCenter);
  EXPECT_EQ(form->ClientWidth(), 520);
  EXPECT_EQ(form->ClientHeight(), 420);
  EXPECT_EQ(form->Font().Name(), "ＭＳ Ｐゴシック");
  EXPECT_EQ(form->Font().Charset(), text::TFontCharset::ShiftJis);
  EXPECT_EQ(form->Font().Height(), -12);
  // CreateForm has already run OnCreate by the time it returns, and no other handler.
  EXPECT_EQ(form->Calls, std::vector<std::string>{"FormCreate"});

  ASSERT_NE(form->Image1, nullptr);
  EXPECT_EQ(form->Image1->Align, TAlign::alClient);
  EXPECT_EQ(form->Image1->Cursor, TCursor::crHandPoint);
  EXPECT_EQ(form->Image1->Width, 520);
  EXPECT_EQ(form->Image1->Height, 420);
  ASSERT_NE(form->Button1, nullptr);
  ASSERT_NE(form->Button2, nullptr);
  EXPECT_EQ(form->ActionList1->Actions,
            (std::vector<TAction*>{form->Action1, form->Action2, form->Action3, form->Action4,
                                   form->Action5}));
  // The description gives Action2 no handler, which is why the loop below leaves it out.
  EXPECT_FALSE(form->Action2->OnExecute);

  // Drops the FormCreate entry so that the list below holds just the calls made here. As each
  // handler records its own name, two handlers bound the wrong way round would change the list.
  form->Calls.clear();
  form->Image1->OnMouseMove(form->Image1, {}, 1, 2);
  form->Image1->OnClick(form->Image1);
  form->Button1->OnClick(form->Button1);
  form->Button2->OnClick(form->Button2);
  for (TAction* action : {form->Action1, form->Action3, form->Action4, form->Action5})
    action->OnExecute(action);
  EXPECT_EQ(form->Calls,
            (std::vector<std::string>{"Image1MouseMove", "Image1Click", "Button1Click",
                                      "Button2Click", "Action1Execute", "Action3Execute",
                                      "Action4Execute", "Action5Execute"}));
}

TEST(GameFormDescription, AMissingDescriptionEndsTheStartWithOneLine) {
  TRecordingForm* form = nullptr;
  // The statement runs in a child process, so form stays null here. The pattern is anchored at
  // both ends and permits a newline only at the close, which holds the error output to one line.
  EXPECT_EXIT(Application.CreateForm("TForm2", form), testing::ExitedWithCode(1),
              "^[^\n]*: no form description TFORM2 among the resources\n$");
}

}  // namespace
}  // namespace forms
