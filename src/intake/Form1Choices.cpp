// The choices of the intake screen and the dialogs it opens.
#include <exception>

#include "common/Dates.h"
#include "common/Utf8.h"
#include "intake/Form1.h"
#include "intake/IntakeDialogs.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/shell/Shell.h"

namespace kavorin::intake {

namespace {

constexpr forms::Color kOptionPlain = 0x00E3DFE0;
constexpr forms::Color kOptionChosen = 0x0000FFFF;

// The dialogs opened with a caller code or at a place of their own.
struct DialogSpec {
    std::string_view name;
    int top;
    int left;
};
constexpr DialogSpec kDeviceTypeFinder{"frm_cihturu_bul", 1200, 150};
constexpr DialogSpec kBrandFinder{"frm_marka_bul", 1200, 3000};
constexpr DialogSpec kModelFinder{"frm_model_bul", 1200, 5500};
constexpr DialogSpec kSellerFinder{"frm_satfirma_bul", 1200, 5500};
constexpr DialogSpec kComplaintPicker{"frm_sikayet_ekle", 650, 7200};
constexpr DialogSpec kAccessoryPicker{"frm_aksesuar_ekle", 1800, 1800};
constexpr DialogSpec kDamagePicker{"frm_hasar_ekle", 1800, 9500};
constexpr DialogSpec kCargoDialog{"frmkargobilgi", 700, 6900};
constexpr DialogSpec kSpareDeviceDialog{"Form34", 2000, 6300};
constexpr DialogSpec kArrivalCalendar{"Form65", 500, 12400};
constexpr DialogSpec kInvoiceCalendar{"Form65", 3500, 200};
constexpr std::string_view kCallerCode = "1";

}  // namespace

forms::Form* Form1::OpenDialog(
    std::string_view name, std::optional<Placement> place,
    std::initializer_list<std::pair<std::string_view, std::string>> fields) {
    forms::Form* dialog = DialogOpeners::Of(app()).Load(app(), name);
    if (!dialog) return nullptr;
    if (place) dialog->Move(Left() + place->left, Top() + place->top);
    for (const auto& [control, text] : fields) WriteField(*dialog, control, text);
    dialog->Show();
    SetEnabled(false);
    return dialog;
}

void Form1::Option1_Click() {
    SelectService(false);
}
void Form1::Option2_Click() {
    SelectService(true);
}

void Form1::SelectService(bool onSite) {
    Combo8.SetText("");
    Combo8.SetListIndex(-1);
    Combo8.SetEnabled(onSite);
    Label12.SetEnabled(onSite);
    Label16.SetCaption(onSite ? "Servis Tarihi" : "Geliş Tarihi");
    Option1.SetBackColor(onSite ? kOptionPlain : kOptionChosen);
    Option2.SetBackColor(onSite ? kOptionChosen : kOptionPlain);
    // The window may not be shown yet when the load selects the default.
    if (onSite)
        Combo8.SetFocus();
    else
        Text2.SetFocus();
}

void Form1::ExclusiveClick(forms::CheckBox& clicked,
                           std::initializer_list<forms::CheckBox*> group) {
    if (!clicked.Checked()) return;
    for (forms::CheckBox* other : group) other->SetValue(forms::vbUnchecked);
}

void Form1::Check4_Click() {
    if (Check4.Checked()) {
        OpenCargoDialog();
    } else {
        Text26.SetText("");
        Text22.SetText("");
    }
}

void Form1::Command42_Click() {
    OpenCargoDialog();
}

void Form1::OpenCargoDialog() {
    // Without the dialog the cargo fields stay as they are, as after a close without change.
    OpenDialog(kCargoDialog.name, Placement{kCargoDialog.top, kCargoDialog.left},
               {{"Text3", std::string(kCallerCode)}});
}

void Form1::Check2_Click() {
    if (Check2.Checked()) {
        if (!OpenDialog(kSpareDeviceDialog.name,
                        Placement{kSpareDeviceDialog.top, kSpareDeviceDialog.left}, {})) {
            // No spare-device dialog: as if it closed without a pick.
            Check2.SetValue(forms::vbUnchecked);
            return;
        }
        Label6.SetCaption("");
        Label6.SetVisible(true);
    } else {
        txtyedek.SetText("");
        Label6.SetCaption("");
        Label6.SetVisible(false);
    }
}

void Form1::Combo3_Click() {
    Combo2.Clear();
    if (!mainDb_.IsOpen()) return;
    try {
        db::Recordset rs = mainDb_.OpenRecordset("SELECT * FROM Model WHERE Marka='" +
                                                 db::SqlText(Combo3.Text()) + "';");
        for (; !rs.Eof(); rs.MoveNext()) Combo2.AddItem(rs.Text("Model"));
    } catch (const std::exception&) {
        // The model list stays empty; the user may still type a model.
    }
}

void Form1::Command5_Click() {
    OpenDialog("Form54", std::nullopt, {{"txtform", "1"}});
}
void Form1::Command6_Click() {
    OpenDialog("Form55", std::nullopt, {{"txtform", "1"}});
}
void Form1::Command40_Click() {
    OpenDialog("frmgelresim", std::nullopt, {});
}

void Form1::Command60_Click() {
    OpenDialog(kDeviceTypeFinder.name, Placement{kDeviceTypeFinder.top, kDeviceTypeFinder.left},
               {{"Text1", std::string(kCallerCode)}});
}

void Form1::Command61_Click() {
    OpenDialog(kBrandFinder.name, Placement{kBrandFinder.top, kBrandFinder.left},
               {{"Text1", std::string(kCallerCode)}});
}

void Form1::Command62_Click() {
    if (common::TrimBlanks(Combo3.Text()).empty()) {
        MsgBox("Marka Bilgisini Belirtmelisiniz", forms::vbExclamation);
        return;
    }
    OpenDialog(kModelFinder.name, Placement{kModelFinder.top, kModelFinder.left},
               {{"Text1", std::string(kCallerCode)}, {"Text2", Combo3.Text()}});
}

void Form1::Command63_Click() {
    OpenDialog(kSellerFinder.name, Placement{kSellerFinder.top, kSellerFinder.left},
               {{"Text1", std::string(kCallerCode)}});
}

void Form1::Command41_Click() {
    OpenDialog(kComplaintPicker.name, Placement{kComplaintPicker.top, kComplaintPicker.left}, {});
}

void Form1::Command20_Click() {
    OpenDialog(kAccessoryPicker.name, Placement{kAccessoryPicker.top, kAccessoryPicker.left}, {});
}

void Form1::Command30_Click() {
    OpenDialog(kDamagePicker.name, Placement{kDamagePicker.top, kDamagePicker.left}, {});
}

void Form1::Command13_Click() {
    OpenCalendar("121", Text21, Placement{kArrivalCalendar.top, kArrivalCalendar.left});
}

void Form1::Command12_Click() {
    OpenCalendar("124", Text24, Placement{kInvoiceCalendar.top, kInvoiceCalendar.left});
}

void Form1::OpenCalendar(std::string_view code, const forms::TextBox& field, Placement place) {
    forms::Form* calendar = DialogOpeners::Of(app()).Load(app(), "Form65");
    if (!calendar) return;
    calendar->Move(Left() + place.left, Top() + place.top);
    WriteField(*calendar, "Text1", code);
    forms::DateTime value = app().Now().DateOnly();
    if (const auto date = common::ReadDate(field.Text())) {
        value = forms::DateTime::Date(static_cast<int>(date->date.year()),
                                      static_cast<int>(static_cast<unsigned>(date->date.month())),
                                      static_cast<int>(static_cast<unsigned>(date->date.day())));
    }
    if (auto* month = dynamic_cast<forms::MonthView*>(calendar->FindControl("Calendar1")))
        month->SetValue(value);
    calendar->Show();
    SetEnabled(false);
}

void Form1::Label1_Click() {
    if (auto* shellService = app().FindService<shell::ShellService>())
        shellService->Open("mailto:" + Text12.Text());
}

void Form1::OpenPrintAfterSms() {
    SetEnabled(false);
    TimerSms.SetEnabled(false);
    HandOverToPrint();
}

void Form1::HandOverToPrint() {
    forms::Form* print = DialogOpeners::Of(app()).Load(app(), "frmformyaz");
    if (!print) {
        // No print dialog: as if it had closed at once, the screen is reset for the next device.
        SetEnabled(true);
        Timer1.SetEnabled(true);
        return;
    }
    print->Move(Left() + 6800, Top() + 5800);
    WriteField(*print, "txtsec", kCallerCode);
    print->Show();
}

void Form1::HandOverToSms() {
    auto& ctx = app().Globals().SmsContext;
    ctx.gSmsSerialNo = std::string(common::TrimBlanks(Text1.Text()));
    ctx.gSmsCustomer = std::string(common::TrimBlanks(Text2.Text()));
    ctx.gSmsBrand = std::string(common::TrimBlanks(Combo3.Text()));
    ctx.gSmsModel = std::string(common::TrimBlanks(Combo2.Text()));
    ctx.gSmsRecordNo = std::string(common::TrimBlanks(Label14.Caption()));
    ctx.gSmsFee = std::string(common::TrimBlanks(M6.FormattedText()));
    forms::Form* sms = DialogOpeners::Of(app()).Load(app(), "frm_oto_sms");
    if (!sms) {
        // No SMS window: as if it had closed at once, the print dialog follows.
        SetEnabled(true);
        TimerSms.SetEnabled(true);
        return;
    }
    WriteField(*sms, "txtform", kCallerCode);
    WriteField(*sms, "Text3", Text33.Text());
    sms->Show();
}

}  // namespace kavorin::intake
