/*
 * Builds the parts sale screen on the shared invoice screen and supplies its sale-specific steps:
 * layout, choice of price source, entry and serial checks, grid rows and resets. A picked part's
 * purchase, sale and dealer prices are stored in the hidden boxes M1, M2 and M3. The selected
 * option then has CopyPrice copy one of them into the visible price box M5. When a line is added
 * by serial number, SerialAccepted puts the piece's purchase invoice number in Text10 before
 * AppendRow copies it into the grid. The base class calls these overrides in its own order.
 */
#include "stock_invoices/Form207.h"

#include "common/Numbers.h"
#include "common/Utf8.h"
#include "common/ValueBoxes.h"
#include "platform/forms/Design.h"
#include "platform/forms/GridColumns.h"
#include "stock/StockSupport.h"

namespace kavorin::stock_invoices {

namespace {

// Sale-kind texts for the base screen. The text ending in " - " has the firm name joined straight
// on when the save builds the cash posting note.
const InvoiceScreenTexts kTexts{
    InvoiceKind::Sale,
    "207",
    "Form219",
    "PARÇA SATIŞI YAPILDI - ",
    "PARÇA SATIŞI KAYDEDİLDİ",
    "Müşteri Bilgisini Belirtmelisiniz..",
    "Satışı Yapılan Parçaları Belirtmelisiniz..",
    "Satış Adetini Belirtmelisiniz..",
    5,
};

constexpr int L = forms::flexAlignLeftCenter;
constexpr int C = forms::flexAlignCenterCenter;
// Nine entries, matching the nine columns LayOutGrid sets. Width 0 hides the part id and the two
// trailing columns, and AppendRow writes only columns 1 to 6.
constexpr forms::GridColumn kColumns[] = {
    {"PARÇAID", 0},
    {"PARÇA KODU", 2000, L},
    {"PARÇA ADI", 5100, L},
    {"SATIŞ ADET", 1400, C},
    {"SATIŞ FİYATI", 1400, C},
    {"SERİ NO", 2000, C},
    {"FATURA NO", 2000, C},
    {"", 0},
    {"", 0},
};

constexpr int kBox = 330;
constexpr forms::Color kDarkBlue = 0x800000;  // BGR

}  // namespace

Form207::Form207(forms::App& app) : InvoiceScreen(app, "Form207", kTexts) {
    forms::SetWindow(*this, forms::WindowKind::Screen, "Parça Satışı Yap", 14670, 8850);
    // Frame1 and the tiny boxes in it are never shown, because the base constructor hides Frame1.
    // They only carry the part's prices, the formatter box M4, the total M6 and the invoice keys.
    forms::LayOut({
        {Frame5, "MÜŞTERİ BİLGİLERİ", 60, 0, 14550, 1095},
        {lblCombo1, "Müşteri Adı - Firma Adı", 120, 270, 5655, 210, &Frame5},
        {Combo1, "", 120, 510, 5655, kBox, &Frame5},
        {Check2, "FATURALI SATIŞ", 5940, 510, 2040, kBox, &Frame5},
        {lblText2, "Fatura No", 8100, 270, 2200, 210, &Frame5},
        {Text2, "", 8100, 510, 2200, kBox, &Frame5},
        {lblDT1, "Fatura Tarihi", 10440, 270, 1755, 210, &Frame5},
        {DT1, "", 10440, 510, 1755, kBox, &Frame5},
        {Command5, "KAPAT", 12660, 330, 1755, 600, &Frame5},
        {Frame6, "SATIŞI YAPILAN PARÇALAR", 60, 1140, 14550, 7650},
        {Label1, "UYARI : BU MÜŞTERİYE AYNI FATURA NUMARASIYLA PARÇA SATIŞI YAPILMIŞ", 4200, 0,
         8400, 240, &Frame6},
        {lblText4, "Parça Kodu", 120, 300, 2400, 210, &Frame6},
        {Text4, "", 120, 510, 2400, kBox, &Frame6},
        {lblText5, "Parça Adı", 2640, 300, 4800, 210, &Frame6},
        {Text5, "", 2640, 510, 4800, kBox, &Frame6},
        {lblText6, "Satış Adedi", 7560, 300, 1200, 210, &Frame6},
        {Text6, "", 7560, 510, 1200, kBox, &Frame6},
        {Frame7, "", 120, 960, 7320, 420, &Frame6},
        {Option2, "Alış Fiyatını Kullan", 90, 90, 2340, 255, &Frame7},
        {Option1, "Bayi Fiyatını Kullan", 2520, 90, 2340, 255, &Frame7},
        {Option3, "Satış Fiyatını Kullan", 4950, 90, 2280, 255, &Frame7},
        {M5, "", 7560, 1005, 1200, kBox, &Frame6},
        {Check1, "GARANTİ TAKİBİ İÇİN SERİ NUMARASINA GÖRE PARÇA SATIŞI YAP", 120, 1560, 6240, kBox,
         &Frame6},
        {Text9, "", 6480, 1560, 2280, kBox, &Frame6},
        {Command4, "PARÇA SEÇ", 8940, 420, 2700, 540, &Frame6},
        {Command2, "PARÇAYI LİSTEYE EKLE", 8940, 1080, 2700, 810, &Frame6},
        {Command1, "PARÇA SATIŞINI KAYDET", 11760, 420, 2670, 1470, &Frame6},
        {Grid1, "", 120, 1980, 14325, 5535, &Frame6},
        {Frame1, "", 0, 0, 1200, 1200},
        {M4, "", 0, 0, 100, 100, &Frame1},
        {M6, "", 0, 100, 100, 100, &Frame1},
        {Text11, "", 0, 200, 100, 100, &Frame1},
        {txtfatid, "", 0, 300, 100, 100, &Frame1},
        {M1, "", 0, 400, 100, 100, &Frame1},
        {M2, "", 0, 500, 100, 100, &Frame1},
        {M3, "", 0, 600, 100, 100, &Frame1},
        {Text10, "", 0, 700, 100, 100, &Frame1},
    });
    for (forms::Label* l : {&lblCombo1, &lblText2, &lblDT1, &lblText4, &lblText5, &lblText6}) {
        l->SetForeColor(forms::vbBlue);
        l->SetFontBold(true);
        l->SetTransparent(true);
    }
    Frame7.SetBackColor(kDarkBlue);
    Frame7.SetBorder(false);
    for (forms::OptionButton* o : {&Option2, &Option1, &Option3}) {
        o->SetBackColor(kDarkBlue);
        o->SetForeColor(forms::vbWhite);
        o->SetFontBold(true);
        // Choosing a price source does not copy at once. It starts the 100 ms Timer1, whose tick
        // runs CopyPrice and then stops the timer.
        o->Click = [this] { Timer1.SetEnabled(true); };
    }
    // The hidden formatter M4 gets the same money format as the price boxes, so Formatted produces
    // grid text in the shape the boxes show.
    for (forms::MaskedBox* m : {&M1, &M2, &M3, &M4, &M5}) m->SetFormat(app.Globals().gMoneyFormat);
    M5.SetAlignment(forms::Align::Center);
    MoneyKeys(M5);
    stock::MarkPriceBoxes(M1, M2, M3);
    common::MarkAmountBox(M5, "Satış Fiyatı");
    Text4.SetEnabled(false);
    Text5.SetEnabled(false);
    Text10.SetMaxLength(15);
    Check2.SetForeColor(forms::vbBlue);
    Check2.SetFontBold(true);
    int tab = 0;
    // Tab order follows this list from 0 upward, starting at the firm box.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Combo1, &Text2, &Grid1, &Command5, &Text6, &Option2, &Option1, &Option3, &M5, &Check1,
             &Text9, &Command1, &Command2, &Command4, &DT1, &Check2, &Text4, &Text5})
        c->SetTabIndex(tab++);

    Text6.KeyPress = [this](int& k) { stock::CountKeyPress(*this, k); };
    // Every change to a hidden price box, such as the writes in PartPicked, copies the selected
    // source into M5 again.
    for (forms::MaskedBox* m : {&M1, &M2, &M3}) m->Change = [this] { CopyPrice(); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    // The sale price is the default source.
    Option3.SetValue(true);
}

