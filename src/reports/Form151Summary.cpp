// The summary grid of the general service report: laid out empty by the reset step, filled from
// the listed records by the summary step.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/Numbers.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ListFigure.h"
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
    // The summary of the listed records, read by a statement of its own: none when the list
    // itself could not be read, and none when the summary's read fails (told).
    struct Figures {
        std::array<double, 20> rows{};  // index = row of Grid2
        double repaired = 0;  // the records whose repair has ended, over which the average is taken
    };
    const std::optional<Figures> summary =
        listed_.empty() ? std::nullopt : forms::ReadFigure(*this, [&] {
            Figures f;
            const db::Recordset rs = mainDb.OpenRecordset(SummaryQuery(listed_));
            if (rs.Eof()) return f;
            int col = 0;
            f.rows[1] = rs.Number(col++);
            for (const Warranty& w : kWarranties) f.rows[w.row] = rs.Number(col++);
            f.rows[6] = rs.Number(col++);
            f.repaired = rs.Number(col++);
            for (const MoneyField& m : kMoneyFields) f.rows[m.row] = rs.Number(col++);
            return f;
        });
    if (!listed_.empty())
        Grid1.RewriteColumn(kWarrantyCol, 1, [](const std::string& code) {
            for (const Warranty& w : kWarranties)
                if (code == w.code) return std::string(w.word);
            return code;
        });
    Timer2.SetEnabled(false);
    const auto cell = [&](int row, const auto& shown) {
        Grid2.SetTextMatrix(
            row, 2,
            forms::FigureText(summary ? std::optional(summary->rows[row]) : std::nullopt, shown));
    };
    const auto count = [](double n) { return common::NumberText(n); };
    const auto money = [this](double v) { return MoneyText(M1, v); };
    for (int row = 1; row <= 4; ++row) cell(row, count);
    cell(6, count);
    if (summary) {
        const Figures& f = *summary;
        const double average = f.rows[6] == 0 || f.repaired == 0 ? 0 : f.rows[6] / f.repaired;
        Grid2.SetTextMatrix(7, 2, MoneyText(M1, average));
    } else {
        Grid2.SetTextMatrix(7, 2, std::string(forms::kUnreadFigure));
    }
    for (const MoneyField& m : kMoneyFields) cell(m.row, money);
}

}  // namespace kavorin::reports
