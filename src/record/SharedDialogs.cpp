// The pick dialogs, the calendar and the cargo dialog that the record screen shares with the
// intake screen: their place in the program's dialog table, and the record screen's fields they
// write back into.

#include "intake/IntakeDialogs.h"
#include "intake/PhrasePicker.h"
#include "intake/PickerTargets.h"
#include "record/Form7.h"
#include "record/RecordWindows.h"

namespace kavorin::record {

void RegisterPickTargets(forms::App& app) {
    using intake::FieldOf;
    using intake::PickField;
    auto& t = intake::PickerTargets::Of(app);
    t.SetScreen("7", intake::ScreenOf<Form7>());
    t.SetCombo("7", PickField::DeviceType, FieldOf(&Form7::Combo4));
    t.SetCombo("7", PickField::Brand, FieldOf(&Form7::Combo3));
    t.SetCombo("7", PickField::Model, FieldOf(&Form7::Combo2));
    t.SetText("7", PickField::CargoCompany, FieldOf(&Form7::Text26));
    t.SetText("7", PickField::CargoTrackingNo, FieldOf(&Form7::Text22));
    t.SetText("7", PickField::WorkDone, FieldOf(&Form7::Text10));
    t.SetText("75", PickField::Date, FieldOf(&Form7::Text5));
    t.SetText("721", PickField::Date, FieldOf(&Form7::Text21));
    t.SetText("724", PickField::Date, FieldOf(&Form7::Text24));
    t.SetText("736", PickField::Date, FieldOf(&Form7::Text36));
    t.SetText("735", PickField::Date, FieldOf(&Form7::Text35));
}

}  // namespace kavorin::record
