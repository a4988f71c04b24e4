#include "invoice_print/faturafrm1.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/Dates.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "invoice_print/InvoiceLayout.h"
#include "invoice_print/InvoicePrint.h"
#include "invoice_print/LayoutSave.h"
#include "platform/forms/Design.h"
#include "platform/print/Printer.h"
#include "program/MainScreen.h"
#include "program/ProgramValues.h"
#include "service_print/FormSettingsRules.h"

namespace kavorin::invoice_print {

namespace {

namespace G = InvoiceGeneral;

constexpr double kMaxX = 11700;  // twips
constexpr double kMaxY = 16600;
constexpr double kPreviewDivisor = 2;
constexpr double kPreviewWidth = 5950;  // preview units: half a page
constexpr double kPreviewHeight = 8400;
// Font sizes a label can take.
constexpr double kSmallestFont = 1;
constexpr double kLargestFont = 2160;

constexpr forms::Color kEntryBack = 0x00C0FFFF;  // light yellow
constexpr int kBoxWidth = 1095;
constexpr int kBoxHeight = 285;
constexpr int kRowPitch = 300;

bool HasRow(int i) {
    return i <= kInvoiceElements;
}
bool GeneralVisible(int i) {
    return i == G::FontSize || i == G::AddressLength || i == G::LinesPerInvoice;
}
// The Y of the line columns follows the Y of the code column.
bool FollowsLineY(int i) {
    return i > kFirstLineElement && i <= kLastLineElement;
}

}  // namespace

faturafrm1::faturafrm1(forms::App& app) : forms::Form(app, "faturafrm1") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "Fatura Yazdırma Ayarları", 11340, 9880);
    forms::LayOut({
        {Frame1, "SAYFA ÖN İZLEME", 60, 60, 6240, 9760},
        {Picture1, "", 120, 240, 6000, 8460, &Frame1},
        {Frame2, "Fatura Yazıcısı", 120, 8820, 3780, 735, &Frame1},
        {Combo1, "", 120, 300, 3540, 315, &Frame2},
        {Command1, "TEST ÇIKTISI AL", 4020, 8940, 2100, 600, &Frame1},
        {Frame3, "EKSEN AYARLARI", 6420, 60, 4860, 6300},
        {Label3, "Yan Boşluk", 2220, 240, kBoxWidth, 225, &Frame3},
        {Label4, "Üst Boşluk", 3480, 240, kBoxWidth, 225, &Frame3},
        {Frame4, "YAZDIRMA SEÇENEKLERİ", 6420, 6480, 4860, 3340},
        {Check1, "Yazılar Koyu Yazdırılsın", 180, 360, 4500, 300, &Frame4},
        {Label5, "Yazı Büyüklüğü - Font Size", 180, 840, 3600, 255, &Frame4},
        {txtgen[G::FontSize], "", 3840, 780, 855, kBoxHeight, &Frame4},
        {Label6, "Adres Bilgisi Satırı Karakter Sayısı", 180, 1260, 3600, 255, &Frame4},
        {txtgen[G::AddressLength], "", 3840, 1200, 855, kBoxHeight, &Frame4},
        {Label7, "Bir Sayfaya Yazdırılacak Satır Sayısı", 180, 1680, 3600, 255, &Frame4},
        {txtgen[G::LinesPerInvoice], "", 3840, 1620, 855, kBoxHeight, &Frame4},
        {Command2, " FATURA AYARLARINI KAYDET", 180, 2460, 4515, 600, &Frame4},
    });
    std::vector<forms::ControlDesign> rows;
    for (int i = 1; i <= kInvoiceElements; ++i) {
        const int top = 480 + kRowPitch * (i - 1);
        rows.push_back({Label2[i], Element(i).caption, 180, top + 30, 1935, 255, &Frame3});
        rows.push_back({txtyan[i], "", 2220, top, kBoxWidth, kBoxHeight, &Frame3});
        rows.push_back({txtust[i], "", 3480, top, kBoxWidth, kBoxHeight, &Frame3});
    }
    forms::LayOut(rows);

    // Captions, boxes, the list and the buttons in Tahoma 8.25 pt bold; the entry boxes and the
    // list light yellow.
    std::vector<forms::Control*> bold = {&Frame1, &Frame2,   &Frame3,  &Frame4, &Label3,
                                         &Label4, &Label5,   &Label6,  &Label7, &Check1,
                                         &Combo1, &Command1, &Command2};
    for (int i = 1; i <= kInvoiceElements; ++i) bold.push_back(&Label2[i]);
    for (int i = 1; i <= kInvoiceSettings; ++i) {
        for (forms::TextBox* box : {&txtyan[i], &txtust[i], &txtgen[i]}) {
            bold.push_back(box);
            box->SetAlignment(forms::Align::Center);
            box->SetBackColor(kEntryBack);
            box->SetMaxLength(5);
        }
        txtyan[i].SetVisible(HasRow(i));
        txtust[i].SetVisible(HasRow(i));
        txtgen[i].SetVisible(GeneralVisible(i));
        if (FollowsLineY(i)) {
            txtust[i].SetLocked(true);
            txtust[i].SetTabStop(false);
            txtust[i].SetBackColor(forms::vbButtonFace);
        }
    }
    Combo1.SetBackColor(kEntryBack);
    Combo1.SetStyle(forms::ComboStyle::DropDownCombo);
    Combo1.SetSorted(true);
    for (forms::Control* c : bold) {
        c->SetFontName("Tahoma");
        c->SetFontSize(8.25);
        c->SetFontBold(true);
    }
    for (forms::CheckBox* hidden : {&Check2, &Check3, &Check4}) hidden->SetVisible(false);

    Picture1.SetBackColor(forms::vbWhite);
    for (forms::Label& sample : Label1) {
        sample.SetContainer(Picture1);
        sample.SetFontName("Tahoma");
        sample.SetFontSize(8.25);
        sample.SetAutoSize(true);
        sample.SetTransparent(true);
        sample.SetAllowOverlap(true);
        sample.SetVisible(false);
    }

    // The keyboard walks the position table row by row, then the options, the save, the
    // printer and the test print.
    std::vector<forms::Control*> order;
    for (int i = 1; i <= kInvoiceElements; ++i) {
        order.push_back(&txtyan[i]);
        order.push_back(&txtust[i]);
    }
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Check1, &txtgen[G::FontSize], &txtgen[G::AddressLength], &txtgen[G::LinesPerInvoice],
             &Command2, &Combo1, &Command1})
        order.push_back(c);
    for (std::size_t i = 0; i < order.size(); ++i) order[i]->SetTabIndex(static_cast<int>(i));

    txtyan.Change = [this](int i) { txtyan_Change(i); };
    txtust.Change = [this](int i) { txtust_Change(i); };
    txtgen.Change = [this](int i) { txtgen_Change(i); };
    Check1.Click = [this] { Check1_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
}

