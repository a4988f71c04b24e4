/*
 * Turns the fee fields into VAT and total; the VAT-included mode takes the VAT out of the net, and
 * every other mode adds it on top.
 */
#include "record_ledgers/Fees.h"

#include "common/Numbers.h"

namespace kavorin::record_ledgers {

double VatRateOf(std::string_view rateText) {
    return common::Val(rateText);
}

FeeResult ComputeVat(const FeeInputs& fees, double ratePercent, std::string_view mode) {
    const double r = ratePercent / 100;
    const double net = fees.parts + fees.labour + fees.transport + fees.diagnosis - fees.discount;
    // With a net of 118 at 18%, the VAT is 118 / 1.18 * 0.18 = 18 and the total stays 118.
    if (mode == kVatIncluded) return {net / (1 + r) * r, net};
    const double vat = net * r;
    return {vat, net + vat};
}

}  // namespace kavorin::record_ledgers
