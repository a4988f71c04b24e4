// The parts view of the general service report: the parts used on the listed records with their
// purchase price in the parts master today, and their cost in the summary.

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/Numbers.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/forms/GridColumns.h"
#include "platform/forms/ListFigure.h"
#include "reports/Form151.h"

namespace kavorin::reports {

namespace {

constexpr int C = forms::flexAlignCenterCenter;
constexpr forms::GridColumn kPartsColumns[] = {
    {"KAYIT NO", 0},
    {"PARÇA KODU", 2400, C},
    {"PARÇA ADI", 5200, forms::flexAlignLeftCenter},
    {"A. FİYATI", 1400, C},
    {"S. FİYATI", 1400, C},
    {"ADET", 1400, C},
    {"KAYIT NO", 0, C},
};

}  // namespace

// The parts used on the listed records in one statement: each with today's purchase price of its
// code in the parts master (that of the first part with the code: the part joined to the line is
// the one no part of its code comes before; none when the code is not there), record after record
// in the list's order and, within a record, in the order they were written. A part names its
// record by the record number's digits, as the program writes them. The price is joined rather
// than looked up in the select list: the server prices the lines where it joins them, in its
// parallel workers, and runs a look-up in the select list once for each line after the workers'
// rows are gathered.
std::string Form151::UsedPartsQuery(const std::string& condition) {
    return "SELECT raporlar.rapkn, raporlar.rapparkodu, raporlar.rapac, raporlar.rapucret, "
           "raporlar.rapadet, Parca.paralfiyat AS alisfiyat FROM (Kayit INNER JOIN raporlar ON "
           "raporlar.rapkn = CAST(Kayit.Kayitno AS TEXT)) LEFT JOIN Parca ON (Parca.parcakodu = "
           "raporlar.rapparkodu AND NOT EXISTS (SELECT 1 FROM Parca AS p WHERE p.parcakodu = "
           "Parca.parcakodu AND p.parcaid < Parca.parcaid)) WHERE " +
           condition + " ORDER BY Kayit.Kayitno, raporlar.raporid;";
}

void Form151::WritePartsHeaders() {
    Grid3.SetCols(7);
    for (int col = 0; col < 7; ++col) {
        Grid3.SetTextMatrix(0, col, kPartsColumns[col].header);
        if (kPartsColumns[col].align >= 0) Grid3.SetColAlignment(col, kPartsColumns[col].align);
    }
}

void Form151::ResetParts() {
    Grid3.SetRows(1);
    WritePartsHeaders();
}

void Form151::Command4_Click() {
    SetMousePointer(forms::vbHourglass);
    Grid3.Move(Grid1.Left(), Grid1.Top(), Grid1.Width(), Grid1.Height());
    if (Grid3.Rows() < 2) BuildPartsList();
    WritePartsHeaders();
    Command4.SetVisible(false);
    Command5.Move(Command4.Left(), Command4.Top(), Command4.Width(), Command4.Height());
    Command5.SetVisible(true);
    Grid3.SetVisible(true);
    SetMousePointer(forms::MousePointer::Default);
}

void Form151::BuildPartsList() {
    // Column 0 and 6 the record number, 3 the purchase price (formatted below). The parts of a
    // list that could not be read, or whose read failed midway, are none: no cost either.
    using PartRow = std::array<std::string, 7>;
    const std::optional<std::vector<PartRow>> read =
        listed_.empty() ? std::nullopt : forms::ReadFigure(*this, [&] {
            std::vector<PartRow> rows;
            for (db::Recordset rs = mainDb.OpenRecordset(UsedPartsQuery(listed_)); !rs.Eof();
                 rs.MoveNext())
                rows.push_back({rs.Text(0), rs.Text(1), rs.Text(2), rs.IsNull(5) ? "0" : rs.Text(5),
                                rs.IsNull(3) ? "0" : rs.Text(3), rs.IsNull(4) ? "1" : rs.Text(4),
                                rs.Text(0)});
            return rows;
        });
    std::optional<double> cost;
    if (read) {
        // The rows at once: growing the grid a row at a time copies it every time.
        int r = Grid3.Rows();
        Grid3.SetRows(r + static_cast<int>(read->size()));
        // A year's parts share a few thousand prices: each is formatted once.
        std::unordered_map<std::string, std::string> shown;
        for (PartRow cells : *read) {
            auto [price, added] = shown.try_emplace(cells[3]);
            if (added) price->second = MoneyText(M1, cells[3]);
            cells[3] = price->second;
            for (int col = 0; col < 7; ++col) Grid3.SetTextMatrix(r, col, cells[col]);
            ++r;
        }
        cost = forms::ListSum(Grid3, [&](int row) {
            return common::ReadRegional(Grid3.TextMatrix(row, 3)).value_or(0) *
                   common::ReadRegional(Grid3.TextMatrix(row, 5)).value_or(0);
        });
    }
    Grid2.SetTextMatrix(kPartsCostRow, 2,
                        forms::FigureText(cost, [this](double v) { return MoneyText(M1, v); }));
}

}  // namespace kavorin::reports
