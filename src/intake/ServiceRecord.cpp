/*
 * Maps rows of the Kayit table to ServiceRecordRow through tables that pair a column name with a
 * member pointer, one table for each kind of value: text, date, flag, optional and money. Loading
 * reads every table. Adding writes a fixed sequence of columns into a new record and returns its
 * key. Saving runs through program::SaveLoadedRow with the row's change count. Smaller helpers
 * change a single column, count and renumber a device's visits, and check a customer for money
 * owed.
 */
#include "intake/ServiceRecord.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"

namespace kavorin::intake {

namespace {

using Row = ServiceRecordRow;

// The error code raised when a newly added record yields no key.
constexpr int kNoKeyError = 3146;

// The columns and the row's fields that hold them, by the kind of value.
struct TextColumn {
    std::string_view name;
    std::string Row::*field;
};
struct FlagColumn {
    std::string_view name;
    bool Row::*field;
};
struct OptionalColumn {
    std::string_view name;
    std::optional<std::string> Row::*field;
};
struct ValueColumn {
    std::string_view name;
    db::Value Row::*field;
};

// clang-format off
constexpr TextColumn kTexts[] = {
    {"Teslimalan", &Row::addedBy},       {"sonis", &Row::lastChangedBy},
    {"dsrvsaat", &Row::serviceTime},     {"dsrvbolge", &Row::serviceRegion},
    {"yedekalan1", &Row::cargoCompany},  {"kargoirsaliye", &Row::cargoTrackingNo},
    {"Gelyer", &Row::dealer},            {"adsoy", &Row::customer},
    {"Evtel", &Row::phone},              {"Ceptel", &Row::mobile},
    {"istel", &Row::fax},                {"Adres", &Row::address},
    {"email", &Row::email},              {"mustcno", &Row::identityNo},
    {"kategori", &Row::deviceType},      {"Marka", &Row::brand},
    {"Model", &Row::model},              {"SeriNo", &Row::serialNo},
    {"takipno", &Row::trackingNo},       {"satan", &Row::seller},
    {"caseno", &Row::caseNo},            {"Sikayet", &Row::complaint},
    {"fhasar", &Row::damage},            {"gaksesuar", &Row::accessories},
    {"garantibilgi", &Row::warranty},    {"Durumu", &Row::status},
    {"Teknisyen", &Row::technician},     {"Yapislem", &Row::workDone},
    {"onarbilgi", &Row::repairResult},   {"Gonyer", &Row::outsideService},
    {"teslimsekli", &Row::deliveryWay},  {"yedekalan2", &Row::outgoingCargo},
};
// Dates, read in the short form and written as typed dates ("" is Null).
constexpr TextColumn kDates[] = {
    {"Geltar", &Row::arrivalDate},  {"sataltar", &Row::invoiceDate},
    {"Sergontar", &Row::sentOut},   {"Sergeltar", &Row::cameBack},
    {"Onarbittar", &Row::repairEnd}, {"Teslimtar", &Row::delivered},
};
// Read as booleans. On save every flag except yedekver is written; yedekver changes only through
// WriteSpareLent.
constexpr FlagColumn kFlags[] = {
    {"gseveservis", &Row::onSite},   {"gsnormalservis", &Row::normalService},
    {"gskargo", &Row::byCargo},      {"durumyeni", &Row::newDevice},
    {"durumeski", &Row::oldDevice},  {"durumkur", &Row::tampered},
    {"krt", &Row::backUpData},       {"yedekver", &Row::spareLent},
};
// These stay nullopt when the column is Null. On save, Gelsaat and dsrvtarih are written only when
// set; onaybilgi is always written, as "" when unset.
constexpr OptionalColumn kOptionals[] = {
    {"Gelsaat", &Row::arrivalTime},
    {"dsrvtarih", &Row::serviceDate},
    {"onaybilgi", &Row::approval},
};
// The money columns in the order the intake zeroes them.
constexpr ValueColumn kMoney[] = {
    {"kdv", &Row::kdv},         {"kalan", &Row::kalan},       {"toplam", &Row::toplam},
    {"odenen", &Row::odenen},   {"partop", &Row::partop},     {"iscilik", &Row::iscilik},
    {"nakliye", &Row::nakliye}, {"iskonto", &Row::iskonto},   {"artespit", &Row::artespit},
    {"ustsertop", &Row::ustsertop},
};
// clang-format on

std::string RecordQuery(program::RecordNumber number) {
    return "SELECT * FROM Kayit WHERE Kayitno=" + number.Text() + ";";
}

// Both values go through SqlText and must match exactly, so a device is one serial number within
// one model.
std::string DeviceFilter(std::string_view serialNo, std::string_view model) {
    return "WHERE SeriNo='" + db::SqlText(serialNo) + "' AND Model='" + db::SqlText(model) + "'";
}

// Writes the column only when kTexts holds that name; an unknown name writes nothing. SetDate
// below does the same with kDates.
void SetText(db::Recordset& rs, const Row& row, std::string_view column) {
    for (const TextColumn& c : kTexts)
        if (c.name == column) rs.Set(column, row.*c.field);
}

void SetDate(db::Recordset& rs, const Row& row, std::string_view column) {
    for (const TextColumn& c : kDates)
        if (c.name == column) rs.SetDate(column, row.*c.field);
}

// Opens the record for a change of single columns; nothing when there is none.
template <class Change>
void ChangeRecord(const db::Database& db, program::RecordNumber number, Change change) {
    db::Recordset rs = db.OpenRecordset(RecordQuery(number));
    // A missing record is skipped silently; no error is raised.
    if (rs.Eof()) return;
    rs.Edit();
    change(rs);
    rs.Update();
}

}  // namespace

// NoWarranty, and any value outside the three cases, gives "NG".
std::string_view WarrantyCode(Warranty w) {
    switch (w) {
        case Warranty::Warranted:
            return "YG";
        case Warranty::ServiceWarranty:
            return "SG";
        case Warranty::NoWarranty:
            break;
    }
    return "NG";
}

std::optional<ServiceRecordRow> LoadServiceRecord(const db::Database& db,
                                                  program::RecordNumber number) {
    const db::Recordset rs = db.OpenRecordset(RecordQuery(number));
    // No record of that number gives nullopt, not an empty row.
    if (rs.Eof()) return std::nullopt;
    Row row;
    for (const TextColumn& c : kTexts) row.*c.field = rs.Text(c.name);
    for (const TextColumn& c : kDates) row.*c.field = rs.Text(c.name);
    for (const FlagColumn& c : kFlags) row.*c.field = rs.Bool(c.name);
    for (const OptionalColumn& c : kOptionals)
        if (!rs.IsNull(c.name)) row.*c.field = rs.Text(c.name);
    for (const ValueColumn& c : kMoney) row.*c.field = rs.Value(c.name);
    // A Null gelsay leaves visit as the row's default.
    if (!rs.IsNull("gelsay")) row.visit = rs.Integer("gelsay");
    // The change count is kept so that SaveServiceRecord can pass it to SaveLoadedRow.
    row.changeCount = program::ChangeCountOf(rs);
    return row;
}

program::RecordNumber AddServiceRecord(const db::Database& db, const ServiceRecordRow& row) {
    // This recordset is opened only to add a new record; the record the query selects is not read.
    db::Recordset rs = db.OpenRecordset("SELECT * FROM Kayit Where Kayitno=1;");
    rs.AddNew();
    // In the order the intake has always set them.
    SetDate(rs, row, "Geltar");
    // An unset arrival time is written as "".
    rs.Set("Gelsaat", row.arrivalTime.value_or(std::string()));
    // The on-site date, time and region are written only for an on-site record; otherwise they are
    // written empty, and an empty date is Null.
    rs.SetDate("dsrvtarih", row.onSite ? row.serviceDate.value_or(std::string()) : std::string());
    rs.Set("dsrvsaat", row.onSite ? row.serviceTime : std::string());
    rs.Set("dsrvbolge", row.onSite ? row.serviceRegion : std::string());
    rs.Set("gseveservis", row.onSite);
    SetText(rs, row, "Durumu");
    // Each flag is set only when true; otherwise the column keeps whatever the new record starts
    // with.
    if (row.backUpData) rs.Set("krt", true);
    SetDate(rs, row, "sataltar");
    for (const ValueColumn& c : kMoney)
        rs.Set(c.name, (row.*c.field).IsNull() ? db::Value(0.0) : row.*c.field);
    for (std::string_view column :
         {"adsoy", "Evtel", "Ceptel", "istel", "Adres", "email", "mustcno", "SeriNo", "caseno",
          "Marka", "Model", "Sikayet", "Gelyer", "Teslimalan", "sonis"})
        SetText(rs, row, column);
    // A record added without a visit number counts as visit 1.
    rs.Set("gelsay", row.visit.value_or(1));
    for (std::string_view column : {"yedekalan1", "kargoirsaliye", "kategori", "takipno", "satan",
                                    "fhasar", "gaksesuar", "Teknisyen"})
        SetText(rs, row, column);
    if (row.spareLent) rs.Set("yedekver", true);
    if (row.byCargo) rs.Set("gskargo", true);
    if (row.newDevice) rs.Set("durumyeni", true);
    if (row.oldDevice) rs.Set("durumeski", true);
    if (row.tampered) rs.Set("durumkur", true);
    SetText(rs, row, "garantibilgi");
    if (row.webPending) rs.Set("webdurum", "E");
    rs.Update();
    // The key comes from the record just added; a key that is not set raises kNoKeyError.
    const program::RecordNumber number(rs.LastKey());
    if (!number.IsSet()) throw db::DbError(kNoKeyError, "Yeni kaydın numarası alınamadı.");
    return number;
}

program::RowSave SaveServiceRecord(const db::Database& db, program::RecordNumber number,
                                   const ServiceRecordRow& row) {
    // The lambda writes the row into the loaded record; the query and the change count are passed
    // to SaveLoadedRow along with it.
    return program::SaveLoadedRow(db, RecordQuery(number), row.changeCount, [&](db::Recordset& rs) {
        for (const TextColumn& c : kTexts)
            if (c.name != "Teslimalan") rs.Set(c.name, row.*c.field);
        for (const FlagColumn& c : kFlags)
            if (c.name != "yedekver") rs.Set(c.name, row.*c.field);
        // Dates are always written, so a date emptied on the screen becomes Null.
        for (const TextColumn& c : kDates) rs.SetDate(c.name, row.*c.field);
        // An unset arrival time or service date leaves the stored value as it is.
        if (row.arrivalTime) rs.Set("Gelsaat", *row.arrivalTime);
        if (row.serviceDate) rs.SetDate("dsrvtarih", *row.serviceDate);
        rs.Set("onaybilgi", row.approval.value_or(std::string()));
        // Unlike in AddServiceRecord, money values are written as they stand, Null included.
        for (const ValueColumn& c : kMoney) rs.Set(c.name, row.*c.field);
        rs.Set("gelsay", row.visit.value_or(1));
        if (row.webPending) rs.Set("webdurum", "E");
    });
}

bool DeleteServiceRecord(const db::Database& db, program::RecordNumber number) {
    db::Recordset rs = db.OpenRecordset(RecordQuery(number));
    // Returns false when no record has that number.
    if (rs.Eof()) return false;
    rs.Delete();
    return true;
}

void WriteSerialNo(const db::Database& db, program::RecordNumber number, std::string_view serial) {
    ChangeRecord(db, number, [&](db::Recordset& rs) { rs.Set("SeriNo", serial); });
}

void WriteSpareLent(const db::Database& db, program::RecordNumber number, bool lent) {
    ChangeRecord(db, number, [&](db::Recordset& rs) { rs.Set("yedekver", lent); });
}

// Counts the records of the device, including the one being edited when it is already saved.
long CountVisits(const db::Database& db, std::string_view serialNo, std::string_view model) {
    return static_cast<long>(
        db.OpenRecordset("SELECT SeriNo,Model FROM Kayit " + DeviceFilter(serialNo, model) + ";")
            .RecordCount());
}

void NumberVisits(const db::Database& db, std::string_view serialNo, std::string_view model) {
    db::Recordset visits = db.OpenRecordset("SELECT Kayitno,gelsay FROM Kayit " +
                                            DeviceFilter(serialNo, model) + " Order By Geltar;");
    // With zero or one record there is nothing to renumber.
    if (visits.RecordCount() <= 1) return;
    // A visit already numbered as it stands is left as it is: a device seen many times would
    // otherwise cost a write of every visit at each save of one of them.
    int n = 1;
    // Visits are numbered 1, 2, 3, ... in Geltar order. Stored numbers 1, 3, 2 become 1, 2, 3: the
    // first record is skipped and the second and third are rewritten.
    for (visits.MoveFirst(); !visits.Eof(); visits.MoveNext()) {
        const int visit = n++;
        if (!visits.IsNull("gelsay") && visits.Integer("gelsay") == visit) continue;
        visits.Edit();
        visits.Set("gelsay", visit);
        visits.Update();
    }
}

bool OwesOnCompletedRecord(const db::Database& db, std::string_view customer) {
    // The index of the name holds the status and the amount owed beside it: only the name's
    // completed records that owe money are read.
    return !db.OpenRecordset("SELECT Kayitno FROM Kayit WHERE adsoy = '" + db::SqlText(customer) +
                             "' AND Durumu = 'TAMAMLANDI' AND kalan > 0;")
                .Eof();
}

}  // namespace kavorin::intake
