// TForm::Load: turns a form description into the form's properties, components and bound handlers.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/forms/form.h"
#include "platform/forms/form_reader.h"
#include "platform/forms/handler_errors.h"

namespace forms {
namespace {

using graphics::TColor;

[[noreturn]] void Fail(const PropertyDescription& property, std::string_view objectName,
                       const std::string& problem) {
  throw std::runtime_error("form description, line " + std::to_string(property.Line) + ": " +
                           property.Name + " of " + std::string(objectName) + ": " + problem);
}

// What a property needs from the form class and the object it is set on, for its messages.
class Binder {
 public:
  Binder(std::vector<PublishedField> fields, std::vector<PublishedMethod> methods)
      : fields_(std::move(fields)), methods_(std::move(methods)) {}

  // Looks the handler's name up among the form's published methods and returns a copy of the
  // stored function. Event must be one of the alternatives of PublishedHandler, and the caller
  // picks it by the property being set.
  template <class Event>
  Event Handler(const PropertyDescription& property, std::string_view objectName) const {
    const std::string name = Identifier(property, objectName);
    const auto method =
        std::find_if(methods_.begin(), methods_.end(),
                     [&](const PublishedMethod& m) { return SameName(m.Name, name); });
    if (method == methods_.end()) Fail(property, objectName, "unknown handler " + name);
    // get_if gives null when the method was published with the other signature, so an OnClick that
    // names a TMouseMoveEvent method stops the load here instead of being bound with the wrong
    // parameters.
    const auto* handler = std::get_if<Event>(&method->Handler);
    if (handler == nullptr)
      Fail(property, objectName, "handler " + name + " has the wrong parameters");
    return *handler;
  }

  // A component without a published field of its name is still created, as the old framework does.
  void BindField(TComponent& component, const ObjectDescription& object) const {
    const auto field = std::find_if(fields_.begin(), fields_.end(), [&](const PublishedField& f) {
      return SameName(f.Name, object.Name);
    });
    if (field == fields_.end()) return;
    // The visitor is instantiated for each slot type: for a TImage** slot, stripping two pointers
    // gives TImage, the class the component must have.
    std::visit(
        [&](auto** slot) {
          using Component = std::remove_pointer_t<std::remove_pointer_t<decltype(slot)>>;
          // The component's class comes from the description and the slot's from the form class,
          // so only a run-time cast can tell whether they agree. The slot is written after the
          // check; a mismatch leaves the field as it was.
          auto* typed = dynamic_cast<Component*>(&component);
          if (typed == nullptr) {
            throw std::runtime_error("form description, line " + std::to_string(object.Line) +
                                     ": the field " + object.Name + " cannot hold a " +
                                     object.ClassName);
          }
          *slot = typed;
        },
        field->Slot);
  }

  static std::string Identifier(const PropertyDescription& property, std::string_view objectName) {
    // Inside Binder the plain name means this member function, so the value type needs its
    // namespace.
    const auto* identifier = std::get_if<forms::Identifier>(&property.Value);
    if (identifier == nullptr) Fail(property, objectName, "expected a name");
    return identifier->Name;
  }

