#include "service_print/RecordCopy.h"

#include "common/Numbers.h"
#include "common/Text.h"
#include "common/Utf8.h"

namespace kavorin::service_print {

Caller CallerOf(std::string_view callerCode) {
    const double code = common::Val(callerCode);
    if (code == 1) return Caller::Intake;
    if (code == 7) return Caller::RecordScreen;
    return Caller::None;
}

std::string PadRecordNumber(std::string number) {
    const std::size_t length = common::CharCount(number);
    if (length >= 1 && length <= 4) number.insert(0, 5 - length, '0');
    return number;
}

namespace {

// The mobile number when there is one, else the home number, each with its kind.
std::string LabelPhone(const OpenerRecord& r) {
    std::string phone;
    if (!common::TrimBlanks(r.homePhone).empty())
        phone = common::FormatPhone(r.homePhone) + " (Tel)";
    if (!common::TrimBlanks(r.mobilePhone).empty())
        phone = common::FormatPhone(r.mobilePhone) + " (Gsm)";
    return phone;
}

// The caption of the last ticked warranty box, in upper case.
std::string WarrantyWords(const OpenerRecord& r) {
    std::string words;
    for (const WarrantyBox& box : r.warranty) {
        if (box.ticked) words = common::NormalizeUpper(box.caption);
    }
    return words;
}

}  // namespace

RecordCopy CopyRecord(const OpenerRecord& r, Caller caller) {
    RecordCopy c;
    if (caller == Caller::None) return c;
    const bool intake = caller == Caller::Intake;
    c.recordNo = !intake || common::Val(r.recordNumber) > 0 ? r.recordNumber : std::string();
    c.recordNo = PadRecordNumber(std::move(c.recordNo));
    c.arrivalDate = r.arrivalDate;
    c.customer = r.customer;
    c.address = r.address;
    // The numbers print grouped whichever screen opened the dialog: the intake screen holds them
    // as typed digits, the record screen already grouped.
    c.homePhone = common::FormatPhone(r.homePhone);
    c.mobilePhone = common::FormatPhone(r.mobilePhone);
    c.labelPhone = LabelPhone(r);
    c.dealer = r.dealer;
    c.brand = r.brand;
    c.model = r.model;
    c.brandModel = r.brand + " " + r.model;
    c.serialNo = r.serialNo;
    c.deviceType = r.deviceType;
    c.warranty = WarrantyWords(r);
    c.warrantedMark = r.warranty[0].ticked ? "X" : "";
    c.noWarrantyMark = r.warranty[2].ticked ? "X" : "";
    c.trackingNo = r.trackingNo;
    c.invoiceDate = r.invoiceDate;
    c.accessories = common::Trimmed(r.accessories);
    c.damage = r.damage;
    c.complaint = r.complaint;
    // The fee is the amount the record stores, in the money format, so a fee below one lira
    // ("0,50") prints too and a typed text never reaches the customer's form.
    c.fee = r.fee > 0 ? common::FormatFixed2(r.fee) + "  TL" : std::string();
    if (!intake) {
        c.workDone = r.workDone;
        c.deliveryDate = r.deliveryDate;
    }
    return c;
}

}  // namespace kavorin::service_print
