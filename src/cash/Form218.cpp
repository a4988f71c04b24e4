/*
 * Gives the shared cash posting its expense design, with kind "GIDER" and the "PARÇA GİRİŞİ"
 * entry.
 */
#include "cash/Form218.h"

namespace kavorin::cash {

namespace {

constexpr CashPostingDesign kDesign{
    "Kasaya İşle",  "P A R Ç A   G İ R İ Ş İ N İ   K A S A Y A   İ Ş L E",
    "Gider Türü",   false,
    "PARÇA GİRİŞİ", "GIDER"};

}  // namespace

Form218::Form218(forms::App& app) : CashPosting(app, "Form218", kDesign) {}

}  // namespace kavorin::cash