void Form207::CopyPrice() {
    // Option2 takes the purchase price (M1) and Option1 the dealer price (M3). With neither set,
    // the sale price (M2) is used, so Option3 itself is never tested.
    const forms::MaskedBox& source = Option2.Value() ? M1 : Option1.Value() ? M3 : M2;
    M5.SetText(source.Text());
}

void Form207::Timer1_Timer() {
    CopyPrice();
    Timer1.SetEnabled(false);
}

// After the base class fills in code and name, the three prices are stored and any earlier
// serial's purchase invoice number is cleared. The timer then copies the selected price once more.
void Form207::PartPicked(const stock::PickedPart& part) {
    InvoiceScreen::PartPicked(part);
    M1.SetText(part.purchasePrice);
    M2.SetText(part.salePrice);
    M3.SetText(part.dealerPrice);
    Text10.SetText("");
    Timer1.SetEnabled(true);
}

// Checks stop at the first failure and show its message, and Refuse always returns false. Only M5,
// M1 and M3 are checked, because EntryLine does not carry M2.
bool Form207::EntryGiven() {
    if (common::TrimBlanks(Text4.Text()).empty()) return Refuse("Parça Kodunu Belirtmelisiniz..");
    if (common::TrimBlanks(Text5.Text()).empty()) return Refuse("Parça Adını Belirtmelisiniz..");
    if (Quantity() < 1) return Refuse(texts_.missingQuantity);
    // The picked part's purchase and dealer prices go with the line as they stand.
    return stock::PricesGiven(*this, {{M5, "Satış Fiyatını Belirtmelisiniz..."},
                                      {M1, "Alış Fiyatını Belirtmelisiniz..."},
                                      {M3, "Bayi Fiyatını Belirtmelisiniz..."}});
}

