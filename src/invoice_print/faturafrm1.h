#pragma once
// "Fatura Yazdırma Ayarları": the invoice layout. The place of each of the 19 printed elements on
// the workshop's pre-printed invoice paper (X "Yan Boşluk" and Y "Üst Boşluk" in twips), the font
// size, bold print, the length of the first address line and the lines per invoice, with a
// half-scale sample page that follows every change, a test print of the sample texts and the
// save of the layout. Closing, with or without a save, keeps the invoice printer chosen.

#include <string>

#include "platform/forms/Forms.h"

namespace kavorin::invoice_print {

class faturafrm1 : public forms::Form {
  public:
    explicit faturafrm1(forms::App& app);

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_Unload() override;
    void Timer1_Timer();  // the preview font size, 100 ms after the load
    void txtyan_Change(int i);
    void txtust_Change(int i);
    void txtgen_Change(int i);
    void Check1_Click();
    void Command1_Click();  // "TEST ÇIKTISI AL"
    void Command2_Click();  // " FATURA AYARLARINI KAYDET"

    // The preview's font size: the font size box less one, rounded half to even.
    double PreviewFontSize() const { return previewFontSize_; }

    forms::Frame Frame1{*this, "Frame1"};  // "SAYFA ÖN İZLEME"
    forms::PictureBox Picture1{*this, "Picture1"};
    forms::ControlArray<forms::Label> Label1{*this, "Label1", 19, 1};  // sample of element i
    forms::Frame Frame2{*this, "Frame2"};                              // "Fatura Yazıcısı"
    forms::ComboBox Combo1{*this, "Combo1"};
    forms::CommandButton Command1{*this, "Command1"};
    forms::Frame Frame3{*this, "Frame3"};                              // "EKSEN AYARLARI"
    forms::Label Label3{*this, "Label3"};                              // "Yan Boşluk"
    forms::Label Label4{*this, "Label4"};                              // "Üst Boşluk"
    forms::ControlArray<forms::Label> Label2{*this, "Label2", 19, 1};  // row captions
    forms::ControlArray<forms::TextBox> txtyan{*this, "txtyan", 25, 1};
    forms::ControlArray<forms::TextBox> txtust{*this, "txtust", 25, 1};
    forms::Frame Frame4{*this, "Frame4"};     // "YAZDIRMA SEÇENEKLERİ"
    forms::CheckBox Check1{*this, "Check1"};  // bold
    forms::CheckBox Check2{*this, "Check2"};  // hidden switches of GEN 2 to 4
    forms::CheckBox Check3{*this, "Check3"};
    forms::CheckBox Check4{*this, "Check4"};
    forms::Label Label5{*this, "Label5"};
    forms::Label Label6{*this, "Label6"};
    forms::Label Label7{*this, "Label7"};
    forms::ControlArray<forms::TextBox> txtgen{*this, "txtgen", 25, 1};
    forms::CommandButton Command2{*this, "Command2"};
    forms::Timer Timer1{*this, "Timer1", 100};

  private:
    void PlaceSample(int i);
    void ApplyPreviewFont();
    void SetSamples();

    bool loading_ = false;
    double previewFontSize_ = 0;
};

}  // namespace kavorin::invoice_print
