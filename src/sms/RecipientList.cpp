/*
 * Implements what the two bulk SMS recipient lists share. LayOutShared places the title band,
 * filter band, buttons and grid and wires their events; LoadCommon and CloseCommon open and close
 * the main database over the screen's life. Any filter change restarts Timer1, whose tick empties
 * the grid and turns sending off. Command3 runs the subclass's ListQuery with its RunFilter into a
 * RecipientRows source that the grid reads. Command1 reads all rows and opens the bulk sender with
 * this list and its caller code, and a double click opens the row's record.
 */
#include "sms/RecipientList.h"

#include <array>
#include <memory>

#include "common/Numbers.h"
#include "common/ReportBand.h"
#include "common/Utf8.h"
#include "common/WheelGrid.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "platform/forms/GridColumns.h"
#include "platform/forms/ListCount.h"
#include "platform/forms/SaveEnd.h"
#include "program/HandOver.h"
#include "program/MainDatabase.h"
#include "program/MainScreen.h"
#include "program/ProgramValues.h"
#include "program/RecordNumber.h"
#include "record/OpenRecordScreen.h"
#include "sms/BulkHandOver.h"

namespace kavorin::sms {

namespace {

// The first entry of Combo3, Combo4 and Combo7, and of Combo9 too; the condition builders skip
// position 0.
constexpr std::string_view kAll = "HEPSİ";
constexpr int C = forms::flexAlignCenterCenter;
constexpr int L = forms::flexAlignLeftCenter;
// Column 0, zero wide and empty, stands over the query's first field (onarbilgi), which the grid
// does not show; columns 1 to 9 show Kayitno to toplam at the same positions.
constexpr forms::GridColumn kColumns[] = {
    {"", 0},
    {"KAYIT_NO", 1200, C},
    {"GELİŞ_TARİHİ", 1500, C},
    {"MÜŞTERİ_ADI", 3000, L},
    {"GSM_NO", 1400, C},
    {"MARKA", 1800, L},
    {"MODEL", 1800, L},
    {"SERİ_NO", 2000, L},
    {"SERVİSTEKİ_DURUMU", 2200, L},
    {"TOPLAM", 1200, C},
};
// Has to equal the number of entries in kColumns, which ColumnName indexes by column.
constexpr int kColumnCount = 10;

// Combo7 gets these after HEPSİ, so positions 1 to 3 line up with kWarrantyCode.
constexpr std::string_view kWarranty[] = {"GARANTİLİ CİHAZ", "GARANTİSİZ CİHAZ",
                                          "SERVİS GARANTİLİ"};
// The warranty codes by the list's position (1 to 3).
constexpr std::string_view kWarrantyCode[] = {"YG", "NG", "SG"};

// The rows a run keeps of the list query, as the recipient grid shows them: column 0 empty,
// columns 1 to 9 the fields after the first, each where the rows keep it. The rows are found as
// they are read: the first screenful at once, the rest while the program waits.
struct RecipientRows : forms::GridSource, std::enable_shared_from_this<RecipientRows> {
    db::ResultModel result;

