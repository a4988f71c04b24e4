// The parts view of the general service report: the parts used on the listed records with their
// purchase price in the parts master today, and their cost in the summary.

#include <string>

#include "common/Numbers.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/forms/GridColumns.h"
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
constexpr int kPartsCostRow = 19;

}  // namespace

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
    summary_[kPartsCostRow] = 0;
    try {
        for (int row = 1; row < Grid1.Rows(); ++row) {
            db::Recordset parts =
                mainDb.OpenRecordset("SELECT * FROM raporlar WHERE rapkn='" +
                                     db::SqlText(Grid1.TextMatrix(row, 1)) + "';");
            for (; !parts.Eof(); parts.MoveNext()) {
                const int r = Grid3.Rows();
                Grid3.SetRows(r + 1);
                const std::string number = parts.Text("rapkn");
                Grid3.SetTextMatrix(r, 0, number);
                Grid3.SetTextMatrix(r, 1, parts.Text("rapparkodu"));
                Grid3.SetTextMatrix(r, 2, parts.Text("rapac"));
                Grid3.SetTextMatrix(r, 3, "0");
                Grid3.SetTextMatrix(r, 4, parts.IsNull("rapucret") ? "0" : parts.Text("rapucret"));
                Grid3.SetTextMatrix(r, 5, parts.IsNull("rapadet") ? "1" : parts.Text("rapadet"));
                Grid3.SetTextMatrix(r, 6, number);
            }
        }
        for (int row = 1; row < Grid3.Rows(); ++row) {
            db::Recordset part =
                mainDb.OpenRecordset("SELECT parcakodu,paralfiyat FROM Parca WHERE parcakodu ='" +
                                     db::SqlText(Grid3.TextMatrix(row, 1)) + "';");
            std::string price = "0";
            if (!part.Eof() && !part.IsNull("paralfiyat")) price = part.Text("paralfiyat");
            Grid3.SetTextMatrix(row, 3, MoneyText(M1, price));
            summary_[kPartsCostRow] +=
                MoneyValue(M1, price) * common::ReadRegional(Grid3.TextMatrix(row, 5)).value_or(0);
        }
    } catch (const db::DbError& e) {
        MsgBox(forms::ErrorText(e.Number(), e.Description()), forms::vbExclamation);
    }
    Grid2.SetTextMatrix(kPartsCostRow, 2, MoneyText(M1, summary_[kPartsCostRow]));
}

}  // namespace kavorin::reports
