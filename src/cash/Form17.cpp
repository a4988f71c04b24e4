/*
 * Gives the shared cash entry screen its expense design: the "GIDER" kind, the expense captions,
 * and caller code "17", which the edit dialog checks before it offers deletion.
 */
#include "cash/Form17.h"

namespace kavorin::cash {

namespace {

constexpr CashEntryDesign kDesign{"Servis Gider Girişi",
                                  "GIDER",
                                  false,
                                  "Gider Türü",
                                  "GİDER GİRİŞİNİ KAYDET",
                                  "GİDER TÜRÜ",
                                  "Gider Girişleri",
                                  "Gider Girişi Düzenle",
                                  "17"};

}  // namespace

Form17::Form17(forms::App& app) : CashEntryScreen(app, "Form17", kDesign) {}

}  // namespace kavorin::cash
