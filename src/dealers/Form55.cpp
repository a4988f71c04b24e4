/*
 * Sets up the customer finder, whose three boxes each search the service records: by part of the
 * name, or by the start of the mobile or telephone number. Each box's change trims its text and
 * queues its own query through PartyFinder, so the last box typed in decides the list. The opening
 * query is also the default, listing the newest customer records. A picked row is written into the
 * intake or invoice screen's fields.
 */
#include "dealers/Form55.h"

#include "common/Text.h"
#include "common/Utf8.h"

namespace kavorin::dealers {

namespace {

// The first column holds the record's dealer field and is hidden, as are fax and e-mail. All are
// still in the query, so Col indexes every field.
constexpr forms::GridColumn kColumns[] = {
    {"BAYİ ADI", 0},
    {"MÜŞTERİ ADI", 3400, forms::flexAlignLeftCenter},
    {"ADRESİ", 4600, forms::flexAlignLeftCenter},
    {"GSM NO", 1600, forms::flexAlignCenterCenter},
    {"TELEFON NO", 1600, forms::flexAlignCenterCenter},
    {"FAKS NO", 0, forms::flexAlignCenterCenter},
    {"E-MAİL", 0},
    {"T.C.NO", 2000, forms::flexAlignCenterCenter},
};

constexpr PartyFinder::DelayStep kDelays[] = {{1000, 200}, {3000, 300}, {5000, 500}, {9000, 1000}};

// This matches the TOP 200 of kOpeningQuery, so a search lists no more rows than the opening list.
constexpr long kCap = 200;

enum Col { kDealer, kName, kAddress, kGsm, kPhone, kFax, kEmail, kIdNo };

}  // namespace

Form55::Form55(forms::App& app)
    : PartyFinder(app, "Form55", {"Müşteri Bul", kColumns, 100, kDelays}) {
    PlaceFinder({
        {Label1, "Müşteri Adı Ara", 240, 150, 3720, 255, &Frame6},
        {Text1, "", 240, 450, 3720, 375, &Frame6},
        {Label3, "Gsm No Ara", 4080, 150, 2100, 255, &Frame6},
        {Text3, "", 4080, 450, 2100, 375, &Frame6},
        {Label4, "Telefon No Ara", 6300, 150, 2100, 255, &Frame6},
        {Text4, "", 6300, 450, 2100, 375, &Frame6},
        {Command2, "EKRANI KAPAT", 11400, 300, 2250, 495, &Frame6},
    });
    StyleSearchBox(Text1, Label1);
    StyleSearchBox(Text3, Label3);
    StyleSearchBox(Text4, Label4);
    int tab = 0;
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&Text1, &Text3, &Text4, &Grid1, &Command2})
        c->SetTabIndex(tab++);
    SearchBoxes({&Text1, &Text3, &Text4});

    Text1.Change = [this] { Text1_Change(); };
    Text3.Change = [this] { Text3_Change(); };
    Text4.Change = [this] { Text4_Change(); };
    // Only the name box is filtered to upper case.
    Text1.KeyPress = [this](int& k) { UpperBox_KeyPress(k); };
    // Enter types nothing into any box (it picks the list's row); in the number boxes every other
    // key is taken as typed.
    for (forms::TextBox* t : {&Text3, &Text4})
        t->KeyPress = [](int& k) {
            if (k == '\r') k = 0;
        };
}

namespace {

// A search of `column` in the customer fields of the records: at most 200 rows, the typed text
// letter for letter.
db::NameSearch CustomerSearch(std::string_view column, db::NameSearch::Match match,
                              std::string_view term) {
    db::NameSearch search;
    search.table = "Kayit";
    // The order of these eight fields must match kColumns and Col; for example, kIdNo reads the
    // eighth, mustcno.
    search.columns = {"Gelyer", "adsoy", "Adres", "Ceptel", "Evtel", "istel", "email", "mustcno"};
    search.column = std::string(column);
    search.match = match;
    search.term = std::string(term);
    search.wildcards = db::NameSearch::Wildcards::Literal;
    search.limit = kCap;
    return search;
}

db::NameSearch NumberSearch(std::string_view column, std::string_view term) {
    db::NameSearch search = CustomerSearch(column, db::NameSearch::Match::StartsWith, term);
    // The number searches are sorted by the searched number; the name search sets no order.
    search.order = {{std::string(column)}};
    return search;
}

}  // namespace

db::NameSearch Form55::NameQuery(std::string_view term) {
    db::NameSearch search = CustomerSearch("adsoy", db::NameSearch::Match::Contains, term);
    // Grouping folds records with the same eight fields into one row, so a customer who came
    // several times is listed once.
    search.grouped = true;
    return search;
}

db::NameSearch Form55::GsmQuery(std::string_view term) {
    return NumberSearch("Ceptel", term);
}

db::NameSearch Form55::PhoneQuery(std::string_view term) {
    return NumberSearch("Evtel", term);
}

void Form55::Text1_Change() {
    QueueSearch(NameQuery(common::TrimBlanks(Text1.Text())));
}

void Form55::Text3_Change() {
    QueueSearch(GsmQuery(common::TrimBlanks(Text3.Text())));
}

void Form55::Text4_Change() {
    QueueSearch(PhoneQuery(common::TrimBlanks(Text4.Text())));
}

void Form55::HandToIntake(const intake::PartyFieldsHandOver& to, int row) {
    // The dealer box always gets the same value that kOpeningQuery filters Gelyer on, whatever the
    // row's dealer field holds.
    if (forms::ComboBox* dealer = to.dealer.get()) dealer->SetText("MÜŞTERİ");
    Put(to.name, Cell(row, kName));
    Put(to.address, Cell(row, kAddress));
    Put(to.gsm, common::FormatPhone(Cell(row, kGsm)));
    Put(to.phone, common::FormatPhone(Cell(row, kPhone)));
    Put(to.fax, common::FormatPhone(Cell(row, kFax)));
    Put(to.email, Cell(row, kEmail));
    Put(to.idNo, Cell(row, kIdNo));
    if (forms::Timer* focus = to.focus.get()) focus->SetEnabled(true);
}

void Form55::HandToInvoice(const InvoicePartyHandOver& to, int row) {
    Put(to.name, Cell(row, kName));
    Put(to.address, Cell(row, kAddress));
    Put(to.phones, common::Trimmed(common::FormatPhone(Cell(row, kGsm)) + "   " +
                                   common::FormatPhone(Cell(row, kPhone))));
    // A customer has no tax office, so a fixed text is written, and the tax number field gets the
    // identity number. Unlike the dealer finder, no dealer key is written.
    Put(to.taxOffice, "NIHAI TUKETICI");
    Put(to.taxNo, Cell(row, kIdNo));
}

}  // namespace kavorin::dealers
