/*
 * Sets up the dealer finder's band and list, turns the search box into a name search and writes a
 * picked dealer row into the intake or invoice screen's fields. A change of Text2 queues the
 * trimmed text's query through PartyFinder. An empty text queues none, so the next tick runs
 * kDefaultQuery. The new-dealer button opens Form541, and a name saved there comes back through
 * DealerAdded.
 */
#include "dealers/Form54.h"

#include "common/Text.h"
#include "common/Utf8.h"
#include "dealers/DealerData.h"

namespace kavorin::dealers {

namespace {

// The columns follow the query's nine fields and Col. A width of 0 hides the key, mobile, fax and
// e-mail columns, but their cells are still read when a row is handed over.
constexpr forms::GridColumn kColumns[] = {
    {"", 0},
    {"BAYİ ADI", 3600, forms::flexAlignLeftCenter},
    {"ADRESİ", 4000, forms::flexAlignLeftCenter},
    {"GSM NO", 0, forms::flexAlignCenterCenter},
    {"TELEFON NO", 1500, forms::flexAlignCenterCenter},
    {"FAKS NO", 0, forms::flexAlignCenterCenter},
    {"E-MAİL", 0, forms::flexAlignCenterCenter},
    {"VERGİ_DAİRESİ", 2200},
    {"VERGİ_NUMARASI", 1800},
};

// With firstDelay 250, a highest record number of 4000 passes the 1000 and 3000 steps and waits
// 300 ms; one of 500 passes none and keeps 250.
constexpr PartyFinder::DelayStep kDelays[] = {{1000, 200}, {3000, 300}, {5000, 500}, {8000, 1000}};

// The columns of a row.
enum Col { kKey, kName, kAddress, kGsm, kPhone, kFax, kEmail, kTaxOffice, kTaxNo };

}  // namespace

Form54::Form54(forms::App& app) : PartyFinder(app, "Form54", {"Bayi Bul", kColumns, 250, kDelays}) {
    PlaceFinder({
        {Label1, "Bayi Adı Ara", 240, 150, 3720, 255, &Frame6},
        {Text2, "", 240, 450, 3720, 375, &Frame6},
        {Command32, "YENİ BAYİ KAYDET", 9000, 300, 2250, 495, &Frame6},
        {Command2, "EKRANI KAPAT", 11400, 300, 2250, 495, &Frame6},
    });
    StyleSearchBox(Text2, Label1);
    int tab = 0;
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&Text2, &Grid1, &Command32, &Command2})
        c->SetTabIndex(tab++);
    SearchBoxes({&Text2});
    Grid1.SetRowHeight(0, 400);

    Text2.Change = [this] { Text2_Change(); };
    Text2.KeyPress = [this](int& k) { UpperBox_KeyPress(k); };
    Command32.Click = [this] { Command32_Click(); };
}

db::ListQuery Form54::SearchQuery(std::string_view search) {
    if (search.empty()) return {};
    // This field order must match kColumns and Col, since Cell(row, kTaxNo) reads the ninth field.
    return DealerNameSearch({"mstrno", "mstrunvan", "mstradres", "mstrcep", "mstrev", "mstris",
                             "mstrmail", "mstrverda", "mstrverno"},
                            search);
}

void Form54::Text2_Change() {
    QueueSearch(SearchQuery(common::TrimBlanks(Text2.Text())));
}

void Form54::Command32_Click() {
    // The finder is disabled only when the screen did open; Form541's unload enables it again
    // through the hand-over.
    if (program::OpenScreen(app(), "Form541", NewDealerHandOver{*this})) SetEnabled(false);
}

void Form54::DealerAdded(const std::string& name) {
    // Setting the text fires Text2_Change, which queues the search for the saved name.
    Grid1.MarkQueryAfterSave();
    Text2.SetText(name);
}

void Form54::HandToIntake(const intake::PartyFieldsHandOver& to, int row) {
    if (forms::ComboBox* dealer = to.dealer.get()) dealer->SetText(Cell(row, kName));
    Put(to.address, Cell(row, kAddress));
    Put(to.gsm, common::FormatPhone(Cell(row, kGsm)));
    Put(to.phone, common::FormatPhone(Cell(row, kPhone)));
    Put(to.fax, common::FormatPhone(Cell(row, kFax)));
    Put(to.email, Cell(row, kEmail));
    if (forms::Timer* focus = to.focus.get()) focus->SetEnabled(true);
}

void Form54::HandToInvoice(const InvoicePartyHandOver& to, int row) {
    Put(to.dealerKey, Cell(row, kKey));
    Put(to.name, Cell(row, kName));
    Put(to.address, Cell(row, kAddress));
    // The mobile and telephone numbers share one field, three spaces apart, and Trimmed is applied
    // to the joined text.
    Put(to.phones, common::Trimmed(common::FormatPhone(Cell(row, kGsm)) + "   " +
                                   common::FormatPhone(Cell(row, kPhone))));
    Put(to.taxOffice, Cell(row, kTaxOffice));
    Put(to.taxNo, Cell(row, kTaxNo));
}

}  // namespace kavorin::dealers
