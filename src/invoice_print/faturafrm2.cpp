/*
 * Invoice composing screen. The constructor wires each control's events to the member handlers,
 * and LayOut places and configures the controls. Form_Load fills the printer list, opens the main
 * database, sets the dates to now and the VAT rate to the program's rate, then runs the record
 * loader once with an empty record. The finder, record and line buttons open other screens with a
 * hand-over object and disable this form only when that screen opened. The print button gathers
 * the buyer, the dates, the grid lines and the totals into one document and prints it with the
 * saved layout. Closing stores the printer name only when it changed.
 */
#include "invoice_print/faturafrm2.h"

#include <array>

#include "common/Dates.h"
#include "common/PrinterList.h"
#include "common/Utf8.h"
#include "common/ValueBoxes.h"
#include "dealers/DealerHandOvers.h"
#include "invoice_print/InvoicePrint.h"
#include "invoice_print/LayoutSave.h"
#include "platform/db/DbError.h"
#include "platform/forms/Design.h"
#include "platform/forms/GridColumns.h"
#include "platform/print/Printer.h"
#include "program/MainDatabase.h"
#include "program/MainScreen.h"
#include "program/ProgramValues.h"

namespace kavorin::invoice_print {

namespace {

// Column 0 and the G.FİYAT column have width 0 and stay hidden. G.FİYAT (column 4) is passed to
// the line dialog, but only columns 1, 2, 3, 5 and 6 are printed.
constexpr forms::GridColumn kColumns[] = {
    {"", 0},
    {"KODU", 1600, forms::flexAlignLeftCenter},
    {"AÇIKLAMA", 6500, forms::flexAlignLeftCenter},
    {"MİKTAR", 1000, forms::flexAlignCenterCenter},
    {"G.FİYAT", 0, forms::flexAlignRightCenter},
    {"B.FİYAT", 1200, forms::flexAlignRightCenter},
    {"TUTAR", 1200, forms::flexAlignRightCenter},
};
// Must equal the seven entries of kColumns, because the grid is given this many columns.
constexpr int kColumnCount = 7;
constexpr const char* kAmountFormat = "#,##0.00";
constexpr int kLabelHeight = 255;
constexpr int kBoxHeight = 315;

// Gives an empty string when the picker value cannot be turned into a date, so the invoice prints
// no date.
std::string ShortDate(const forms::DateTime& value) {
    const auto date = common::FromForms(value);
    return date ? common::DateText(date->date) : std::string();
}

}  // namespace

faturafrm2::faturafrm2(forms::App& app) : forms::Form(app, "faturafrm2") {
    LayOut();

    Command2.Click = [this] { Unload(); };
    Command3.Click = [this] { Command3_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    Command6.Click = [this] { Command6_Click(); };
    Command7.Click = [this] { Command7_Click(); };
    Command8.Click = [this] { Command8_Click(); };
    fatcmd.Click = [this](int i) { fatcmd_Click(i); };
    fatcmd5.Click = [this] { fatcmd5_Click(); };
    fatcmd6.Click = [this] { fatcmd6_Click(); };
    Grid1.DblClick = [this] { Grid1_DblClick(); };
    // The option buttons and rate edits do not recalculate at once; they enable Timer1, and its
    // tick recalculates.
    Option1.Click = [this] { Timer1.SetEnabled(true); };
    Option2.Click = [this] { Timer1.SetEnabled(true); };
    Text18.KeyPress = [this](int& k) { Text18_KeyPress(k); };
    Text18.Change = [this] { Timer1.SetEnabled(true); };
    // A change of the grand total runs its own handler.
    Text23.Change = [this] { Text23_Change(); };
    // Text40 is filled by the record finder, and each change loads that record.
    Text40.Change = [this] { Text40_Change(); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Timer3.OnTimer = [this] { Timer3_Timer(); };
}

void faturafrm2::LayOut() {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "Fatura Yazdır", 15420, 8220);
    constexpr int L = kLabelHeight;
    constexpr int B = kBoxHeight;
    forms::LayOut({
        {Frame1, "Alıcı Bilgileri", 120, 60, 11900, 1860},
        {lblText1, "Müşteri Adı", 120, 330, 1500, L, &Frame1},
        {Text1, "", 1680, 300, 5400, B, &Frame1},
        {Command5, "BAYİ BUL", 7200, 270, 2220, 375, &Frame1},
        {Command6, "MÜŞTERİ BUL", 9540, 270, 2240, 375, &Frame1},
        {lblText2, "Adres Bilgisi", 120, 750, 1500, L, &Frame1},
        {Text2, "", 1680, 720, 10100, B, &Frame1},
        {lblText4, "Telefon Bilgisi", 120, 1170, 1500, L, &Frame1},
        {Text4, "", 1680, 1140, 5400, B, &Frame1},
        {lblText5, "Vergi Dairesi", 7200, 1170, 1440, L, &Frame1},
        {Text5, "", 8700, 1140, 3080, B, &Frame1},
        {lblText6, "Vergi Numarası", 7200, 1530, 1440, L, &Frame1},
        {Text6, "", 8700, 1500, 3080, B, &Frame1},

        {Frame2, "Tarihler", 12140, 60, 3160, 1860},
        {lblDT1, "Düz. Tarihi", 120, 330, 1260, L, &Frame2},
        {DT1, "", 1440, 300, 1600, B, &Frame2},
        {lblDT2, "Düz. Saati", 120, 750, 1260, L, &Frame2},
        {DT2, "", 1440, 720, 1600, B, &Frame2},
        {lblDT3, "Sevk Tarihi", 120, 1170, 1260, L, &Frame2},
        {DT3, "", 1440, 1140, 1600, B, &Frame2},

        {Grid1, "", 120, 2040, 11900, 4380},

        {Frame3, "Cihaz Bilgisi", 12140, 2040, 3160, 3420},
        {lblText40, "Kayıt No", 120, 330, 1000, L, &Frame3},
        {Text40, "", 1200, 300, 1840, B, &Frame3},
        {Command7, "CİHAZ BİLGİSİ GETİR", 120, 690, 2920, 375, &Frame3},
        {lblM[1], "Parça", 120, 1170, 1000, L, &Frame3},
        {M1, "", 1200, 1140, 1440, B, &Frame3},
        {fatcmd[1], "", 2700, 1140, 340, B, &Frame3},
        {lblM[2], "İşçilik", 120, 1530, 1000, L, &Frame3},
        {M2, "", 1200, 1500, 1440, B, &Frame3},
        {fatcmd[2], "", 2700, 1500, 340, B, &Frame3},
        {lblM[3], "Nakliye", 120, 1890, 1000, L, &Frame3},
        {M3, "", 1200, 1860, 1440, B, &Frame3},
        {fatcmd[3], "", 2700, 1860, 340, B, &Frame3},
        {lblM[4], "A.Tespit", 120, 2250, 1000, L, &Frame3},
        {M4, "", 1200, 2220, 1440, B, &Frame3},
        {fatcmd[4], "", 2700, 2220, 340, B, &Frame3},
        {fatcmd5, " PARÇALARI EKLE", 120, 2640, 2920, 330, &Frame3},
        {fatcmd6, " YAPILAN İŞLEMİ EKLE", 120, 3000, 2920, 330, &Frame3},
        {Command4, " FATURAYA SATIR EKLE", 12140, 5560, 3160, 400},
        {Command8, " STOKTAN PARÇA EKLE", 12140, 6020, 3160, 400},

        {Frame4, "Hesaplama", 120, 6540, 3400, 1560},
        {Option1, "KDV DAHİL HESAPLA", 120, 300, 3160, 300, &Frame4},
        {Option2, "KDV HARİÇ HESAPLA", 120, 660, 3160, 300, &Frame4},
        {lblText18, "Kdv Oranı", 120, 1110, 1400, L, &Frame4},
        {Text18, "", 1560, 1080, 600, B, &Frame4},

        {Frame5, "Toplamlar", 3640, 6540, 8380, 1560},
        {lblText21, "Ara Toplam", 120, 270, 2600, L, &Frame5},
        {Text21, "", 120, 540, 2600, B, &Frame5},
        {lblText22, "KDV Toplam", 2880, 270, 2600, L, &Frame5},
        {Text22, "", 2880, 540, 2600, B, &Frame5},
        {lblText23, "Genel Toplam", 5640, 270, 2600, L, &Frame5},
        {Text23, "", 5640, 540, 2600, B, &Frame5},
        {Text7, "", 120, 1020, 8120, B, &Frame5},

        {Frame6, "Fatura Yazıcısı", 12140, 6540, 3160, 780},
        {Combo1, "", 120, 300, 2920, B, &Frame6},
        {Command3, "FATURA YAZDIR", 12140, 7440, 3160, 660},

        {Frame7, "", 120, 60, 3000, 1500},
        {Text10, "", 60, 60, 600, B, &Frame7},
        {Text11, "", 720, 60, 600, B, &Frame7},
        {Text12, "", 1380, 60, 600, B, &Frame7},
        {Text13, "", 2040, 60, 600, B, &Frame7},
        {Text14, "", 60, 420, 600, B, &Frame7},
        {Text30, "", 720, 420, 600, B, &Frame7},
        {Text3, "", 1380, 420, 600, B, &Frame7},
        {Text20, "", 2040, 420, 600, B, &Frame7},
        {Command2, "EKRANI KAPAT", 60, 780, 1500, 375, &Frame7},
    });
    // Frame7 is never shown. Its boxes only carry values between this screen and the screens it
    // opens.
    Frame7.SetVisible(false);

    Text1.SetMaxLength(50);
    Text2.SetMaxLength(100);
    Text4.SetMaxLength(100);
    for (forms::TextBox* box : {&Text5, &Text6}) {
        box->SetMaxLength(20);
        box->SetAlignment(forms::Align::Center);
    }
    Text40.SetMaxLength(20);
    Text40.SetAlignment(forms::Align::Center);
    // The record box is not typed into; Command7's hand-over fills it through its member pointer.
    Text40.SetEnabled(false);
    // All four fee boxes show amounts as "#,##0.00" and right-aligned.
    for (int i = 1; i <= 4; ++i) {
        FeeBox(i).SetFormat(kAmountFormat);
        FeeBox(i).SetAlignment(forms::Align::Right);
    }
    common::MarkAmountBox(M1, "Parça Bedeli");
    common::MarkAmountBox(M2, "İşçilik Bedeli");
    common::MarkAmountBox(M3, "Nakliye Bedeli");
    common::MarkAmountBox(M4, "Arıza Tespit Bedeli");
    // The rate fits two digits, such as "18".
    Text18.SetMaxLength(2);
    Text18.SetAlignment(forms::Align::Center);
    // The totals are computed and cannot be edited. They start as "0,00" until the first
    // recalculation.
    for (forms::TextBox* total : {&Text21, &Text22, &Text23}) {
        total->SetEnabled(false);
        total->SetAlignment(forms::Align::Right);
        total->SetText("0,00");
    }
    Text23.SetFontBold(true);
    Text7.SetFontBold(true);
    DT2.SetFormat(forms::DateFormat::Time);
    Combo1.SetStyle(forms::ComboStyle::DropDownCombo);
    Combo1.SetSorted(true);

    Grid1.SetCols(kColumnCount);
    // Row 0 is the header, so the lines start at row 1 and Rows() < 2 means no lines.
    Grid1.SetRows(1);
    Grid1.SetFixedCols(0);
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);
    Grid1.SetToolTipText("  SATIRI DÜZENLEMEK İÇİN ÇİFT TIKLAYIN  ");

    // The keyboard goes through the buyer, the dates, the lines, the record area, the totals
    // and the printer to the print button.
    int tab = 0;
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Text1,    &Command5,  &Command6, &Text2,     &Text4,   &Text5,
             &Text6,    &DT1,       &DT2,      &DT3,       &Grid1,   &Command4,
             &Command8, &Command7,  &M1,       &fatcmd[1], &M2,      &fatcmd[2],
             &M3,       &fatcmd[3], &M4,       &fatcmd[4], &fatcmd5, &fatcmd6,
             &Option1,  &Option2,   &Text18,   &Text7,     &Combo1,  &Command3})
        c->SetTabIndex(tab++);
}

