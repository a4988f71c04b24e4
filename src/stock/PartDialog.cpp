/*
 * Base for the part dialogs. It lays out the part frame and loads one Parca row by the key that
 * the hand-over puts in the hidden Text7. Form_Load opens the database and starts Timer1, whose
 * single tick reads the row through LoadRow and fills the boxes. An unusable key or a missing row
 * shows a message and closes the dialog. Unloading gives the parts list back when GivesListBack
 * allows it.
 */
#include "stock/PartDialog.h"

#include "common/Numbers.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Design.h"
#include "program/MainDatabase.h"
#include "program/RowChanges.h"
#include "stock/StockSupport.h"

namespace kavorin::stock {

namespace {

constexpr int kRowTop = 1980;
constexpr int kBoxWidth = 1515;
constexpr int kBoxHeight = 330;
constexpr int kCaptionHeight = 210;

}  // namespace

// loaderGap only decides whether a space follows "parcaid =" in the read query.
PartDialog::PartDialog(forms::App& app, std::string name, bool loaderGap)
    : forms::Form(app, std::move(name)), loaderGap_(loaderGap) {
    // The part's frame: the code on the first row, the name with the warning on the second, the
    // six boxes side by side on the third, each caption 240 twips above its box.
    forms::LayOut({
        {Frm3, "", 60, 0, 10875, 2535},
        {lblText12, "Parça Kodu", 180, 480 - 240, 3315, kCaptionHeight, &Frm3},
        {Text12, "", 180, 480, 3315, kBoxHeight, &Frm3},
        {lblText5, "Parça Adı", 180, 1200 - 240, 6915, kCaptionHeight, &Frm3},
        {Text5, "", 180, 1200, 6915, kBoxHeight, &Frm3},
        {C1, "Minumum Stokta Uyar", 7800, 1320, 2715, 195 + 60, &Frm3},
        {lblText3, "Stok Adet", 180, kRowTop - 240, kBoxWidth, kCaptionHeight, &Frm3},
        {Text3, "", 180, kRowTop, kBoxWidth, kBoxHeight, &Frm3},
        {lblM1, "Alış Fiyatı", 1980, kRowTop - 240, kBoxWidth, kCaptionHeight, &Frm3},
        {M1, "", 1980, kRowTop, kBoxWidth, kBoxHeight, &Frm3},
        {lblM3, "Bayi Fiyatı", 3780, kRowTop - 240, kBoxWidth, kCaptionHeight, &Frm3},
        {M3, "", 3780, kRowTop, kBoxWidth, kBoxHeight, &Frm3},
        {lblM2, "Satış Fiyatı", 5580, kRowTop - 240, kBoxWidth, kCaptionHeight, &Frm3},
        {M2, "", 5580, kRowTop, kBoxWidth, kBoxHeight, &Frm3},
        {lblText8, "Çekmece No", 7380, kRowTop - 240, kBoxWidth, kCaptionHeight, &Frm3},
        {Text8, "", 7380, kRowTop, kBoxWidth, kBoxHeight, &Frm3},
        {lblText2, "Minumum Stok", 9180, kRowTop - 240, kBoxWidth, kCaptionHeight, &Frm3},
        {Text2, "", 9180, kRowTop, kBoxWidth, kBoxHeight, &Frm3},
        {Command2, "KAPAT", 9060, 300, 1635, 675, &Frm3},
    });
    Text12.SetMaxLength(20);
    Text5.SetMaxLength(50);
    // The stock box is never typed into here: it shows the whole stored count.
    Text8.SetMaxLength(5);
    Text2.SetMaxLength(4);
    for (forms::TextBox* box : {&Text3, &Text8, &Text2}) box->SetAlignment(forms::Align::Center);
    MarkPriceBoxes(M1, M2, M3);
    Text7.SetVisible(false);
    // The placeholder text is not all digits, so without a hand-over key PartKey gives none and
    // the dialog reports the part missing.
    Text7.SetText("Text7");
    Command2.Click = [this] { Unload(); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
}

void PartDialog::TakeHandOver(const PartDialogHandOver& handOver) {
    handOver_ = handOver;
    Text7.SetText(handOver.key);
}

void PartDialog::Form_Load() {
    Data5 = program::MainDbOrFailure(app());
    // The row is read on Timer1's tick, not during the load itself.
    Timer1.SetEnabled(true);
}

bool PartDialog::Form_Unload() {
    Timer1.SetEnabled(false);
    if (GivesListBack()) handOver_.list.Enable();
    return false;
}

std::optional<std::int64_t> PartDialog::PartKey() const {
    const std::string& key = Text7.Text();
    // The key must be 1 to 18 digits. Eighteen digits stay below the int64 maximum of about
    // 9.2e18, so stoll cannot overflow.
    if (key.empty() || key.size() > 18 || !common::AllDigits(key)) return std::nullopt;
    return std::stoll(key);
}

void PartDialog::RefreshList() const {
    // The list is asked to refresh only when get() still gives it.
    if (PartsList* list = handOver_.list.get()) list->RefreshSoon();
}

void PartDialog::PartNotFound() {
    MsgBox("Seçilen Parça Stokta Bulunamadı", forms::vbExclamation);
    Unload();
}

void PartDialog::Timer1_Timer() {
    // Switched off first, so the row is read once per start.
    Timer1.SetEnabled(false);
    const auto key = PartKey();
    if (!key) return PartNotFound();
    bool missing = false;
    // missing tells an absent row apart from a failed read, since only the absent row gets the
    // not-found message here.
    const bool read = forms::LoadRow(*this, loaded_, [&] {
        const db::Recordset row =
            Data5.OpenRecordset(std::string("SELECT * FROM Parca WHERE parcaid =") +
                                (loaderGap_ ? " " : "") + std::to_string(*key));
        if (row.Eof()) {
            missing = true;
            return false;
        }
        // The row's change count is kept with the loaded values.
        loadedChangeCount_ = program::ChangeCountOf(row);
        // A null number field shows as "0" rather than as an empty box.
        const auto number = [&](const char* field) {
            return row.IsNull(field) ? std::string("0") : row.Text(field);
        };
        Text12.SetText(row.Text("parcakodu"));
        Text5.SetText(row.Text("parcaadi"));
        Text3.SetText(number("paradet"));
        M1.SetText(number("paralfiyat"));
        M2.SetText(number("parsatfiyat"));
        M3.SetText(number("parbayifiyat"));
        // Checked only when parminuyar is present and true; a null counts as unchecked.
        C1.SetValue(!row.IsNull("parminuyar") && row.Bool("parminuyar") ? forms::vbChecked
                                                                        : forms::vbUnchecked);
        Text2.SetText(number("parminstok"));
        // The drawer field goes in without the null-to-0 rule of the number fields.
        Text8.SetText(row.Text("parkutu"));
        return true;
    });
    if (!read && missing) PartNotFound();
}

}  // namespace kavorin::stock
