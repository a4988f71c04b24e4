/*
 * Takes a quantity of one part into stock through the shared stock move dialog, giving it the
 * entry texts and layout numbers. On top of the shared dialog it sets the money format, fills the
 * ready text and names the entry detail.
 */
#include "stock/Form203.h"

#include "common/EntryKeys.h"
#include "common/Keys.h"
#include "program/StockLedger.h"

namespace kavorin::stock {

namespace {

constexpr StockMoveTexts kEntry{
    "Parça Girişi Yap",
    "PARÇA GİRİŞ AÇIKLAMASI",
    "Parça Giriş Adet",
    "  PARÇA GİRİŞİNİ KAYDET",
    "Giriş Yapılacak Adeti Belirtmelisiniz...",
    "STOK ADETİNİ GÜNCELLEMEK İÇİN PARÇA GİRİŞİ YAPILDI",
    11010,  // client
    4605,
    1875,  // description frame
    300,   // quantity panel
    555,
    1080,  // save
    780,   // description box
    930,
    +1,
};

}  // namespace

Form203::Form203(forms::App& app) : StockMoveDialog(app, "Form203", kEntry) {}

void Form203::Form_Load() {
    // The price boxes take the program's money format before the shared load runs.
    for (forms::MaskedBox* box : {&M1, &M2, &M3}) box->SetFormat(app().Globals().gMoneyFormat);
    StockMoveDialog::Form_Load();
}

void Form203::Command30_Click() {
    // The ready text goes into the description box, and a Tab moves the focus on.
    Text1.SetText(Command30.Caption());
    common::PressKey(app(), common::kVkTab);
}

std::string_view Form203::DefaultDetail() const {
    return program::StockText::Entered;
}

}  // namespace kavorin::stock
