// The write actions of the dealers: the payment on the current account, the dealer card and the
// quick new dealer of the dealer finder.

#include "SaveSweep.h"
#include "dealers/Form23.h"
#include "dealers/Form26.h"
#include "dealers/Form27.h"
#include "dealers/Form54.h"
#include "dealers/Form541.h"

namespace kavorin::saves {
namespace {

using dealers::Form23;
using dealers::Form26;
using dealers::Form27;
using dealers::Form54;
using dealers::Form541;

// The tables the dealer-card and quick-new rows may write; the payment row lists its own three.
const std::vector<std::string> kDealerTables{"musteri", "Kayit"};

// The dealer list with one dealer.
Form26& DealerList(SaveBench& b) {
    // The dealer goes in before the list opens, so it shows as the list's first row.
    b.folder.Exec(
        "INSERT INTO musteri (mstrkod, mstrunvan, mstrcep) VALUES ('S', 'ARI TİCARET', "
        "'5321112233');");
    auto& list = b.kit.Open<Form26>();
    b.kit.Advance(100);
    return list;
}

Live<Form27> DealerCard(SaveBench& b) {
    // Row 1, column 1 of the list opens the dealer's card, Form27.
    b.kit.DblClickCell(DealerList(b).Grid1, 1, 1);
    b.kit.Advance(100);
    return b.Loaded<Form27>();
}

std::vector<WriteAction> DealerActions() {
    return {
        {"dealer_payment",
         {"Kayit", "Kasa", "carihesap"},
         [](SaveBench& b) {
             // Two records of one dealer with 40 and 60 left, so the 50 typed below is more than
             // the first and less than their sum of 100.
             b.AddRecord("Gelyer='ARI', toplam=100, kalan=40");
             b.AddRecord("Gelyer='ARI', toplam=100, kalan=60");
             auto& f = b.kit.Open<Form23>();
             b.kit.Select(f.Combo1, "ARI");
             b.kit.Type(f.M2, "50");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form23>()->Command1); }},
        {"dealer_card_new", kDealerTables,
         [](SaveBench& b) {
             // Command1 of the list opens an empty card, and only its name is filled before the
             // counted save.
             b.kit.Click(DealerList(b).Command1);
             b.kit.Advance(100);
             b.Loaded<Form27>()->Text1.SetText("YENİ BAYİ");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form27>()->Command1); }},
        {"dealer_card_change", kDealerTables,
         [](SaveBench& b) { DealerCard(b)->Text4.SetText("2121112233"); },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form27>()->Command1); }},
        {"dealer_card_deletion", kDealerTables,
         [](SaveBench& b) {
             DealerCard(b);
             // The yes is set before the click, so a question asked by Command14 is answered
             // within the action.
             b.kit.Answer(forms::vbYes);
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form27>()->Command14); }},
        {"quick_new_dealer", kDealerTables,
         [](SaveBench& b) {
             auto& finder = b.kit.Open<Form54>();
             // The finder is given time to load before Command32 opens the quick-new dialog,
             // Form541.
             b.kit.Advance(300);
             b.kit.Click(finder.Command32);
             b.Loaded<Form541>()->Text1.SetText("YENİ BAYİ");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form541>()->Command1); }},
    };
}

// Runs these rows in the sweep and adds them to the reach check.
KAVORIN_SAVE_SWEEP(Dealers, DealerActions);

std::vector<FailedLoad> DealerLoads() {
    return {
        {"dealer_card", kDealerTables, [](SaveBench& b) { DealerList(b); },
         [](SaveBench& b) { b.kit.DblClickCell(b.Loaded<Form26>()->Grid1, 1, 1); },
         [](SaveBench& b) {
             const auto card = b.Loaded<Form27>();
             // A failed load may leave no card open; after a successful save the card is gone, so
             // it is checked again before the deletion.
             if (!card) return;
             card->Text1.SetText("BAŞKA");
             b.kit.Click(card->Command1);
             if (!card) return;  // saved and closed
             b.kit.Answer(forms::vbYes);
             b.kit.Click(card->Command14);
         }},
    };
}

// Runs this load in the failed-load sweep and adds it to the reach check.
KAVORIN_LOAD_SWEEP(Dealers, DealerLoads);

}  // namespace
}  // namespace kavorin::saves