 private:
  std::vector<PublishedField> fields_;
  std::vector<PublishedMethod> methods_;
};

// The reader delivers 64-bit numbers while the properties are int. Checking the range before
// narrowing makes 3000000000 an error instead of a changed value; negative numbers pass.
int Integer(const PropertyDescription& property, std::string_view objectName) {
  const auto* number = std::get_if<int64_t>(&property.Value);
  if (number == nullptr) Fail(property, objectName, "expected a number");
  if (*number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
    Fail(property, objectName, "the number is out of range");
  return static_cast<int>(*number);
}

std::string Text(const PropertyDescription& property, std::string_view objectName) {
  const auto* text = std::get_if<std::string>(&property.Value);
  if (text == nullptr) Fail(property, objectName, "expected a quoted string");
  return *text;
}

// Accepts only a value held as bool: a number such as 1 is held as int64_t and is refused.
bool Boolean(const PropertyDescription& property, std::string_view objectName) {
  const auto* value = std::get_if<bool>(&property.Value);
  if (value == nullptr) Fail(property, objectName, "expected True or False");
  return *value;
}

// One row of a table that maps a name in the description to a value. T may be an enum, a colour
// or, for font styles, a pointer to a member.
template <class T>
struct NamedValue {
  std::string_view Name;
  T Value;
};

// Returns the value of the first row whose name matches. A name without a row ends the load, so
// supporting a new value means adding it to its table.
template <class Value>
Value Named(std::string_view name, std::span<const NamedValue<Value>> values,
            const PropertyDescription& property, std::string_view objectName) {
  for (const auto& entry : values) {
    if (SameName(entry.Name, name)) return entry.Value;
  }
  Fail(property, objectName, "unknown value " + std::string(name));
}

// Callers spell out Value because it cannot be deduced when a plain array is passed where a span
// is expected.
template <class Value>
Value Named(const PropertyDescription& property, std::string_view objectName,
            std::span<const NamedValue<Value>> values) {
  return Named(Binder::Identifier(property, objectName), values, property, objectName);
}

// The system colours stand for what a default desktop shows for them.
constexpr NamedValue<TColor> kColours[] = {
    {"clBlack", graphics::clBlack},
    {"clWhite", graphics::clWhite},
    {"clBtnFace", graphics::RGB(0xF0, 0xF0, 0xF0)},
    {"clWindowText", graphics::clBlack},
};

// A colour is either a number from 0 to 0xFFFFFF or a name from the table: 16777215 is accepted,
// 16777216 is out of range. A system colour can therefore be given only by name, since its value
// is chosen in the table.
TColor Colour(const PropertyDescription& property, std::string_view objectName) {
  if (const auto* number = std::get_if<int64_t>(&property.Value)) {
    if (*number < 0 || *number > 0xFFFFFF) Fail(property, objectName, "the colour is out of range");
    return static_cast<TColor>(*number);
  }
  return Named<TColor>(property, objectName, kColours);
}

constexpr NamedValue<text::TFontCharset> kCharsets[] = {
    {"ANSI_CHARSET", text::TFontCharset::Ansi},
    {"DEFAULT_CHARSET", text::TFontCharset::Default},
    {"SHIFTJIS_CHARSET", text::TFontCharset::ShiftJis},
};

// Builds a whole new style set from the names listed, which the caller then hands to the font. A
// name given twice sets the same flag again and does no harm.
text::TFontStyles FontStyles(const PropertyDescription& property, std::string_view objectName) {
  const auto* set = std::get_if<IdentifierSet>(&property.Value);
  if (set == nullptr) Fail(property, objectName, "expected a set such as [fsBold]");
  text::TFontStyles styles;
  // Each name maps to the flag it switches on, so the lookup used for enums serves sets as well.
  const NamedValue<bool text::TFontStyles::*> members[] = {
      {"fsBold", &text::TFontStyles::Bold},
      {"fsItalic", &text::TFontStyles::Italic},
      {"fsUnderline", &text::TFontStyles::Underline},
      {"fsStrikeOut", &text::TFontStyles::StrikeOut},
  };
  for (const auto& name : set->Names) {
    // The call binds tighter than the member access: Named first returns the pointer to member,
    // which is then applied to styles. [fsBold, fsItalic] sets Bold, then Italic.
    styles.*Named<bool text::TFontStyles::*>(name, members, property, objectName) = true;
  }
  return styles;
}

// In this table and the three after it, a name that is not listed is an error: bsDialog would end
// the load with "unknown value bsDialog".
constexpr NamedValue<TFormBorderStyle> kBorderStyles[] = {
    {"bsSizeable", TFormBorderStyle::bsSizeable},
    {"bsNone", TFormBorderStyle::bsNone},
};
constexpr NamedValue<TPosition> kPositions[] = {
    {"poDesigned", TPosition::poDesigned},
    {"poDesktopCenter", TPosition::poDesktopCenter},
};
constexpr NamedValue<TAlign> kAligns[] = {
    {"alNone", TAlign::alNone},
    {"alClient", TAlign::alClient},
};
constexpr NamedValue<TCursor> kCursors[] = {
    {"crDefault", TCursor::crDefault},
    {"crHandPoint", TCursor::crHandPoint},
};

// A plain function pointer, so the lambdas in the tables below cannot capture; whatever they need
// comes in through the three parameters.
template <class Object>
using Setter = void (*)(Object& object, const PropertyDescription& property, const Binder& binder);

template <class Object>
struct PropertySetter {
  std::string_view Name;
  Setter<Object> Set;
};

// False means only that no row has the property's name, which lets the caller try another table. A
// known name with a bad value throws from its setter instead.
template <class Object>
bool TrySet(std::span<const PropertySetter<Object>> setters, Object& object,
            const PropertyDescription& property, const Binder& binder) {
  for (const auto& setter : setters) {
    if (!SameName(setter.Name, property.Name)) continue;
    setter.Set(object, property, binder);
    return true;
  }
  return false;
}

using P = const PropertyDescription&;
using B = const Binder&;

// Dotted names such as Font.Color are matched whole, as one property name. The setters use the
// form's name in their messages, so Load must set it before applying any of them.
const PropertySetter<TForm> kFormProperties[] = {
    {"Left", [](TForm& f, P p, B) { f.Left = Integer(p, f.Name); }},
    {"Top", [](TForm& f, P p, B) { f.Top = Integer(p, f.Name); }},
    {"BorderStyle",
     [](TForm& f, P p, B) { f.BorderStyle = Named<TFormBorderStyle>(p, f.Name, kBorderStyles); }},
    {"Caption", [](TForm& f, P p, B) { f.Caption = Text(p, f.Name); }},
    {"ClientWidth", [](TForm& f, P p, B) { f.SetClientWidth(Integer(p, f.Name)); }},
    {"ClientHeight", [](TForm& f, P p, B) { f.SetClientHeight(Integer(p, f.Name)); }},
    {"Color", [](TForm& f, P p, B) { f.Color = Colour(p, f.Name); }},
    {"Font.Charset",
     [](TForm& f, P p, B) {
       f.Font().SetCharset(Named<text::TFontCharset>(p, f.Name, kCharsets));
     }},
    {"Font.Color", [](TForm& f, P p, B) { f.Font().SetColor(Colour(p, f.Name)); }},
    {"Font.Height", [](TForm& f, P p, B) { f.Font().SetHeight(Integer(p, f.Name)); }},
    {"Font.Name", [](TForm& f, P p, B) { f.Font().SetName(Text(p, f.Name)); }},
    {"Font.Style", [](TForm& f, P p, B) { f.Font().SetStyle(FontStyles(p, f.Name)); }},
    {"Position", [](TForm& f, P p, B) { f.Position = Named<TPosition>(p, f.Name, kPositions); }},
    {"OnCreate", [](TForm& f, P p, B b) { f.OnCreate = b.Handler<TNotifyEvent>(p, f.Name); }},
    // Checked, not kept: the designer's resolution and text height, by which the old framework
    // rescaled a form (this one never does), and OnCreate's order: here always after the parts.
    {"OldCreateOrder", [](TForm& f, P p, B) { Boolean(p, f.Name); }},
    {"PixelsPerInch", [](TForm& f, P p, B) { Integer(p, f.Name); }},
    {"TextHeight", [](TForm& f, P p, B) { Integer(p, f.Name); }},
};

// Shared by the visual components, and consulted after a component's own table.
const PropertySetter<TControl> kControlProperties[] = {
    {"Left", [](TControl& c, P p, B) { c.Left = Integer(p, c.Name); }},
    {"Top", [](TControl& c, P p, B) { c.Top = Integer(p, c.Name); }},
    {"Width", [](TControl& c, P p, B) { c.Width = Integer(p, c.Name); }},
    {"Height", [](TControl& c, P p, B) { c.Height = Integer(p, c.Name); }},
    {"Align", [](TControl& c, P p, B) { c.Align = Named<TAlign>(p, c.Name, kAligns); }},
    {"Cursor", [](TControl& c, P p, B) { c.Cursor = Named<TCursor>(p, c.Name, kCursors); }},
};

const PropertySetter<TImage> kImageProperties[] = {
    {"OnClick", [](TImage& i, P p, B b) { i.OnClick = b.Handler<TNotifyEvent>(p, i.Name); }},
    {"OnMouseMove",
     [](TImage& i, P p, B b) { i.OnMouseMove = b.Handler<TMouseMoveEvent>(p, i.Name); }},
};

const PropertySetter<TButton> kButtonProperties[] = {
    // Checked, not kept: the hidden buttons show no caption and take no keyboard focus.
    {"Caption", [](TButton& c, P p, B) { Text(p, c.Name); }},
    {"TabOrder", [](TButton& c, P p, B) { Integer(p, c.Name); }},
    {"OnClick", [](TButton& c, P p, B b) { c.OnClick = b.Handler<TNotifyEvent>(p, c.Name); }},
};

// Checked, not kept: the list's position only placed it in the form designer.
const PropertySetter<TActionList> kActionListProperties[] = {
    {"Left", [](TActionList& l, P p, B) { Integer(p, l.Name); }},
    {"Top", [](TActionList& l, P p, B) { Integer(p, l.Name); }},
};

const PropertySetter<TAction> kActionProperties[] = {
    // Checked, not kept: actions run only by direct calls, and nothing shows their captions.
    {"Caption", [](TAction& a, P p, B) { Text(p, a.Name); }},
    {"OnExecute", [](TAction& a, P p, B b) { a.OnExecute = b.Handler<TNotifyEvent>(p, a.Name); }},
};

[[noreturn]] void UnknownProperty(const TComponent& object, const PropertyDescription& property,
                                  std::string_view className) {
  throw std::runtime_error("form description, line " + std::to_string(property.Line) +
                           ": unknown property " + property.Name + " of " + object.Name + " (" +
                           std::string(className) + ")");
}

// Sets the name first, because the setters quote it when they fail. Properties are applied in the
// description's order, so if one is repeated the last value stands.
template <class Component>
std::unique_ptr<TComponent> MakeComponent(const ObjectDescription& object, const Binder& binder,
                                          std::span<const PropertySetter<Component>> own) {
  auto component = std::make_unique<Component>();
  component->Name = object.Name;
  for (const auto& property : object.Properties) {
    if (TrySet(own, *component, property, binder)) continue;
    // TAction and TActionList are not controls, and the call below would not compile for them;
    // this leaves it out of their instantiations.
    if constexpr (std::is_base_of_v<TControl, Component>) {
      if (TrySet<TControl>(kControlProperties, *component, property, binder)) continue;
    }
    UnknownProperty(*component, property, object.ClassName);
  }
  return component;
}

// Chooses the C++ class by the description's class name. A new component class needs a branch and
// a property table here, and an alternative in PublishedFieldSlot if forms are to have fields of
// it.
std::unique_ptr<TComponent> MakeComponent(const ObjectDescription& object, const Binder& binder) {
  if (SameName(object.ClassName, "TImage"))
    return MakeComponent<TImage>(object, binder, kImageProperties);
  if (SameName(object.ClassName, "TButton"))
    return MakeComponent<TButton>(object, binder, kButtonProperties);
  if (SameName(object.ClassName, "TActionList"))
    return MakeComponent<TActionList>(object, binder, kActionListProperties);
  if (SameName(object.ClassName, "TAction"))
    return MakeComponent<TAction>(object, binder, kActionProperties);
  throw std::runtime_error("form description, line " + std::to_string(object.Line) +
                           ": unknown class " + object.ClassName + " of " + object.Name);
}

// Every component belongs to the form, in the order of the description; an action nested in an
// action list also joins the list's actions.
void MakeComponents(const ObjectDescription& object, const Binder& binder,
                    std::vector<std::unique_ptr<TComponent>>& components) {
  // Names must be unique across the whole form, nested actions included. The test runs before the
  // component is made, so a duplicate never overwrites a field already bound.
  for (const auto& existing : components) {
    if (SameName(existing->Name, object.Name)) {
      throw std::runtime_error("form description, line " + std::to_string(object.Line) +
                               ": a component named " + object.Name + " already exists");
    }
  }
  std::unique_ptr<TComponent> component = MakeComponent(object, binder);
  binder.BindField(*component, object);
  // Taken before ownership moves into the vector. The pointer stays good afterwards, because
  // growth of the vector moves the owning pointers, not the components.
  auto* list = dynamic_cast<TActionList*>(component.get());
  components.push_back(std::move(component));
  for (const auto& child : object.Children) {
    // For anything but an action list, list is null, so a single nested child is refused.
    if (list == nullptr || !SameName(child.ClassName, "TAction")) {
      throw std::runtime_error("form description, line " + std::to_string(child.Line) + ": " +
                               object.Name + " (" + object.ClassName + ") cannot hold " +
                               child.Name + " (" + child.ClassName + ")");
    }
    MakeComponents(child, binder, components);
    // The recursive call has just appended the child, and an action can hold no children of its
    // own, so the last component is that action and the cast holds. A list with actions A and B
    // gives the components list, A, B and the list's actions A, B.
    list->Actions.push_back(static_cast<TAction*>(components.back().get()));
  }
}

}  // namespace

// Works in a fixed order: name, form properties, components, alignment, OnCreate. A fault throws
// on the way, and the components made before it stay in the form.
void TForm::Load(std::string_view description) {
  const ObjectDescription root = ReadFormDescription(description);
  Name = root.Name;
  const Binder binder(PublishedFields(), PublishedMethods());
  for (const auto& property : root.Properties) {
    if (!TrySet<TForm>(kFormProperties, *this, property, binder))
      UnknownProperty(*this, property, root.ClassName);
  }
  for (const auto& child : root.Children) MakeComponents(child, binder, components_);
  // The client size was set before any component existed, so controls aligned to the client area
  // get their size only now.
  AlignControls();
  // Last, so that the handler finds its fields bound and the controls sized. The test is needed
  // because calling an empty std::function throws.
  if (OnCreate) RunHandler([this] { OnCreate(this); });
}

}  // namespace forms