void faturafrm1::Form_Activate() {
    if (!ActiveControl()) txtyan[1].SetFocus();
}

void faturafrm1::SetSamples() {
    const forms::DateTime now = app().Now();
    const std::string today = common::DateText(common::FromForms(now)->date);
    const std::array<std::string, kInvoiceElements> samples = {
        "YILDIZ ELEKTRONİK SAN. VE TİC. LTD. ŞTİ.",
        "ATATÜRK CAD. GÜNEŞ İŞ MERKEZİ NO:15 KAT:2",
        "ÇANKAYA / ANKARA",
        "0 312 444 55 66   0 532 111 22 33",
        "ÇANKAYA VERGİ DAİRESİ",
        "123 456 7890",
        today,
        common::FormatTime(now),
        today,
        "123",
        "ADAPTÖR",
        "2 ADET",
        "50,00",
        "100,00",
        "100,00",
        "18",
        "18,00",
        "118,00",
        "YUZ ONSEKIZ TL"};
    for (int i = 1; i <= kInvoiceElements; ++i)
        Label1[i].SetCaption(samples[static_cast<std::size_t>(i - 1)]);
}

void faturafrm1::Form_Load() {
    loading_ = true;
    Picture1.SetUserScale(0, 0, kPreviewWidth, kPreviewHeight);
    SetSamples();
    const program::ProgramValues& values = program::Values(app());
    const auto number = [](const std::string& stored) {
        return service_print::SettingNumberText(common::Val(stored));
    };
    for (int i = 1; i <= kInvoiceSettings; ++i) {
        const auto k = static_cast<std::size_t>(i);
        txtgen[i].SetText(common::Trimmed(values.InvoiceGeneral[k]));
        txtyan[i].SetText(number(values.InvoiceX[k]));
        txtust[i].SetText(number(values.InvoiceY[k]));
    }
    // The preview font size as a typed size sets it, also when the loaded text left the box as
    // it was.
    txtgen_Change(G::FontSize);
    Combo1.Clear();
    if (const auto* printer = app().FindService<print::Printer>())
        for (const std::string& name : printer->PrinterNames()) Combo1.AddItem(name);
    Combo1.SetText(values.printers.invoice);
    const std::array<forms::CheckBox*, 4> checks = {&Check1, &Check2, &Check3, &Check4};
    for (forms::CheckBox* check : checks) check->SetValue(forms::vbUnchecked);
    for (int i = 1; i <= 4; ++i)
        if (common::Val(txtgen[i].Text()) == 1)
            checks[static_cast<std::size_t>(i - 1)]->SetValue(forms::vbChecked);
    loading_ = false;
    Timer1.SetEnabled(true);
}

