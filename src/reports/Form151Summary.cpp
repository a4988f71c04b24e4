// The summary grid of the general service report: laid out empty by the reset step, filled from
// the record list by the summary step.

#include <string_view>

#include "common/Numbers.h"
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
constexpr int kPartsCostRow = 19;

// The warranty codes of the record list, the summary row that counts each and its word.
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
constexpr int kDurationCol = 14;
// The money columns 15 to 22 of the record list and the summary row of each.
constexpr int kMoneyRows[] = {9, 10, 11, 12, 13, 15, 16, 17};
constexpr int kFirstMoneyCol = 15;

}  // namespace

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
    summary_[1] = Grid1.Rows() - 1;
    // The average is taken over the records whose repair has ended, as the statistics take it.
    int repaired = 0;
    for (int row = 1; row < Grid1.Rows(); ++row) {
        const std::string& code = Grid1.TextMatrix(row, kWarrantyCol);
        for (const Warranty& w : kWarranties) {
            if (code != w.code) continue;
            summary_[w.row] += 1;
            Grid1.SetTextMatrix(row, kWarrantyCol, w.word);
            break;
        }
        const std::string& days = Grid1.TextMatrix(row, kDurationCol);
        if (!days.empty()) {
            summary_[6] += common::ReadRegional(days).value_or(0);
            ++repaired;
        }
        for (int i = 0; i < static_cast<int>(std::size(kMoneyRows)); ++i) {
            const std::string& cell = Grid1.TextMatrix(row, kFirstMoneyCol + i);
            if (!cell.empty()) summary_[kMoneyRows[i]] += MoneyValue(M1, cell);
        }
    }
    for (int row = 1; row <= 4; ++row)
        Grid2.SetTextMatrix(row, 2, common::NumberText(summary_[row]));
    summary_[7] = summary_[6] == 0 || repaired == 0 ? 0 : summary_[6] / repaired;
    Grid2.SetTextMatrix(6, 2, common::NumberText(summary_[6]));
    Grid2.SetTextMatrix(7, 2, MoneyText(M1, summary_[7]));
    for (const int row : kMoneyRows) Grid2.SetTextMatrix(row, 2, MoneyText(M1, summary_[row]));
    Timer2.SetEnabled(false);
}

}  // namespace kavorin::reports
