#pragma once
// The letterhead layout settings of one brand ("Antetli Servis Formu Ayarları - <brand>"): the
// place of each of the 18 printed elements on the brand's pre-printed form (X "Yan Boşluk" and
// Y "Üst Boşluk" in twips), the font size, the characters per line, bold print and the
// workshop's service code for the brand, with a half-scale preview that follows every change,
// a test print of the sample values and the save of the layout. Closing keeps the printer chosen.
// The three brands' screens are one class; asfayar1 to asfayar3 only name their brand.

#include <array>
#include <optional>
#include <string>

#include "letterhead/LayoutSave.h"
#include "letterhead/LetterheadBrands.h"
#include "platform/forms/Forms.h"

namespace kavorin::letterhead {

class asfayar : public forms::Form {
  public:
    asfayar(forms::App& app, std::string name, LetterheadBrand brand);

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_Unload() override;
    void Timer1_Timer();  // the preview font size, 100 ms after the load
    void txtyan_Change(int i);
    void txtust_Change(int i);
    void txtgen_Change(int i);
    void Check1_Click();
    void Command1_Click();  // "TEST ÇIKTISI AL"
    void Command2_Click();  // " YAZDIRMA AYARLARINI KAYDET"

    LetterheadBrand Brand() const { return brand_; }
    // The boxes and check boxes as they stand.
    LayoutBoxes Boxes() const;
    // The preview's font size: the font size box less one, rounded half to even.
    double PreviewFontSize() const { return previewFontSize_; }

    forms::Frame Frame1{*this, "Frame1"};  // "SAYFA ÖN İZLEME"
    forms::PictureBox Picture1{*this, "Picture1"};
    forms::ControlArray<forms::Label> Label1{*this, "Label1", 18, 1};  // preview of element i
    forms::Frame Frame2{*this, "Frame2"};  // "Antetli Servis Formu Yazıcısı"
    forms::ComboBox Combo1{*this, "Combo1"};
    forms::CommandButton Command1{*this, "Command1"};
    forms::Frame Frame3{*this, "Frame3"};  // "EKSEN AYARLARI"
    forms::Label Label3{*this, "Label3"};  // "Yan Boşluk"
    forms::Label Label4{*this, "Label4"};  // "Üst Boşluk"
    forms::ControlArray<forms::Label> Label2{*this, "Label2", 18, 1};  // row captions
    forms::ControlArray<forms::TextBox> txtyan{*this, "txtyan", 25, 1};
    forms::ControlArray<forms::TextBox> txtust{*this, "txtust", 25, 1};
    forms::Frame Frame4{*this, "Frame4"};  // "YAZDIRMA SEÇENEKLERİ"
    forms::CheckBox Check1{*this, "Check1"};
    forms::CheckBox Check2{*this, "Check2"};
    forms::CheckBox Check3{*this, "Check3"};
    forms::CheckBox Check4{*this, "Check4"};
    forms::Label Label5{*this, "Label5"};
    forms::Label Label6{*this, "Label6"};
    forms::Label Label7{*this, "Label7"};
    forms::ControlArray<forms::TextBox> txtgen{*this, "txtgen", 25, 1};
    forms::CommandButton Command2{*this, "Command2"};
    forms::TextBox frmkont{*this, "frmkont"};  // not empty while the screen loads
    forms::Timer Timer1{*this, "Timer1", 100};

  private:
    void PlaceSample(int i);
    void ApplyPreviewFont();
    void SetSamples();

    LetterheadBrand brand_;
    double previewFontSize_ = 0;
};

class asfayar1 : public asfayar {
  public:
    explicit asfayar1(forms::App& app) : asfayar(app, "asfayar1", LetterheadBrand::Selvara) {}
};
class asfayar2 : public asfayar {
  public:
    explicit asfayar2(forms::App& app) : asfayar(app, "asfayar2", LetterheadBrand::Norvel) {}
};
class asfayar3 : public asfayar {
  public:
    explicit asfayar3(forms::App& app) : asfayar(app, "asfayar3", LetterheadBrand::Tovesk) {}
};

}  // namespace kavorin::letterhead
