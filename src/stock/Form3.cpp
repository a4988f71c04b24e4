/*
 * Shows the parts movement log, filtered by the options, lists and part boxes at the top. Every
 * filter change calls Requery, which only enables Timer1. Timer1 clears the grid and enables
 * whichever of Timer2, Timer3 and Timer4 matches the chosen kind. That timer runs RunReport once,
 * building the query from Filter through MovementQuery. The part comes from the stock part picker,
 * which this screen opens and then receives from through PartPicked.
 */
#include "stock/Form3.h"

#include <array>

#include "common/Dates.h"
#include "common/EntryKeys.h"
#include "common/Keys.h"
#include "platform/db/DbError.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "platform/forms/GridColumns.h"
#include "platform/forms/SaveEnd.h"
#include "program/ExportGrid.h"
#include "program/HandOver.h"
#include "program/MainDatabase.h"
#include "program/MainScreen.h"
#include "program/ProgramValues.h"
#include "program/Settings.h"
#include "stock/StockSupport.h"

namespace kavorin::stock {

namespace {

constexpr int C = forms::flexAlignCenterCenter;
// Fifteen columns in the order of the query's fields; column 0 is pharid at width 0.
constexpr forms::GridColumn kColumns[] = {
    {"", 0},
    {"TARİH", 1300, C},
    {"KULLANICI", 2000},
    {"İŞLEM", 1000, C},
    {"PARÇA KODU", 1800},
    {"PARÇA ADI", 5000},
    {"STOK ADET", 1200, C},
    {"İŞLEM ADET", 1200, C},
    {"KALAN ADET", 1200, C},
    {"FATURA NO", 1800, C},
    {"CİHAZ NO", 1200, C},
    {"GARANTİ", 1200, C},
    {"ÇIKIŞ YERİ", 1200},
    {"AÇIKLAMA", 6500},
    {"BİRİM FİYAT", 1500, C},
};

constexpr std::array kMonths = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
// HEPSİ adds no condition. The other place entries are compared as they stand with pharkodu, and
// the warranty entries choose phargarcihaz TRUE or FALSE.
constexpr std::array kPlaces = {"HEPSİ", "BAYI", "CIHAZ", "SATIS", "DIGER", "TEKNISYEN"};
constexpr std::array kWarranty = {"HEPSİ", "GARANTİLİ", "GARANTİSİZ"};

constexpr int kBoxHeight = 315;

}  // namespace

Form3::Form3(forms::App& app) : forms::Form(app, "Form3") {
    forms::SetWindow(*this, forms::WindowKind::Screen, "Parça Hareketleri", 15270, 9720);
    SetMaxButton(false);
    forms::LayOut({
        {Frame2, "", 60, 0, 15150, 1995},
        {Frame4, "Hareket Türü", 120, 180, 2580, 1215, &Frame2},
        {Option1, "Tüm Hareketler", 120, 270, 2340, 255, &Frame4},
        {Option2, "Giriş Hareketleri", 120, 570, 2340, 255, &Frame4},
        {Option3, "Çıkış Hareketleri", 120, 870, 2340, 255, &Frame4},
        {Frame5, "Dönem", 2820, 180, 5880, 1215, &Frame2},
        {Op3, "Tarih Aralıklı", 120, 270, 1800, 255, &Frame5},
        {DT2, "", 1980, 240, 1740, kBoxHeight, &Frame5},
        {DT3, "", 3840, 240, 1740, kBoxHeight, &Frame5},
        {Op2, "Aylık", 120, 600, 1800, 255, &Frame5},
        {Combo4, "", 1980, 570, 1740, kBoxHeight, &Frame5},
        {Combo3, "", 3840, 570, 1200, kBoxHeight, &Frame5},
        {Op4, "Yıllık", 120, 930, 1800, 255, &Frame5},
        {Combo6, "", 1980, 900, 1200, kBoxHeight, &Frame5},
        {Frame7, "Parça", 8820, 180, 6210, 735, &Frame2},
        {Text5, "", 120, 300, 2100, kBoxHeight, &Frame7},
        {Text1, "", 2340, 300, 3750, kBoxHeight, &Frame7},
        {Command12, "PARÇA SEÇ", 8820, 1020, 1560, 420, &Frame2},
        {Command11, "HEPSİ", 10500, 1020, 1080, 420, &Frame2},
        {Command22, " EXCEL DOSYA", 11700, 1020, 1800, 855, &Frame2},
        {Command2, "ÇIKIŞ", 13620, 1020, 1410, 855, &Frame2},
        {lblCombo1, "Çıkış Yeri", 120, 1530, 1020, 255, &Frame2},
        {Combo1, "", 1200, 1500, 1800, kBoxHeight, &Frame2},
        {lblCombo2, "Garanti", 3240, 1530, 900, 255, &Frame2},
        {Combo2, "", 4200, 1500, 1800, kBoxHeight, &Frame2},
        {Frame3, "", 60, 2040, 15150, 7620},
        {Grid1, "", 120, 300, 14910, 7200, &Frame3},
    });
    // The part boxes cannot be typed into; they change only through the picker or the HEPSİ
    // button.
    Frame7.SetEnabled(false);
    for (forms::CommandButton* b : {&Command12, &Command11, &Command22, &Command2})
        b->SetFontBold(true);
    Grid1.SetFixedCols(0);
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);
    Grid1.SetCols(15);
    source_ = forms::BindToData(Grid1, Data1);

