// The parts view of the general service report: the parts used on the listed records with their
// purchase price in the parts master today, and their cost in the summary.

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/Numbers.h"
#include "platform/db/Database.h"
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

// Record numbers and part codes compare as the columns do: ASCII letters without regard to case.
std::string CaseKey(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Looks texts up a few hundred at a time: a month's report lists thousands of records, and one
// statement per record took seconds.
constexpr std::size_t kLookUpChunk = 500;

template <class EachRow>
void ReadWhereIn(const db::Database& db, const std::string& head, const std::string& tail,
                 const std::vector<std::string>& texts, EachRow eachRow) {
    for (std::size_t from = 0; from < texts.size(); from += kLookUpChunk) {
        std::string list;
        for (std::size_t i = from; i < std::min(texts.size(), from + kLookUpChunk); ++i)
            list += (list.empty() ? "'" : ",'") + db::SqlText(texts[i]) + "'";
        for (db::Recordset rs = db.OpenRecordset(head + list + tail); !rs.Eof(); rs.MoveNext())
            eachRow(rs);
    }
}

struct UsedPart {
    std::string number, code, name, charged, count;
};

// The used parts of each record, in the order they were written.
std::unordered_map<std::string, std::vector<UsedPart>> UsedPartsOf(
    const db::Database& db, const std::vector<std::string>& numbers) {
    std::unordered_map<std::string, std::vector<UsedPart>> parts;
    ReadWhereIn(db, "SELECT * FROM raporlar WHERE rapkn IN (", ") ORDER BY raporid;", numbers,
                [&](const db::Recordset& rs) {
                    const std::string number = rs.Text("rapkn");
                    parts[CaseKey(number)].push_back(
                        {number, rs.Text("rapparkodu"), rs.Text("rapac"),
                         rs.IsNull("rapucret") ? "0" : rs.Text("rapucret"),
                         rs.IsNull("rapadet") ? "1" : rs.Text("rapadet")});
                });
    return parts;
}

// Today's purchase price of each code in the parts master: that of the first part with the code
// ("0" when it has none); codes not in the master are left out.
std::unordered_map<std::string, std::string> PurchasePricesOf(const db::Database& db,
                                                              const std::vector<std::string>& codes) {
    std::unordered_map<std::string, std::string> prices;
    ReadWhereIn(db, "SELECT parcakodu,paralfiyat FROM Parca WHERE parcakodu IN (",
                ") ORDER BY parcaid;", codes, [&](const db::Recordset& rs) {
                    prices.try_emplace(CaseKey(rs.Text("parcakodu")),
                                       rs.IsNull("paralfiyat") ? "0" : rs.Text("paralfiyat"));
                });
    return prices;
}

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
        std::vector<std::string> numbers;
        for (int row = 1; row < Grid1.Rows(); ++row) numbers.push_back(Grid1.TextMatrix(row, 1));
        const auto parts = UsedPartsOf(mainDb, numbers);
        std::vector<const UsedPart*> listed;
        for (const std::string& number : numbers)
            if (const auto found = parts.find(CaseKey(number)); found != parts.end())
                for (const UsedPart& part : found->second) listed.push_back(&part);
        // The rows at once: growing the grid a row at a time copies it every time.
        int r = Grid3.Rows();
        Grid3.SetRows(r + static_cast<int>(listed.size()));
        for (const UsedPart* part : listed) {
            const std::string cells[] = {part->number, part->code,  part->name,  "0",
                                         part->charged, part->count, part->number};
            for (int col = 0; col < 7; ++col) Grid3.SetTextMatrix(r, col, cells[col]);
            ++r;
        }
        std::vector<std::string> codes;
        for (int row = 1; row < Grid3.Rows(); ++row) codes.push_back(Grid3.TextMatrix(row, 1));
        const auto prices = PurchasePricesOf(mainDb, codes);
        for (int row = 1; row < Grid3.Rows(); ++row) {
            const auto found = prices.find(CaseKey(Grid3.TextMatrix(row, 1)));
            const std::string price = found == prices.end() ? "0" : found->second;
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
