/*
 * Runs the shared flow of the purchase and sale invoice screens. A derived screen supplies the
 * kind-specific texts and virtual steps: entry checks, the serial check, line building, grid rows
 * and resets. Lines are kept in lines_ and mirrored one for one in Grid1 below its header row, so
 * grid row r is lines_[r - 1]. Command2_Click adds a line and Grid1_DblClick removes one.
 * Command1_Click saves the invoice and opens the cash posting screen, and after it closes Timer2
 * clears the screen for the next invoice.
 */
#include "stock_invoices/InvoiceScreen.h"

#include "common/Dates.h"
#include "common/EntryKeys.h"
#include "common/Keys.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "common/ValueBoxes.h"
#include "platform/db/DbError.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Recordset.h"
#include "platform/forms/SaveEnd.h"
#include "program/ColumnLengths.h"
#include "program/HandOver.h"
#include "program/MainDatabase.h"
#include "program/ScreenRegistry.h"
#include "stock/StockSupport.h"

namespace kavorin::stock_invoices {

InvoiceScreen::InvoiceScreen(forms::App& app, const char* name, const InvoiceScreenTexts& texts)
    : forms::Form(app, name), texts_(texts) {
    Combo1.SetSorted(true);
    Text2.SetMaxLength(15);
    Text4.SetMaxLength(20);
    Text5.SetMaxLength(50);
    Text6.SetMaxLength(4);
    Text9.SetMaxLength(25);
    // The firm is cut to its field by the save; it takes no more when typed either.
    program::LimitToColumns({{Combo1, "ASFATURA.asfatfirma"}});
    for (forms::TextBox* box : {&Text2, &Text4, &Text6, &Text9})
        box->SetAlignment(forms::Align::Center);
    Text9.SetEnabled(false);
    Label1.SetVisible(false);
    Label1.SetAlignment(forms::Align::Center);
    Label1.SetBackColor(forms::vbRed);
    Label1.SetForeColor(forms::vbWhite);
    Label1.SetFontBold(true);
    Check1.SetBackColor(forms::vbRed);
    Check1.SetForeColor(forms::vbWhite);
    Check1.SetFontBold(true);
    Frame1.SetVisible(false);
    M6.SetFormat(app.Globals().gMoneyFormat);
    Grid1.SetFixedCols(0);
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);
    Grid1.SetToolTipText(" PARÇAYI SİLMEK İÇİK İLGİLİ SATIRA ÇİFT TIKLAYIN  ");
    for (forms::Frame* f : {&Frame5, &Frame6}) f->SetForeColor(forms::vbBlue);
    for (forms::CommandButton* b : {&Command1, &Command2, &Command4, &Command5})
        b->SetFontBold(true);

