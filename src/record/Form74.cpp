#include "record/Form74.h"

#include "record/Form7.h"

namespace kavorin::record {

Form74::Form74(forms::App& app) : forms::Form(app, "Form74") {
    SetCaption("Bilgi");
    SetClientSize(5040, 3960);
    SetBorderStyle(forms::BorderStyle::FixedToolWindow);
    SetStartUpPosition(forms::StartPosition::Manual);

    Frame1.Move(120, 60, 4800, 1260);
    Frame1.SetCaption("BEKLEDİĞİ ONAY BİLGİSİ");
    struct Kind {
        forms::OptionButton& option;
        const char* caption;
        int left;
        int top;
    };
    for (const Kind& k : {Kind{Option2, "Ücret Onayı", 120, 240},
                          {Option4, "Garanti Onayı", 120, 540},
                          {Option1, "Yönetim Onayı", 120, 840},
                          {Option6, "Diğer Onay", 2460, 240},
                          {Option5, "İade Onayı", 2460, 540},
                          {Option3, "Değişim Onayı", 2460, 840}}) {
        k.option.Place(Frame1, k.left, k.top, 2200, 255);
        k.option.SetCaption(k.caption);
    }
    Frame1.SetEnabled(false);

    Frame2.Move(120, 1380, 4800, 1860);
    Frame2.SetCaption("GÖNDERİLDİĞİ SERVİS BİLGİSİ");
    Label1.Place(Frame2, 120, 300, 1700, 195);
    Label1.SetCaption("Gönderildiği Servis");
    Combo10.Place(Frame2, 1900, 240, 2780, 315);
    Label2.Place(Frame2, 120, 690, 1700, 195);
    Label2.SetCaption("Gönderildiği Tarih");
    Text42.Place(Frame2, 1900, 630, 1500, 315);
    Label3.Place(Frame2, 120, 1080, 1700, 195);
    Label3.SetCaption("Geldiği Tarih");
    Text43.Place(Frame2, 1900, 1020, 1500, 315);
    Label4.Place(Frame2, 120, 1470, 1700, 195);
    Label4.SetCaption("Servis Ücreti");
    M10.Place(Frame2, 1900, 1410, 1500, 315);
    M10.SetFormat("#,##0.00");
    M10.SetAlignment(forms::Align::Right);
    Frame2.SetEnabled(false);

    Command1.Move(3000, 3360, 1920, 480);
    Command1.SetCaption("EKRANI KAPAT");
    Command1.Click = [this] { Command1_Click(); };
}

forms::OptionButton* Form74::OptionOf(std::string_view kind) {
    forms::OptionButton* options[] = {&Option1, &Option2, &Option3, &Option4, &Option5, &Option6};
    if (kind.size() == 1 && kind[0] >= '1' && kind[0] <= '6') return options[kind[0] - '1'];
    return nullptr;
}

void Form74::Form_Load() {
    Form7* record = app().IfLoaded<Form7>();
    if (!record) return;
    M10.SetText(record->M10.Text());
    Text42.SetText(record->Text42.Text());
    Text43.SetText(record->Text43.Text());
    Combo10.SetText(record->Combo10.Text());
    if (forms::OptionButton* o = OptionOf(record->Text60.Text())) {
        o->SetValue(true);
        o->SetBackColor(forms::vbYellow);
    }
}

bool Form74::Form_Unload() {
    if (Form7* record = app().IfLoaded<Form7>()) record->SetEnabled(true);
    return false;
}

void Form74::Command1_Click() {
    Unload();
}

}  // namespace kavorin::record
