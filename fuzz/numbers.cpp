// The number and money readers and writers on any text: no reader fails, what the regional
// reader takes is written back as a text it reads again, and an amount never changes its sign
// on the way to whole kuruş.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/Keys.h"
#include "common/Numbers.h"
#include "common/Text.h"

namespace {

using namespace kavorin::common;

// An amount that fits has its kuruş, of its own sign and within half a kuruş of it; one that
// does not fit has none.
void CheckAmount(double v) {
    const auto kurus = ToKurus(v);
    if (kurus.has_value() != AmountFits(v)) std::abort();
    if (kurus) {
        if ((*kurus > 0 && v <= 0) || (*kurus < 0 && v >= 0)) std::abort();
        // The "0.00" format rounds the 15 significant digits, which may move half a kuruş.
        if (std::fabs(static_cast<double>(*kurus) - v * 100) > 0.5 + std::fabs(v) * 1e-11 + 1e-9)
            std::abort();
    }
    if (CompareAmounts(v, v) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double val = Val(text);
    if (!std::isfinite(val)) std::abort();
    (void)Str(val);
    (void)RoundHalfEven(val);
    (void)CleanNumber(text);
    (void)FormatPhone(text);
    (void)CheckNumber(text);
    (void)FormatForDisplay(text, "#,##0.00");

    const TypedValue amount = ReadAmount(text);
    const auto v = ReadRegional(text);
    // The amount reader takes exactly what the regional reader takes, and what fits to the kuruş
    // as its kuruş; no text reads as a value the regional reader does not give.
    const bool blank = text.find_first_not_of(' ') == std::string_view::npos;
    if ((amount.read == Typed::Blank) != blank) std::abort();
    if (amount.read == Typed::Value && (!v || amount.value != RoundToKurus(*v))) std::abort();
    if (amount.read == Typed::TooLarge && v && AmountFits(*v)) std::abort();
    if (amount.read == Typed::NotRead && v) std::abort();
    const TypedValue quantity = ReadQuantity(text);
    if (quantity.read == Typed::Value &&
        (quantity.value != std::floor(quantity.value) || quantity.value > kMaxQuantity || !v ||
         *v != quantity.value))
        std::abort();
    if (!v) return 0;
    if (!std::isfinite(*v)) std::abort();
    CheckAmount(*v);
    CheckAmount(val);
    for (const std::string& shown : {FormatFixed2(*v), FormatGrouped2(*v), NumberText(*v)}) {
        if (shown.find('E') != std::string::npos) continue;
        const auto again = ReadRegional(shown);
        if (!again) std::abort();
        if (std::fabs(*again - *v) > 0.005 + std::fabs(*v) * 1e-14) std::abort();
    }
    return 0;
}