    for (forms::OptionButton* o : {&Option1, &Option2, &Option3, &Op2, &Op3, &Op4})
        o->Click = [this] { Requery(); };
    for (forms::ComboBox* c : {&Combo1, &Combo2}) c->Click = [this] { Requery(); };
    // Picking a month or its year also selects the monthly period, just as the year list below
    // selects the yearly one.
    for (forms::ComboBox* c : {&Combo4, &Combo3}) {
        c->Click = [this] {
            Op2.SetValue(true);
            Requery();
        };
    }
    Combo6.Click = [this] {
        Op4.SetValue(true);
        Requery();
    };
    for (forms::DatePicker* d : {&DT2, &DT3}) {
        d->Change = [this] {
            // loading_ holds back the report and the Tab while Form_Load sets both dates.
            // Otherwise a date change selects the range period, requeries and moves the focus on.
            if (loading_) return;
            Op3.SetValue(true);
            Requery();
            common::PressKey(this->app(), common::kVkTab);
        };
    }
    // Only the code box triggers a report. The picker writes the name box along with it, and the
    // delayed report reads both.
    Text5.Change = [this] { Requery(); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Timer2.OnTimer = [this] { RunReport(MovementKind::All, Timer2); };
    Timer3.OnTimer = [this] { RunReport(MovementKind::Entries, Timer3); };
    Timer4.OnTimer = [this] { RunReport(MovementKind::Exits, Timer4); };
    Command12.Click = [this] { Command12_Click(); };
    Command11.Click = [this] { Command11_Click(); };
    Command22.Click = [this] { Command22_Click(); };
    Command2.Click = [this] { Unload(); };
}

Form3::~Form3() = default;

void Form3::Form_Load() {
    // A database that cannot be opened tells why at the first read.
    Data1.SetDatabase(program::MainDbOrFailure(app()));
    loading_ = true;
    for (const char* month : kMonths) Combo4.AddItem(month);
    const forms::DateTime today = app().Now().DateOnly();
    // Six years, from five years back to the current one, so list index 5 below is the current
    // year in both year lists.
    for (int year = today.year - 5; year <= today.year; ++year) {
        Combo3.AddItem(std::to_string(year));
        Combo6.AddItem(std::to_string(year));
    }
    for (const char* place : kPlaces) Combo1.AddItem(place);
    for (const char* w : kWarranty) Combo2.AddItem(w);
    forms::SetColumnWidths(Grid1, kColumns);
    // The lists' choices run no report while the screen opens.
    Combo3.SetListIndex(5);
    Combo6.SetListIndex(5);
    // Index is month minus one: in March, index 2 selects "Mart", and Filter adds the one back.
    Combo4.SetListIndex(today.month - 1);
    Combo1.SetListIndex(0);
    Combo2.SetListIndex(0);
    DT2.SetValue(today);
    DT3.SetValue(today);
    Text5.SetText("HEPSİ");
    Text1.SetText("HEPSİ");
    Op3.SetValue(true);
    Option1.SetValue(true);
    loading_ = false;
    Requery();
}

bool Form3::Form_Unload() {
    program::ShowMainScreen(app());
    return false;
}

MovementFilter Form3::Filter() const {
    MovementFilter f;
    f.kind = Option2.Value()   ? MovementKind::Entries
             : Option3.Value() ? MovementKind::Exits
                               : MovementKind::All;
    f.period = Op2.Value()   ? MovementPeriod::Month
               : Op4.Value() ? MovementPeriod::Year
                             : MovementPeriod::Range;
    f.from = DT2.Value();
    f.to = DT3.Value();
    f.month = Combo4.ListIndex() + 1;
    f.monthYear = Combo3.Text();
    f.year = Combo6.Text();
    f.partName = Text1.Text();
    f.partCode = Text5.Text();
    f.place = Combo1.Text();
    f.warranty = Combo2.Text();
    return f;
}

void Form3::Timer1_Timer() {
    // Only the header row stays while the next query waits to run.
    Grid1.SetRows(1);
    if (Option1.Value()) Timer2.SetEnabled(true);
    if (Option2.Value()) Timer3.SetEnabled(true);
    if (Option3.Value()) Timer4.SetEnabled(true);
    // The exit place and warranty lists are usable only for exits, the only kind where
    // MovementQuery applies them.
    Combo1.SetEnabled(Option3.Value());
    Combo2.SetEnabled(Option3.Value());
    Timer1.SetEnabled(false);
}

void Form3::RunReport(MovementKind kind, forms::Timer& timer) {
    SetMousePointer(forms::vbHourglass);
    MovementFilter filter = Filter();
    filter.kind = kind;
    Grid1.SetRedraw(false);
    Data1.SetRecordSource(MovementQuery(filter));
    forms::RunGridQuery(Grid1, Data1);
    forms::SetColumnHeaders(Grid1, kColumns);
    // Column 3 is the movement type and column 11 the warranty flag. Exit rows show EVET for any
    // flag other than empty or "0", and HAYIR otherwise; other rows show an empty cell.
    for (int row = 1; row < Grid1.Rows(); ++row) {
        std::string shown;
        if (Grid1.TextMatrix(row, 3) == "CIKIS") {
            const std::string flag(Grid1.TextMatrix(row, 11));
            shown = flag.empty() || flag == "0" ? "HAYIR" : "EVET";
        }
        Grid1.SetTextMatrix(row, 11, shown);
    }
    Grid1.SetRedraw(true);
    Frame3.SetCaption(MovementCaption(kind));
    SetMousePointer(forms::MousePointer::Default);
    // The kind's timer switches itself off, so the report runs once per Timer1 tick.
    timer.SetEnabled(false);
}

void Form3::PartPicked(const PickedPart& part) {
    Text5.SetText(part.code);
    Text1.SetText(part.name);
}

// A picker that is already showing is left as it is.
void Form3::Command12_Click() {
    if (auto* picker = program::ScreenRegistry::Of(app()).IfLoaded(app(), "Form209");
        picker && picker->Visible())
        return;
    // The hand-over names this screen as opener with caller code "3". This screen goes disabled
    // only when the picker opens, and the picker's unload enables it again.
    if (program::OpenScreen(app(), "Form209", PartPickHandOver{*this, "3"},
                            program::Over(*this, 300, 200)))
        SetEnabled(false);
}

void Form3::Command11_Click() {
    // Setting both boxes back to HEPSİ removes the part condition from the query.
    Text1.SetText("HEPSİ");
    Text5.SetText("HEPSİ");
    Requery();
}

void Form3::Command22_Click() {
    program::ExportGrid(*this, Grid1);
}

}  // namespace kavorin::stock
