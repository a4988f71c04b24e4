// The summary grid of the general service report: laid out empty by the reset step, filled from
// the listed records by the summary step.

#include <string>
#include <string_view>

#include "common/Numbers.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/forms/SaveEnd.h"
#include "reports/Form151.h"

namespace kavorin::reports {

namespace {

constexpr forms::Color kGreen = forms::Rgb(0, 255, 0);
constexpr forms::Color kCyan = forms::Rgb(0, 255, 255);
constexpr forms::Color kYellow = forms::Rgb(255, 255, 0);
constexpr forms::Color kLightGreen = forms::Rgb(128, 255, 128);
constexpr forms::Color kRed = forms::Rgb(255, 0, 0);
constexpr forms::Color kNone = 0;

struct SummaryRow {
    std::string_view caption;
    forms::Color colour;
};
// Rows 1 to 19 of the summary grid; the empty rows separate the groups.
constexpr SummaryRow kSummaryRows[] = {
    {"TOPLAM", kGreen},
    {"GARANTİLİ", kGreen},
    {"GARANTİSİZ", kGreen},
    {"SERVİS GARANTİLİ", kGreen},
    {"", kNone},
    {"TOPLAM ONARIM (Gün)", kCyan},
    {"ORTALAMA ONARIM (Gün)", kCyan},
    {"", kNone},
    {"PARÇA ÜCRETİ", kYellow},
    {"İŞÇİLİK ÜCRETİ", kYellow},
    {"NAKLİYE ÜCRETİ", kYellow},
    {"A.TESPİT ÜCRETİ", kYellow},
    {"İSKONTO TOPLAMI", kYellow},
    {"", kNone},
    {"TOPLAM ÜCRET", kLightGreen},
    {"ÖDENEN TOPLAM", kLightGreen},
    {"KALAN TOPLAM", kLightGreen},
    {"", kNone},
    {"PARÇA MALİYETİ", kRed},
};

// The warranty codes of the record list, the summary row that counts each and its word. A code
// counts and is replaced only when written exactly so, in capitals.
struct Warranty {
    std::string_view code;
    int row;
    std::string_view word;
};
constexpr Warranty kWarranties[] = {
    {"YG", 2, "GARANTİLİ"},
    {"NG", 3, "GARANTİSİZ"},
    {"SG", 4, "SERVİS GARANTİLİ"},
};
constexpr int kWarrantyCol = 9;

// The money fields of the record list and the summary row of each. Each amount is rounded to
// the kuruş, as the list shows it, before it is added.
struct MoneyField {
    std::string_view field;
    int row;
};
constexpr MoneyField kMoneyFields[] = {
    {"partop", 9},   {"iscilik", 10}, {"nakliye", 11}, {"artespit", 12},
    {"iskonto", 13}, {"toplam", 15},  {"odenen", 16},  {"kalan", 17},
};

}  // namespace

// The summary of the listed records in one statement: their number, the number of each warranty
// code, the repair days and the number of records that have them, and the sum of each money
// field; the columns in this order.
std::string Form151::SummaryQuery(const std::string& condition) {
    std::string q = "SELECT Count(*)";
    for (const Warranty& w : kWarranties)
        q += ", SUM(CASE WHEN garantibilgi COLLATE BINARY = '" + std::string(w.code) +
             "' THEN 1 ELSE 0 END)";
    q += ", SUM(Onarbittar - Geltar), Count(Onarbittar - Geltar)";
    for (const MoneyField& m : kMoneyFields) q += ", SUM(ROUND(" + std::string(m.field) + ", 2))";
    return q + " FROM Kayit WHERE " + condition + ";";
}

void Form151::LayOutSummary() {
    Grid2.SetRows(20);
    Grid2.SetCols(3);
    for (int col = 0; col < 3; ++col) Grid2.SetTextMatrix(0, col, "ADETSEL SONUÇLAR");
    Grid2.SetMergeRow(0, true);
    for (int row = 1; row <= 19; ++row) {
        const SummaryRow& r = kSummaryRows[row - 1];
        Grid2.SetTextMatrix(row, 1, r.caption);
        Grid2.SetTextMatrix(row, 2, row == kPartsCostRow ? "????" : "");
        if (r.colour == kNone) continue;
        Grid2.SetRow(row);
        for (int col = 1; col <= 2; ++col) {
            Grid2.SetCol(col);
            Grid2.SetCellBackColor(r.colour);
        }
    }
    Grid2.SetRow(1);
    Grid2.SetCol(1);
}

void Form151::Timer2_Timer() {
    for (int row = 1; row <= 20; ++row) summary_[row] = 0;
    // The average is taken over the records whose repair has ended, as the statistics take it.
    double repaired = 0;
    bool read = true;
    if (!listed_.empty()) {
        try {
            const db::Recordset rs = mainDb.OpenRecordset(SummaryQuery(listed_));
            if (!rs.Eof()) {
                int col = 0;
                summary_[1] = rs.Number(col++);
                for (const Warranty& w : kWarranties) summary_[w.row] = rs.Number(col++);
                summary_[6] = rs.Number(col++);
                repaired = rs.Number(col++);
                for (const MoneyField& m : kMoneyFields) summary_[m.row] = rs.Number(col++);
            }
        } catch (const db::DbError& e) {
            // Told; the summary's cells stay empty, never a 0 that was not read.
            read = false;
            MsgBox(forms::FailureText(e), forms::vbExclamation);
        }
        Grid1.RewriteColumn(kWarrantyCol, 1, [](const std::string& code) {
            for (const Warranty& w : kWarranties)
                if (code == w.code) return std::string(w.word);
            return code;
        });
    }
    Timer2.SetEnabled(false);
    if (!read) {
        for (int row : {1, 2, 3, 4, 6, 7}) Grid2.SetTextMatrix(row, 2, "");
        for (const MoneyField& m : kMoneyFields) Grid2.SetTextMatrix(m.row, 2, "");
        return;
    }
    for (int row = 1; row <= 4; ++row)
        Grid2.SetTextMatrix(row, 2, common::NumberText(summary_[row]));
    summary_[7] = summary_[6] == 0 || repaired == 0 ? 0 : summary_[6] / repaired;
    Grid2.SetTextMatrix(6, 2, common::NumberText(summary_[6]));
    Grid2.SetTextMatrix(7, 2, MoneyText(M1, summary_[7]));
    for (const MoneyField& m : kMoneyFields)
        Grid2.SetTextMatrix(m.row, 2, MoneyText(M1, summary_[m.row]));
}

}  // namespace kavorin::reports
