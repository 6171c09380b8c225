#pragma once

#include "Button.h"
#include "Edit.h"
#include "GroupBox.h"
#include "Look.h"
#include "Memo.h"
#include "Panel.h"
#include "RadioGroup.h"
#include "StaticText.h"
#include "StatusBar.h"

#include <QRect>

#include <string_view>
#include <type_traits>
#include <vector>

namespace forms {

class TForm;

enum class Component {
    Panel,
    GroupBox,
    StaticText,
    Memo,
    Edit,
    Button,
    BitBtn,
    RadioGroup,
    StatusBar
};

template <class Control> constexpr Component ComponentOf = Component::Panel;
template <> constexpr Component ComponentOf<TGroupBox> = Component::GroupBox;
template <> constexpr Component ComponentOf<TStaticText> = Component::StaticText;
template <> constexpr Component ComponentOf<TMemo> = Component::Memo;
template <> constexpr Component ComponentOf<TEdit> = Component::Edit;
template <> constexpr Component ComponentOf<TButton> = Component::Button;
template <> constexpr Component ComponentOf<TBitBtn> = Component::BitBtn;
template <> constexpr Component ComponentOf<TRadioGroup> = Component::RadioGroup;
template <> constexpr Component ComponentOf<TStatusBar> = Component::StatusBar;

// The form's field for a control: which component to create, and how to store it there.
// Made by Field<&Form::Name>().
struct FieldRef {
    Component component;
    void (*bind)(TForm& form, QWidget* control);
};
// Calls one of the form's handlers; made by On<&Form::Handler>().
using ClickEvent = void (*)(TForm& form);
using KeyPressEvent = void (*)(TForm& form, char& key);

// A radio-group item or a status-bar panel.
struct Item {
    std::string_view text;
    int width = 0;
};

// One control of a window description. Texts are Windows-1252 (see Windows1252Literal.h).
struct ControlDescription {
    const char* name;
    FieldRef field;
    const char* parent = nullptr; // nullptr: the form itself
    QRect bounds{};
    int tabOrder = -1; // -1: takes no focus
    std::string_view caption{};
    std::string_view accessibleName{};        // for controls without a caption of their own
    std::string_view accessibleDescription{}; // tells apart controls of the same name
    Look look{};
    bool enabled = true;
    ButtonKind kind = ButtonKind::Custom;
    std::vector<Item> items{};
    int itemIndex = -1;
    bool alignBottom = false;
    ClickEvent onClick = nullptr;
    KeyPressEvent onKeyPress = nullptr;
};

// The window itself.
struct FormDescription {
    const char* name;
    std::string_view caption;
    QRect bounds; // outer frame on the screen, where the screen has room for it
    Look look{};
};

namespace detail {
template <class T> struct MemberOf;
template <class T, class Owner> struct MemberOf<T Owner::*> {
    using Type = T;
    using Class = Owner;
};
} // namespace detail

template <auto Member> constexpr FieldRef Field() {
    using Traits = detail::MemberOf<decltype(Member)>;
    using Control = std::remove_pointer_t<typename Traits::Type>;
    static_assert(ComponentOf<Control> != Component::Panel || std::is_same_v<Control, TPanel>,
                  "a field of a type the window layer does not build");
    return {ComponentOf<Control>, [](TForm& form, QWidget* control) {
                static_cast<typename Traits::Class&>(form).*Member = static_cast<Control*>(control);
            }};
}

template <auto Handler> constexpr ClickEvent On() {
    using Owner = typename detail::MemberOf<decltype(Handler)>::Class;
    return [](TForm& form) { (static_cast<Owner&>(form).*Handler)(); };
}

template <auto Handler> constexpr KeyPressEvent OnKey() {
    using Owner = typename detail::MemberOf<decltype(Handler)>::Class;
    return [](TForm& form, char& key) { (static_cast<Owner&>(form).*Handler)(key); };
}

} // namespace forms
