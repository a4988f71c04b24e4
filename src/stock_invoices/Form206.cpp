/*
 * Specializes the shared invoice screen for parts purchases. kTexts supplies the purchase kind,
 * the cash posting screen Form218, the posting description prefix and the refusal messages. The
 * overrides supply what is specific to a purchase: EntryGiven checks the typed line,
 * SerialAccepted refuses a serial already received, EntryLine reads the boxes into an InvoiceLine,
 * AppendRow writes it to Grid1, and ClearEntry readies the boxes for the next part. Each purchase
 * line carries three prices, purchase, dealer and sale, and PartPicked fills them from a picked
 * stock part.
 */
#include "stock_invoices/Form206.h"

#include <array>

#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/forms/Design.h"
#include "platform/forms/GridColumns.h"
#include "stock/StockSupport.h"

namespace kavorin::stock_invoices {

namespace {

// Purchase settings for the base screen; EntryGiven takes its missing-quantity refusal from here
// through texts_.
const InvoiceScreenTexts kTexts{
    InvoiceKind::Purchase,
    "206",
    "Form218",
    "PARÇA GİRİŞİ YAPILDI - ",
    "PARÇA GİRİŞİ KAYDEDİLDİ",
    "Firma Adını Belirtmelisiniz..",
    "Gelen Parçaları Belirtmelisiniz..",
    "Gelen Adedi Belirtmelisiniz..",
    7,
};

constexpr int L = forms::flexAlignLeftCenter;
constexpr int C = forms::flexAlignCenterCenter;
// Grid columns: 1 code, 2 name, 3 quantity, 4 dealer price, 5 purchase price, 6 sale price and 7
// serial number; columns 0, 8 and 9 are hidden by width 0.
constexpr forms::GridColumn kColumns[] = {
    {"", 0},
    {"PARÇA KODU", 2000, L},
    {"PARÇA ADI", 5000, L},
    {"GELEN ADET", 1200, C},
    {"BAYİ FİYATI", 1300, C},
    {"ALIŞ FİYATI", 1300, C},
    {"SATIŞ FİYATI", 1300, C},
    {"PARÇA SERİNO", 2000, C},
    {"", 0},
    {"", 0},
};

constexpr int kBox = 330;

}  // namespace

Form206::Form206(forms::App& app) : InvoiceScreen(app, "Form206", kTexts) {
    forms::SetWindow(*this, forms::WindowKind::Screen, "Parça Girişi Yap", 14925, 8970);
    forms::LayOut({
        {Frame5, "PARÇA GİRİŞ BİLGİLERİ", 60, 0, 14805, 1095},
        {lblCombo1, "Parçanın Alındığı Firma Adı", 120, 270, 5775, 210, &Frame5},
        {Combo1, "", 120, 510, 5775, kBox, &Frame5},
        {Check2, "FATURALI GİRİŞ", 6060, 510, 2040, kBox, &Frame5},
        {lblText2, "Fatura Numarası", 8220, 270, 2200, 210, &Frame5},
        {Text2, "", 8220, 510, 2200, kBox, &Frame5},
        {lblDT1, "Fatura Tarihi", 10560, 270, 1800, 210, &Frame5},
        {DT1, "", 10560, 510, 1800, kBox, &Frame5},
        {Command5, "KAPAT", 12900, 330, 1755, 600, &Frame5},
        {Frame6, "GELEN PARÇA BİLGİLERİ", 60, 1140, 14805, 7770},
        {Label1, "UYARI : BU FİRMAYA AİT, AYNI FATURA NUMARASIYLA PARÇA GİRİŞİ YAPILMIŞ", 4200, 0,
         8400, 240, &Frame6},
        {lblText4, "Parça Kodu", 120, 300, 2400, 210, &Frame6},
        {Text4, "", 120, 510, 2400, kBox, &Frame6},
        {lblText5, "Parça Adı", 2640, 300, 6000, 210, &Frame6},
        {Text5, "", 2640, 510, 6000, kBox, &Frame6},
        {lblM1, "Alış Fiyatı", 120, 900, 1500, 210, &Frame6},
        {M1, "", 120, 1110, 1500, kBox, &Frame6},
        {lblM3, "Bayi Fiyatı", 1740, 900, 1500, 210, &Frame6},
        {M3, "", 1740, 1110, 1500, kBox, &Frame6},
        {lblM2, "Satış Fiyatı", 3360, 900, 1500, 210, &Frame6},
        {M2, "", 3360, 1110, 1500, kBox, &Frame6},
        {lblText6, "Giriş Adet", 4980, 900, 1200, 210, &Frame6},
        {Text6, "", 4980, 1110, 1200, kBox, &Frame6},
        {Check1, "GARANTİ TAKİBİ İÇİN SERİ NUMARASINA GÖRE PARÇA GİRİŞİ YAP", 120, 1560, 6240, kBox,
         &Frame6},
        {Text9, "", 6480, 1560, 2160, kBox, &Frame6},
        {Command4, "PARÇA SEÇ", 8820, 420, 2940, 540, &Frame6},
        {Command2, "PARÇAYI LİSTEYE EKLE", 8820, 1080, 2940, 810, &Frame6},
        {Command1, "PARÇA GİRİŞİNİ KAYDET", 11880, 420, 2805, 1470, &Frame6},
        {Grid1, "", 120, 1980, 14565, 5655, &Frame6},
        {Frame1, "", 0, 0, 1200, 1200},
        {M4, "", 0, 0, 100, 100, &Frame1},
        {M6, "", 0, 100, 100, 100, &Frame1},
        {Text11, "", 0, 200, 100, 100, &Frame1},
        {txtfatid, "", 0, 300, 100, 100, &Frame1},
    });
    for (forms::Label* l : {&lblCombo1, &lblText2, &lblDT1, &lblText4, &lblText5, &lblM1, &lblM3,
                            &lblM2, &lblText6}) {
        l->SetForeColor(forms::vbBlue);
        l->SetFontBold(true);
        l->SetTransparent(true);
    }
    // The three price boxes share the money format, centring and key handling.
    for (forms::MaskedBox* m : {&M1, &M2, &M3}) {
        m->SetFormat(app.Globals().gMoneyFormat);
        m->SetAlignment(forms::Align::Center);
        MoneyKeys(*m);
    }
    stock::MarkPriceBoxes(M1, M2, M3);
    M4.SetFormat("#,##0.00");
    Check2.SetForeColor(forms::vbBlue);
    Check2.SetFontBold(true);
    int tab = 0;
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Combo1, &Text2, &Text4, &Text5, &M1, &M3, &M2, &Text6, &Command2, &Command1, &Grid1,
             &DT1, &Command5, &Text9, &Command4, &Check1, &Check2})
        c->SetTabIndex(tab++);

    // The part name is upper-cased as it is typed, and Enter in the code or quantity box moves on.
    Text5.KeyPress = [this](int& k) { stock::UpperKeyPress(*this, k); };
    for (forms::TextBox* box : {&Text4, &Text6})
        box->KeyPress = [this](int& k) { stock::EnterMovesOn(*this, k); };
}

