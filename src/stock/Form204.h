#pragma once
// "Parça Çıkışı Yap": a quantity of one part taken out of stock to a dealer, a technician or
// elsewhere, with its movement row; the count may fall below zero.

#include "stock/StockMoveDialog.h"

namespace kavorin::stock {

class Form204 : public StockMoveDialog {
  public:
    explicit Form204(forms::App& app);

    // The ready texts, each with its exit place.
    void Command30_Click() override;  // "DİĞER"
    void Command31_Click();           // "BAYİYE ÇIKIŞ"
    void Command32_Click();           // "TEKNİSYENE ÇIKIŞ"

    forms::CommandButton Command31{*this, "Command31"};
    forms::CommandButton Command32{*this, "Command32"};
    forms::Frame Frame2{*this, "Frame2"};
    forms::OptionButton Option1{*this, "Option1"};
    forms::OptionButton Option2{*this, "Option2"};
    forms::OptionButton Option3{*this, "Option3"};

  protected:
    std::optional<std::string> Party() const override;
    std::string_view DefaultDetail() const override;

  private:
    void Ready(const forms::CommandButton& button, forms::OptionButton& place);
};

}  // namespace kavorin::stock
