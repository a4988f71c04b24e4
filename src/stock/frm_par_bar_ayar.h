#pragma once
// "Parça Etiketi Yazdırma Ayarları": the place of every row and of the barcode on the part label,
// the sizes and choices, a same-size sample of the label, a test label on a chosen printer, and
// the save of the layout ("PBE_1" to "PBE_60").

#include <array>

#include "platform/forms/Forms.h"
#include "stock/PartLabel.h"

namespace kavorin::stock {

class frm_par_bar_ayar : public forms::Form {
  public:
    explicit frm_par_bar_ayar(forms::App& app);

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_Unload() override;
    void Timer1_Timer();    // the sample, 250 ms after a change
    void Command1_Click();  // "BARKOD AYARLARINI KAYDET"
    void Command3_Click();  // "TEST ETİKETİ YAZDIR"
    void txtbar_KeyPress(int index, int& keyAscii);

    // The boxes as text (box i holds element i).
    LabelBoxes Boxes() const;

    forms::Frame Frame1{*this, "Frame1"};
    forms::Label Label20{*this, "Label20"};
    forms::ComboBox Combo1{*this, "Combo1"};  // the test label's printer
    forms::CommandButton Command3{*this, "Command3"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::Frame Frame23{*this, "Frame23"};
    forms::PictureBox Picture1{*this, "Picture1"};
    forms::Label Label1{*this, "Label1"};
    forms::Label Label2{*this, "Label2"};
    forms::Label Label3{*this, "Label3"};
    forms::Label Label4{*this, "Label4"};
    forms::Label Label5{*this, "Label5"};
    forms::Label Label6{*this, "Label6"};
    forms::Image imgbarkod{*this, "imgbarkod"};
    forms::Frame Frame18{*this, "Frame18"};
    forms::Label Label21{*this, "Label21"};                           // "YAN"
    forms::Label Label22{*this, "Label22"};                           // "ÜST"
    forms::ControlArray<forms::Label> lblrow{*this, "lblrow", 7, 0};  // 0 the barcode
    forms::Frame Frame24{*this, "Frame24"};
    forms::Label Label23{*this, "Label23"};
    forms::OptionButton Option3{*this, "Option3"};
    forms::OptionButton Option1{*this, "Option1"};
    forms::Label Label24{*this, "Label24"};
    forms::Label Label25{*this, "Label25"};
    forms::Label Label26{*this, "Label26"};
    forms::Label Label27{*this, "Label27"};
    forms::CheckBox Check1{*this, "Check1"};
    forms::CheckBox Check2{*this, "Check2"};
    forms::CommandButton Command1{*this, "Command1"};
    // Never shown: the boxes of the elements without a field, the serial number barcode's
    // option (a group of its own) and the loading flag.
    forms::Frame Frame4{*this, "Frame4"};
    forms::OptionButton Option2{*this, "Option2"};
    forms::TextBox Text2{*this, "Text2"};
    // Elements 0 to 60 of the layout.
    forms::ControlArray<forms::TextBox> txtbar{*this, "txtbar", 61, 0};
    forms::Timer Timer1{*this, "Timer1", 250};

  private:
    void StartSample() { Timer1.SetEnabled(true); }
    void ShowBoxes(const LabelBoxes& boxes);
    // The choices as the sample and the test label read them, and as the save writes them.
    LabelChoices Choices() const;
    LabelChoices SavedChoices() const;

    std::array<forms::Label*, kPartLabelRows> samples_{};
    bool titledAtSample_ = false;
};

}  // namespace kavorin::stock
