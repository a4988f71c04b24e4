#pragma once
// "Parça Girişi Yap": a quantity of one part taken into stock, with its movement row.

#include "stock/StockMoveDialog.h"

namespace kavorin::stock {

class Form203 : public StockMoveDialog {
  public:
    explicit Form203(forms::App& app);

    void Form_Load() override;
    // "STOK ADETİNİ GÜNCELLEMEK İÇİN PARÇA GİRİŞİ YAPILDI"
    void Command30_Click() override;

  protected:
    std::string_view DefaultDetail() const override;
};

}  // namespace kavorin::stock
