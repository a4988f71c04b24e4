#pragma once
// A screen's design as data: the kind of its window, and a table of its controls with their
// captions, places and sizes (twips, relative to their container), as a form designer holds
// them. A screen's constructor is its design table and the wiring of its events.
//
//   forms::SetWindow(*this, forms::WindowKind::Dialog, "Yedek Cihaz Bilgisi", 6600, 2580);
//   forms::LayOut({
//       {Frame5, "", 120, 60, 6360, 1860},
//       {Frame1, "Marka", 120, 60, 3000, 720, &Frame5},
//       {Text4, "", 120, 270, 2760, 330, &Frame1},
//       {Command3, "KAPAT", 3240, 2040, 3000, 480},
//   });

#include <initializer_list>
#include <span>
#include <string_view>

namespace kavorin::forms {

class Control;
class Form;

// The kinds of window of the program: border, minimize and maximize buttons, and where the
// window first stands.
enum class WindowKind {
    Main,        // sizable, both buttons, centred on the screen: the main screen
    Screen,      // fixed border, minimize button only, centred: a work screen (intake, record)
    ListScreen,  // as Screen, and closes with Escape as a dialog does: a list of records
    Fixed,       // fixed border, no buttons, centred: a screen of its own (a list, a settings box)
    Dialog,      // fixed border, no buttons, placed where its opener puts it
    ToolWindow,  // a small fixed tool window with a close box only, placed by its opener
    PopUp,       // no border, caption, buttons or task bar button, placed by its opener (the
                 // calendar)
};

// Sets the window's kind, its caption ("" leaves it) and the size of its client area (twips).
void SetWindow(Form& form, WindowKind kind, std::string_view caption, int clientWidth,
               int clientHeight);

// One row of a design table: the control, its caption ("" leaves it as it is; only the kinds
// that show a caption take one), its place and size relative to its container, and the
// container (a frame or a picture box; nullptr for the window's client area).
struct ControlDesign {
    Control& control;
    std::string_view caption;
    int left;
    int top;
    int width;
    int height;
    Control* container = nullptr;
};

// Puts every control of the table into its container at its place and gives it its caption.
// Throws std::logic_error for a caption on a control that shows none.
void LayOut(std::span<const ControlDesign> table);
inline void LayOut(std::initializer_list<ControlDesign> table) {
    LayOut(std::span<const ControlDesign>(table.begin(), table.size()));
}

// Gives the controls consecutive places in the tab order, in the order listed, from the
// earliest place one of them held; the other controls keep their order around them.
void SetTabOrder(std::span<Control* const> controls);
inline void SetTabOrder(std::initializer_list<Control*> controls) {
    SetTabOrder(std::span<Control* const>(controls.begin(), controls.size()));
}

// The caption of a control that shows one (label, button, check box, option button, frame,
// menu); throws std::logic_error for any other kind.
void SetControlCaption(Control& control, std::string_view caption);

}  // namespace kavorin::forms
