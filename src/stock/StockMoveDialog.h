#pragma once
// The stock entry and the stock exit dialog, twins on one base: the part's frame for information
// only, the quantity with its save button, the description with its ready texts, and (the exit)
// the place the stock goes to. One save moves the part's stored count by the quantity and adds
// its movement row, in one transaction, then closes the dialog.

#include <array>
#include <string_view>

#include "stock/PartDialog.h"

namespace kavorin::stock {

// The texts and places that tell the twins apart.
struct StockMoveTexts {
    std::string_view caption;
    std::string_view descriptionFrame;  // "PARÇA GİRİŞ AÇIKLAMASI"
    std::string_view quantityCaption;   // "Parça Giriş Adet"
    std::string_view saveCaption;
    std::string_view missingQuantity;  // the refusal of a quantity below 1
    std::string_view readyText;        // `Command30`
    int clientWidth;
    int clientHeight;
    int frameHeight;
    int panelTop;  // the red panel of the quantity within the description frame
    int panelHeight;
    int saveTop;
    int descriptionTop;
    int descriptionHeight;
    int direction;  // +1 the count rises, -1 it falls
};

class StockMoveDialog : public PartDialog {
  public:
    void Form_Load() override;
    void Form_Activate() override;
    void Command12_Click();  // save
    virtual void Command30_Click() = 0;

    forms::Frame Frame1{*this, "Frame1"};
    forms::CommandButton Command30{*this, "Command30"};
    forms::TextBox Text1{*this, "Text1"};  // description
    forms::Frame Panel{*this, "Panel"};
    forms::Label lblText4{*this, "lblText4"};
    forms::TextBox Text4{*this, "Text4"};  // quantity
    forms::CommandButton Command12{*this, "Command12"};

  protected:
    StockMoveDialog(forms::App& app, std::string name, const StockMoveTexts& texts);
    ~StockMoveDialog() = default;

    // What the movement row carries beyond the counts: the party of an exit.
    virtual std::optional<std::string> Party() const { return std::nullopt; }
    // The description of an empty description box.
    virtual std::string_view DefaultDetail() const = 0;

  private:
    const StockMoveTexts& texts_;
};

}  // namespace kavorin::stock
