// The record screen's used parts: the list from `raporlar`, putting a used part back into stock,
// pricing the parts into the parts fee and copying them into the work text.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/EntryKeys.h"
#include "common/Keys.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/ListFigure.h"
#include "record/Form7.h"
#include "record_ledgers/LedgerSupport.h"
#include "record_ledgers/UsedParts.h"

namespace kavorin::record {

namespace {

// One grid column: its header, its width in twips (0 hides it) and its alignment, where -1 leaves
// the grid's own alignment.
struct PartColumn {
    const char* header;
    int width;
    int align;
};
// The columns follow the query's field order. raporid, rapkn and rapparno are hidden, then part
// code, name, quantity and price are shown, and rapalfiyat is hidden. Column 0 is the key
// RemoveUsedPart reads; columns 5 and 6 are the quantity and price ChargeUsedParts multiplies.
constexpr std::array<PartColumn, 8> kPartColumns{{
    {"", 0, -1},
    {"", 0, -1},
    {"", 0, -1},
    {"PARÇA KODU", 2000, forms::flexAlignLeftCenter},
    {"PARÇA ADI", 4600, forms::flexAlignLeftCenter},
    {"ADET", 700, forms::flexAlignCenterCenter},
    {"ÜCRET", 900, forms::flexAlignCenterCenter},
    {"", 0, -1},
}};
// With more than four grid rows the name column narrows from 4600 to 4300, so the shown widths sum
// to 7900 instead of 8200 in the 8340-wide grid.
constexpr int kNameColumnNarrow = 4300;
constexpr std::size_t kWorkTextLength = 250;
constexpr std::string_view kPartsNotPriced =
    "Kullanılan Parçalar Okunamadı; Parça Ücreti Hesaplanmadı.";

// A cell that does not read as a number counts as 0.
double CellNumber(const forms::FlexGrid& grid, int row, int col) {
    return common::ReadRegional(grid.TextMatrix(row, col)).value_or(0);
}

}  // namespace

// Binds the grid to Data10 once, then refills it with this record's rows while redraw is off. The
// headers, widths and alignments are written after the query.
void Form7::FillUsedPartsGrid() {
    common::PressKey(app(), common::kVkTab);
    if (Grid1.Source() == nullptr) Grid1.BindTo(std::make_shared<forms::DataGridSource>(Data10));
    Grid1.SetRedraw(false);
    Data10.SetRecordSource(
        "SELECT raporid,rapkn,rapparno,rapparkodu,rapac,rapadet,rapucret,rapalfiyat FROM "
        "raporlar WHERE rapkn='" +
        RecordNumber().Text() + "';");
    if (forms::RunGridQuery(Grid1, Data10)) Grid1.Refresh();
    if (Grid1.Cols() < static_cast<int>(kPartColumns.size()))
        Grid1.SetCols(static_cast<int>(kPartColumns.size()));
    Grid1.SetFixedCols(0);
    Grid1.SetFont({"Verdana", 8.25, true});
    for (std::size_t c = 0; c < kPartColumns.size(); ++c) {
        const int col = static_cast<int>(c);
        Grid1.SetColWidth(col, kPartColumns[c].width);
        Grid1.SetTextMatrix(0, col, kPartColumns[c].header);
        if (kPartColumns[c].align >= 0) Grid1.SetColAlignment(col, kPartColumns[c].align);
    }
    if (Grid1.Rows() > 4) Grid1.SetColWidth(4, kNameColumnNarrow);
    Grid1.SetRedraw(true);
}

void Form7::RemoveUsedPart() {
    // Needs right 43 and at least one part row below the header row.
    if (!app().Globals().HasRight(43) || Grid1.Rows() < 2) return;
    const int row = Grid1.Row();
    const std::string question = std::string(Grid1.TextMatrix(row, 3)) + " - " +
                                 std::string(Grid1.TextMatrix(row, 4)) +
                                 "\r\n\r\nBU PARÇA KAYDI SİLİNSİNMİ ?";
    if (!AskToDelete(question)) return;

    // A row without a key is no used part: nothing reaches the database.
    const std::string key = common::Trimmed(Grid1.TextMatrix(row, 0));
    if (!common::AllDigits(key)) return;

    record_ledgers::PartReturn back;
    back.usedPartId = std::stoll(key);
    back.recordNo = RecordNumber().Text();
    // The part counts as warranted when either guarantee box, Garantili or Ser. Garantili, is
    // ticked.
    back.warranted = C30.Checked() || C31.Checked();
    back.user = app().Globals().gUserName;
    back.today = TodayText();
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            record_ledgers::ReturnUsedPart(mainDb, back);
            return true;
        },
        {}, "SİLME HATASI");
    if (forms::Written(end)) UsedPartsChanged();
}

void Form7::ChargeUsedParts() {
    // Sums quantity times price over the rows; for example 2 × 15 and 1 × 40 give 70 for the parts
    // fee. A zero total leaves M1 empty.
    const std::optional<double> total = forms::ListSum(
        Grid1, [&](int r) { return CellNumber(Grid1, r, 5) * CellNumber(Grid1, r, 6); });
    // Parts that were not all read price nothing: the parts fee keeps what it shows (what is
    // stored, or what the user typed), and the save writes that.
    if (!total) return void(MsgBox(std::string(kPartsNotPriced), forms::vbExclamation));
    M1.SetText(*total > 0 ? common::NumberText(*total) : std::string());
    Timer5.SetEnabled(true);
}

void Form7::AppendUsedPartsToWork() {
    std::string text = Text10.Text();
    for (int r = 1; r < Grid1.Rows(); ++r)
        text += "    " + std::string(Grid1.TextMatrix(r, 3)) + " - " +
                std::string(Grid1.TextMatrix(r, 4)) + "    ";
    // The cut at 250 is counted in code points, so a Turkish letter counts once and no UTF-8
    // sequence is split.
    std::u32string chars = common::ToU32(text);
    if (chars.size() > kWorkTextLength) chars.resize(kWorkTextLength);
    Text10.SetText(common::TrimBlanks(common::ToUtf8(chars)));
}

}  // namespace kavorin::record
