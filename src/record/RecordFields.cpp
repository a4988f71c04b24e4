// The table of the record screen's plain fields.

#include "record/RecordFields.h"

#include <string>
#include <type_traits>
#include <variant>

#include "common/Utf8.h"
#include "intake/ServiceRecord.h"
#include "record/Form7.h"

namespace kavorin::record {

namespace {

using intake::ServiceRecordRow;
using Row = ServiceRecordRow;

// A text or combo box shows a text field (saved trimmed); a check box a yes/no field.
struct TextField {
    std::variant<forms::TextBox Form7::*, forms::ComboBox Form7::*> control;
    std::string Row::*field;
};
struct FlagField {
    forms::CheckBox Form7::*control;
    bool Row::*field;
};
using RecordField = std::variant<TextField, FlagField>;

// In the order the loader fills them. Dates, times, the on-site service, the warranty code, the
// approval kind, the fees and the spare-device tick are handled by the loader and the save.
const RecordField kPlainFields[] = {
    TextField{&Form7::Combo1, &Row::dealer},
    TextField{&Form7::Text26, &Row::cargoCompany},
    TextField{&Form7::Text22, &Row::cargoTrackingNo},
    TextField{&Form7::Text17, &Row::caseNo},
    FlagField{&Form7::C3, &Row::normalService},
    FlagField{&Form7::Check4, &Row::byCargo},
    TextField{&Form7::Text2, &Row::customer},
    TextField{&Form7::Text32, &Row::phone},
    TextField{&Form7::Text34, &Row::mobile},
    TextField{&Form7::Text37, &Row::fax},
    TextField{&Form7::Text6, &Row::address},
    TextField{&Form7::Text39, &Row::email},
    TextField{&Form7::Text11, &Row::identityNo},
    FlagField{&Form7::Check3, &Row::backUpData},
    TextField{&Form7::Text1, &Row::serialNo},
    TextField{&Form7::Combo3, &Row::brand},
    TextField{&Form7::Combo2, &Row::model},
    TextField{&Form7::Combo4, &Row::deviceType},
    TextField{&Form7::Text23, &Row::trackingNo},
    TextField{&Form7::Combo5, &Row::deliveryWay},
    TextField{&Form7::Combo6, &Row::seller},
    TextField{&Form7::Text47, &Row::outgoingCargo},
    TextField{&Form7::Text8, &Row::complaint},
    FlagField{&Form7::C13, &Row::newDevice},  // C13 before C14: ticking one clears the other
    FlagField{&Form7::C14, &Row::oldDevice},
    FlagField{&Form7::C15, &Row::tampered},
    TextField{&Form7::Text25, &Row::damage},
    TextField{&Form7::Text20, &Row::accessories},
    TextField{&Form7::Text10, &Row::workDone},
    TextField{&Form7::Combo8, &Row::status},
    TextField{&Form7::Combo9, &Row::technician},
    TextField{&Form7::Combo10, &Row::outsideService},
    TextField{&Form7::Combo11, &Row::repairResult},
};

}  // namespace

void LoadPlainFields(Form7& form, const ServiceRecordRow& row) {
    for (const RecordField& f : kPlainFields) {
        if (const auto* text = std::get_if<TextField>(&f))
            std::visit([&](auto member) { (form.*member).SetText(row.*text->field); },
                       text->control);
        else if (const auto* flag = std::get_if<FlagField>(&f))
            (form.*flag->control)
                .SetValue(row.*flag->field ? forms::vbChecked : forms::vbUnchecked);
    }
}

void SavePlainFields(const Form7& form, ServiceRecordRow& row) {
    for (const RecordField& f : kPlainFields) {
        if (const auto* text = std::get_if<TextField>(&f))
            std::visit(
                [&](auto member) { row.*text->field = common::Trimmed((form.*member).Text()); },
                text->control);
        else if (const auto* flag = std::get_if<FlagField>(&f))
            row.*flag->field = (form.*flag->control).Checked();
    }
}

}  // namespace kavorin::record
