/*
 * Defines one new part per click of Command12 and stays open for the next. The click forms the
 * code when Check1 asks for it, checks the boxes, builds a program::Part, and inside RunSave
 * rejects a code already stored, then adds the part and its definition movement and commits. After
 * a written save the boxes are reset, the list that opened the dialog is asked to refresh, and
 * focus returns to the first tab stop. Closing the dialog enables that list again, since it
 * disabled itself when it opened this one.
 */
#include "stock/Form201.h"

#include <array>

#include "common/EntryKeys.h"
#include "common/Keys.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "common/ValueBoxes.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Design.h"
#include "platform/forms/SaveEnd.h"
#include "program/MainDatabase.h"
#include "program/StockLedger.h"
#include "stock/StockSupport.h"

namespace kavorin::stock {

namespace {

// The row of counts and prices: each label sits 240 above its box at kRowTop.
constexpr int kRowTop = 1980;
constexpr int kBoxWidth = 1515;
constexpr int kBoxHeight = 330;

}  // namespace

// 7 gives "OPK-0007"; 12345 gives "OPK-12345", since only numbers shorter than four digits are
// padded.
std::string AutomaticPartCode(std::int64_t number) {
    std::string digits = std::to_string(number);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return "OPK-" + digits;
}

Form201::Form201(forms::App& app) : forms::Form(app, "Form201") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "Yeni Parça Tanımla", 11010, 3495);
    forms::LayOut({
        {Frm3, "", 60, 0, 10875, 3435},
        {lblText12, "Parça Kodu", 180, 240, 3315, 210, &Frm3},
        {Text12, "", 180, 480, 3315, kBoxHeight, &Frm3},
        {Check1, "Parça Kodunu Otomatik Oluştur", 3720, 510, 3495, 255, &Frm3},
        {Command2, "KAPAT", 9060, 300, 1635, 675, &Frm3},
        {lblText5, "Parça Adı", 180, 960, 6915, 210, &Frm3},
        {Text5, "", 180, 1200, 6915, kBoxHeight, &Frm3},
        {C1, "Minumum Stokta Uyar", 7560, 1230, 2715, 255, &Frm3},
        {lblText3, "Stok Adet", 180, kRowTop - 240, kBoxWidth, 210, &Frm3},
        {Text3, "", 180, kRowTop, kBoxWidth, kBoxHeight, &Frm3},
        {lblM1, "Alış Fiyatı", 1980, kRowTop - 240, kBoxWidth, 210, &Frm3},
        {M1, "", 1980, kRowTop, kBoxWidth, kBoxHeight, &Frm3},
        {lblM3, "Bayi Fiyatı", 3780, kRowTop - 240, kBoxWidth, 210, &Frm3},
        {M3, "", 3780, kRowTop, kBoxWidth, kBoxHeight, &Frm3},
        {lblM2, "Satış Fiyatı", 5580, kRowTop - 240, kBoxWidth, 210, &Frm3},
        {M2, "", 5580, kRowTop, kBoxWidth, kBoxHeight, &Frm3},
        {lblText8, "Çekmece No", 7380, kRowTop - 240, kBoxWidth, 210, &Frm3},
        {Text8, "", 7380, kRowTop, kBoxWidth, kBoxHeight, &Frm3},
        {lblText2, "Minumum Stok", 9180, kRowTop - 240, kBoxWidth, 210, &Frm3},
        {Text2, "", 9180, kRowTop, kBoxWidth, kBoxHeight, &Frm3},
        {Command12, " PARÇAYI TANIMLA", 7380, 2580, 3315, 675, &Frm3},
    });
    Text12.SetMaxLength(20);
    Text5.SetMaxLength(50);
    Text3.SetMaxLength(4);
    Text8.SetMaxLength(5);
    Text2.SetMaxLength(4);
    for (forms::TextBox* box : {&Text3, &Text8, &Text2}) box->SetAlignment(forms::Align::Center);
    MarkPriceBoxes(M1, M2, M3);
    // Text10 only keeps the number of the last automatic code.
    Text10.SetVisible(false);
    for (forms::CommandButton* b : {&Command2, &Command12}) b->SetFontBold(true);
    Command2.SetTabStop(false);
    // Command12 comes before C1 and Check1 in the tab order, so a Tab from the button goes on to
    // the check boxes.
    for (int i = 0;
         forms::Control * c : std::array<forms::Control*, 11>{
             &Text12, &Text5, &Text3, &M1, &M3, &M2, &Text8, &Text2, &Command12, &C1, &Check1})
        c->SetTabIndex(i++);

    for (forms::TextBox* box : {&Text12, &Text5, &Text8})
        box->KeyPress = [this](int& k) { UpperKeyPress(*this, k); };
    for (forms::TextBox* box : {&Text3, &Text2})
        box->KeyPress = [this](int& k) { CountKeyPress(*this, k); };
    for (forms::MaskedBox* box : {&M1, &M2, &M3}) {
        SelectAllOnFocus(*box);
        box->KeyPress = [this, box](int& k) {
            // Enter moves to the next box; any other key passes the filter, which sees the box's
            // text and the decimal separator.
            if (k == common::kKeyEnter) return EnterMovesOn(*this, k);
            k = static_cast<int>(common::NumericKeyFilter(box->Text(), static_cast<char32_t>(k),
                                                          this->app().Globals().gDecimalSep));
        };
    }
    // Enter on the check box acts as Tab and moves focus on.
    C1.KeyPress = [this](int& k) {
        if (k == common::kKeyEnter) common::PressKey(this->app(), common::kVkTab);
    };
    Check1.Click = [this] { Check1_Click(); };
    Command2.Click = [this] { Unload(); };
    Command12.Click = [this] { Command12_Click(); };
}

