#pragma once
// The common part of the parts purchase screen and the parts sale screen: the invoice header
// (firm or customer, number, date, invoiced or retail), the line entry with the stock part picker
// and serial mode, the list of lines with its running total, the duplicate-invoice warning, the
// save and the hand-over to the cash posting, and the reset for the next invoice.
//
// The lines are kept as numbers in a line model beside the grid, so the grid's texts are what
// the user sees and the model is what the save writes.

#include <optional>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/forms/Forms.h"
#include "stock/StockHandOvers.h"
#include "stock_invoices/CashPostingHandOver.h"
#include "stock_invoices/InvoiceStore.h"

namespace kavorin::stock_invoices {

// What tells the two screens apart in texts and in the places of the grid.
struct InvoiceScreenTexts {
    InvoiceKind kind;
    const char* callerCode;     // of the stock part picker
    const char* postingScreen;  // the cash posting screen
    const char* postingNote;    // its description, before the firm
    const char* saved;          // the message after a save
    const char* missingFirm;
    const char* missingLines;
    const char* missingQuantity;
    int serialColumn;  // the grid column of the serial number
};

class InvoiceScreen : public forms::Form, public stock::PartPickOpener, public CashPostingOpener {
  public:
    void Form_Load() override;

    // The picker writes the part into the entry boxes; when it closes this screen is enabled
    // again with its focus in the serial box (serial mode) or the quantity box.
    void PartPicked(const stock::PickedPart& part) override;
    void PickerClosed() override;
    // The cash posting has closed: the screen is enabled and cleared for the next invoice.
    void CashPostingClosed() override;

    void Command1_Click();  // save
    void Command2_Click();  // add the line
    void Command4_Click();  // the stock part picker
    void Check1_Click();    // serial mode
    void Grid1_DblClick();  // remove a line
    void Timer2_Timer();    // reset for the next invoice

    const std::vector<InvoiceLine>& Lines() const { return lines_; }

    forms::Frame Frame5{*this, "Frame5"};
    forms::Label lblCombo1{*this, "lblCombo1"};
    forms::ComboBox Combo1{*this, "Combo1"};
    forms::CheckBox Check2{*this, "Check2"};
    forms::Label lblText2{*this, "lblText2"};
    forms::TextBox Text2{*this, "Text2"};
    forms::Label lblDT1{*this, "lblDT1"};
    forms::DatePicker DT1{*this, "DT1"};
    forms::CommandButton Command5{*this, "Command5"};
    forms::Frame Frame6{*this, "Frame6"};
    forms::Label Label1{*this, "Label1"};
    forms::Label lblText4{*this, "lblText4"};
    forms::TextBox Text4{*this, "Text4"};
    forms::Label lblText5{*this, "lblText5"};
    forms::TextBox Text5{*this, "Text5"};
    forms::Label lblText6{*this, "lblText6"};
    forms::TextBox Text6{*this, "Text6"};
    forms::CheckBox Check1{*this, "Check1"};
    forms::TextBox Text9{*this, "Text9"};
    forms::CommandButton Command4{*this, "Command4"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::CommandButton Command1{*this, "Command1"};
    forms::FlexGrid Grid1{*this, "Grid1"};
    // Hidden working fields.
    forms::Frame Frame1{*this, "Frame1"};
    forms::MaskedBox M4{*this, "M4"};
    forms::MaskedBox M6{*this, "M6"};
    forms::TextBox Text11{*this, "Text11"};
    forms::TextBox txtfatid{*this, "txtfatid"};
    forms::Timer Timer2{*this, "Timer2", 250};

  protected:
    InvoiceScreen(forms::App& app, const char* name, const InvoiceScreenTexts& texts);

    // The screen's own part of the line checks (before the serial checks) and of serial mode;
    // each shows its refusal and gives false.
    virtual bool EntryGiven() = 0;
    virtual bool SerialAccepted(const std::string& code, const std::string& serial) = 0;
    // The line of the entry boxes, and its row in the grid.
    virtual InvoiceLine EntryLine() const = 0;
    virtual void AppendRow(const InvoiceLine& line) = 0;
    // The entry boxes after a line without serial number, and after the reset.
    virtual void ClearEntry() = 0;
    virtual void ResetPrices() = 0;
    virtual std::string DuplicateQuestion(const std::string& firm,
                                          const std::string& number) const = 0;
    virtual void LayOutGrid() = 0;

    // Shows a refusal with the exclamation icon and gives false.
    bool Refuse(const std::string& message, forms::Control* focus = nullptr);
    // The whole number of the quantity box (0 when it holds no number).
    std::int64_t Quantity() const;
    // A price box's amount, once the entry's check took it (stock::PricesGiven).
    static double Money(const forms::TextBox& box);
    // Money boxes: the decimal separator once, digits, Backspace and Ctrl-C; Enter is dropped.
    void MoneyKeys(forms::TextBox& box);
    // Formats an amount through the hidden formatter box M4.
    std::string Formatted(double amount);
    bool SerialListed(const std::string& serial) const;

    db::Database db_;
    const InvoiceScreenTexts& texts_;

  private:
    void FillFirmList();
    void WarnIfSameInvoice();
    void FirmOrNumberChanged();
    void ShowTotal();
    double Total() const;

    std::vector<InvoiceLine> lines_;
};

}  // namespace kavorin::stock_invoices
