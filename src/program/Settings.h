#pragma once
// The settings table `tblgeneltan`: pick-list codes, single options, the option flag string,
// the numbered key families, the status list and the rule by which a setting is saved.

#include <array>
#include <string>
#include <string_view>

namespace kavorin::db {
class Database;
}

namespace kavorin::program {

// Pick-list codes (`genkod` of one row per entry).
namespace ListCode {
inline constexpr std::string_view Technicians = "2";
inline constexpr std::string_view Brands = "3";
inline constexpr std::string_view OutsideServices = "4";
inline constexpr std::string_view RepairResults = "5";
inline constexpr std::string_view DeviceTypes = "6";
inline constexpr std::string_view SellerFirms = "7";
inline constexpr std::string_view IncomeTypes = "8";
inline constexpr std::string_view ExpenseTypes = "9";
inline constexpr std::string_view WorkPhrases = "10";
inline constexpr std::string_view UserStatuses = "11";
inline constexpr std::string_view NotePhrases = "12";
inline constexpr std::string_view OnSiteRegions = "13";
inline constexpr std::string_view ComplaintPhrases = "17";
inline constexpr std::string_view AccessoryPhrases = "18";
inline constexpr std::string_view DamagePhrases = "19";
}  // namespace ListCode

// Keys of the single options.
namespace SettingKey {
inline constexpr std::string_view VatMode = "91";
inline constexpr std::string_view OptionFlags = "92";
inline constexpr std::string_view CsvSeparator = "93";
inline constexpr std::string_view WarningDays = "94";
inline constexpr std::string_view DefaultDeviceType = "95";
inline constexpr std::string_view VatRate = "96";
inline constexpr std::string_view WebCompanyCode = "902";
}  // namespace SettingKey

// Numbers of the options of the flag string (key "92"), character N from 1.
namespace Option {
inline constexpr int FreeDeviceType = 1;
inline constexpr int PhoneWithAreaCode = 2;
inline constexpr int OnSiteByDefault = 3;
inline constexpr int CashRequiredForFee = 4;
inline constexpr int CountOnMainScreen = 5;
inline constexpr int SaturdayIsWorkingDay = 6;
inline constexpr int AskBeforeLeavingStatus = 7;
inline constexpr int Function = 8;
inline constexpr int NormalPrinter = 9;
inline constexpr int ExcelExport = 10;
}  // namespace Option

// Option n of a flag string is on: character n is "1" (a character beyond the end is off).
bool OptionIsOn(std::string_view flags, int n);

// The query of one list or one single setting: "SELECT * FROM tblgeneltan WHERE genkod='<key>';".
std::string SettingQuery(std::string_view key);
// Key of element i of a family: the prefix followed by i in decimal ("SBE_7", "FAT_GEN_12").
std::string FamilyKey(std::string_view prefix, int i);
// Key of element i of a family numbered from a base: base + i in decimal ("101" for 100 + 1).
std::string NumberedKey(int base, int i);

// The eight fixed statuses that open the status list, in their order, and the one that closes it.
inline constexpr std::array<std::string_view, 8> kFixedStatuses = {
    "TEKNİK SERVİSTE",    "ONARIMI YAPILIYOR", "PARÇA BEKLİYOR", "SERVİSİNE GÖNDERİLDİ",
    "ÜCRET BİLDİRİLECEK", "ONAY BEKLİYOR",     "ONAY VERİLDİ",   "DIŞ SERVİS YAPILACAK"};
inline constexpr std::string_view kLastStatus = "TESLİM EDİLECEK";
inline constexpr std::string_view kUserStatusQuery =
    "SELECT * FROM tblgeneltan WHERE genkod='11' ORDER BY gentan;";

// Reads a single setting: `gentan` of the first row of the key; "" when there is none or it is
// Null. Throws db::DbError when the key cannot be read.
std::string ReadSetting(const db::Database& db, std::string_view key);

// Saves a setting: the rows of the key are looked up; with none a row is added with that
// `genkod`, else the first row found is edited; `gentan` gets the value with blanks at both ends
// removed. Throws db::DbError when the database refuses the write.
void SaveSetting(const db::Database& db, std::string_view genkod, std::string_view value);

}  // namespace kavorin::program
