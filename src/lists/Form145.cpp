/*
 * Builds the detailed query report. The user picks which date field to test; a month, a year or a
 * day range; eleven filter lists; and two checkboxes, then asks for the report. Choices gathers
 * the controls into DetailChoices, DetailQuery turns them into SQL, and Data5, bound to Grid1
 * through source_, fills the grid. Any change of a choice arms Timer1, whose tick clears the grid,
 * so an old result never stands beside new choices. Form_Load must run before a report: it opens
 * Data1, which Data5 and the model lookup use, and it fills and presets the lists.
 */
#include "lists/Form145.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/Dates.h"
#include "common/Utf8.h"
#include "common/WheelGrid.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/GridColumns.h"
#include "platform/forms/ListCount.h"
#include "platform/forms/SaveEnd.h"
#include "program/ExportGrid.h"
#include "program/MainDatabase.h"
#include "program/MainScreen.h"
#include "program/ProgramValues.h"
#include "program/RecordNumber.h"
#include "program/Settings.h"
#include "record/OpenRecordScreen.h"

namespace kavorin::lists {

namespace {

// Passed to OpenRecordScreen as the caller code when a row is double-clicked.
constexpr std::string_view kCallerCode = "145";
constexpr int kClientWidth = 16800;
constexpr int kClientHeight = 10200;
constexpr std::string_view kGridTip = "  DETAYLI KAYIT BİLGİSİ İÇİN İLGİLİ SATIRA ÇİFT TIKLAYIN  ";
constexpr std::string_view kFailureTitle = "SORGULAMA HATASI";
constexpr std::string_view kFound = " Kayıt Bulundu";
constexpr auto kCenter = forms::flexAlignCenterCenter;

// The 33 columns, in the order of the query's select list.
constexpr forms::GridColumn kColumns[] = {
    {"", 0},
    {"KAYIT NO", 1100, kCenter},
    {"MÜŞTERİ ADI", 2800},
    {"ADRESİ", 0},
    {"TELEFON", 0},
    {"GSM", 0},
    {"FAKS", 0},
    {"E-MAİL", 0},
    {"GELDİĞİ YER", 0},
    {"GELİŞ TARİHİ", 1600, kCenter},
    {"CİHAZ TÜRÜ", 2000},
    {"MARKA", 1800},
    {"MODEL", 1800},
    {"SERİ NO", 2000},
    {"GÖND. SERVİS", 0},
    {"GÖND. TARİH", 0},
    {"GELD. TARİH", 0},
    {"ONARIM BİTİŞ", 1600, kCenter},
    {"TESLİM TARİHİ", 1600, kCenter},
    {"ONARIM BİLGİSİ", 2000, kCenter},
    {"SERVİSTEKİ DURUMU", 2400},
    {"ŞİKAYETİ", 0},
    {"YAPILAN İŞLEM", 0},
    {"TEKNİSYEN", 2000},
    {"PARÇA", 1200},
    {"İŞÇİLİK", 1200},
    {"NAKLİYE", 1200},
    {"ARIZA TESPİT", 1500},
    {"TOPLAM ÜCRET", 1500},
    {"ÜST SERVİS ÜCRETİ", 1800},
    {"TAKİP NO-ÖZEL KOD", 0},
    {"TESLİM ŞEKLİ", 1500},
    {"GELİŞ SAYISI", 0},
};

// Order matters: Choices sends ListIndex + 1 as the month, and SetDefaults selects month − 1, so
// Mart at index 2 is month 3.
constexpr std::array<std::string_view, 12> kMonths{"Ocak",  "Şubat",   "Mart",   "Nisan",
                                                   "Mayıs", "Haziran", "Temmuz", "Ağustos",
                                                   "Eylül", "Ekim",    "Kasım",  "Aralık"};
constexpr std::array<std::string_view, 3> kWarranties{"GARANTİLİ", "SERVİS GARANTİLİ",
                                                      "GARANTİSİZ"};
constexpr std::array<std::string_view, 4> kDeliveries{"ELDEN", "KARGO", "ADRESE", "KURYE"};
// Choices sends Combo16's list index, not its text. With the all entry added first, 0 is all, 1 is
// DIŞ SERVİS and 2 is NORMAL SERVİS, so reordering this array changes the query.
constexpr std::array<std::string_view, 2> kServiceKinds{"DIŞ SERVİS", "NORMAL SERVİS"};
// The year lists run from five years back to this year, six entries with the newest last;
// SetDefaults selects that last entry.
constexpr int kYearsBack = 5;

}  // namespace

Form145::Form145(forms::App& app) : forms::Form(app, "Form145") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "", kClientWidth, kClientHeight);
    // Filter lists: three rows of five places, each list under its label.
    constexpr int w = 2400, x1 = 120, x2 = 2640, x3 = 5160, x4 = 7680, x5 = 10200;
    // The filter rows are 640 apart, and each list sits box (240) below its label.
    constexpr int r1 = 360, r2 = 1000, r3 = 1640, box = 240;
    // Command3 spans from the first row's list to the bottom of the third row's list: r3 + 330 −
    // r1 = 1610 high. Grid1 is 5000 high inside Frame3's 5300.
    forms::LayOut({
        {Frame1, "", 60, 0, kClientWidth - 120, 4780},
        {Label55, "DETAYLI SORGU RAPORU", 120, 180, 6000, 360, &Frame1},
        {Label66, "Toplam 0 Kayıt Bulundu", 6300, 200, 4500, 330, &Frame1},
        {Command20, " EXCEL DOSYA", 11700, 120, 2300, 450, &Frame1},
        {Command2, "EKRANI KAPAT", 14200, 120, 2300, 450, &Frame1},
        {Frame4, "SORGULAMA TARİHİ", 120, 660, 16440, 720, &Frame1},
        {Op5, "Geliş Tarihi", 120, 360, 1800, 255, &Frame4},
        {Op7, "Onarım Bitiş Tarihi", 2040, 360, 2400, 255, &Frame4},
        {Op6, "Teslim Tarihi", 4560, 360, 1800, 255, &Frame4},
        {Op8, "Servise Gönderildiği Tarih", 6480, 360, 3000, 255, &Frame4},
        {Op9, "Servisten Geldiği Tarih", 9600, 360, 3000, 255, &Frame4},
        {Frame13, "RAPOR TARİH ARALIĞI", 120, 1440, 16440, 760, &Frame1},
        {Op2, "Aylık Rapor", 120, 400, 1600, 255, &Frame13},
        {Combo9, "", 1760, 340, 1500, 330, &Frame13},
        {Combo8, "", 3320, 340, 1000, 330, &Frame13},
        {Op3, "Tarih Aralıklı Rapor", 4600, 400, 2300, 255, &Frame13},
        {DT2, "", 6940, 340, 1500, 330, &Frame13},
        {DT3, "", 8500, 340, 1500, 330, &Frame13},
        {Op4, "Yıllık Rapor", 10300, 400, 1600, 255, &Frame13},
        {Combo10, "", 11940, 340, 1000, 330, &Frame13},
        {Frame2, "SORGULAMA SEÇENEKLERİ", 120, 2260, 16440, 2400, &Frame1},
        {Label2, " GELDİĞİ YER - BAYİ ADI", x1, r1, x3 - x1 - 120, 240, &Frame2},
        {Combo2, "", x1, r1 + box, x3 - x1 - 120, 330, &Frame2},
        {Label5, " SERVİSTEKİ DURUMU", x3, r1, w, 240, &Frame2},
        {Combo5, "", x3, r1 + box, w, 330, &Frame2},
        {C17, "Kargo ile Gelen Cihazlar", x4, r1, 3000, 255, &Frame2},
        {C16, "Birden Fazla Gelen Cihaz", x4, r1 + 300, 3000, 255, &Frame2},
        {Label3, " MARKA", x1, r2, w, 240, &Frame2},
        {Combo3, "", x1, r2 + box, w, 330, &Frame2},
        {Label14, " MODEL", x2, r2, w, 240, &Frame2},
        {Combo14, "", x2, r2 + box, w, 330, &Frame2},
        {Label7, " TEKNİSYEN", x3, r2, w, 240, &Frame2},
        {Combo7, "", x3, r2 + box, w, 330, &Frame2},
        {Label4, " CİHAZ TÜRÜ", x4, r2, w, 240, &Frame2},
        {Combo4, "", x4, r2 + box, w, 330, &Frame2},
        {Label16, " SERVİS BİLGİSİ", x5, r2, w, 240, &Frame2},
        {Combo16, "", x5, r2 + box, w, 330, &Frame2},
        {Label1, " GÖNDERİLDİĞİ SERVİS", x1, r3, w, 240, &Frame2},
        {Combo1, "", x1, r3 + box, w, 330, &Frame2},
        {Label6, " GARANTİ DURUMU", x2, r3, w, 240, &Frame2},
        {Combo6, "", x2, r3 + box, w, 330, &Frame2},
        {Label13, " ONARIM BİLGİSİ", x3, r3, w, 240, &Frame2},
        {Combo13, "", x3, r3 + box, w, 330, &Frame2},
        {Label11, " RAPOR SIRALAMASI", x4, r3, w, 240, &Frame2},
        {Combo11, "", x4, r3 + box, w, 330, &Frame2},
        {Label15, " TESLİM ŞEKLİ", x5, r3, w, 240, &Frame2},
        {Combo15, "", x5, r3 + box, w, 330, &Frame2},
        {Command3, "RAPORU GÖSTER", 13200, r1 + box, 3000, r3 + box + 330 - r1 - box, &Frame2},
        {Frame3, "", 60, 4840, kClientWidth - 120, kClientHeight - 4900},
        {Grid1, "", 60, 200, kClientWidth - 240, kClientHeight - 5200, &Frame3},
    });
    // Tab order follows the list below, from the date options down to the grid.
    int tab = 0;
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Op5,     &Op7,     &Op6,     &Op8,      &Op9,       &Op2,      &Combo9, &Combo8,
             &Op3,     &DT2,     &DT3,     &Op4,      &Combo10,   &Combo2,   &Combo5, &C17,
             &C16,     &Combo3,  &Combo14, &Combo7,   &Combo4,    &Combo16,  &Combo1, &Combo6,
             &Combo13, &Combo11, &Combo15, &Command3, &Command20, &Command2, &Grid1})
        c->SetTabIndex(tab++);
    Label55.SetFont({"Verdana", 12, true});
    Label66.SetFontBold(true);
    Combo14.SetSorted(true);
    // Text1 stays hidden; Command3 stores the plain query text in it.
    Text1.SetVisible(false);
    Grid1.SetFixedCols(0);
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);
    Grid1.SetToolTipText(std::string(kGridTip));

    // source_ keeps the binding for the form's life; Form_Unload releases it before Data1 is
    // closed.
    source_ = forms::BindToData(Grid1, Data5);
    // A year of a filter or an order that no index holds is counted only after its first rows
    // are shown.
    Data5.SetCountAfter(db::CountAfter::Yes);

    // A change to any of these only arms Timer1; the report runs only from Command3. The brand,
    // month, year and day controls get their own handlers below, which also select their period
    // option or refill the models.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Combo2,  &Combo5,  &Combo4,  &Combo1,  &Combo6, &Combo7, &Combo13,
             &Combo14, &Combo15, &Combo16, &Combo11, &C16,    &C17,    &Op2,
             &Op3,     &Op4,     &Op5,     &Op6,     &Op7,    &Op8,    &Op9})
        c->Click = [this] { Choice_Changed(); };
    Combo3.Click = [this] { Combo3_Click(); };
    Combo9.Click = [this] { MonthOrYear_Click(); };
    Combo8.Click = [this] { MonthOrYear_Click(); };
    Combo10.Click = [this] { Combo10_Click(); };
    DT2.Change = [this] { Day_Change(); };
    DT3.Change = [this] { Day_Change(); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Command3.Click = [this] { Command3_Click(); };
    Command20.Click = [this] { Command20_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Grid1.DblClick = [this] { Grid1_DblClick(); };
}

Form145::~Form145() = default;

void Form145::Form_Load() {
    // The wheel reaches MouseWheel through the window itself; no hook to install.
    SetCaption(app().Globals().gAppTitle);
    // A failure to open the database is shown in a message box and loading goes on. The lists
    // still fill, but Data1 keeps whatever it held before.
    try {
        Data1 = program::OpenMainDb(app());
        Data5.SetDatabase(Data1);
    } catch (const db::DbError& e) {
        MsgBox(forms::FailureText(e), forms::vbExclamation, kFailureTitle);
    }
    // FillLists must come before SetDefaults, which looks up the all entry in each list.
    FillLists();
    forms::SetColumnWidths(Grid1, kColumns);
    SetDefaults();
}

// The all entry is added first to each filter list, so in the unsorted lists it sits at index 0.
// Combo14 is sorted, which is why SetDefaults finds the all entry by text.
void Form145::FillLists() {
    for (std::string_view order : DetailSortOrders()) Combo11.AddItem(order);
    for (forms::ComboBox* c : {&Combo1, &Combo2, &Combo3, &Combo4, &Combo5, &Combo6, &Combo7,
                               &Combo13, &Combo14, &Combo15, &Combo16})
        c->AddItem(kAllEntries);
    for (std::string_view month : kMonths) Combo9.AddItem(month);
    // The current year comes from the form clock, falling back to common::Now() when that value
    // cannot be converted.
    const int year =
        static_cast<int>(common::FromForms(app().Now()).value_or(common::Now()).date.year());
    for (int y = year - kYearsBack; y <= year; ++y) {
        Combo8.AddItem(std::to_string(y));
        Combo10.AddItem(std::to_string(y));
    }
    const program::ProgramValues& v = program::Values(app());
    v.dealers.CopyTo(Combo2);
    v.statuses.CopyTo(Combo5);
    // TAMAMLANDI is added after the settings' statuses, so completed records can be chosen too.
    Combo5.AddItem("TAMAMLANDI");
    v.deviceTypes.CopyTo(Combo4);
    v.brands.CopyTo(Combo3);
    v.outsideServices.CopyTo(Combo1);
    for (std::string_view w : kWarranties) Combo6.AddItem(w);
    v.technicians.CopyTo(Combo7);
    v.repairResults.CopyTo(Combo13);
    for (std::string_view d : kDeliveries) Combo15.AddItem(d);
    for (std::string_view k : kServiceKinds) Combo16.AddItem(k);
}

void Form145::SetDefaults() {
    for (forms::ComboBox* c : {&Combo1, &Combo2, &Combo3, &Combo4, &Combo5, &Combo6, &Combo7,
                               &Combo13, &Combo14, &Combo15, &Combo16})
        c->SetListIndex(c->FindItem(kAllEntries));
    const forms::DateTime now = app().Now();
    const auto today = common::FromForms(now).value_or(common::Now()).date;
    // The last year entry is the current year.
    Combo8.SetListIndex(Combo8.ListCount() - 1);
    Combo10.SetListIndex(Combo10.ListCount() - 1);
    Combo9.SetListIndex(static_cast<int>(static_cast<unsigned>(today.month())) - 1);
    DT2.SetValue(common::ToForms(today));
    DT3.SetValue(common::ToForms(today));
    // Choosing a month, a year or a day selects a period of its own: these come after them.
    Op2.SetValue(true);
    Op5.SetValue(true);
    Combo11.SetListIndex(Combo11.FindItem("Geliş Tarihine Göre"));
}

// The timer stops first, so no tick clears the grid during teardown. The binding is released
// before Data1 is replaced by an empty Database, and then the main screen is shown again.
bool Form145::Form_Unload() {
    Timer1.SetEnabled(false);
    forms::ReleaseBoundData(Grid1, Data5);
    Data1 = db::Database();
    program::ShowMainScreen(app());
    return false;
}

// Scrolls the grid under the pointer, passing the wheel data on as received.
void Form145::MouseWheel(int keys, int rotation, int x, int y) {
    common::ScrollGridsUnderPointer(*this, keys, rotation, x, y);
}

// Only arms Timer1; the grid is cleared on its tick, not here.
void Form145::Choice_Changed() {
    Timer1.SetEnabled(true);
}

// Picking a month or its year means a monthly report, so Op2 is selected.
void Form145::MonthOrYear_Click() {
    Op2.SetValue(true);
    Choice_Changed();
}

// A year choice selects the yearly report.
void Form145::Combo10_Click() {
    Op4.SetValue(true);
    Choice_Changed();
}

// Changing either day selects the date-range report.
void Form145::Day_Change() {
    Op3.SetValue(true);
    Choice_Changed();
}

// Refills the model list for the chosen brand from table Model, with the brand escaped by SqlText
// and compared after TrimBlanks. For the all entry, or after a database error shown in a message
// box, the list holds only the all entry. Either way the list ends selected on the all entry, and
// the grid is cleared on the next tick.
void Form145::Combo3_Click() {
    Combo14.Clear();
    Combo14.AddItem(kAllEntries);
    const std::string brand = Combo3.Text();
    if (common::TrimBlanks(brand) != kAllEntries) {
        try {
            auto rs = Data1.OpenRecordset("SELECT * FROM Model WHERE Marka='" + db::SqlText(brand) +
                                          "';");
            for (; !rs.Eof(); rs.MoveNext()) Combo14.AddItem(rs.Text("Model"));
        } catch (const db::DbError& e) {
            MsgBox(forms::FailureText(e), forms::vbExclamation, kFailureTitle);
        }
    }
    Combo14.SetListIndex(Combo14.FindItem(kAllEntries));
    Choice_Changed();
}

// Cuts the grid to one row, rewrites the headers and empties the count label.
void Form145::ClearGrid() {
    Grid1.SetRows(1);
    forms::SetColumnHeaders(Grid1, kColumns);
    Label66.SetCaption("");
}

// A one-shot tick: it clears the stale result, then disables itself until the next change arms it
// again.
void Form145::Timer1_Timer() {
    ClearGrid();
    Timer1.SetEnabled(false);
}

// Reads every choice from the controls into one DetailChoices, which Command3 uses for both forms
// of the query.
DetailChoices Form145::Choices() const {
    DetailChoices c;
    c.dealer = Combo2.Text();
    c.status = Combo5.Text();
    c.deviceType = Combo4.Text();
    c.brand = Combo3.Text();
    c.outsideService = Combo1.Text();
    c.repairResult = Combo13.Text();
    c.model = Combo14.Text();
    c.delivery = Combo15.Text();
    c.warranty = Combo6.Text();
    c.technician = Combo7.Text();
    c.serviceKind = Combo16.ListIndex();
    c.repeated = C16.Checked();
    c.byCargo = C17.Checked();
    // Op7, Op6, Op8 and Op9 are tested in that order, and arrival is the fallback, which also
    // covers Op5.
    c.dateField = Op7.Value()   ? DetailDateField::RepairEnd
                  : Op6.Value() ? DetailDateField::Delivery
                  : Op8.Value() ? DetailDateField::SentOut
                  : Op9.Value() ? DetailDateField::BackIn
                                : DetailDateField::Arrival;
    // Op3 means a day range and Op4 a year; anything else, including Op2, is a monthly report.
    c.period = Op3.Value()   ? DetailPeriod::Range
               : Op4.Value() ? DetailPeriod::Year
                             : DetailPeriod::Month;
    // With no month selected, ListIndex is −1, so the month becomes 0.
    c.month = static_cast<unsigned>(Combo9.ListIndex() + 1);
    c.monthYear = Combo8.Text();
    // A date picker whose value cannot be converted gives the date of a default DateTime.
    const auto day = [](const forms::DatePicker& p) {
        return common::FromForms(p.Value()).value_or(common::DateTime{}).date;
    };
    c.firstDay = day(DT2);
    c.lastDay = day(DT3);
    c.year = Combo10.Text();
    c.sort = Combo11.Text();
    return c;
}

void Form145::Command3_Click() {
    const DetailChoices choices = Choices();
    Text1.SetText(DetailQuery(choices));
    // Redraw stays off through the refresh and the headers. It is turned back on even after a
    // failure, because the catch does not return.
    Grid1.SetRedraw(false);
    // The same records, with a month or a year asked as its range of days, which the index of
    // the date field serves.
    Data5.SetRecordSource(DetailQuery(choices, DateForm::Range));
    forms::ShowListReading(Label66);
    // The error is kept so its message appears only after the grid is drawn again.
    std::optional<db::DbError> failure;
    try {
        Data5.Refresh();
    } catch (const db::DbError& e) {
        Grid1.SetQueryFailed();
        failure = e;
    }
    // Headers are set again after the refresh, and the count label then reads "N Kayıt Bulundu"
    // for N rows.
    forms::SetColumnHeaders(Grid1, kColumns);
    forms::ShowListCount(Label66, Grid1,
                         [](int rows) { return std::to_string(rows) + std::string(kFound); });
    Grid1.SetRedraw(true);
    // A failed report is told as such, not shown as an empty result.
    if (failure)
        MsgBox(forms::ErrorText(failure->Number(), failure->Description()), forms::vbExclamation,
               kFailureTitle);
}

// Nothing happens when the grid has only one row or row 0 is current. Otherwise the text in column
// 1, KAYIT NO, becomes the record number to open.
void Form145::Grid1_DblClick() {
    if (Grid1.Rows() < 2 || Grid1.Row() < 1) return;
    record::OpenRecordScreen(
        app(), program::RecordNumber::FromText(Grid1.TextMatrix(Grid1.Row(), 1)), kCallerCode);
}

// Exports the grid's content as it stands, including a cleared or failed result.
void Form145::Command20_Click() {
    program::ExportGrid(*this, Grid1);
}

void Form145::Command2_Click() {
    Unload();
}

}  // namespace kavorin::lists