    int ColumnCount() const override { return kColumnCount; }
    std::string ColumnName(int col) const override {
        return std::string(kColumns[static_cast<std::size_t>(col)].header);
    }
    int RowCount() const override { return result.RowCount(); }
    std::string CellText(int row, int col) const override {
        return std::string(*KeptText(row, col));
    }
    std::optional<std::string_view> KeptText(int row, int col) const override {
        // Column 0 always reads empty; columns 1 to 9 come from the result at the same column
        // index.
        if (col == 0) return std::string_view();
        return result.CellView(row, col);
    }
    bool ReadAhead(int rows) const override { return result.ReadAhead(rows); }
    bool Counted() const override { return result.Counted(); }
    bool Grows() const override { return result.Grows(); }
    std::optional<forms::GridCut> Cut() const override { return forms::CutOf(result); }
    // Hands out this same object rather than a copy; the enable_shared_from_this base needs the
    // object to be owned by a shared_ptr, which Command3_Click does.
    std::shared_ptr<const forms::GridSource> Snapshot() const override {
        return shared_from_this();
    }
};

// For example, 12 rows give "Toplam 12 Kayıt Bulundu".
std::string CountText(std::size_t rows) {
    return "Toplam " + std::to_string(rows) + " Kayıt Bulundu";
}

}  // namespace

RecipientList::RecipientList(forms::App& app, std::string name, std::string callerCode,
                             std::string_view title)
    : forms::Form(app, std::move(name)), callerCode_(std::move(callerCode)) {
    Label55.SetCaption(title);
}

void RecipientList::LayOutShared(int filterRows, int firstColumn) {
    // One filter row gives a band of 180 + 720 + 60 = 960 and a frame of 540 + 960 + 120 = 1620;
    // two rows give 1680 and 2340. The grid starts 90 below the frame and ends 90 above the
    // window's bottom.
    const int bandHeight = 180 + filterRows * 720 + 60;
    const int frameHeight = 540 + bandHeight + 120;
    forms::SetWindow(*this, forms::WindowKind::Fixed, "", 16950, 9885);
    forms::LayOut({
        {Frame1, "", 90, 90, 16770, frameHeight},
        {Label55, "", 180, 120, 9000, 360, &Frame1},
        {Label66, "Toplam 0 Kayıt Bulundu", 11880, 150, 4740, 300, &Frame1},
        {Frame2, "", 120, 540, 16530, bandHeight, &Frame1},
        {Label5, " SERVİSTEKİ DURUMU", FilterLeft(0), FilterTop(0), kFilterWidth, 240, &Frame2},
        {Combo5, "", FilterLeft(0), FilterTop(0) + 240, kFilterWidth, 360, &Frame2},
        {Label4, " CİHAZ TÜRÜ", FilterLeft(firstColumn), FilterTop(0), kFilterWidth, 240, &Frame2},
        {Combo4, "", FilterLeft(firstColumn), FilterTop(0) + 240, kFilterWidth, 360, &Frame2},
        {Label9, " ONARIM SONUCU", FilterLeft(firstColumn + 1), FilterTop(0), kFilterWidth, 240,
         &Frame2},
        {Combo9, "", FilterLeft(firstColumn + 1), FilterTop(0) + 240, kFilterWidth, 360, &Frame2},
        {Label7, " GARANTİ BİLGİSİ", FilterLeft(firstColumn + 2), FilterTop(0), kFilterWidth, 240,
         &Frame2},
        {Combo7, "", FilterLeft(firstColumn + 2), FilterTop(0) + 240, kFilterWidth, 360, &Frame2},
        {Label3, " MARKA BİLGİSİ", FilterLeft(firstColumn + 3), FilterTop(0), kFilterWidth, 240,
         &Frame2},
        {Combo3, "", FilterLeft(firstColumn + 3), FilterTop(0) + 240, kFilterWidth, 360, &Frame2},
        {Command3, "RAPORU GÖSTER", 13620, 120, 900, bandHeight - 240, &Frame2},
        {Command1, "TOPLU SMS GÖNDER", 14580, 120, 900, bandHeight - 240, &Frame2},
        {Command2, "EKRANI KAPAT", 15540, 120, 900, bandHeight - 240, &Frame2},
        {Grid1, "", 90, 90 + frameHeight + 90, 16770, 9885 - frameHeight - 270},
    });
    common::StyleReportBand(Frame1, Label55, Label66, Frame2);
    for (forms::Label* l : {&Label5, &Label4, &Label9, &Label7, &Label3}) l->SetFontBold(true);
    // The narrow face holds the longest entries ("SERVİSİNE GÖNDERİLDİ") in a filter's width.
    for (forms::ComboBox* l : {&Combo5, &Combo4, &Combo9, &Combo7, &Combo3}) SetFilterFont(*l);
    // Line breaks let the captions fit the 900-wide buttons.
    Command3.SetCaption("RAPORU\nGÖSTER");
    Command1.SetCaption("TOPLU\nSMS\nGÖNDER");
    Command2.SetCaption("EKRANI\nKAPAT");
    Grid1.SetCols(kColumnCount);
    // Only the fixed header row: the list starts empty.
    Grid1.SetRows(1);
    Grid1.SetFixedRows(1);
    Grid1.SetFixedCols(0);
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);
    Grid1.SetToolTipText("  DETAYLI KAYIT BİLGİSİ İÇİN İLGİLİ SATIRA ÇİFT TIKLAYIN  ");

