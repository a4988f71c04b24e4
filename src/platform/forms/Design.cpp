/*
 * Applies a screen's design to its window and controls. SetWindow turns a WindowKind into border,
 * buttons, start position, task bar and Escape settings through LookOf, and sets them on the form.
 * LayOut walks a design table, placing each control in its container or in the client area, and
 * passes any caption to SetControlCaption, which picks the setter by the control's dynamic type.
 * SetTabOrder renumbers the tab places of a list of controls.
 */
#include "platform/forms/Design.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace kavorin::forms {

namespace {

// The window settings of one kind. titled and closesWithEscape default to true and false, so only
// ListScreen and the untitled kind spell them out.
struct WindowLook {
    BorderStyle border;
    bool minButton;
    bool maxButton;
    bool controlBox;
    StartPosition start;
    bool titled = true;  // a caption and a task bar button
    bool closesWithEscape = false;
};

WindowLook LookOf(WindowKind kind) {
    switch (kind) {
        case WindowKind::Main:
            return {BorderStyle::Sizable, true, true, true, StartPosition::CenterScreen};
        case WindowKind::Screen:
            return {BorderStyle::FixedSingle, true, false, true, StartPosition::CenterScreen};
        case WindowKind::ListScreen:
            return {BorderStyle::FixedSingle,    true, false, true,
                    StartPosition::CenterScreen, true, true};
        case WindowKind::Fixed:
            return {BorderStyle::FixedSingle, false, false, true, StartPosition::CenterScreen};
        case WindowKind::Dialog:
            return {BorderStyle::FixedSingle, false, false, true, StartPosition::Manual};
        case WindowKind::ToolWindow:
            return {BorderStyle::FixedToolWindow, false, false, true, StartPosition::Manual};
        case WindowKind::PopUp:
            break;
    }
    // PopUp breaks out to here, as would any value outside the enumeration: no border, no buttons,
    // no control box and untitled.
    return {BorderStyle::None, false, false, false, StartPosition::Manual, false};
}

}  // namespace

void SetWindow(Form& form, WindowKind kind, std::string_view caption, int clientWidth,
               int clientHeight) {
    const WindowLook look = LookOf(kind);
    form.SetBorderStyle(look.border);
    form.SetMinButton(look.minButton);
    form.SetMaxButton(look.maxButton);
    form.SetControlBox(look.controlBox);
    form.SetStartUpPosition(look.start);
    form.SetShowInTaskbar(look.titled);
    form.SetClosesWithEscape(look.closesWithEscape);
    // An untitled window gets an empty caption whatever caption is passed; a titled one keeps its
    // caption when "" is passed.
    if (!look.titled)
        form.SetCaption("");
    else if (!caption.empty())
        form.SetCaption(std::string(caption));
    form.SetClientSize(clientWidth, clientHeight);
}

void SetControlCaption(Control& control, std::string_view caption) {
    // The casts are tried in this order and the first match takes the caption. A Label takes the
    // view itself, the others a std::string copy.
    if (auto* label = dynamic_cast<Label*>(&control)) {
        label->SetCaption(caption);
    } else if (auto* button = dynamic_cast<CommandButton*>(&control)) {
        button->SetCaption(std::string(caption));
    } else if (auto* check = dynamic_cast<CheckBox*>(&control)) {
        check->SetCaption(std::string(caption));
    } else if (auto* option = dynamic_cast<OptionButton*>(&control)) {
        option->SetCaption(std::string(caption));
    } else if (auto* frame = dynamic_cast<Frame*>(&control)) {
        frame->SetCaption(std::string(caption));
    } else if (auto* menu = dynamic_cast<Menu*>(&control)) {
        menu->SetCaption(std::string(caption));
    } else {
        throw std::logic_error(control.DisplayName() + " shows no caption");
    }
}

void LayOut(std::span<const ControlDesign> table) {
    // Rows are applied in table order. A throw from SetControlCaption stops the walk, with the
    // rows before it already placed.
    for (const ControlDesign& row : table) {
        if (row.container)
            row.control.Place(*row.container, row.left, row.top, row.width, row.height);
        else
            row.control.Move(row.left, row.top, row.width, row.height);
        // The caption is set after placing, and an empty caption skips the call, so rows for
        // controls without captions never throw.
        if (!row.caption.empty()) SetControlCaption(row.control, row.caption);
    }
}

void SetTabOrder(std::span<Control* const> controls) {
    if (controls.empty()) return;
    // Worked: controls listed with tab indexes 5, 2 and 7 start from 2 and get 2, 3 and 4 in
    // listed order.
    int tab = (*std::ranges::min_element(controls, {}, &Control::TabIndex))->TabIndex();
    for (Control* c : controls) c->SetTabIndex(tab++);
}

}  // namespace kavorin::forms
