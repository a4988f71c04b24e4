/*
 * Lists the firm ledger's invoices for a range of invoice dates, optionally one firm and one
 * invoice type, with the purchase and sale totals and the balance. Any filter change empties the
 * grid and starts Timer1, which builds the query, loads the grid through the bound Data5, sums the
 * types and formats the totals. The add and correction screens are opened with this list in a
 * FirmInvoiceHandOver, and the list disables itself while one is open. RefreshSoon reruns the same
 * query later.
 */
#include "cash/firmacarifrm1.h"

#include <initializer_list>
#include <optional>
#include <string_view>

#include "common/Dates.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "common/WheelGrid.h"
#include "platform/db/DbError.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "platform/forms/GridColumns.h"
#include "platform/forms/ListCount.h"
#include "platform/forms/ListFigure.h"
#include "platform/forms/SaveEnd.h"
#include "program/ExportGrid.h"
#include "program/MainDatabase.h"
#include "program/MainScreen.h"

namespace kavorin::cash {

namespace {

// Column 0 (width 0) holds the key that Grid1_DblClick hands to the correction screen; the indices
// below name the type and total columns.
constexpr forms::GridColumn kColumns[] = {
    {"", 0},
    {"FİRMA ADI", 5200},
    {"FATURA TİPİ", 1400, forms::flexAlignCenterCenter},
    {"FATURA TARİHİ", 1800, forms::flexAlignCenterCenter},
    {"FATURA NO", 2000, forms::flexAlignCenterCenter},
    {"FATURA TOPLAMI", 1800},
    {"FATURA BİLGİSİ", 0},
    {"EKLEYEN - GÜNCELLEYEN", 2400, forms::flexAlignCenterCenter},
    {"E-G TARİHİ", 1600, forms::flexAlignCenterCenter},
};
constexpr int kTypeColumn = 2;
constexpr int kTotalColumn = 5;

// "HEPSİ" is item 0 in both combos, so index 0 means no filter on firm or type.
constexpr const char* kAll = "HEPSİ";

// Reads a date text for a picker and returns the fallback when the text holds no date.
forms::DateTime PickerDay(const std::string& text, const forms::DateTime& fallback) {
    const auto day = common::ReadDate(text);
    return day ? common::ToForms(day->date) : fallback;
}

}  // namespace

firmacarifrm1::firmacarifrm1(forms::App& app) : forms::Form(app, "firmacarifrm1") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "", 16680, 9660);
    forms::LayOut({
        {Frame1, " RAPOR TARİH ARALIĞI", 120, 60, 3600, 780},
        {DT1, "", 120, 300, 1620, 330, &Frame1},
        {DT2, "", 1860, 300, 1620, 330, &Frame1},
        {Frame3, " FİRMA ADI", 3840, 60, 4200, 780},
        {Combo1, "", 120, 300, 3960, 330, &Frame3},
        {Frame4, " FATURA TİPİ", 8160, 60, 2400, 780},
        {Combo2, "", 120, 300, 2160, 330, &Frame4},
        {Command1, "FATURA EKLE", 10680, 120, 1900, 660},
        {Command20, " EXCEL DOSYA", 12700, 120, 1900, 660},
        {Command2, "EKRANI KAPAT", 14720, 120, 1840, 660},
        {Label55, "FİRMA CARİ HESAP", 120, 960, 8000, 360},
        {Label66, "Toplam 0 Kayıt Bulundu", 120, 1380, 5000, 270},
        {Label1, "ALIŞ TOPLAM", 8400, 960, 2600, 240},
        {Label4, "0,00", 8400, 1200, 2600, 360},
        {Label2, "SATIŞ TOPLAM", 11120, 960, 2600, 240},
        {Label5, "0,00", 11120, 1200, 2600, 360},
        {Label3, "CARİ HESAP", 13840, 960, 2720, 240},
        {Label6, "0,00", 13840, 1200, 2720, 360},
        {Grid1, "", 120, 1740, 16440, 7800},
    });
    for (forms::ComboBox* c : {&Combo1, &Combo2}) c->SetStyle(forms::ComboStyle::DropDownList);
    Label55.SetFont({"Tahoma", 12, true});
    for (forms::Label* l : {&Label1, &Label4, &Label2, &Label5, &Label3, &Label6})
        l->SetAlignment(forms::Align::Center);
    for (forms::Label* l : {&Label4, &Label5, &Label6}) l->SetFont({"Tahoma", 12, true});
    Grid1.SetFixedCols(0);
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);
    Grid1.SetToolTipText("  FATURAYI DÜZENLEMEK İÇİN İLGİLİ SATIRA ÇİFT TIKLAYIN  ");
    int tab = 0;
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &DT1, &DT2, &Combo1, &Combo2, &Command1, &Command20, &Command2, &Grid1})
        c->SetTabIndex(tab++);
    source_ = forms::BindToData(Grid1, Data5);

    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Combo1.Click = [this] { Filter_Change(); };
    Combo2.Click = [this] { Filter_Change(); };
    DT1.Change = [this] { Filter_Change(); };
    DT2.Change = [this] { Filter_Change(); };
    Grid1.DblClick = [this] { Grid1_DblClick(); };
    Command1.Click = [this] { Command1_Click(); };
    Command20.Click = [this] { Command20_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

firmacarifrm1::~firmacarifrm1() = default;

void firmacarifrm1::Form_Load() {
    SetCaption(app().Globals().gAppTitle);
    // A database that cannot be opened tells why at the first read.
    Data1 = program::MainDbOrFailure(app());
    Data5.SetDatabase(Data1);
    Combo1.AddItem(kAll);
    try {
        db::Recordset names(Data1, db::DistinctNamesQuery("tblfirmacari", "fcfirma", "fcid"),
                            db::Recordset::ReadOnly{});
        for (; !names.Eof(); names.MoveNext()) Combo1.AddItem(names.Text(0));
    } catch (const db::DbError& e) {
        // Told, so that a short list is not taken for the firms there are (a database that
        // could not be opened was told above); "HEPSİ" is still offered.
        if (Data1.IsOpen()) MsgBox(forms::FailureText(e), forms::vbExclamation);
    }
    // The order matters: index 1 filters purchases (ALIS) and index 2 filters sales (SATIS) in
    // Timer1_Timer.
    for (const char* type : {kAll, "ALIŞ FATURASI", "SATIŞ FATURASI"}) Combo2.AddItem(type);
    Grid1.SetRows(1);
    forms::SetColumnWidths(Grid1, kColumns);
    forms::SetColumnHeaders(Grid1, kColumns);
    Combo1.SetListIndex(0);
    Combo2.SetListIndex(0);
    const forms::DateTime today = app().Now().DateOnly();
    const auto todayDate = common::FromForms(today);
    // The range starts as the current month, from its first to its last day; a text that cannot be
    // read falls back to today.
    DT1.SetValue(PickerDay(common::MonthStart(today, todayDate->date), today));
    DT2.SetValue(PickerDay(common::MonthEnd(today, todayDate->date), today));
}

bool firmacarifrm1::Form_Unload() {
    Timer1.SetEnabled(false);
    forms::ReleaseBoundData(Grid1, Data5);
    Data1 = db::Database();
    program::ShowMainScreen(app());
    return false;
}

void firmacarifrm1::MouseWheel(int keys, int rotation, int x, int y) {
    common::ScrollGridsUnderPointer(*this, keys, rotation, x, y);
}

// The grid is marked before the timer restarts, so that the next query runs as a requery after a
// save.
void firmacarifrm1::RefreshSoon() {
    Grid1.MarkQueryAfterSave();
    Timer1.SetEnabled(true);
}

void firmacarifrm1::Filter_Change() {
    // The old rows go at once, so totals for the old filter are not shown beside the new choice
    // while the timer waits.
    Grid1.SetRows(1);
    Timer1.SetEnabled(true);
}

void firmacarifrm1::Timer1_Timer() {
    // The timer is stopped first, so each filter change or refresh runs the query once.
    Timer1.SetEnabled(false);
    // Both date bounds are inclusive.
    std::string q =
        "SELECT fcid,fcfirma,fcfattipi,fcfattarih,fcfatno,fcfattoplam,fcfatbilgi,fcekleyen,"
        "fcektarih FROM tblfirmacari WHERE fcid > 0 AND fcfattarih >= " +
        common::JetDate(DT1.Value()) + " AND fcfattarih <= " + common::JetDate(DT2.Value());
    // Index 0 ("HEPSİ") adds no firm condition; a chosen firm is trimmed and passed through
    // SqlText before it is quoted.
    if (Combo1.ListIndex() > 0)
        q += " AND fcfirma='" + db::SqlText(common::Trimmed(Combo1.Text())) + "'";
    if (Combo2.ListIndex() == 1) q += " AND fcfattipi='ALIS'";
    if (Combo2.ListIndex() == 2) q += " AND fcfattipi='SATIS'";
    q += " ORDER BY fcid;";
    Grid1.SetRedraw(false);
    Data5.SetRecordSource(q);
    forms::ShowListReading(Label66);
    forms::RunGridQuery(Grid1, Data5);
    forms::SetColumnHeaders(Grid1, kColumns);
    const std::string& format = app().Globals().gMoneyFormat;
    // A total that cannot be read counts as 0.
    const auto invoiceTotal = [&](int r) {
        return common::ReadRegional(Grid1.TextMatrix(r, kTotalColumn)).value_or(0);
    };
    // Each type is summed over the rows whose type column holds exactly that code, and every other
    // row adds 0.
    const auto sumOf = [&](std::string_view type) {
        return forms::ListSum(Grid1, [&](int r) {
            return Grid1.TextMatrix(r, kTypeColumn) == type ? invoiceTotal(r) : 0.0;
        });
    };
    // Both sums are read before the loop below rewrites the total cells as display text.
    const std::optional<double> purchases = sumOf("ALIS");
    const std::optional<double> sales = sumOf("SATIS");
    for (int r = 1; r < Grid1.Rows(); ++r)
        Grid1.SetTextMatrix(r, kTotalColumn,
                            common::FormatForDisplay(common::NumberText(invoiceTotal(r)), format));
    const auto money = [&](const std::optional<double>& v) {
        return forms::FigureText(
            v, [&](double n) { return common::FormatForDisplay(common::NumberText(n), format); });
    };
    Label4.SetCaption(money(purchases));
    Label5.SetCaption(money(sales));
    // The balance is sales minus purchases, and is given only when both sums are known; for
    // example, purchases of 1500 and sales of 2000 show 500.
    Label6.SetCaption(
        money(purchases && sales ? std::optional(*sales - *purchases) : std::nullopt));
    Label55.SetCaption("FİRMA CARİ HESAP - " + Combo1.Text());
    // The count label was set to its reading state before the query, and now shows the rows found.
    forms::ShowListCount(Label66, Grid1, [](int rows) {
        return "Toplam " + std::to_string(rows) + " Kayıt Bulundu";
    });
    Grid1.SetRedraw(true);
}

void firmacarifrm1::Grid1_DblClick() {
    if (Grid1.Rows() < 2 || Grid1.Row() < 1) return;
    // The row's key comes from the hidden column 0; the list disables itself only when the screen
    // actually opened.
    if (program::OpenScreen(
            app(), "firmacarifrm3",
            FirmInvoiceHandOver{*this, std::string(Grid1.TextMatrix(Grid1.Row(), 0))}))
        SetEnabled(false);
}

void firmacarifrm1::Command1_Click() {
    if (program::OpenScreen(app(), "firmacarifrm2", FirmInvoiceHandOver{*this, {}}))
        SetEnabled(false);
}

void firmacarifrm1::Command20_Click() {
    program::ExportGrid(*this, Grid1);
}

void firmacarifrm1::Command2_Click() {
    Grid1.SetRows(1);
    Unload();
}

}  // namespace kavorin::cash