// i runs from 1 to 4, matching M1 to M4. at() throws for any other i.
forms::MaskedBox& faturafrm2::FeeBox(int i) {
    const std::array<forms::MaskedBox*, 4> boxes = {&M1, &M2, &M3, &M4};
    return *boxes.at(static_cast<std::size_t>(i - 1));
}

void faturafrm2::SetColumnLook() {
    forms::SetColumnHeaders(Grid1, kColumns);
}

void faturafrm2::Form_Load() {
    const program::ProgramValues& values = program::Values(app());
    common::ShowPrinters(Combo1, app().FindService<print::Printer>(), values.printers.invoice);
    Data2 = program::MainDbOrFailure(app());
    // The widths are set before SetColumnLook writes the headers.
    forms::SetColumnWidths(Grid1, kColumns);
    SetColumnLook();
    const forms::DateTime now = app().Now();
    // The issue and dispatch dates take today's date only. The time picker keeps the full current
    // time and shows it in Time format.
    DT1.SetValue(now.DateOnly());
    DT2.SetValue(now);
    DT3.SetValue(now.DateOnly());
    // Clears the hidden hand-over boxes and the record box, so a new screen carries nothing over.
    for (forms::TextBox* box : {&Text3, &Text20, &Text30, &Text40}) box->SetText("");
    Text18.SetText(values.vatRate);
    Option1.SetValue(true);
    // The emptied record box loads no record; the recalculation shows the totals as "0,00".
    Text40_Change();
}

