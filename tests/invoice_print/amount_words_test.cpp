/*
 * Checks SayYazCevir's exact words for amounts given as text and as double, including the "#"
 * frame and its fixed blanks around the TL and KR parts. Zero, empty or unreadable text gives
 * "SIFIR TL", as do amounts that round to zero. Negative amounts and those too large to word give
 * an empty string.
 */
#include <gtest/gtest.h>

#include <string>

#include "invoice_print/AmountWords.h"

namespace kavorin::invoice_print {
namespace {

TEST(AmountWords, TextsOfATableOfAmounts) {
    const struct {
        const char* amount;
        const char* words;
    } cases[] = {
        {"0", "SIFIR TL"},
        {"0,00", "SIFIR TL"},
        {"", "SIFIR TL"},
        {"ONSEKIZ", "SIFIR TL"},
        {"0,004", "SIFIR TL"},
        {"118", "# YUZONSEKIZ TL   #"},
        {"118,50", "# YUZONSEKIZ TL  ELLI KR #"},
        {"0,50", "#   ELLI KR #"},
        {"5,07", "# BES TL  YEDI KR #"},
        {"1000", "# BIN TL   #"},
        {"1001", "# BINBIR TL   #"},
        {"1100", "# BINYUZ TL   #"},
        {"2000", "# IKIBIN TL   #"},
        {"11000", "# ONBIRBIN TL   #"},
        {"21000", "# YIRMIBIRBIN TL   #"},
        {"101000", "# YUZBIRBIN TL   #"},
        {"1000000", "# BIRMILYON TL   #"},
        {"1001000", "# BIRMILYONBIN TL   #"},
        {"2000000500", "# IKIMILYARBESYUZ TL   #"},
        {"100", "# YUZ TL   #"},
        {"110", "# YUZON TL   #"},
        {"205", "# IKIYUZBES TL   #"},
        {"999,99", "# DOKUZYUZDOKSANDOKUZ TL  DOKSANDOKUZ KR #"},
        {"0,999", "# BIR TL   #"},  // the kuruş round up to one lira
        {"4,996", "# BES TL   #"},
        {"0,125", "#   ONIKI KR #"},  // a half kuruş goes to the even one
        {"1.234,50", "# BINIKIYUZOTUZDORT TL  ELLI KR #"},
        {"3000000000000", "# UCTRILYON TL   #"},
        // No words for what the amount in words cannot say.
        {"-5", ""},
        {"1000000000000000", ""},
    };
    // The input is streamed into each failure message, since the loop has no SCOPED_TRACE.
    for (const auto& c : cases) EXPECT_EQ(SayYazCevir(std::string(c.amount)), c.words) << c.amount;
    // The double overload must agree with the text form "118,50".
    EXPECT_EQ(SayYazCevir(118.5), "# YUZONSEKIZ TL  ELLI KR #");
    // A double at the very top of the range gives an empty string, like the out-of-range text
    // case.
    EXPECT_EQ(SayYazCevir(999999999999999.999), "");
}

}  // namespace
}  // namespace kavorin::invoice_print