// Checks run code, name, quantity and then prices, and the first one that fails ends the method
// with Refuse's result, which points at the box to fix.
bool Form206::EntryGiven() {
    if (common::TrimBlanks(Text4.Text()).empty())
        return Refuse("Parça Kodunu Belirtmelisiniz..", &Text4);
    if (common::TrimBlanks(Text5.Text()).empty())
        return Refuse("Parça Adını Belirtmelisiniz..", &Text5);
    // A quantity is a whole number of at least 1: none, 0, a negative one or letters are refused.
    if (Quantity() < 1) return Refuse(texts_.missingQuantity, &Text6);
    return stock::PricesGiven(*this, {{M1, "Alış Fiyatını Belirtmelisiniz..."},
                                      {M2, "Satış Fiyatını Belirtmelisiniz..."},
                                      {M3, "Bayi Fiyatını Belirtmelisiniz..."}});
}

// A serial is refused when SerialInvoiceNo finds it on an earlier purchase of the same code;
// otherwise it is accepted.
bool Form206::SerialAccepted(const std::string& code, const std::string& serial) {
    if (SerialInvoiceNo(db_, InvoiceKind::Purchase, code, serial))
        return Refuse(
            code + " PARÇA KODLU , " + serial + " SERİ NUMARALI PARÇANIN GİRİŞİ DAHA ÖNCE YAPILMIŞ",
            &Text9);
    return true;
}

// Code and name are trimmed before they are stored; serialNo is left at its default here.
InvoiceLine Form206::EntryLine() const {
    InvoiceLine line;
    line.code = common::Trimmed(Text4.Text());
    line.name = common::Trimmed(Text5.Text());
    line.quantity = Quantity();
    line.purchasePrice = Money(M1);
    line.salePrice = Money(M2);
    line.dealerPrice = Money(M3);
    return line;
}

// Prices go by column, not in the order they are written: dealer to 4, purchase to 5 and sale to
// 6, matching kColumns.
void Form206::AppendRow(const InvoiceLine& line) {
    Grid1.AddItem("");
    const int row = Grid1.Rows() - 1;
    Grid1.SetTextMatrix(row, 1, line.code);
    Grid1.SetTextMatrix(row, 2, line.name);
    Grid1.SetTextMatrix(row, 3, std::to_string(line.quantity));
    Grid1.SetTextMatrix(row, 5, Formatted(line.purchasePrice));
    Grid1.SetTextMatrix(row, 6, Formatted(line.salePrice));
    Grid1.SetTextMatrix(row, 4, Formatted(line.dealerPrice));
    Grid1.SetTextMatrix(row, 7, line.serialNo);
}

// Quantity goes back to 1 and the prices to 0, and the focus returns to the code box for the next
// part.
void Form206::ClearEntry() {
    Text4.SetText("");
    Text5.SetText("");
    Text6.SetText("1");
    ResetPrices();
    Text4.SetFocus();
}

void Form206::ResetPrices() {
    for (forms::MaskedBox* m : {&M1, &M2, &M3}) m->SetText("0");
}

// After the base handling, the three prices of the picked part go into their boxes.
void Form206::PartPicked(const stock::PickedPart& part) {
    InvoiceScreen::PartPicked(part);
    M1.SetText(part.purchasePrice);
    M2.SetText(part.salePrice);
    M3.SetText(part.dealerPrice);
}

// The question tells the user that the listed parts will be added to the invoice already saved
// under this firm and number.
std::string Form206::DuplicateQuestion(const std::string& firm, const std::string& number) const {
    return firm + " FİRMASINA AİT , " + number +
           " NUMARALI FATURANIN PARÇA GİRİŞİ DAHA ÖNCE YAPILMIŞ.\r\n\r\nLİSTEDEKİ PARÇALAR BU "
           "FATURA NUMARASINA EKLENECEK. PARÇA GİRİŞ KAYDI YAPILSIN MI ?";
}

// Ten columns match kColumns, and cutting to one row leaves only the header, dropping any listed
// lines.
void Form206::LayOutGrid() {
    Grid1.SetCols(10);
    Grid1.SetRows(1);
    forms::SetColumnWidths(Grid1, kColumns);
    forms::SetColumnHeaders(Grid1, kColumns);
}

}  // namespace kavorin::stock_invoices
