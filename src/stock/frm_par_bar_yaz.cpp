/*
 * Prints barcode labels for one part at a time. The constructor lays out a search strip, a part
 * grid and a label panel, and wires their events. Form_Load points Data1 at the main database,
 * fills the printer combo and queues the full part list. Each search box replaces Data1's record
 * source and restarts Timer1, whose tick fills Grid1. Picking a grid row copies the part's code,
 * drawer, split name and price into editable boxes, and Command4 prints those boxes. Form_Unload
 * writes the chosen printer name back into the program values.
 */
#include "stock/frm_par_bar_yaz.h"

#include "common/Keys.h"
#include "common/Numbers.h"
#include "common/PrinterList.h"
#include "common/Utf8.h"
#include "common/WheelGrid.h"
#include "platform/db/DbError.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "platform/forms/GridColumns.h"
#include "platform/forms/SaveEnd.h"
#include "platform/print/Printer.h"
#include "program/MainDatabase.h"
#include "program/MainScreen.h"
#include "program/ProgramValues.h"
#include "stock/PartLabel.h"
#include "stock/PartQueries.h"
#include "stock/StockSupport.h"

namespace kavorin::stock {

namespace {

constexpr int C = forms::flexAlignCenterCenter;
// Column 0 has width 0, so it stays hidden. Headers and widths are applied by position, and
// Grid1_Select reads the code from column 1, the name from 2, the sale price from 5 and the drawer
// from 9, so these entries must keep the query's column order.
constexpr forms::GridColumn kColumns[] = {
    {"", 0},
    {"PARÇA KODU", 2000},
    {"PARÇA ADI", 4500},
    {"ALIŞ F.", 0, C},
    {"BAYİ F.", 0, C},
    {"SATIŞ F.", 1000, C},
    {"STOK ADET", 0, C},
    {"M.S UYAR", 0, C},
    {"M.S ADET", 0, C},
    {"ÇEKMECE NO", 0, C},
};

// Shared height of the single-line boxes in the label panel.
constexpr int kBoxHeight = 330;

}  // namespace

frm_par_bar_yaz::frm_par_bar_yaz(forms::App& app) : forms::Form(app, "frm_par_bar_yaz") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "Parça Etiketi Yazdır", 13425, 6960);
    forms::LayOut({
        {Frame1, "", 60, 0, 13305, 975},
        {lblText20, "Parça Kodu Ara", 120, 180, 2400, 210, &Frame1},
        {Text20, "", 120, 420, 2400, 360, &Frame1},
        {lblText21, "Parça Adı Ara", 2640, 180, 4800, 210, &Frame1},
        {Text21, "", 2640, 420, 4800, 360, &Frame1},
        {lblText22, "Çekmece No Ara", 7560, 180, 1800, 210, &Frame1},
        {Text22, "", 7560, 420, 1800, 360, &Frame1},
        {Command2, " EKRANI KAPAT", 11520, 240, 1665, 600, &Frame1},
        {Grid1, "", 60, 1080, 7920, 5535},
        {Frame2, "", 8100, 1020, 4935, 5820},
        {lblText1, "Parça Kodu", 120, 390, 1200, 255, &Frame2},
        {Text1, "", 1380, 330, 3420, kBoxHeight, &Frame2},
        {lblText3, "Parça Adı 1. Satır", 120, 840, 4680, 210, &Frame2},
        {Text3, "", 120, 1080, 4680, kBoxHeight, &Frame2},
        {lblText4, "Parça Adı 2. Satır", 120, 1560, 4680, 210, &Frame2},
        {Text4, "", 120, 1800, 4680, kBoxHeight, &Frame2},
        {lblText9, "Çekmece No", 120, 2280, 2220, 210, &Frame2},
        {Text9, "", 120, 2520, 2220, kBoxHeight, &Frame2},
        {lblText5, "Satış Fiyatı", 2580, 2280, 2220, 210, &Frame2},
        {Text5, "", 2580, 2520, 2220, kBoxHeight, &Frame2},
        {lblCombo1, "Barkod Yazıcı Seçimi", 120, 3060, 4680, 210, &Frame2},
        {Combo1, "", 120, 3300, 4680, 315, &Frame2},
        {lblText10, "Kopya Sayısı", 120, 3900, 1500, 210, &Frame2},
        {Text10, "", 120, 4140, 1500, kBoxHeight, &Frame2},
        {Command4, "PARÇA ETİKETİ YAZDIR", 1800, 3960, 3000, 675, &Frame2},
    });
    for (forms::Label* l : {&lblText20, &lblText21, &lblText22}) {
        l->SetFontBold(true);
        l->SetForeColor(forms::vbBlue);
    }
    for (forms::CommandButton* b : {&Command2, &Command4}) b->SetFontBold(true);
    // Two characters allow at most 99 copies to be typed.
    Text10.SetMaxLength(2);
    Text10.SetAlignment(forms::Align::Center);
    // Text2 has no place in the layout; it only holds the full part name, which Grid1_Select
    // splits into the two visible name lines.
    Text2.SetVisible(false);
    Grid1.SetFixedCols(0);
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);
    Combo1.SetStyle(forms::ComboStyle::DropDownCombo);
    for (int i = 0; forms::Control * c : std::initializer_list<forms::Control*>{
                        &Text20, &Text21, &Text22, &Grid1, &Text1, &Text3, &Text4, &Text9, &Text5,
                        &Combo1, &Text10, &Command4, &Command2})
        c->SetTabIndex(i++);
    // The grid-to-data binding is kept in source_ for the life of the form.
    source_ = forms::BindToData(Grid1, Data1);

    Text20.Change = [this] { Search(Text20, &CodeSearch); };
    Text21.Change = [this] { Search(Text21, &NameSearch); };
    Text22.Change = [this] { Search(Text22, &DrawerSearch); };
    // Name and drawer searches are turned to upper case as they are typed, while the code search
    // box keeps keys as typed.
    for (forms::TextBox* box : {&Text21, &Text22}) {
        box->KeyPress = [](int& k) {
            k = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(k)));
        };
    }
    // Both a mouse click and a keyboard row change refill the label panel from the current row.
    Grid1.Click = [this] { Grid1_Select(); };
    Grid1.RowColChange = [this] { Grid1_Select(); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Command4.Click = [this] { Command4_Click(); };
    Command2.Click = [this] { Unload(); };
}

