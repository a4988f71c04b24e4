#pragma once
// "Parça Bilgi Güncelle - Sil": one part of the parts master, its master data changed, the part
// deleted with its movement row, or handed over to a stock entry or exit; each button by its
// right.

#include "stock/PartDialog.h"

namespace kavorin::stock {

class Form202 : public PartDialog {
  public:
    explicit Form202(forms::App& app);

    void Form_Load() override;
    void Command12_Click();  // "PARÇA BİLGİSİNİ GÜNCELLE"
    void Command14_Click();  // "PARÇAYI SİL"
    void Command26_Click();  // "PARÇA GİRİŞİ YAP"
    void Command27_Click();  // "PARÇA ÇIKIŞI YAP"

    forms::Frame Frame1{*this, "Frame1"};
    forms::CommandButton Command14{*this, "Command14"};
    forms::CommandButton Command26{*this, "Command26"};
    forms::CommandButton Command27{*this, "Command27"};
    forms::CommandButton Command12{*this, "Command12"};
    // Hidden: while it holds text, closing gives the list back.
    forms::TextBox Text1{*this, "Text1"};

  protected:
    bool GivesListBack() const override { return !Text1.Text().empty(); }

  private:
    void HandOverTo(const char* dialog);
};

}  // namespace kavorin::stock
