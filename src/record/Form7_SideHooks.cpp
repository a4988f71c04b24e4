// The record screen's used parts, fees, payments and spare-device hand-over. These steps belong
// to the record's side tables; until they are built here, each one-shot step only switches its
// timer off, the money boxes take only what a number can hold, and the payment button is
// coloured by the remaining amount.

#include "common/Keys.h"
#include "common/Numbers.h"
#include "record/Form7.h"

namespace kavorin::record {

void Form7::FillUsedPartsGrid() {}

void Form7::RemoveUsedPart() {}

void Form7::ChargeUsedParts() {}

void Form7::AppendUsedPartsToWork() {}

void Form7::MoneyBox_KeyPress(forms::MaskedBox& box, int& keyAscii) {
    keyAscii = static_cast<int>(common::NumericKeyFilter(
        box.Text(), static_cast<char32_t>(keyAscii), app().Globals().gDecimalSep));
}

void Form7::ComputeFees() {
    Timer5.SetEnabled(false);
}

void Form7::ComputePayments() {
    Timer6.SetEnabled(false);
}

void Form7::ApplySpareDeviceHandover() {
    Timer7.SetEnabled(false);
}

void Form7::M8_Change() {
    const bool owed = common::ReadRegional(M8.Text()).value_or(0) > 0;
    Command21.SetBackColor(owed ? forms::Rgb(255, 0, 0) : forms::vbWhite);
    Command21.SetForeColor(owed ? forms::vbWhite : forms::vbBlack);
}

}  // namespace kavorin::record