bool faturafrm2::Form_Unload() {
    Timer1.SetEnabled(false);
    Timer3.SetEnabled(false);
    program::PrinterNames& printers = program::Values(app()).printers;
    // The name is written, and the main screen is asked to store it, only when the combo differs
    // from the saved invoice printer. A close without a change writes nothing.
    if (Combo1.Text() != printers.invoice) {
        printers.invoice = Combo1.Text();
        // When no main screen is loaded, the name stays in the program values and no store is
        // requested.
        if (program::MainScreen* main = program::LoadedMainScreen(app()))
            main->SavePrinterNamesSoon();
    }
    return false;
}

// The buyer's boxes, which the dealer and the customer finder fill (caller code "2").
dealers::InvoicePartyHandOver faturafrm2::PartyHandOver() {
    return {*this,
            "2",
            {*this, &faturafrm2::Text1},
            {*this, &faturafrm2::Text2},
            {*this, &faturafrm2::Text4},
            {*this, &faturafrm2::Text5},
            {*this, &faturafrm2::Text6},
            {*this, &faturafrm2::Text20}};
}

void faturafrm2::Command5_Click() {
    // The form is disabled only when the finder screen actually opened, so a failed open leaves
    // this screen usable.
    if (program::OpenScreen(app(), "Form54", PartyHandOver())) SetEnabled(false);
}

