/*
 * Builds the deleted-records screen and fills its grid from the operation log. The constructor
 * lays out and wires the controls. Loading binds the grid to Data5, fills the user list and arms
 * Timer1. Picking a user empties the grid and arms Timer1 again. Each tick runs DeletedQuery,
 * turns each deletion code into words and shows the row count. In this screen the query runs only
 * from that tick, so each arming reads the log once.
 */
#include "reports/Form150.h"

#include "common/ReportBand.h"
#include "platform/forms/Design.h"
#include "platform/forms/GridColumns.h"
#include "platform/forms/ListCount.h"
#include "program/ProgramValues.h"

namespace kavorin::reports {

namespace {

constexpr int C = forms::flexAlignCenterCenter;
// There is one entry per field of DeletedQuery, in its order. Column 0 has width 0, so opharno
// stays hidden.
constexpr forms::GridColumn kColumns[] = {
    {"", 0, C},
    {"KAYIT NO", 1500, C},
    {"TARİH", 1500, C},
    {"SAAT", 1500, C},
    {"KULLANICI", 2500, C},
    {"İŞLEM", 2500, C},
    {"MÜŞTERİ ADI - CİHAZ SERİ NO", 5000, forms::flexAlignLeftCenter},
};
// This is the opharkod column: the sixth field of the query, counting the hidden column 0.
constexpr int kCodeCol = 5;

// The log codes of a deleted record and the words shown for them: a service record deleted on
// the record screen, and an on-site record.
struct Deletion {
    std::string_view code;
    std::string_view words;
};
constexpr Deletion kDeletions[] = {
    {"CKS", "CİHAZ KAYDI SİLİNDİ"},
    {"DKS", "DIŞ SERVİS KAYDI SİLİNDİ"},
};

}  // namespace

Form150::Form150(forms::App& app) : ReportScreen(app, "Form150") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "", 15270, 9210);
    forms::LayOut({
        {Frame1, "", 90, 180, 14940, 1575},
        {Label55, "SİLİNEN KAYITLAR RAPORU", 180, 90, 6000, 360, &Frame1},
        {Label66, "Toplam 0 Kayıt Bulundu", 12105, 150, 2700, 300, &Frame1},
        {Frame2, "", 120, 540, 14700, 915, &Frame1},
        {Label4, " KAYDI SİLEN KULLANICI", 120, 180, 3300, 240, &Frame2},
        {Combo9, "", 120, 420, 3300, 360, &Frame2},
        {Command20, " EXCEL DOSYA", 10560, 180, 2235, 600, &Frame2},
        {Command2, "ÇIKIŞ", 13140, 180, 1455, 600, &Frame2},
        {Grid1, "", 90, 1860, 14955, 7215},
    });
    common::StyleReportBand(Frame1, Label55, Label66, Frame2);
    Label4.SetFontBold(true);
    Combo9.SetBackColor(forms::Rgb(255, 255, 192));
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);

    Combo9.Click = [this] { Combo9_Click(); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Command20.Click = [this] { ExportGrid(Grid1); };
    Command2.Click = [this] { Command2_Click(); };
}

void Form150::Form_Load() {
    OpenReport();
    BindGrid(Grid1, Data5);
    FillWithAll(Combo9, program::Values(app()).users);
    forms::SetColumnWidths(Grid1, kColumns);
    // Choosing the first entry may also arm the timer through Combo9_Click. The next line arms it
    // in either case, so the first tick lists the log.
    Combo9.SetListIndex(0);
    Timer1.SetEnabled(true);
}

bool Form150::Form_Unload() {
    CloseReport(Grid1, Data5);
    return false;
}

std::string Form150::DeletedQuery() const {
    std::string q =
        "SELECT opharno,opharkayno,ophartarih,opharsaat,opharuser,opharkod,opharack FROM oprhar "
        "WHERE (opharkod = 'CKS' OR opharkod = 'DKS')";
    // The user filter goes in before ORDER BY, which has to stay last. DESC on opharno lists the
    // newest log entry first.
    q += TextCondition(" AND opharuser='", Combo9);
    q += " ORDER BY opharno DESC;";
    return q;
}

void Form150::Combo9_Click() {
    // Empties the grid down to its header row and leaves the query to the next tick of Timer1, 250
    // ms later.
    Grid1.SetRows(1);
    Timer1.SetEnabled(true);
}

void Form150::Timer1_Timer() {
    // The timer is disarmed first, so each arming gives exactly one query.
    Timer1.SetEnabled(false);
    forms::ShowListReading(Label66);
    RunBoundQuery(Grid1, Data5, DeletedQuery());
    forms::SetColumnHeaders(Grid1, kColumns);
    // For example, a row whose code reads DKS then shows DIŞ SERVİS KAYDI SİLİNDİ. A code that
    // matches neither entry is left as it was read.
    for (int row = 1; row < Grid1.Rows(); ++row)
        for (const Deletion& d : kDeletions)
            if (Grid1.TextMatrix(row, kCodeCol) == d.code)
                Grid1.SetTextMatrix(row, kCodeCol, d.words);
    forms::ShowListCount(Label66, Grid1, [](int rows) {
        return "Toplam " + std::to_string(rows) + " Kayıt Bulundu";
    });
    Grid1.SetRedraw(true);
    SetMousePointer(forms::MousePointer::Default);
}

void Form150::Command2_Click() {
    Grid1.SetRows(1);
    Unload();
}

}  // namespace kavorin::reports
