// The write actions of the parts stock.

#include "SaveSweep.h"
#include "stock/Form20.h"
#include "stock/Form201.h"
#include "stock/Form202.h"
#include "stock/Form203.h"
#include "stock/Form204.h"

namespace kavorin::saves {
namespace {

using stock::Form20;
using stock::Form201;
using stock::Form202;
using stock::Form203;
using stock::Form204;

// The parts table and its movements, digested before and after every stock press.
const std::vector<std::string> kStockTables{"Parca", "parcahar"};

// The parts list with one part, after its first query.
Form20& PartsList(SaveBench& b) {
    // One part with code P-1 and count 5, so the list holds a single row. After the first query
    // has run in the 100 ms below, clicking cell (1, 1) selects it for the buttons.
    b.AddPart("P-1", "KABLO", 5);
    auto& list = b.kit.Open<Form20>();
    b.kit.Advance(100);
    b.kit.ClickCell(list.Grid1, 1, 1);
    return list;
}

// The dialog of the part that the list's button opens, after its load.
template <class D>
Live<D> OpenFromList(SaveBench& b, forms::CommandButton Form20::*button) {
    // button is a pointer to a Form20 member, applied to the list found again as loaded. The 250
    // ms let the dialog it opens finish loading, and the result may be empty if none did.
    b.kit.Click((*b.Loaded<Form20>()).*button);
    b.kit.Advance(250);
    return b.Loaded<D>();
}

std::vector<WriteAction> StockActions() {
    return {
        {"stock_entry", kStockTables,
         [](SaveBench& b) {
             PartsList(b);
             b.kit.Type(OpenFromList<Form203>(b, &Form20::Command26)->Text4, "2");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form203>()->Command12); }},
        {"stock_exit", kStockTables,
         [](SaveBench& b) {
             PartsList(b);
             b.kit.Type(OpenFromList<Form204>(b, &Form20::Command27)->Text4, "2");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form204>()->Command12); }},
        {"part_card", kStockTables,
         [](SaveBench& b) {
             Form20& list = PartsList(b);
             // A double click on the selected row opens the part's card, Form202, and 250 ms let
             // it load.
             b.kit.DblClickCell(list.Grid1, 1, 1);
             b.kit.Advance(250);
             b.Loaded<Form202>()->Text5.SetText("YENİ AD");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form202>()->Command12); }},
        {"part_card_deletion", kStockTables,
         [](SaveBench& b) {
             Form20& list = PartsList(b);
             b.kit.DblClickCell(list.Grid1, 1, 1);
             b.kit.Advance(250);
             // The Yes is queued in the setup, so the question the delete button raises during the
             // press is answered without another step.
             b.kit.Answer(forms::vbYes);
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form202>()->Command14); }},
        {"part_deletion_from_list", kStockTables,
         [](SaveBench& b) {
             PartsList(b);
             b.kit.Answer(forms::vbYes);
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form20>()->Command29); }},
        {"new_part", kStockTables,
         [](SaveBench& b) {
             PartsList(b);
             b.kit.Click(b.Loaded<Form20>()->Command28);
             const auto d = b.Loaded<Form201>();
             b.kit.Type(d->Text12, "N-1");
             b.kit.Type(d->Text5, "YENİ PARÇA");
             d->M2.SetText("12");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form201>()->Command12); }},
    };
}

KAVORIN_SAVE_SWEEP(Stock, StockActions);

std::vector<FailedLoad> StockLoads() {
    // One write try shared by both loads. Whichever dialog is loaded is filled and saved, and each
    // is checked because a failed load may leave it unopened.
    const auto tryAll = [](SaveBench& b) {
        if (const auto card = b.Loaded<Form202>()) {
            card->Text12.SetText("X");
            card->Text5.SetText("X");
            for (forms::TextBox* price : {&card->M1, &card->M2, &card->M3}) price->SetText("1");
            b.kit.Click(card->Command12);
        }
        if (const auto entry = b.Loaded<Form203>()) {
            entry->Text4.SetText("3");
            b.kit.Click(entry->Command12);
        }
    };
    return {
        {"part_card", kStockTables, [](SaveBench& b) { PartsList(b); },
         [](SaveBench& b) { b.kit.DblClickCell(b.Loaded<Form20>()->Grid1, 1, 1); }, tryAll},
        {"stock_entry", kStockTables, [](SaveBench& b) { PartsList(b); },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form20>()->Command26); }, tryAll},
    };
}

KAVORIN_LOAD_SWEEP(Stock, StockLoads);

}  // namespace
}  // namespace kavorin::saves