void faturafrm2::Command6_Click() {
    if (program::OpenScreen(app(), "Form55", PartyHandOver())) SetEnabled(false);
}

void faturafrm2::Command7_Click() {
    if (program::OpenScreen(app(), "faturafrm4",
                            RecordFinderHandOver{*this, "2", {*this, &faturafrm2::Text40}}))
        SetEnabled(false);
}

void faturafrm2::Command4_Click() {
    // An empty Text10 tells the line dialog that it adds a new line, while a double click puts a
    // row number there to edit that row.
    Text10.SetText("");
    if (program::OpenScreen(app(), "faturafrm3", LineDialogHandOver{*this, "", "", "", "", ""}))
        SetEnabled(false);
}

void faturafrm2::Grid1_DblClick() {
    // With only the header row there is no line to edit.
    if (Grid1.Rows() < 2) return;
    const int row = Grid1.Row() < 1 ? 1 : Grid1.Row();
    Text10.SetText(std::to_string(row));
    const LineDialogHandOver line{*this,
                                  Text10.Text(),
                                  std::string(Grid1.TextMatrix(row, 1)),
                                  std::string(Grid1.TextMatrix(row, 2)),
                                  std::string(Grid1.TextMatrix(row, 3)),
                                  std::string(Grid1.TextMatrix(row, 4))};
    if (program::OpenScreen(app(), "faturafrm3", line)) SetEnabled(false);
}

void faturafrm2::Command8_Click() {
    if (program::OpenScreen(app(), "faturafrm5", PartPickerHandOver{*this})) SetEnabled(false);
}

void faturafrm2::Command3_Click() {
    InvoiceDocument invoice;
    invoice.name = Text1.Text();
    invoice.address = Text2.Text();
    invoice.phones = Text4.Text();
    invoice.taxOffice = Text5.Text();
    invoice.taxNo = Text6.Text();
    invoice.issueDate = ShortDate(DT1.Value());
    invoice.issueTime = common::FormatTime(DT2.Value());
    invoice.dispatchDate = ShortDate(DT3.Value());
    // Row 0 is the header, so lines are read from row 1 up to Rows() - 1.
    for (int row = 1; row < Grid1.Rows(); ++row)
        invoice.lines.push_back(
            {std::string(Grid1.TextMatrix(row, 1)), std::string(Grid1.TextMatrix(row, 2)),
             std::string(Grid1.TextMatrix(row, 3)), std::string(Grid1.TextMatrix(row, 5)),
             std::string(Grid1.TextMatrix(row, 6))});
    invoice.subTotal = Text21.Text();
    invoice.vatRate = Text18.Text();
    invoice.vat = Text22.Text();
    invoice.total = Text23.Text();
    invoice.words = Text7.Text();
    invoice.printerName = Combo1.Text();
    // The printer is given the layout from the program-wide arrays, that is, the last saved
    // layout, not any unsaved settings screen values.
    const PrintOutcome outcome =
        PrintInvoice(app().Service<print::Printer>(), invoice, CurrentLayout(*this));
    // A returned outcome carries a message to show. When there is none, the print went through
    // without one.
    if (outcome) MsgBox(outcome->text, forms::vbExclamation, outcome->title);
}

}  // namespace kavorin::invoice_print
