// The record screen's fees: the key rule of the fee boxes, the VAT and total computation, the
// paid and remaining amounts from the cash book and the colour of the payment button.

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "common/Keys.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "common/ValueBoxes.h"
#include "intake/ServiceRecord.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/forms/SaveEnd.h"
#include "program/ProgramValues.h"
#include "record/Form7.h"
#include "record_ledgers/Fees.h"
#include "record_ledgers/LedgerSupport.h"
#include "record_ledgers/RecordPayments.h"

namespace kavorin::record {

namespace {

// A fee box's amount for the computations: a text that is no amount counts as 0 here, and the
// save refuses it.
double Amount(const forms::TextBox& box) {
    return common::ShownAmount(box).value_or(0);
}

// What the paid and remaining boxes show when the cash book could not be read.
constexpr const char* kUnread = "?";

}  // namespace

void Form7::MoneyBox_KeyPress(forms::MaskedBox& box, int& keyAscii) {
    keyAscii = static_cast<int>(common::NumericKeyFilter(
        box.Text(), static_cast<char32_t>(keyAscii), app().Globals().gDecimalSep));
    // A total typed by hand stands until the next fee computation.
    if (&box != &M6) Timer5.SetEnabled(true);
}

void Form7::ComputeFees() {
    Timer5.SetEnabled(false);
    fees.partop = fees.iscilik = fees.nakliye = fees.artespit = fees.iskonto = 0;
    fees.kdv = fees.toplam = 0;

    program::ProgramValues& values = program::Values(app());
    double rate = record_ledgers::VatRateOf(values.vatRate);
    if (rate == 0) {
        values.vatRate = "18";
        rate = record_ledgers::VatRateOf(values.vatRate);
    }
    fees.partop = Amount(M1);
    fees.iscilik = Amount(M2);
    fees.nakliye = Amount(M3);
    fees.artespit = Amount(M4);
    fees.iskonto = Amount(M9);
    const auto result = record_ledgers::ComputeVat(
        {fees.partop, fees.iscilik, fees.nakliye, fees.artespit, fees.iskonto}, rate,
        values.vatMode);
    fees.kdv = result.vat;
    fees.toplam = result.total;
    M5.SetText(record_ledgers::AmountText(fees.kdv));
    M6.SetText(record_ledgers::AmountText(fees.toplam));
}

std::array<Form7::FeeBox, 10> Form7::FeeBoxes() {
    using Row = intake::ServiceRecordRow;
    return {{{M1, &FeeValues::partop, &Row::partop, "Parça Ücreti"},
             {M2, &FeeValues::iscilik, &Row::iscilik, "İşçilik Ücreti"},
             {M3, &FeeValues::nakliye, &Row::nakliye, "Nakliye Ücreti"},
             {M4, &FeeValues::artespit, &Row::artespit, "Arıza Tespit Ücreti"},
             {M5, &FeeValues::kdv, &Row::kdv, "KDV Tutarı"},
             {M6, &FeeValues::toplam, &Row::toplam, "Toplam Ücret"},
             {M7, &FeeValues::odenen, &Row::odenen, "Ödenen Tutar"},
             {M8, &FeeValues::kalan, &Row::kalan, "Kalan Tutar"},
             {M9, &FeeValues::iskonto, &Row::iskonto, "İskonto Tutarı"},
             {M10, &FeeValues::ustsertop, &Row::ustsertop, "Servis Ücreti"}}};
}

std::array<std::optional<double>, 8> Form7::ShownFees() const {
    std::array<std::optional<double>, 8> shown{};
    std::size_t i = 0;
    for (const forms::MaskedBox* box : {&M1, &M2, &M3, &M4, &M5, &M6, &M9, &M10})
        shown[i++] = common::ShownAmount(*box);
    return shown;
}

bool Form7::FeesChanged() const {
    const std::array<std::optional<double>, 8> shown = ShownFees();
    // A box whose text is no amount holds no fee the record was loaded with.
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (!shown[i] || !loadedFees_[i] || !common::SameAmount(*shown[i], *loadedFees_[i]))
            return true;
    return false;
}

void Form7::ShowPaid(double paid, double remaining) {
    paidUnread_ = false;
    M7.SetText(record_ledgers::AmountText(paid));
    M8.SetText(record_ledgers::AmountText(remaining));
}

void Form7::ComputePayments() {
    Timer6.SetEnabled(false);
    fees.toplam = fees.odenen = fees.kalan = 0;
    fees.toplam = Amount(M6);
    const forms::ListQuery when = std::exchange(paymentsAfterSave_, false)
                                      ? forms::ListQuery::AfterSave
                                      : forms::ListQuery::Plain;
    try {
        fees.odenen = record_ledgers::CashBookSum(mainDb, RecordNumber());
    } catch (const db::DbError& e) {
        // The paid amount is not known: shown as unread, never as 0.
        paidUnread_ = true;
        M7.SetText(kUnread);
        M8.SetText(kUnread);
        MsgBox(forms::FailureText(e, when), forms::vbExclamation);
        return;
    }
    fees.kalan = fees.toplam - fees.odenen;

    const auto [paid, remaining] = record_ledgers::PaidAndRemaining(fees.toplam, fees.odenen);
    ShowPaid(paid, remaining);
    if (!loaded_.IsRead()) return;
    // The stored row gets the amounts against its stored total, the sum and its write in one
    // transaction: a payment booked at another workstation in between is never written over
    // with an older sum, and a total changed there since this screen loaded counts. The screen
    // shows them against its own total, which its save writes.
    try {
        db::Transaction tx(mainDb);
        record_ledgers::SettleRecordPayments(mainDb, RecordNumber());
        tx.Commit();
    } catch (const db::DbError&) {
        // Nothing is lost: a payment's own save settled the row in its transaction, and the
        // record's save writes the amounts again.
    }
}

void Form7::RecomputePaid() {
    // Payments booked since the boxes were last computed (here or at another workstation) count:
    // the paid amount is the cash book's, and the remaining amount moves by the same difference.
    if (!RecordNumber().IsSet()) return;
    const double paid = record_ledgers::CashBookSum(mainDb, RecordNumber());
    if (paidUnread_) {
        const auto [shownPaid, remaining] = record_ledgers::PaidAndRemaining(Amount(M6), paid);
        fees.odenen = shownPaid;
        fees.kalan = remaining;
        ShowPaid(fees.odenen, fees.kalan);
        return;
    }
    const double shownPaid = Amount(M7);
    const double shownRemaining = Amount(M8);
    if (common::SameAmount(paid, shownPaid)) return;
    fees.odenen = std::max(0.0, paid);
    fees.kalan = std::max(0.0, shownRemaining - (paid - shownPaid));
    ShowPaid(fees.odenen, fees.kalan);
}

void Form7::M8_Change() {
    const bool owed = Amount(M8) > 0;
    Command21.SetBackColor(owed ? forms::Rgb(255, 0, 0) : forms::vbWhite);
    Command21.SetForeColor(owed ? forms::vbWhite : forms::vbBlack);
}

}  // namespace kavorin::record
