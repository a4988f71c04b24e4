/*
 * Lists the service records whose arrival, repair-end or delivery date is the chosen day, narrowed
 * by brand, device type and technician, with a fee total and a row count. Every filter change
 * empties the grid and arms Timer1. The timer tick builds the query with DayQuery, runs it into
 * Grid1 through Data5, sums column 11 and fills the labels. frmkont is non-empty while a tick
 * runs, and a double click opens a record only while it is empty.
 */
#include "reports/Form144.h"

#include <optional>

#include "common/Dates.h"
#include "common/Numbers.h"
#include "common/ReportBand.h"
#include "platform/forms/Design.h"
#include "platform/forms/GridColumns.h"
#include "platform/forms/ListCount.h"
#include "platform/forms/ListFigure.h"
#include "program/ProgramValues.h"
#include "program/RecordNumber.h"
#include "record/OpenRecordScreen.h"

namespace kavorin::reports {

namespace {

constexpr int C = forms::flexAlignCenterCenter;
// Column 0 and GELDİĞİ YER have width 0. Their entries follow the field order of kFields one to
// one.
constexpr forms::GridColumn kColumns[] = {
    {"", 0},
    {"KAYIT NO", 1000, C},
    {"MÜŞTERİ ADI", 2650},
    {"GELDİĞİ YER", 0},
    {"GELİŞ TARİHİ", 1400, C},
    {"CİHAZ TÜRÜ", 1800},
    {"MARKA", 1800},
    {"MODEL", 1800},
    {"SERİ NO", 1800},
    {"ONARIM BİTİŞ", 1500, C},
    {"TESLİM TARİHİ", 1500, C},
    {"TOPLAM", 1000, C},
};
// Column 11 is toplam, the twelfth field of kFields.
constexpr int kFeeCol = 11;

constexpr std::string_view kFields =
    "SELECT gseveservis,Kayitno,adsoy,Gelyer,Geltar,Kategori,Marka,Model,SeriNo,Onarbittar,"
    "Teslimtar,toplam FROM Kayit WHERE ";

// The date field and the title of each option button.
struct DayKind {
    std::string_view field;
    std::string_view title;
};
// Op1, Op2 and Op3 select these three kinds, in that order.
constexpr DayKind kIn{"Geltar", "GÜN SONU RAPORU - Servise Gelen Cihazlar"};
constexpr DayKind kRepaired{"Onarbittar", "GÜN SONU RAPORU - Onarımı Biten Cihazlar"};
constexpr DayKind kDelivered{"Teslimtar", "GÜN SONU RAPORU - Teslim Edilen Cihazlar"};

}  // namespace

Form144::Form144(forms::App& app) : ReportScreen(app, "Form144") {
    forms::SetWindow(*this, forms::WindowKind::ListScreen, "", 16815, 10005);
    forms::LayOut({
        {Frame1, "", 90, 180, 16620, 1995},
        {Label55, "GÜN SONU RAPORU", 180, 90, 6600, 360, &Frame1},
        {Label66, "Toplam 0 Kayıt Bulundu", 13785, 150, 2700, 300, &Frame1},
        {Frame2, "", 120, 480, 16380, 1395, &Frame1},
        {Op1, "Servise Gelen Cihaz", 180, 180, 2355, 270, &Frame2},
        {Op2, "Onarımı Biten Cihaz", 3120, 180, 2355, 270, &Frame2},
        {Op3, "Teslim Edilen Cihaz", 6060, 180, 2355, 270, &Frame2},
        {Label4, " MARKA", 180, 660, 2700, 240, &Frame2},
        {Combo3, "", 180, 900, 2700, 360, &Frame2},
        {Label3, " TEKNİSYEN", 3120, 660, 2700, 240, &Frame2},
        {Combo6, "", 3120, 900, 2700, 360, &Frame2},
        {Label2, " CİHAZ TÜRÜ", 6060, 660, 2700, 240, &Frame2},
        {Combo4, "", 6060, 900, 2700, 360, &Frame2},
        {Label5, " TARİH SEÇİMİ", 9000, 660, 1860, 240, &Frame2},
        {DT1, "", 9000, 900, 1860, 360, &Frame2},
        {Label6, "ÜCRET TOPLAMI", 11100, 660, 1680, 240, &Frame2},
        {Label8, "0,00", 11100, 900, 1680, 360, &Frame2},
        {Command20, " EXCEL DOSYA", 13740, 120, 1035, 1140, &Frame2},
        {Command2, "EKRANI KAPAT", 15180, 120, 1035, 1140, &Frame2},
        {Grid1, "", 90, 2280, 16635, 7635},
        {frmkont, "", 0, 0, 300, 300},
        {M1, "", 300, 0, 300, 300},
    });
    common::StyleReportBand(Frame1, Label55, Label66, Frame2);
    for (forms::OptionButton* o : {&Op1, &Op2, &Op3}) o->SetBackColor(forms::vbWhite);
    for (forms::Label* l : {&Label4, &Label3, &Label2, &Label5, &Label6}) l->SetFontBold(true);
    Label8.SetBorder(true);
    Label8.SetAlignment(forms::Align::Right);
    Command20.SetCaption(" EXCEL\nDOSYA");
    Command2.SetCaption("EKRANI\nKAPAT");
    frmkont.SetVisible(false);
    M1.SetVisible(false);
    // M1 turns fee cell texts into the money format before they are summed.
    M1.SetFormat(std::string(kMoneyFormat));
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);
    Grid1.SetToolTipText("  DETAYLI KAYIT BİLGİSİ İÇİN İLGİLİ SATIRA ÇİFT TIKLAYIN  ");

