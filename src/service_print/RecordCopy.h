#pragma once
// The print dialog's copy of one service record: what every print of the record reads. The
// dialog takes it from the screen that opened it (the intake screen or the record screen) once,
// right after it opened; no print reads the database.

#include <array>
#include <string>

namespace kavorin::service_print {

// Who opened the print dialog, by its caller code.
enum class Caller { None = 0, Intake = 1, RecordScreen = 7 };
// The caller of a caller code read as a number ("1", "7"); any other is None.
Caller CallerOf(std::string_view callerCode);

struct WarrantyBox {
    bool ticked = false;
    std::string caption;
};

// The record as the opening screen shows it, read from its controls as they stand.
struct OpenerRecord {
    std::string recordNumber;  // caption of the record-number label
    std::string arrivalDate;
    std::string customer;
    std::string address;
    std::string homePhone;
    std::string mobilePhone;
    std::string dealer;  // a dealer's name or "MÜŞTERİ"
    std::string brand;
    std::string model;
    std::string serialNo;
    std::string deviceType;
    std::string trackingNo;
    std::string invoiceDate;
    std::string accessories;
    std::string damage;
    std::string complaint;
    std::string workDone;      // the record screen only
    std::string deliveryDate;  // the record screen only
    // Warranted, service warranty, no warranty, in this order.
    std::array<WarrantyBox, 3> warranty;
    double fee = 0;  // the total fee as the record stores it
};

// The dialog's record copy; beside each field the dialog's own name for it.
struct RecordCopy {
    std::string recordNo;        // Label51: at least five characters with leading zeros, or empty
    std::string arrivalDate;     // Text6
    std::string customer;        // Text7
    std::string address;         // Text8
    std::string homePhone;       // Text2, grouped by its length as the record screen shows it
    std::string mobilePhone;     // Text3, grouped by its length as the record screen shows it
    std::string labelPhone;      // Text50: one number with its kind, for the label
    std::string dealer;          // Text10
    std::string brand;           // Text4
    std::string model;           // Text5
    std::string brandModel;      // Text11: brand, one blank, model
    std::string serialNo;        // Text13
    std::string deviceType;      // Text15
    std::string warranty;        // Text12: the ticked warranty box's caption in upper case
    std::string warrantedMark;   // Text42: "X" when warranted
    std::string noWarrantyMark;  // Text43: "X" when without warranty
    std::string trackingNo;      // Text14
    std::string invoiceDate;     // Text18
    std::string accessories;     // Text19, trimmed
    std::string damage;          // Text20
    std::string complaint;       // Text40, whole
    std::string workDone;        // Text41, whole; empty after an intake
    std::string fee;             // Text32: the fee followed by "  TL", empty without a fee
    std::string deliveryDate;    // Text33; empty after an intake

    bool operator==(const RecordCopy&) const = default;
};

// The copy step: the record copy of what the opener shows. After an intake the record number is
// taken only when its number value is above 0, and the work done and delivery date stay empty;
// a caller that is neither screen gives an empty copy.
RecordCopy CopyRecord(const OpenerRecord& opener, Caller caller);

// A record number of one to four characters with zeros in front to five; any other unchanged.
std::string PadRecordNumber(std::string number);

// The company lines and titles that the dialog holds for the service form.
struct FormHeader {
    std::string company;        // Label40
    std::string address;        // Label41
    std::string contact;        // Label42
    std::string contractTitle;  // Label43
    std::string formTitle;      // Label45
};
inline constexpr const char* kContractTitle = "S E R V İ S   S Ö Z L E Ş M E S İ";
inline constexpr const char* kFormTitle = "T E K N İ K   S E R V İ S   F O R M U";

}  // namespace kavorin::service_print
