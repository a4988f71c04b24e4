#pragma once
// The label settings ("Servis Etiketi Yazdırma Ayarları"): the place of every row and of the
// barcode on the device label, the sizes and choices, a live sample of the label at true size,
// a test label on a chosen printer, and the save of the layout ("SBE_1" to "SBE_60").

#include <array>

#include "platform/forms/Forms.h"
#include "service_print/LabelPreview.h"

namespace kavorin::service_print {

class frm_ser_bar_ayar : public forms::Form {
  public:
    explicit frm_ser_bar_ayar(forms::App& app);

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_Unload() override;
    void Timer1_Timer();    // the preview, 250 ms after a change
    void Command1_Click();  // "BARKOD AYARLARINI KAYDET"
    void Command2_Click();  // "EKRANI KAPAT"
    void Command3_Click();  // "TEST ETİKETİ YAZDIR"
    void txtbar_KeyPress(int index, int& keyAscii);

    // The boxes as text (box i holds element i) and what the choices stand for.
    LabelBoxes Boxes() const;
    LabelChoices Choices() const;

    forms::Frame Frame1{*this, "Frame1"};
    forms::Label Label20{*this, "Label20"};
    forms::ComboBox Combo1{*this, "Combo1"};  // the test label's printer
    forms::CommandButton Command3{*this, "Command3"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::Frame Frame23{*this, "Frame23"};
    forms::PictureBox Picture1{*this, "Picture1"};
    // The samples of rows 1 to 13.
    forms::Label Label1{*this, "Label1"};
    forms::Label Label2{*this, "Label2"};
    forms::Label Label3{*this, "Label3"};
    forms::Label Label4{*this, "Label4"};
    forms::Label Label5{*this, "Label5"};
    forms::Label Label6{*this, "Label6"};
    forms::Label Label7{*this, "Label7"};
    forms::Label Label8{*this, "Label8"};
    forms::Label Label9{*this, "Label9"};
    forms::Label Label10{*this, "Label10"};
    forms::Label Label11{*this, "Label11"};
    forms::Label Label12{*this, "Label12"};
    forms::Label Label13{*this, "Label13"};
    forms::Image imgbarkod{*this, "imgbarkod"};
    forms::Frame Frame18{*this, "Frame18"};
    forms::Label Label21{*this, "Label21"};                            // "YAN"
    forms::Label Label22{*this, "Label22"};                            // "ÜST"
    forms::ControlArray<forms::Label> lblrow{*this, "lblrow", 14, 0};  // 0 the barcode
    forms::Frame Frame24{*this, "Frame24"};
    forms::Label Label23{*this, "Label23"};
    forms::OptionButton Option3{*this, "Option3"};
    forms::OptionButton Option2{*this, "Option2"};
    forms::OptionButton Option1{*this, "Option1"};
    forms::Label Label24{*this, "Label24"};
    forms::Label Label25{*this, "Label25"};
    forms::Label Label26{*this, "Label26"};
    forms::Label Label27{*this, "Label27"};
    forms::CheckBox Check1{*this, "Check1"};
    forms::CheckBox Check2{*this, "Check2"};
    forms::CommandButton Command1{*this, "Command1"};
    // Elements 0 to 60 of the layout; those without a place on the screen are never shown.
    forms::ControlArray<forms::TextBox> txtbar{*this, "txtbar", 61, 0};
    forms::Timer Timer1{*this, "Timer1", 250};

  private:
    void StartPreview() { Timer1.SetEnabled(true); }
    // Writes corrected boxes back to the screen.
    void ShowBoxes(const LabelBoxes& boxes);

    std::array<forms::Label*, kLabelRows> samples_{};
};

}  // namespace kavorin::service_print
