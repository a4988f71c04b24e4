/*
 * Checks the SMS text helpers. Cleaning trims the text and turns Turkish letters into plain ASCII,
 * with İ and ı both becoming a lower-case i. It drops "&" and other non-ASCII signs, and each tab,
 * CR or LF becomes one blank. Template filling replaces each upper-case placeholder wherever it
 * occurs, matching case, and trims the result. The name goes in before the brand, so a brand
 * placeholder inside the name is filled too, but nothing is replaced a second time.
 */
#include <gtest/gtest.h>

#include "common/Sms.h"

namespace kavorin::common {
namespace {

TEST(SmsText, Cleaning) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"  Şükrü Çağlar  ", "Sukru Caglar"},
        {"İZMİR", "iZMiR"},
        {"ISPARTA ıslak", "ISPARTA islak"},
        {"Öğle ÜÇ", "Ogle UC"},
        {"A & B", "A  B"},
        {"a\tb\r\nc", "a b  c"},
        {"&x&", "x"},
        {"5€ 3£ 20°C ©® é É ã Ã ‘q’ … ˆ ^~`", "5 3 20C      q"},
        {"'\"<KAYIT_NO>_", "'\"<KAYIT_NO>_"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CleanSmsText(c.in), c.out) << c.in;
}

TEST(SmsText, TemplateFilling) {
    const struct {
        const char* tmpl;
        const char* customer;
        const char* out;
    } cases[] = {
        {"<KAYIT_NO> - <MUSTERI_ADI>", "ALİ", "1234 - ALİ"},
        {"<KAYIT_NO>/<KAYIT_NO>", "X", "1234/1234"},
        {"<kayit_no> <MUSTERI_ADI>", "X", "<kayit_no> X"},
        {"<MUSTERI_ADI>:<MARKA_BILGISI>", "A <MARKA_BILGISI>", "A MARKA:MARKA"},
        {"<MUSTERI_ADI>", "<MUSTERI_ADI>", "<MUSTERI_ADI>"},
        {"  <MUSTERI_ADI> x", "", "x"},
        {"<CIHAZ_SERI_NO> <MARKA_BILGISI> <MODEL_BILGISI> <UCRET_BILGISI>", "",
         "SN MARKA MODEL 10,00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FillSmsTemplate(c.tmpl, "1234", c.customer, "SN", "MARKA", "MODEL", "10,00"),
                  c.out)
            << c.tmpl;
    }
}

}  // namespace
}  // namespace kavorin::common
