/*
 * Builds the invoice line dialog and carries its entries back to the invoice screen. The
 * constructor lays out the code, quantity, price and description boxes and the three buttons, and
 * wires their keys and clicks. TakeHandOver keeps the hand-over; when its row text starts with a
 * number above 0, it fills the boxes from it and enables delete. KAYDET posts an edit (for a row)
 * or an add, and SİL posts a delete, through the hand-over's invoice mailbox. Each then unloads,
 * and unloading enables the invoice screen again.
 */
#include "invoice_print/faturafrm3.h"

#include <array>

#include "common/EntryKeys.h"
#include "common/Keys.h"
#include "common/Numbers.h"
#include "common/ValueBoxes.h"
#include "platform/forms/Design.h"

namespace kavorin::invoice_print {

faturafrm3::faturafrm3(forms::App& app) : forms::Form(app, "faturafrm3") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "Fatura Satırı Ekle - Düzenle - Sil", 7020,
                     1920);
    forms::LayOut({
        {lblText1, "Kodu", 120, 120, 2400, 255},
        {Text1, "", 120, 390, 2400, 315},
        {lblText3, "Miktar", 2640, 120, 1000, 255},
        {Text3, "", 2640, 390, 1000, 315},
        {lblM1, "Birim Fiyat", 3760, 120, 1560, 255},
        {M1, "", 3760, 390, 1560, 315},
        {Text2, "", 120, 840, 6780, 315},
        {Command1, "KAYDET", 120, 1320, 2160, 420},
        {Command3, "SİL", 2430, 1320, 2160, 420},
        {Command2, "KAPAT", 4740, 1320, 2160, 420},
    });
    Text1.SetMaxLength(20);
    Text2.SetMaxLength(100);
    Text3.SetMaxLength(4);
    Text3.SetAlignment(forms::Align::Center);
    Text3.SetText(" ");
    M1.SetAlignment(forms::Align::Right);
    common::MarkAmountBox(M1, "Birim Fiyat");
    // Delete stays off until TakeHandOver finds a row to edit, because a new line has nothing to
    // delete.
    Command3.SetEnabled(false);
    // The tab order follows the layout: code, quantity, price, description, then save, delete and
    // close.
    for (int i = 0; auto* c : std::array<forms::Control*, 7>{&Text1, &Text3, &M1, &Text2, &Command1,
                                                             &Command3, &Command2})
        c->SetTabIndex(i++);

    // Enter moves on as Tab does in every box.
    for (forms::TextBox* box : std::array<forms::TextBox*, 2>{&Text1, &Text2})
        box->KeyPress = [this](int& k) {
            // Enter is swallowed by setting it to 0, and a Tab press is sent instead, so focus
            // moves on in the tab order above.
            if (k == static_cast<int>(common::kKeyEnter)) {
                k = 0;
                common::PressKey(this->app(), common::kVkTab);
            }
        };
    Text3.KeyPress = [this](int& k) { Text3_KeyPress(k); };
    M1.KeyPress = [this](int& k) { M1_KeyPress(k); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
}

void faturafrm3::Form_Load() {
    M1.SetFormat(app().Globals().gMoneyFormat);
}

void faturafrm3::TakeHandOver(const LineDialogHandOver& handOver) {
    handOver_ = handOver;
    // For a new line, meaning row 0 or a row text with no leading number, the boxes stay blank and
    // delete stays disabled.
    if (!EditsARow()) return;
    Text1.SetText(handOver.code);
    Text2.SetText(handOver.description);
    Text3.SetText(handOver.quantity);
    M1.SetText(handOver.price);
    Command3.SetEnabled(true);
}

bool faturafrm3::EditsARow() const {
    // Val reads the number at the start of the row text: "3" gives 3 and edits row 3, while "" or
    // "0" gives 0 and adds a line.
    return common::Val(handOver_.row) > 0;
}

bool faturafrm3::Form_Unload() {
    // Every way out (KAYDET, SİL, KAPAT) passes through here, so the invoice screen is enabled
    // again in each case.
    handOver_.invoice.Enable();
    return false;
}

void faturafrm3::Text3_KeyPress(int& keyAscii) {
    if (keyAscii == static_cast<int>(common::kKeyEnter)) {
        keyAscii = 0;
        common::PressKey(app(), common::kVkTab);
        return;
    }
    // The quantity box lets through only digits, the comma and backspace, and drops any other key.
    // For example, "2,5" can be typed but the dot of "2.5" is dropped.
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    if (!digit && keyAscii != ',' && keyAscii != static_cast<int>(common::kKeyBackspace))
        keyAscii = 0;
}

void faturafrm3::M1_KeyPress(int& keyAscii) {
    if (keyAscii == static_cast<int>(common::kKeyEnter)) {
        keyAscii = 0;
        common::PressKey(app(), common::kVkTab);
        return;
    }
    // The price key goes through NumericKeyFilter with the box's current text and the program's
    // decimal separator, and its result replaces the key.
    keyAscii = static_cast<int>(common::NumericKeyFilter(M1.Text(), static_cast<char32_t>(keyAscii),
                                                         app().Globals().gDecimalSep));
}

void faturafrm3::Command1_Click() {
    // When the price box gives no amount, nothing is posted and the dialog stays open.
    if (!common::TakeAmount(M1)) return;
    // When the invoice screen is gone, nothing is posted but the dialog still closes. The post
    // fields are, in order: command, row, code, description, quantity and price.
    if (LineMailbox* invoice = handOver_.invoice.get())
        invoice->PostLine({std::string(EditsARow() ? kEditLine : kAddLine), handOver_.row,
                           Text1.Text(), Text2.Text(), Text3.Text(), M1.FormattedText()});
    Unload();
}

void faturafrm3::Command3_Click() {
    if (LineMailbox* invoice = handOver_.invoice.get())
        invoice->PostLine({std::string(kDeleteLine), handOver_.row, {}, {}, {}, {}});
    Unload();
}

void faturafrm3::Command2_Click() {
    Unload();
}

}  // namespace kavorin::invoice_print