void Form201::Form_Load() {
    Data1 = program::MainDbOrFailure(app());
    // A new part starts with prices of 0 in the money format, the minimum warning on, a minimum of
    // 1 and an empty opening count.
    for (forms::MaskedBox* box : {&M1, &M2, &M3}) {
        box->SetFormat(app().Globals().gMoneyFormat);
        box->SetText("0");
    }
    C1.SetValue(forms::vbChecked);
    Text2.SetText("1");
    Text3.SetText("");
}

bool Form201::Form_Unload() {
    // The list disabled itself when it opened this dialog; closing gives it back.
    handOver_.list.Enable();
    return false;
}

void Form201::Check1_Click() {
    // The code box is emptied on each click; while Check1 is checked the box is disabled and the
    // code is formed at save time.
    Text12.SetText("");
    Text12.SetEnabled(true);
    if (Check1.Checked()) Text12.SetEnabled(false);
    common::PressKey(app(), common::kVkTab);
}

bool Form201::FormAutomaticCode() {
    // The code follows the highest parcaid, not the highest code: with 41 as the top key the code
    // is "OPK-0042"; an empty table gives "OPK-0001".
    std::int64_t last = 0;
    try {
        db::Recordset rs =
            Data1.OpenRecordset("SELECT TOP 1 parcaid FROM Parca ORDER BY parcaid DESC;");
        if (!rs.Eof()) last = rs.Integer("parcaid");
    } catch (const db::DbError& e) {
        // The part is not saved without its code: told as a save that was not done.
        MsgBox(forms::FailureText(e), forms::vbExclamation, "KAYDETME HATASI");
        return false;
    }
    Text10.SetText(std::to_string(last + 1));
    Text12.SetText(AutomaticPartCode(last + 1));
    return true;
}

void Form201::Command12_Click() {
    // A code is formed only when Check1 is checked and the box is empty; a code formed by an
    // earlier click that was not saved stays in the box and is used again.
    if (Check1.Checked() && Text12.Text().empty() && !FormAutomaticCode()) return;
    if (!PartFieldsGiven(*this, Text12, Text5, M1, M2, M3)) return;

    program::Part part;
    part.code = common::Trimmed(Text12.Text());
    part.name = common::Trimmed(Text5.Text());
    part.count = CountOf(Text3.Text());
    // A price box with no amount is saved as 0.
    part.purchasePrice = common::ShownAmount(M1).value_or(0);
    part.salePrice = common::ShownAmount(M2).value_or(0);
    part.dealerPrice = common::ShownAmount(M3).value_or(0);
    part.warnAtMinimum = C1.Checked();
    part.minimum = CountOf(Text2.Text());
    part.drawer = common::Trimmed(Text8.Text());
    // Set inside the save when the code is already taken; the message waits until RunSave has
    // ended.
    bool taken = false;
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            program::StockLedger ledger(Data1, program::StampOf(app()));
            // The code as it is stored (trimmed) is tested, so no two parts share a code.
            if (ledger.FindPartByCode(part.code)) return !(taken = true);
            // Reaching this line means the code is free; the part and its row go out in the one
            // Commit below.
            ledger.AddPart(part);
            // The definition row carries 0, count, count for the opening stock.
            ledger.AddMovement(
                program::Movement(program::StockOperation::Definition,
                                  {part.code, part.name, 0, part.count, part.count}));
            ledger.Commit();
            return true;
        },
        {}, "KAYDETME HATASI");
    if (taken) MsgBox("Bu Parça Koduyla Başka Parça Tanımlanmış...", forms::vbExclamation);
    if (!forms::Written(end)) return;
    Reset();
    // The list pointer may be null, so a refresh is asked only while there is a list.
    if (PartsList* list = handOver_.list.get()) list->RefreshSoon();
    // The next part starts where the tab order does, at its code (its name while the code is
    // formed automatically); a Tab from the button would land on the check boxes after it.
    FocusFirstTabStop();
}

void Form201::Reset() {
    // C1 and Check1 keep their state, and Text10 its number, so the next part starts with the same
    // choices.
    for (forms::TextBox* box : {&Text12, &Text3, &Text5, &Text8}) box->SetText("");
    Text2.SetText("1");
    for (forms::MaskedBox* box : {&M1, &M2, &M3}) box->SetText("0");
}

}  // namespace kavorin::stock
