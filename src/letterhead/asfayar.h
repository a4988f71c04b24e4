#pragma once
// The letterhead layout settings of one brand ("Antetli Servis Formu Ayarları - <brand>"): the
// place of each of the 18 printed elements on the brand's pre-printed form (X "Yan Boşluk" and
// Y "Üst Boşluk" in twips), the font size, the characters per line, bold print and the
// workshop's service code for the brand, with a half-scale preview that follows every change,
// a test print of the sample values and the save of the layout. Closing keeps the printer chosen.
// The three brands' screens are one class; asfayar1 to asfayar3 only name their brand.

#include <string>

#include "letterhead/LayoutSave.h"
#include "letterhead/LetterheadBrands.h"
#include "service_print/LayoutSettingsForm.h"

namespace kavorin::letterhead {

class asfayar : public service_print::LayoutSettingsForm {
  public:
    asfayar(forms::App& app, std::string name, LetterheadBrand brand);

    void Form_Load() override;
    bool Form_Unload() override;
    void txtgen_Change(int i) override;
    void Command1_Click() override;  // "TEST ÇIKTISI AL"
    void Command2_Click() override;  // " YAZDIRMA AYARLARINI KAYDET"

    LetterheadBrand Brand() const { return brand_; }
    // The boxes and check boxes as they stand.
    LayoutBoxes Boxes() const;

    forms::TextBox frmkont{*this, "frmkont"};  // not empty while the screen loads

  private:
    void SetSamples();

    LetterheadBrand brand_;
    bool shown_ = false;  // the layout was shown: closing keeps the printer chosen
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