void faturafrm1::Timer1_Timer() {
    Timer1.SetEnabled(false);
    ApplyPreviewFont();
}

void faturafrm1::ApplyPreviewFont() {
    // A size that a label cannot take (below one point, or too large) leaves the labels as they
    // are.
    if (previewFontSize_ < kSmallestFont || previewFontSize_ > kLargestFont) return;
    for (forms::Label& sample : Label1) sample.SetFontSize(previewFontSize_);
}

void faturafrm1::PlaceSample(int i) {
    forms::Label& sample = Label1[i];
    const double x = common::Val(txtyan[i].Text());
    const double y = common::Val(txtust[i].Text());
    sample.SetVisible(false);
    const auto place = [](double position) {
        const double units = std::floor(position / kPreviewDivisor);
        return std::abs(units) <= kPreviewWidth * 100 ? std::optional<double>(units) : std::nullopt;
    };
    if (const auto left = place(x)) sample.SetLeft(Picture1.ToTwipsX(*left));
    if (const auto top = place(y)) sample.SetTop(Picture1.ToTwipsY(*top));
    sample.SetVisible(x > 0 && y > 0);
}

void faturafrm1::txtyan_Change(int i) {
    if (!HasRow(i)) return;
    if (common::Val(txtyan[i].Text()) > kMaxX) {
        txtyan[i].SetText(service_print::SettingNumberText(kMaxX));  // places it again
        return;
    }
    PlaceSample(i);
}

void faturafrm1::txtust_Change(int i) {
    if (!HasRow(i)) return;
    // The limit first: a follower set over it is brought back to the code column's Y at once.
    if (common::Val(txtust[i].Text()) > kMaxY) {
        txtust[i].SetText(service_print::SettingNumberText(kMaxY));  // runs this again
        return;
    }
    for (int follower = kFirstLineElement + 1; follower <= kLastLineElement; ++follower)
        txtust[follower].SetText(txtust[kFirstLineElement].Text());
    PlaceSample(i);
}

void faturafrm1::txtgen_Change(int i) {
    previewFontSize_ = common::RoundHalfEven(common::Val(txtgen[G::FontSize].Text()) - 1);
    if (!loading_ && i == G::FontSize) ApplyPreviewFont();
}

void faturafrm1::Check1_Click() {
    for (forms::Label& sample : Label1) sample.SetFontBold(Check1.Checked());
}

void faturafrm1::Command2_Click() {
    LayoutBoxes boxes;
    for (int i = 1; i <= kInvoiceSettings; ++i) {
        const auto k = static_cast<std::size_t>(i);
        boxes.layout.X[k] = txtyan[i].Text();
        boxes.layout.Y[k] = txtust[i].Text();
        boxes.layout.General[k] = txtgen[i].Text();
    }
    boxes.checks = {Check1.Checked(), Check2.Checked(), Check3.Checked(), Check4.Checked()};
    CorrectForSave(boxes);
    for (int i : {1, 2, 3, 4, G::DefaultVatRate, G::FontSize, G::AddressLength, G::LinesPerInvoice})
        txtgen[i].SetText(boxes.layout.General[static_cast<std::size_t>(i)]);
    if (SaveInvoiceLayout(*this, StoredLayout(boxes.layout))) Unload();
}

void faturafrm1::Command1_Click() {
    // The layout as the screen shows it, saved or not, with the sample texts.
    InvoiceTestPage page;
    page.fontSize = common::Val(txtgen[G::FontSize].Text());
    page.bold = Check1.Checked();
    for (int i = 1; i <= kInvoiceElements; ++i) {
        PlacedText& item = page.items[static_cast<std::size_t>(i - 1)];
        item.printed = Label1[i].Visible();
        item.x = common::Val(txtyan[i].Text());
        item.y = common::Val(txtust[i].Text());
        item.text = Label1[i].Caption();
    }
    const PrintOutcome outcome =
        PrintInvoiceTestPage(app().Service<print::Printer>(), Combo1.Text(), page);
    if (outcome) MsgBox(outcome->text, forms::vbExclamation, outcome->title);
}

bool faturafrm1::Form_Unload() {
    Timer1.SetEnabled(false);
    program::PrinterNames& printers = program::Values(app()).printers;
    if (Combo1.Text() != printers.invoice) {
        printers.invoice = Combo1.Text();
        if (program::MainScreen* main = program::LoadedMainScreen(app()))
            main->SavePrinterNamesSoon();
    }
    program::ShowMainScreen(app());
    return false;
}

}  // namespace kavorin::invoice_print
