/*
 * Gives the shared cash posting its income design, with kind "GELIR" and the "PARÇA SATIŞI" entry.
 */
#include "cash/Form219.h"

namespace kavorin::cash {

namespace {

constexpr CashPostingDesign kDesign{
    "Satışı Kasaya İşle", "P A R Ç A   S A T I Ş I N I   K A S A Y A   İ Ş L E",
    "Gelir Türü",         true,
    "PARÇA SATIŞI",       "GELIR"};

}  // namespace

Form219::Form219(forms::App& app) : CashPosting(app, "Form219", kDesign) {}

}  // namespace kavorin::cash
