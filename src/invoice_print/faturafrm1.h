#pragma once
// "Fatura Yazdırma Ayarları": the invoice layout. The place of each of the 19 printed elements on
// the workshop's pre-printed invoice paper (X "Yan Boşluk" and Y "Üst Boşluk" in twips), the font
// size, bold print, the length of the first address line and the lines per invoice, with a
// half-scale sample page that follows every change, a test print of the sample texts and the
// save of the layout. Closing, with or without a save, keeps the invoice printer chosen.

#include "service_print/LayoutSettingsForm.h"

namespace kavorin::invoice_print {

class faturafrm1 : public service_print::LayoutSettingsForm {
  public:
    explicit faturafrm1(forms::App& app);

    void Form_Load() override;
    bool Form_Unload() override;
    void txtgen_Change(int i) override;
    void Command1_Click() override;  // "TEST ÇIKTISI AL"
    void Command2_Click() override;  // " FATURA AYARLARINI KAYDET"

  private:
    void SetSamples();

    bool loading_ = false;
};

}  // namespace kavorin::invoice_print
