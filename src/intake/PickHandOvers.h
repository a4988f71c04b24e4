#pragma once
// What the pick dialogs of this folder take from the screen that opens them (the intake screen,
// the record screen, the outside-service dialog): the opener, enabled again when the dialog
// closes however it closes, and the opener's fields that the dialog fills.
//
//   program::OpenScreen(app(), "frm_marka_bul",
//                       intake::FinderHandOver{{*this}, {*this, &Form1::Combo3},
//                                              {*this, &Form1::Combo2}},
//                       program::Over(*this, 1200, 3000));

#include <string>

#include "platform/forms/Forms.h"
#include "program/HandOver.h"

namespace kavorin::intake {

// The finders (device types, brands, models, seller firms): a double-clicked entry is written
// into `pick`. The brand finder first empties `model` (its list and its text); the model finder
// lists the models of `brand`.
struct FinderHandOver {
    program::ScreenRef<> opener;
    program::FieldRef<forms::ComboBox> pick;
    program::FieldRef<forms::ComboBox> model = {};
    std::string brand = {};
};

// The phrase pickers: every double-clicked phrase is appended, one blank apart, to `text`; the
// picker closes when the box is full.
struct PhraseHandOver {
    program::ScreenRef<> opener;
    program::FieldRef<forms::TextBox> text;
};

// The cargo dialog: copies `company` and `trackingNo` in 250 ms after it loads and writes its
// boxes back into them when it closes.
struct CargoHandOver {
    program::ScreenRef<> opener;
    program::FieldRef<forms::TextBox> company;
    program::FieldRef<forms::TextBox> trackingNo;
};

// The dealer and customer finders opened by the intake screen ("BAYİ BUL", "MÜŞTERİ BUL"): the
// picked dealer's or customer's details are written into these fields, each one also when the
// value is empty, then `focus` (the one-shot step that moves the focus on to the device fields)
// is started. The dealer finder leaves `name` and `idNo` as they are.
struct PartyFieldsHandOver {
    program::ScreenRef<> opener;
    std::string callerCode;  // "1"
    program::FieldRef<forms::ComboBox> dealer;
    program::FieldRef<forms::TextBox> name;
    program::FieldRef<forms::TextBox> address;
    program::FieldRef<forms::TextBox> gsm;
    program::FieldRef<forms::TextBox> phone;
    program::FieldRef<forms::TextBox> fax;
    program::FieldRef<forms::TextBox> email;
    program::FieldRef<forms::TextBox> idNo;
    program::FieldRef<forms::Timer> focus;
};

// The calendar pop-up: opens on `start`; a click on a day writes the day in the short date form
// into `date`.
struct CalendarHandOver {
    program::ScreenRef<> opener;
    program::FieldRef<forms::TextBox> date;
    forms::DateTime start;
};

}  // namespace kavorin::intake