    // Every shared list's click schedules the reset; each screen wires its own lists the same way.
    for (forms::ComboBox* l : {&Combo5, &Combo4, &Combo9, &Combo7, &Combo3})
        l->Click = [this] { FilterChanged(); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Command3.Click = [this] { Command3_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Unload(); };
    Grid1.DblClick = [this] { Grid1_DblClick(); };
}

void RecipientList::MouseWheel(int keys, int rotation, int x, int y) {
    common::ScrollGridsUnderPointer(*this, keys, rotation, x, y);
}

void RecipientList::LoadCommon() {
    SetCaption(app().Globals().gAppTitle);
    try {
        // A failed open leaves mainDb closed; Command3_Click then lists nothing instead of
        // querying.
        mainDb = program::OpenMainDb(app());
    } catch (const db::DbError& e) {
        MsgBox(forms::FailureText(e), forms::vbExclamation);
    }
    forms::SetColumnWidths(Grid1, kColumns);
    forms::SetColumnHeaders(Grid1, kColumns);
    const program::ProgramValues& v = program::Values(app());
    // Combo5 is left to each screen; these four lists start with HEPSİ at position 0.
    for (forms::ComboBox* l : {&Combo3, &Combo4, &Combo7, &Combo9}) {
        l->Clear();
        l->AddItem(kAll);
    }
    for (std::string_view w : kWarranty) Combo7.AddItem(w);
    v.brands.CopyTo(Combo3);
    v.deviceTypes.CopyTo(Combo4);
    v.repairResults.CopyTo(Combo9);
}

void RecipientList::CloseCommon() {
    mainDb.Close();
    program::ShowMainScreen(app());
}

std::string RecipientList::WarrantyCondition() const {
    // Position 0 (HEPSİ) or no choice (-1) adds nothing; positions 1 to 3 map to YG, NG and SG, so
    // position 2 gives " AND garantibilgi = 'NG'".
    const int at = Combo7.ListIndex();
    if (at < 1 || at > 3) return {};
    return " AND garantibilgi = '" + std::string(kWarrantyCode[at - 1]) + "'";
}

std::string RecipientList::PickConditions() const {
    std::string q;
    // Each list past its HEPSİ entry adds an equality on its trimmed text passed through
    // db::SqlText; the head ends with the opening quote and the closing one is added here.
    const auto condition = [&q](const forms::ComboBox& list, std::string_view head) {
        if (list.ListIndex() > 0)
            q += std::string(head) + db::SqlText(common::Trimmed(list.Text())) + "'";
    };
    condition(Combo3, " AND Marka='");
    condition(Combo4, " AND Kategori='");
    condition(Combo9, " AND onarbilgi ='");
    return q;
}

void RecipientList::FilterChanged() {
    // Turning the timer off and on restarts its wait, so quick clicks in a row empty the list only
    // once, one wait after the last click.
    Timer1.SetEnabled(false);
    Timer1.SetEnabled(true);
}

void RecipientList::Timer1_Timer() {
    // Keeps only the header row and shows a count of 0; the timer stops, so each filter change
    // resets the list once, and sending waits for a new run.
    Grid1.SetRows(1);
    Timer1.SetEnabled(false);
    Command3.SetEnabled(true);
    Command1.SetEnabled(false);
    Label66.SetCaption(CountText(0));
}

void RecipientList::Command3_Click() {
    // A reset still waiting from a filter change would empty the new list at once.
    Timer1.SetEnabled(false);
    Grid1.SetRows(1);
    Grid1.Clear();  // the last list's rows go before the new ones are read
    // The form and the grid's redraw stay off while the query opens; both come back at the end,
    // after a failed query as well.
    SetEnabled(false);
    Grid1.SetRedraw(false);
    Command1.SetEnabled(false);
    forms::ShowListReading(Label66);
    auto rows = std::make_shared<RecipientRows>();
    try {
        // With no open database or no filter, rows keeps an empty result and the run lists
        // nothing; a DbError drops rows, so the grid is bound to an empty source and marked
        // failed.
        if (mainDb.IsOpen())
            if (auto keep = RunFilter())
                rows->result = db::ResultModel::Open(mainDb, ListQuery(), std::move(*keep));
    } catch (const db::DbError& e) {
        MsgBox(forms::FailureText(e), forms::vbExclamation);
        rows.reset();
    }
    // The grid shows the rows found; the rest of them are found while the program waits.
    Grid1.BindTo(rows ? rows : std::make_shared<RecipientRows>());
    Grid1.Unbind();
    if (!rows) Grid1.SetQueryFailed();
    forms::SetColumnHeaders(Grid1, kColumns);
    forms::ShowListCount(Label66, Grid1,
                         [](int count) { return CountText(static_cast<std::size_t>(count)); });
    Grid1.SetRedraw(true);
    // Sending is offered only when at least one data row follows the header.
    Command1.SetEnabled(Grid1.Rows() > 1);
    SetEnabled(true);
}

void RecipientList::Command1_Click() {
    // The sender copies every recipient: the list is read whole first.
    Grid1.TakeAllRows();
    // The sender gets this list, to copy its grid and report a finished run, and the caller code;
    // the list is disabled only when the sender opens.
    if (program::OpenScreen(app(), "frm_toplu_sms", BulkHandOver{{*this}, callerCode_}))
        SetEnabled(false);
}

void RecipientList::Grid1_DblClick() {
    // Only the header row: there is no record to open.
    if (Grid1.Rows() < 2) return;
    // The record number is read from column 1 of the selected row.
    record::OpenRecordScreen(
        app(),
        program::RecordNumber::FromText(Grid1.TextMatrix(Grid1.Row(), RecipientColumn::RecordNo)),
        callerCode_);
}

}  // namespace kavorin::sms
