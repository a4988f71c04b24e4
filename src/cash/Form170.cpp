/*
 * Gives the shared cash entry screen its income design: the "GELIR" kind, the income captions, and
 * caller code "170", which the edit dialog reads as meaning income.
 */
#include "cash/Form170.h"

namespace kavorin::cash {

namespace {

constexpr CashEntryDesign kDesign{"Servis Gelir Girişi",
                                  "GELIR",
                                  true,
                                  "Gelir Türü",
                                  "GELİR GİRİŞİNİ KAYDET",
                                  "GELİR TÜRÜ",
                                  "Gelir Girişleri",
                                  "Gelir Girişi Düzenle",
                                  "170"};

}  // namespace

Form170::Form170(forms::App& app) : CashEntryScreen(app, "Form170", kDesign) {}

}  // namespace kavorin::cash
