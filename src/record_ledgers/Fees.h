#pragma once
// The fee arithmetic of a service record: VAT and total from the fees, in both VAT modes.

#include <string_view>

namespace kavorin::record_ledgers {

struct FeeInputs {
    double parts = 0;
    double labour = 0;
    double transport = 0;
    double diagnosis = 0;
    double discount = 0;
};

struct FeeResult {
    double vat = 0;
    double total = 0;
};

// The VAT mode "DHL" (exactly so) means the fees include the VAT; any other mode adds it.
inline constexpr std::string_view kVatIncluded = "DHL";
// The rate used when the settings give none (or 0).
inline constexpr double kDefaultVatRate = 18;

// The rate in percent as the settings text begins with it ("18,5" reads 18, "18.5" 18.5); 0 when
// it holds none.
double VatRateOf(std::string_view rateText);

// net = parts + labour + transport + diagnosis - discount; with the VAT included the total is net
// and the VAT net / (1 + r) * r, otherwise the VAT is net * r and the total net + VAT.
FeeResult ComputeVat(const FeeInputs& fees, double ratePercent, std::string_view mode);

}  // namespace kavorin::record_ledgers