    for (forms::OptionButton* o : {&Op1, &Op2, &Op3}) o->Click = [this] { FilterChanged(); };
    for (forms::ComboBox* l : {&Combo3, &Combo6, &Combo4}) l->Click = [this] { FilterChanged(); };
    DT1.Change = [this] { FilterChanged(); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Grid1.DblClick = [this] { Grid1_DblClick(); };
    Command20.Click = [this] { ExportGrid(Grid1); };
    Command2.Click = [this] { Command2_Click(); };
}

void Form144::Form_Load() {
    OpenReport();
    BindGrid(Grid1, Data5);
    M1.SetText("0");
    const program::ProgramValues& values = program::Values(app());
    FillWithAll(Combo3, values.brands);
    FillWithAll(Combo4, values.deviceTypes);
    FillWithAll(Combo6, values.technicians);
    forms::SetColumnWidths(Grid1, kColumns);
    for (forms::ComboBox* l : {&Combo3, &Combo4, &Combo6}) l->SetListIndex(0);
    DT1.SetValue(app().Now().DateOnly());
    // Today's deliveries first.
    Op3.SetValue(true);
    Timer1.SetEnabled(true);
}

bool Form144::Form_Unload() {
    CloseReport(Grid1, Data5);
    return false;
}

std::string Form144::DayQuery() const {
    // Op1 wins over Op2. With neither set, the delivery date is used.
    const DayKind& kind = Op1.Value() ? kIn : Op2.Value() ? kRepaired : kDelivered;
    std::string q(kFields);
    // Op2 with a chosen day gives "Onarbittar=" followed by JetDate's text for that day.
    q += std::string(kind.field) + "=" + common::JetDate(DT1.Value());
    // Each list adds its own AND condition through TextCondition.
    q += TextCondition(" AND Marka='", Combo3);
    q += TextCondition(" AND kategori='", Combo4);
    q += TextCondition(" AND Teknisyen='", Combo6);
    // The rows are sorted by arrival date whichever date is filtered.
    q += " ORDER BY Geltar;";
    return q;
}

void Form144::FilterChanged() {
    // Cutting the grid to its header row clears the old results at once. The query itself waits
    // for the timer tick.
    Grid1.SetRows(1);
    Timer1.SetEnabled(true);
}

void Form144::Timer1_Timer() {
    // The timer is switched off first, so each arming runs one load.
    Timer1.SetEnabled(false);
    const auto today = common::FromForms(app().Now());
    // frmkont is filled for the whole load. When the current time gives no date it holds "1", so
    // it is never empty during the tick.
    frmkont.SetText(today ? common::DateText(today->date) : std::string("1"));
    const DayKind& kind = Op1.Value() ? kIn : Op2.Value() ? kRepaired : kDelivered;
    Label55.SetCaption(kind.title);

    forms::ShowListReading(Label66);
    RunBoundQuery(Grid1, Data5, DayQuery());
    forms::SetColumnHeaders(Grid1, kColumns);

    // Each fee enters the total as the money box shows it.
    const std::optional<double> feeTotal = forms::ListSum(Grid1, [&](int row) {
        const std::string fee(Grid1.TextMatrix(row, kFeeCol));
        if (fee.empty()) return 0.0;
        M1.SetText(fee);
        return common::ReadRegional(M1.FormattedText()).value_or(0);
    });
    // FigureText receives the optional total, and NumberText formats the total when there is one.
    Label8.SetCaption(
        forms::FigureText(feeTotal, [](double total) { return common::NumberText(total); }));
    forms::ShowListCount(Label66, Grid1, [](int rows) {
        return "Toplam " + std::to_string(rows) + " Kayıt Bulundu";
    });

    Grid1.SetRedraw(true);
    // Clearing frmkont lets double clicks open records again.
    frmkont.SetText("");
    SetMousePointer(forms::MousePointer::Default);
}

void Form144::Grid1_DblClick() {
    // A double click during loading, or on a grid with only its header row, does nothing.
    if (!frmkont.Text().empty() || Grid1.Rows() < 2) return;
    record::OpenRecordScreen(
        app(), program::RecordNumber::FromText(Grid1.TextMatrix(Grid1.Row(), 1)), "144");
}

void Form144::Command2_Click() {
    // The grid is emptied before the form unloads.
    Grid1.SetRows(1);
    Unload();
}

}  // namespace kavorin::reports
