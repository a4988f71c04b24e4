#pragma once
// The service record table `Kayit`: the row as the intake and the record screen hold it, added,
// read and written by its number (`Kayitno`), and the few other writes and reads of single
// records (the spare-device flag, the paid amounts, the visits of a device, a customer who owes).
// The lists and reports keep their own SELECT texts.

#include <optional>
#include <string>
#include <string_view>

#include "platform/db/Value.h"
#include "program/RecordNumber.h"
#include "program/RowChanges.h"

namespace kavorin::db {
class Database;
}

namespace kavorin::intake {

// Statuses a record starts with.
inline constexpr std::string_view kStatusInWorkshop = "TEKNİK SERVİSTE";
inline constexpr std::string_view kStatusOnSite = "DIŞ SERVİS YAPILACAK";
// Gelyer of a customer who came without a dealer.
inline constexpr std::string_view kWalkInCustomer = "MÜŞTERİ";
// Serial number of a device without one; the record number follows it.
inline constexpr std::string_view kNoSerialPrefix = "SNOC";
// The pick-list codes of tblgeneltan the intake adds entries to.
inline constexpr std::string_view kBrandListCode = "3";
inline constexpr std::string_view kSellerListCode = "7";

// Warranty codes of garantibilgi.
enum class Warranty { Warranted, ServiceWarranty, NoWarranty };
std::string_view WarrantyCode(Warranty w);

// One row of Kayit. A date is a typed date ("15.03.2024", "15.03.2024 10:30" or ISO
// "2024-03-15"; read back in the short form), "" for Null. An empty optional reads as Null and
// is left as it stands when the record screen saves.
struct ServiceRecordRow {
    std::string addedBy;        // Teslimalan
    std::string lastChangedBy;  // sonis

    // Arrival, and normal or on-site service.
    std::string arrivalDate;                 // Geltar
    std::optional<std::string> arrivalTime;  // Gelsaat
    bool onSite = false;                     // gseveservis
    bool normalService = false;              // gsnormalservis
    std::optional<std::string> serviceDate;  // dsrvtarih
    std::string serviceTime;                 // dsrvsaat
    std::string serviceRegion;               // dsrvbolge
    bool byCargo = false;                    // gskargo
    std::string cargoCompany;                // yedekalan1
    std::string cargoTrackingNo;             // kargoirsaliye

    // Customer or dealer.
    std::string dealer;      // Gelyer
    std::string customer;    // adsoy
    std::string phone;       // Evtel
    std::string mobile;      // Ceptel
    std::string fax;         // istel
    std::string address;     // Adres
    std::string email;       // email
    std::string identityNo;  // mustcno

    // Device.
    std::string deviceType;   // kategori
    std::string brand;        // Marka
    std::string model;        // Model
    std::string serialNo;     // SeriNo
    std::string trackingNo;   // takipno
    std::string invoiceDate;  // sataltar
    std::string seller;       // satan
    std::string caseNo;       // caseno
    std::string complaint;    // Sikayet
    std::string damage;       // fhasar
    std::string accessories;  // gaksesuar
    bool newDevice = false;   // durumyeni
    bool oldDevice = false;   // durumeski
    bool tampered = false;    // durumkur
    bool backUpData = false;  // krt
    std::string warranty;     // garantibilgi: "YG", "SG" or "NG"
    bool spareLent = false;   // yedekver

    // Work.
    std::string status;                   // Durumu
    std::string technician;               // Teknisyen
    std::string workDone;                 // Yapislem
    std::string repairResult;             // onarbilgi
    std::optional<std::string> approval;  // onaybilgi
    std::string outsideService;           // Gonyer
    std::string sentOut;                  // Sergontar
    std::string cameBack;                 // Sergeltar
    std::string repairEnd;                // Onarbittar
    std::string delivered;                // Teslimtar
    std::string deliveryWay;              // teslimsekli
    std::string outgoingCargo;            // yedekalan2
    std::optional<long long> visit;       // gelsay

    // Money, as stored (a number, or Null), each written as the row holds it. The remaining
    // amount (kalan) is what was put on the account by a payment or a posting: a total alone is
    // an estimate and never makes one (0 at intake).
    db::Value partop, iscilik, nakliye, artespit, kdv, toplam, odenen, kalan, iskonto, ustsertop;

    bool webPending = false;  // webdurum "E" is written when set

    // The change counter as loaded (degsay): a save is refused when the record changed since.
    std::int64_t changeCount = 0;
};

// The record; nothing when there is no such record.
std::optional<ServiceRecordRow> LoadServiceRecord(const db::Database& db,
                                                  program::RecordNumber number);

// Adds the row of a new record as the intake writes it and returns the number the database gave
// it: the flags that are false keep the table's default, onaybilgi is not written. Throws
// db::DbError when the row cannot be written or no number comes back.
program::RecordNumber AddServiceRecord(const db::Database& db, const ServiceRecordRow& row);

// Writes the record screen's row back into the record: every column of the row but Teslimalan and
// yedekver; an empty arrival time or service date leaves the stored one. Nothing is written when
// the record is gone or changed since the row was loaded (its change counter is no longer
// row.changeCount); the outcome says which, and the counter after a save.
program::RowSave SaveServiceRecord(const db::Database& db, program::RecordNumber number,
                                   const ServiceRecordRow& row);

// Deletes the record's row; false when there is none.
bool DeleteServiceRecord(const db::Database& db, program::RecordNumber number);

// Single columns of a record written at once; nothing when there is no such record.
void WriteSerialNo(const db::Database& db, program::RecordNumber number, std::string_view serial);
void WriteSpareLent(const db::Database& db, program::RecordNumber number, bool lent);

// The records of a device (serial number and model).
long CountVisits(const db::Database& db, std::string_view serialNo, std::string_view model);
// Numbers the visits of a device 1, 2, ... by arrival date, when it has more than one.
void NumberVisits(const db::Database& db, std::string_view serialNo, std::string_view model);
// A customer of that name owes money on a completed record.
bool OwesOnCompletedRecord(const db::Database& db, std::string_view customer);

}  // namespace kavorin::intake
