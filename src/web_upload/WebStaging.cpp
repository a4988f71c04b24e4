/*
 * Turns the service records flagged "E" in Kayit into WebRecordValues for upload, and flags a
 * record "H" once it has been sent. StageWaitingRecords reads up to kMaxRunRecords rows by record
 * number, and RowValues converts each one: phones cleaned, warranty codes turned into words,
 * complaint and work text cleaned, and the fee dropped when the fee switch for the record's origin
 * is off. MarkSent reads the record again through the same conversion and compares every field.
 * Because the fee depends on settings 2 and 3, switching one of them between staging and marking
 * also makes the comparison fail and leaves the record waiting.
 */
#include "web_upload/WebStaging.h"

#include <array>
#include <string_view>
#include <utility>

#include "common/Numbers.h"
#include "common/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "program/ProgramValues.h"
#include "web_upload/WebSettingsStore.h"

namespace kavorin::web_upload {

namespace {

// The column list both queries use; webdurum is selected so that MarkSent's edit can set it.
constexpr std::string_view kFields =
    "Kayitno,adsoy,Marka,Model,SeriNo,evtel,ceptel,garantibilgi,Geltar,Gelsaat,Onarbittar,"
    "Teslimtar,Durumu,Sikayet,Yapislem,Gelyer,toplam,webdurum";

// Stored warranty codes and the words that are sent for them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kWarrantyWords{{
    {"YG", "GARANTİLİ"},
    {"NG", "GARANTİSİZ"},
    {"SG", "SERVİS GARANTİLİ"},
}};

// Any code not in the table is sent exactly as it is stored.
std::string WarrantyWords(const std::string& code) {
    for (const auto& [stored, words] : kWarrantyWords) {
        if (code == stored) return std::string(words);
    }
    return code;
}

WebRecordValues RowValues(const db::Recordset& rs, const program::ProgramValues& values) {
    WebRecordValues v;
    v.recordNo = rs.Text("Kayitno");
    v.name = rs.Text("adsoy");
    v.make = rs.Text("Marka");
    v.model = rs.Text("Model");
    v.serialNo = rs.Text("SeriNo");
    v.phone1 = common::CleanNumber(rs.Text("evtel"));
    v.phone2 = common::CleanNumber(rs.Text("ceptel"));
    v.warranty = WarrantyWords(rs.Text("garantibilgi"));
    v.arrivalDate = rs.Text("Geltar");
    v.arrivalTime = rs.Text("Gelsaat");
    v.repairDate = rs.Text("Onarbittar");
    v.deliveryDate = rs.Text("Teslimtar");
    v.status = rs.Text("Durumu");
    v.complaint = common::CleanSqlText(rs.Text("Sikayet"));
    v.workDone = common::CleanSqlText(rs.Text("Yapislem"));
    v.origin = rs.Text("Gelyer");
    // A null total leaves the fee empty; otherwise the fee is the number's text.
    if (!rs.IsNull("toplam")) v.fee = common::NumberText(rs.Number("toplam"));
    // Any origin other than MUSTERI, after ASCII upper-casing, counts as a dealer device: setting
    // 2 governs dealer fees and setting 3 customer fees, and "musteri" is read as a customer.
    const bool dealer = common::AsciiUpper(v.origin) != "MUSTERI";
    const auto& web = values.WebSettings;
    if (dealer ? !SwitchOn(web[2]) : !SwitchOn(web[3])) v.fee.clear();
    return v;
}

// Every field takes part in the comparison, the fee included, so any edit to a record after
// staging makes MarkSent refuse to mark it.
bool SameValues(const WebRecordValues& a, const WebRecordValues& b) {
    return a.recordNo == b.recordNo && a.name == b.name && a.make == b.make && a.model == b.model &&
           a.serialNo == b.serialNo && a.phone1 == b.phone1 && a.phone2 == b.phone2 &&
           a.warranty == b.warranty && a.arrivalDate == b.arrivalDate &&
           a.arrivalTime == b.arrivalTime && a.repairDate == b.repairDate &&
           a.deliveryDate == b.deliveryDate && a.status == b.status && a.complaint == b.complaint &&
           a.workDone == b.workDone && a.origin == b.origin && a.fee == b.fee;
}

}  // namespace

std::vector<WebRecordValues> StageWaitingRecords(const db::Database& db,
                                                 const program::ProgramValues& values) {
    std::vector<WebRecordValues> rows;
    db::Recordset rs(db,
                     "SELECT TOP " + std::to_string(kMaxRunRecords) + " " + std::string(kFields) +
                         " FROM Kayit WHERE webdurum = 'E' ORDER BY Kayitno;",
                     db::Recordset::ReadOnly{});
    // The loop enforces the same limit as the query's TOP clause.
    for (; !rs.Eof() && rows.size() < kMaxRunRecords; rs.MoveNext())
        rows.push_back(RowValues(rs, values));
    return rows;
}

bool MarkSent(const db::Database& db, const program::ProgramValues& values,
              const WebRecordValues& sent) {
    // A number that does not start with digits reads as 0 and is refused together with an empty
    // one. A fraction is cut to its whole part in the query, so "12.7" looks up record 12.
    const auto number = common::Val(sent.recordNo);
    if (sent.recordNo.empty() || number <= 0) return false;
    db::Recordset rs(db, "SELECT " + std::string(kFields) + " FROM Kayit WHERE Kayitno = " +
                             std::to_string(static_cast<long long>(number)) + ";");
    // Converting again with the current settings puts the row in the same form as the staged
    // values, so equal data compares equal.
    if (rs.Eof() || !SameValues(RowValues(rs, values), sent)) return false;
    // Only webdurum changes, on the row that was just compared.
    rs.Edit();
    rs.Set("webdurum", "H");
    rs.Update();
    return true;
}

}  // namespace kavorin::web_upload