// The sale lookup runs first, so a piece that was both bought and sold is reported as sold.
// Database errors are not caught here; Command2_Click catches them. On success Text10 keeps the
// purchase invoice number for the AppendRow that follows.
bool Form207::SerialAccepted(const std::string& code, const std::string& serial) {
    const std::string piece = code + " PARÇA KODLU , " + serial + " SERİ NUMARALI PARÇA";
    if (SerialInvoiceNo(db_, InvoiceKind::Sale, code, serial))
        return Refuse(piece + "NIN SATIŞI DAHA ÖNCE YAPILMIŞ");
    const auto bought = SerialInvoiceNo(db_, InvoiceKind::Purchase, code, serial);
    if (!bought) return Refuse(piece + " STOKTA BULUNAMADI");
    Text10.SetText(*bought);
    return true;
}

// A price box that cannot be read as an amount gives 0 through Money. serialNo stays empty here
// and is set by Command2_Click after its total check.
InvoiceLine Form207::EntryLine() const {
    InvoiceLine line;
    line.code = common::Trimmed(Text4.Text());
    line.name = common::Trimmed(Text5.Text());
    line.quantity = Quantity();
    line.purchasePrice = Money(M1);
    line.dealerPrice = Money(M3);
    line.salePrice = Money(M5);
    return line;
}

// AddItem appends the row last, so Rows() - 1 is its index. For example, with the header and two
// lines Rows() becomes 4 after adding, giving row 3. Columns are written by index to match
// kColumns.
void Form207::AppendRow(const InvoiceLine& line) {
    Grid1.AddItem("");
    const int row = Grid1.Rows() - 1;
    Grid1.SetTextMatrix(row, 1, line.code);
    Grid1.SetTextMatrix(row, 2, line.name);
    Grid1.SetTextMatrix(row, 3, std::to_string(line.quantity));
    // Holds the purchase invoice of the last accepted serial, or is empty after PartPicked or
    // ResetPrices.
    Grid1.SetTextMatrix(row, 6, common::Trimmed(Text10.Text()));
    Grid1.SetTextMatrix(row, 4, Formatted(line.salePrice));
    Grid1.SetTextMatrix(row, 5, line.serialNo);
}

void Form207::SetPrices(const char* text) {
    for (forms::MaskedBox* m : {&M1, &M2, &M3, &M5}) m->SetText(text);
}

// Prepares for the next part in non-serial mode: quantity back to 1, all four prices to 0 and
// focus on the quantity box. Text10 is left as it is; ResetPrices clears it.
void Form207::ClearEntry() {
    Text4.SetText("");
    Text5.SetText("");
    Text9.SetText("");
    Text6.SetText("1");
    SetPrices("0");
    Text6.SetFocus();
}

void Form207::ResetPrices() {
    SetPrices("0");
    Text10.SetText("");
}

// Only the firm goes into the question; the invoice number is not shown.
std::string Form207::DuplicateQuestion(const std::string& firm, const std::string&) const {
    return firm +
           " ADLI MÜŞTERİYE AYNI FATURA NUMARASIYLA PARÇA SATIŞI DAHA ÖNCE YAPILMIŞ.\r\n\r\n"
           "LİSTEDEKİ PARÇALAR AYNI FATURA NUMARASINA EKLENECEK. PARÇA SATIŞ KAYDI YAPILSIN MI ?";
}

// The base Form_Load calls this before any line exists, so a single row is the header row alone.
void Form207::LayOutGrid() {
    Grid1.SetCols(9);
    Grid1.SetRows(1);
    forms::SetColumnWidths(Grid1, kColumns);
    forms::SetColumnHeaders(Grid1, kColumns);
}

}  // namespace kavorin::stock_invoices