    Combo1.KeyPress = [this](int& k) { stock::UpperKeyPress(*this, k); };
    Combo1.Change = [this] { FirmOrNumberChanged(); };
    // Picking a firm from the list clears the same-invoice marker, as typing does, then moves the
    // focus on with a Tab key press.
    Combo1.Click = [this] {
        FirmOrNumberChanged();
        common::PressKey(this->app(), common::kVkTab);
    };
    Text2.KeyPress = [this](int& k) { stock::EnterMovesOn(*this, k); };
    Text2.Change = [this] { FirmOrNumberChanged(); };
    DT1.KeyPress = [this](int& k) { stock::EnterMovesOn(*this, k); };
    // Moves on only while the screen is visible, so a date set while it is hidden sends no key.
    DT1.Change = [this] {
        if (Visible()) common::PressKey(this->app(), common::kVkTab);
    };
    // Enter in the serial box adds the line, and k = 0 swallows the key.
    Text9.KeyPress = [this](int& k) {
        if (k != common::kKeyEnter) return;
        k = 0;
        Command2_Click();
    };
    Check1.Click = [this] { Check1_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command5.Click = [this] { Unload(); };
    Grid1.DblClick = [this] { Grid1_DblClick(); };
    Timer2.OnTimer = [this] { Timer2_Timer(); };
}

// db_ is set before FillFirmList, which reads from it. LayOutGrid and ResetPrices are the derived
// screen's overrides.
void InvoiceScreen::Form_Load() {
    // A database that cannot be opened tells why at the first read.
    db_ = program::MainDbOrFailure(app());
    FillFirmList();
    LayOutGrid();
    DT1.SetValue(app().Now().DateOnly());
    Text6.SetText("1");
    txtfatid.SetText("0");
    M6.SetText("0");
    ResetPrices();
}

// Lists each distinct firm name stored on invoices of this screen's kind. A database that is not
// open leaves the list empty.
void InvoiceScreen::FillFirmList() {
    Combo1.Clear();
    if (!db_.IsOpen()) return;
    try {
        db::Recordset rs = db_.OpenRecordset(db::DistinctNamesQuery(
            "ASFATURA", "asfatfirma", "asfatid",
            "asfattip = '" + std::string(KindCode(texts_.kind)) + "' AND asfatfirma Is Not Null"));
        for (; !rs.Eof(); rs.MoveNext()) Combo1.AddItem(rs.Text("asfatfirma"));
    } catch (const db::DbError&) {
        // Nothing is lost: the list only offers names already stored, and the box still takes
        // a typed one.
    }
}

// Always returns false, so a check can end with return Refuse(...).
bool InvoiceScreen::Refuse(const std::string& message, forms::Control* focus) {
    MsgBox(message, forms::vbExclamation);
    // The purchase screen puts the focus on the box to mend; the sale screen leaves it.
    if (focus && texts_.kind == InvoiceKind::Purchase) focus->SetFocus();
    return false;
}

std::int64_t InvoiceScreen::Quantity() const {
    return stock::CountOf(Text6.Text());
}

// A box whose text cannot be read as an amount counts as 0.
double InvoiceScreen::Money(const forms::TextBox& box) {
    return common::ShownAmount(box).value_or(0);
}

// Each typed key is replaced by what NumericKeyFilter returns for the box's current text and the
// program's decimal separator.
void InvoiceScreen::MoneyKeys(forms::TextBox& box) {
    box.KeyPress = [this, &box](int& k) {
        k = static_cast<int>(common::NumericKeyFilter(box.Text(), static_cast<char32_t>(k),
                                                      app().Globals().gDecimalSep));
    };
    stock::SelectAllOnFocus(box);
}

std::string InvoiceScreen::Formatted(double amount) {
    M4.SetText(common::NumberText(amount));
    return M4.FormattedText();
}

bool InvoiceScreen::SerialListed(const std::string& serial) const {
    for (const InvoiceLine& line : lines_)
        if (line.serialNo == serial) return true;
    return false;
}

// The sum of LineAmount over all lines, rounded to kuruş. If rounding yields no value, the raw sum
// is returned.
double InvoiceScreen::Total() const {
    double total = 0;
    for (const InvoiceLine& line : lines_) total += LineAmount(texts_.kind, line);
    return common::RoundToKurus(total).value_or(total);
}

void InvoiceScreen::ShowTotal() {
    M6.SetText(common::FormatFixed2(Total()));
}

// Clears the marker so the next added line checks the new firm and number again.
void InvoiceScreen::FirmOrNumberChanged() {
    Text11.SetText("");
    Label1.SetVisible(false);
}

void InvoiceScreen::WarnIfSameInvoice() {
    // Only a found match sets the marker, so a miss is looked up again on each added line. The
    // check is skipped while the number or firm is empty.
    if (Text2.Text().empty() || Combo1.Text().empty() || !Text11.Text().empty()) return;
    if (!db_.IsOpen()) return;
    try {
        if (FindInvoice(db_, texts_.kind, common::Trimmed(Text2.Text()),
                        common::Trimmed(Combo1.Text()))) {
            Label1.SetVisible(true);
            Text11.SetText("faturakontrol");
        }
    } catch (const db::DbError&) {
        // Nothing is lost: the warning is a help only (the line stays added), and the save looks
        // the invoice up again and tells its own failure.
    }
}

// Order of checks: the entry checks, then in serial mode the serial checks (quantity forced to 1,
// serial not empty, not already listed, accepted by the derived screen), then the total check.
// Only after all of them is the line stored and shown.
void InvoiceScreen::Command2_Click() {
    if (!EntryGiven()) return;
    std::string serial;
    if (Check1.Checked()) {
        Text6.SetText("1");
        serial = common::Trimmed(Text9.Text());
        if (serial.empty()) return void(Refuse("Parça Seri Numarasını Belirtmelisiniz...", &Text9));
        if (SerialListed(serial))
            return void(Refuse("Bu Seri Numaralı Parça Listeye Eklendi...", &Text9));
        try {
            if (!SerialAccepted(common::Trimmed(Text4.Text()), serial)) return;
        } catch (const db::DbError& e) {
            // A lookup that fails adds no line, and says why.
            return void(MsgBox(forms::FailureText(e), forms::vbExclamation));
        }
    }
    InvoiceLine line = EntryLine();
    // The new line is tested against the running total before it is stored, so a refused line
    // leaves lines_ and the grid unchanged.
    if (!common::AmountFits(Total() + LineAmount(texts_.kind, line)))
        return void(Refuse(common::AmountTooLargeText("Fatura Toplamı"), &Text6));
    // serialNo stays empty for a non-serial line, and SerialListed compares against these values.
    line.serialNo = serial;
    lines_.push_back(line);
    AppendRow(line);
    ShowTotal();
    WarnIfSameInvoice();
    // In serial mode the part stays and only the serial box is cleared, so more pieces of the same
    // part can be entered one by one.
    if (Check1.Checked()) {
        Text9.SetText("");
        Text9.SetFocus();
    } else {
        ClearEntry();
    }
}

void InvoiceScreen::Grid1_DblClick() {
    const int row = Grid1.Row();
    // Grid row r is lines_[r - 1], so the header row and any row past the list are ignored.
    if (Grid1.Rows() < 2 || row < 1 || row > static_cast<int>(lines_.size())) return;
    if (!AskToDelete(std::string(Grid1.TextMatrix(row, 2)) + " LİSTEDEN SİLİNSİNMİ ? ")) return;
    lines_.erase(lines_.begin() + (row - 1));
    // The last data row is removed by cutting the grid back to its header row instead of
    // RemoveItem.
    if (Grid1.Rows() == 2) {
        Grid1.SetRows(1);
    } else {
        Grid1.RemoveItem(row);
    }
    ShowTotal();
}

// Serial mode fixes the quantity at 1 and enables the serial box, and leaving it re-enables the
// quantity. The serial box is emptied in both cases.
void InvoiceScreen::Check1_Click() {
    Text9.SetText("");
    if (Check1.Checked()) {
        Text6.SetText("1");
        Text6.SetEnabled(false);
        Text9.SetEnabled(true);
        Text9.SetFocus();
        return;
    }
    Text6.SetEnabled(true);
    Text9.SetEnabled(false);
    (texts_.kind == InvoiceKind::Purchase ? Text4 : Text6).SetFocus();
}

// A picker that is already open and visible is not opened again. This screen is disabled while the
// picker it opened is showing.
void InvoiceScreen::Command4_Click() {
    if (auto* picker = program::ScreenRegistry::Of(app()).IfLoaded(app(), "Form209");
        picker && picker->Visible())
        return;
    if (program::OpenScreen(app(), "Form209", stock::PartPickHandOver{*this, texts_.callerCode},
                            program::Over(*this, 2000, 3500)))
        SetEnabled(false);
}

void InvoiceScreen::PartPicked(const stock::PickedPart& part) {
    Text4.SetText(part.code);
    Text5.SetText(part.name);
}

void InvoiceScreen::PickerClosed() {
    (Check1.Checked() ? Text9 : Text6).SetFocus();
}

// Without the invoiced flag, a blank number is built from the current time down to the second, and
// a blank firm takes this kind's retail name.
void InvoiceScreen::Command1_Click() {
    if (!Check2.Checked()) {
        if (common::TrimBlanks(Text2.Text()).empty()) {
            const forms::DateTime now = app().Now();
            Text2.SetText(
                RetailNumber(now.year, now.month, now.day, now.hour, now.minute, now.second));
        }
        if (common::TrimBlanks(Combo1.Text()).empty()) Combo1.SetText(RetailFirm(texts_.kind));
    }
    // The firm is normalised as it will be stored and the number is trimmed before the checks, so
    // the checks and the save see the same text.
    Combo1.SetText(StoredFirm(Combo1.Text()));
    Text2.SetText(common::Trimmed(Text2.Text()));
    const std::string firm = Combo1.Text();
    const std::string number = Text2.Text();
    if (firm.empty()) return void(MsgBox(texts_.missingFirm, forms::vbExclamation));
    if (number.empty())
        return void(MsgBox("Fatura No Bilgisini Belirtmelisiniz..", forms::vbExclamation));
    if (lines_.empty()) return void(MsgBox(texts_.missingLines, forms::vbExclamation));

    // existing holds the stored invoice's id when this firm already has this number. Answering yes
    // saves the lines onto that invoice; no leaves the screen as it was.
    std::optional<std::int64_t> existing;
    try {
        existing = FindInvoice(db_, texts_.kind, number, firm);
    } catch (const db::DbError& e) {
        // Nothing is written while it is not known whether the invoice is stored already.
        return void(MsgBox(forms::FailureText(e), forms::vbExclamation, "KAYDETME HATASI"));
    }
    if (existing &&
        MsgBox(DuplicateQuestion(firm, number), forms::vbYesNo | forms::vbQuestion) != forms::vbYes)
        return;

    // The total is recomputed and shown exactly as it goes to the save and to the posting screen.
    const double total = Total();
    M6.SetText(common::FormatFixed2(total));
    // A date that cannot be read is saved as an empty string.
    const auto date = common::FromForms(DT1.Value());
    const InvoiceHeader header{texts_.kind, firm, number,
                               date ? common::DateText(date->date) : std::string(),
                               Check2.Checked()};
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            const std::int64_t id =
                SaveInvoice(db_, program::StampOf(app()), header, lines_, total, existing);
            txtfatid.SetText(std::to_string(id));
            return true;
        },
        {}, "KAYDETME HATASI");
    // Not written, or not known whether: the screen keeps every line.
    if (!forms::Written(end)) return;
    MsgBox(texts_.saved, forms::vbOKOnly);

    // The posting screen gets the formatted total, the saved invoice id from txtfatid, and the
    // note with the firm name appended.
    const CashPostingHandOver handOver{*this, M6.Text(), txtfatid.Text(),
                                       std::string(texts_.postingNote) + firm};
    // While the posting screen is open this one stays disabled. CashPostingClosed enables it again
    // and starts Timer2.
    if (program::OpenScreen(app(), texts_.postingScreen, handOver)) {
        SetEnabled(false);
    } else {
        CashPostingClosed();  // no posting screen yet: clear for the next invoice at once
    }
}

void InvoiceScreen::CashPostingClosed() {
    SetEnabled(true);
    Timer2.SetEnabled(true);
}

void InvoiceScreen::Timer2_Timer() {
    // Stopped first so the clearing runs once. The date and the invoiced and serial flags are
    // kept; every other entry, the lines, the grid and the warning marker are reset.
    Timer2.SetEnabled(false);
    Combo1.SetText("");
    Text2.SetText("");
    Text4.SetText("");
    Text5.SetText("");
    Text6.SetText("1");
    ResetPrices();
    M6.SetText("0");
    lines_.clear();
    Grid1.SetRows(1);
    Label1.SetVisible(false);
    Text11.SetText("");
    // The next invoice is typed from its first field on.
    FocusFirstTabStop();
}

}  // namespace kavorin::stock_invoices
