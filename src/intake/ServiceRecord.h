#pragma once
// The service record (table Kayit) as the intake creates it: the codes stored in it and the
// values of a new row.

#include <optional>
#include <string>
#include <string_view>

namespace kavorin::db {
class Recordset;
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

// The values of a new row. Dates are ISO texts ("2024-03-15"); an empty optional is Null.
// A flag that is false is not written (the row keeps the database's default).
struct IntakeRow {
    bool onSite = false;
    std::string arrivalDate;                                      // Geltar
    std::string arrivalTime;                                      // Gelsaat
    std::optional<std::string> serviceDate;                       // dsrvtarih
    std::string serviceTime;                                      // dsrvsaat
    std::string serviceRegion;                                    // dsrvbolge
    bool backUpData = false;                                      // krt
    std::optional<std::string> invoiceDate;                       // sataltar
    std::optional<double> total;                                  // toplam, when given
    std::string customer;                                         // adsoy
    std::string phone, mobile, fax;                               // Evtel, Ceptel, istel
    std::string address, email, identityNo;                       // Adres, email, mustcno
    std::string serialNo;                                         // SeriNo
    std::string caseNo;                                           // caseno
    std::string brand, model;                                     // Marka, Model
    std::string complaint;                                        // Sikayet
    std::string dealer;                                           // Gelyer
    std::string user;                                             // Teslimalan, sonis
    long visit = 1;                                               // gelsay
    std::string cargoCompany, cargoTrackingNo;                    // yedekalan1, kargoirsaliye
    std::string deviceType;                                       // kategori
    std::string trackingNo;                                       // takipno
    std::string seller;                                           // satan
    std::string damage, accessories;                              // fhasar, gaksesuar
    std::string technician;                                       // Teknisyen
    bool spareLent = false;                                       // yedekver
    bool byCargo = false;                                         // gskargo
    bool newDevice = false, oldDevice = false, tampered = false;  // durumyeni, durumeski, durumkur
    Warranty warranty = Warranty::NoWarranty;                     // garantibilgi
    bool webPending = false;                                      // webdurum "E"

    std::string_view Status() const { return onSite ? kStatusOnSite : kStatusInWorkshop; }
};

// Sets the fields of the row being added, in the order the intake sets them.
void WriteIntakeRow(db::Recordset& rs, const IntakeRow& row);

}  // namespace kavorin::intake
