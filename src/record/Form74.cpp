/*
 * Shows a record's awaited approval and outside-service details in a small tool window. The
 * constructor lays out both frames disabled, so the fields can be read but not edited.
 * TakeHandOver fills the fee, dates and service, and selects and yellows the option of the
 * approval kind. Closing enables the opener again.
 */
#include "record/Form74.h"

#include "platform/forms/Design.h"

namespace kavorin::record {

Form74::Form74(forms::App& app) : forms::Form(app, "Form74") {
    forms::SetWindow(*this, forms::WindowKind::ToolWindow, "Bilgi", 5040, 3960);
    forms::LayOut({
        {Frame1, "BEKLEDİĞİ ONAY BİLGİSİ", 120, 60, 4800, 1260},
        {Option2, "Ücret Onayı", 120, 240, 2200, 255, &Frame1},
        {Option4, "Garanti Onayı", 120, 540, 2200, 255, &Frame1},
        {Option1, "Yönetim Onayı", 120, 840, 2200, 255, &Frame1},
        {Option6, "Diğer Onay", 2460, 240, 2200, 255, &Frame1},
        {Option5, "İade Onayı", 2460, 540, 2200, 255, &Frame1},
        {Option3, "Değişim Onayı", 2460, 840, 2200, 255, &Frame1},
        {Frame2, "GÖNDERİLDİĞİ SERVİS BİLGİSİ", 120, 1380, 4800, 1860},
        {Label1, "Gönderildiği Servis", 120, 300, 1700, 195, &Frame2},
        {Combo10, "", 1900, 240, 2780, 315, &Frame2},
        {Label2, "Gönderildiği Tarih", 120, 690, 1700, 195, &Frame2},
        {Text42, "", 1900, 630, 1500, 315, &Frame2},
        {Label3, "Geldiği Tarih", 120, 1080, 1700, 195, &Frame2},
        {Text43, "", 1900, 1020, 1500, 315, &Frame2},
        {Label4, "Servis Ücreti", 120, 1470, 1700, 195, &Frame2},
        {M10, "", 1900, 1410, 1500, 315, &Frame2},
        {Command1, "EKRANI KAPAT", 3000, 3360, 1920, 480},
    });
    Frame1.SetEnabled(false);
    // The fee shows with thousands separators and two decimals; for example, 1234.5 appears as
    // 1,234.50.
    M10.SetFormat("#,##0.00");
    M10.SetAlignment(forms::Align::Right);
    Frame2.SetEnabled(false);
    Command1.Click = [this] { Command1_Click(); };
}

forms::OptionButton* Form74::OptionOf(std::string_view kind) {
    forms::OptionButton* options[] = {&Option1, &Option2, &Option3, &Option4, &Option5, &Option6};
    // The kind must be one character from '1' to '6', indexed by number rather than by place on
    // screen. For example, "4" gives Option4, "Garanti Onayı"; "", "7" or "12" gives null.
    if (kind.size() == 1 && kind[0] >= '1' && kind[0] <= '6') return options[kind[0] - '1'];
    return nullptr;
}

void Form74::TakeHandOver(const RecordInfoHandOver& handOver) {
    handOver_ = handOver;
    M10.SetText(handOver.fee);
    Text42.SetText(handOver.sent);
    Text43.SetText(handOver.back);
    Combo10.SetText(handOver.centre);
    // An unknown kind leaves every option unselected and uncoloured.
    if (forms::OptionButton* o = OptionOf(handOver.approvalKind)) {
        o->SetValue(true);
        o->SetBackColor(forms::vbYellow);
    }
}

bool Form74::Form_Unload() {
    // Returning false lets the unload go on after the opener is enabled.
    handOver_.opener.Enable();
    return false;
}

void Form74::Command1_Click() {
    Unload();
}

}  // namespace kavorin::record