frm_par_bar_yaz::~frm_par_bar_yaz() = default;

void frm_par_bar_yaz::Form_Load() {
    // A database that cannot be opened tells why at the first read.
    Data1.SetDatabase(program::MainDbOrFailure(app()));
    EmptyLabel();
    // The copy count starts at one.
    Text10.SetText("1");
    common::ShowPrinters(Combo1, app().FindService<print::Printer>(),
                         program::Values(app()).printers.labels);
    forms::SetColumnWidths(Grid1, kColumns);
    // Only the record source is set here; the list itself is loaded on Timer1's tick.
    Data1.SetRecordSource(kAllParts);
    Timer1.SetEnabled(true);
}

bool frm_par_bar_yaz::Form_Unload() {
    Timer1.SetEnabled(false);
    auto& printers = program::Values(app()).printers;
    // The name is stored only when the combo text differs from the saved one, and the main screen
    // is asked to persist it only if it is loaded.
    if (Combo1.Text() != printers.labels) {
        printers.labels = Combo1.Text();
        if (program::MainScreen* main = program::LoadedMainScreen(app()))
            main->SavePrinterNamesSoon();
    }
    return false;
}

void frm_par_bar_yaz::MouseWheel(int keys, int rotation, int x, int y) {
    common::ScrollGridsUnderPointer(*this, keys, rotation, x, y);
}

// Every change stops any pending query and cuts the grid to its header row. An empty box leaves
// the grid empty rather than listing all parts. Otherwise the box text builds the new source, and
// restarting Timer1 means that fast typing runs only the last query, once the timer fires.
void frm_par_bar_yaz::Search(const forms::TextBox& box, db::NameSearch (*query)(std::string_view)) {
    Timer1.SetEnabled(false);
    Grid1.SetRows(1);
    if (box.Text().empty()) return;
    Data1.SetRecordSource(query(box.Text()));
    Timer1.SetEnabled(true);
}

void frm_par_bar_yaz::Timer1_Timer() {
    // One-shot: the timer switches itself off. Redraw is held off while the rows load, and the
    // headers are set again after the grid is filled.
    Grid1.SetRedraw(false);
    Timer1.SetEnabled(false);
    forms::RunGridQuery(Grid1, Data1);
    forms::SetColumnHeaders(Grid1, kColumns);
    Grid1.SetRedraw(true);
}

void frm_par_bar_yaz::EmptyLabel() {
    for (forms::TextBox* box : {&Text1, &Text3, &Text4, &Text5, &Text9, &Text2}) box->SetText("");
}

void frm_par_bar_yaz::Grid1_Select() {
    // The panel is emptied first, so selecting the header row or an empty grid leaves every box
    // blank.
    EmptyLabel();
    if (Grid1.Rows() < 2 || Grid1.Row() < 1) return;
    const int row = Grid1.Row();
    Text1.SetText(Grid1.TextMatrix(row, 1));
    Text2.SetText(Grid1.TextMatrix(row, 2));
    Text9.SetText(Grid1.TextMatrix(row, 9));
    const auto& layout = program::Values(app()).PartLabelSettings;
    // The width of the split is the LineChars entry of the part label settings, read as a number.
    const NameLines lines = SplitName(
        Text2.Text(), common::Val(layout[static_cast<std::size_t>(PartElement::LineChars)]));
    Text3.SetText(lines.first);
    Text4.SetText(lines.second);
    const std::string price(Grid1.TextMatrix(row, 5));
    // The price is shown with two decimals only when the grid text is non-empty and reads as a
    // regional number; otherwise Text5 stays empty.
    if (const auto amount = common::ReadRegional(price); amount && !price.empty())
        Text5.SetText(common::FormatFixed2(*amount));
}

void frm_par_bar_yaz::Command4_Click() {
    // A code made only of blanks counts as missing.
    if (common::TrimBlanks(Text1.Text()).empty()) {
        MsgBox("PARÇA KODUNU BELİRTMEDİNİZ", forms::vbExclamation);
        return;
    }
    auto& printer = app().Service<print::Printer>();
    const service_print::PrintOutcome chosen =
        service_print::ChoosePrinter(printer, Combo1.Text(), service_print::kLabelPrinterTexts);
    // ChoosePrinter returns an outcome only when there is something to report; a set outcome is
    // shown and stops the print.
    if (chosen) {
        MsgBox(chosen->text, forms::vbExclamation, chosen->title);
        return;
    }
    // A copy count that Val reads as 0 is reset to 1, so at least one label is printed.
    if (common::Val(Text10.Text()) == 0) Text10.SetText("1");
    // The label is built from the boxes as they stand, so any hand edits made after selection are
    // printed.
    const PartLabelJob job =
        PartLabelOf(program::Values(app()).PartLabelSettings,
                    {Text1.Text(), Text3.Text(), Text4.Text(), Text5.Text(), Text9.Text()});
    const auto outcome = PrintPartLabels(printer, job, common::Val(Text10.Text()));
    if (outcome) MsgBox(outcome->text, forms::vbExclamation, outcome->title);
}

}  // namespace kavorin::stock
