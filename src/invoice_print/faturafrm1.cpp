/*
 * Invoice layout settings screen built on the shared layout settings form, which supplies the
 * boxes, the preview and the printer list. The constructor lays out the controls and the 19
 * element rows. Form_Load fills the preview with sample texts and loads the saved layout while
 * loading_ is set. The save button corrects the boxes, shows the corrected values, saves, and
 * closes only when the save succeeded. The test button prints the unsaved screen values. Every
 * close records the chosen printer.
 */
#include "invoice_print/faturafrm1.h"

#include <array>
#include <string>

#include "common/Dates.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "invoice_print/InvoiceLayout.h"
#include "invoice_print/InvoicePrint.h"
#include "invoice_print/LayoutSave.h"
#include "platform/forms/Design.h"
#include "platform/print/Printer.h"
#include "program/ProgramValues.h"

namespace kavorin::invoice_print {

namespace {

namespace G = InvoiceGeneral;
// The invoice must have exactly as many settings as the base form has boxes, or the box loops
// would run past one of them.
static_assert(kInvoiceSettings == service_print::LayoutSettingsForm::kSettings);

// Halving the page with previewDivisor 2 keeps it inside the preview: 11700 / 2 = 5850 fits in
// 5950, and 16600 / 2 = 8300 fits in 8400.
constexpr service_print::LayoutScreenShape kShape = {
    .rows = kInvoiceElements,
    .generalBoxes = {G::FontSize, G::AddressLength, G::LinesPerInvoice},
    .fontSizeBox = G::FontSize,
    .maxX = 11700,  // twips
    .maxY = 16600,
    .previewDivisor = 2,
    .previewWidth = 5950,  // preview units: half a page
    .previewHeight = 8400,
    // The Y of the line columns follows the Y of the code column.
    .followedRow = kFirstLineElement,
    .lastFollower = kLastLineElement,
};

}  // namespace

faturafrm1::faturafrm1(forms::App& app) : LayoutSettingsForm(app, "faturafrm1", kShape) {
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
    std::array<std::string_view, kInvoiceElements> captions{};
    for (int i = 1; i <= kInvoiceElements; ++i)
        captions[static_cast<std::size_t>(i - 1)] = Element(i).caption;
    // The X and Y box columns at 2220 and 3480 match the left edges of the "Yan Boşluk" and "Üst
    // Boşluk" headings, so each box sits under its heading.
    LayOutRows(captions, 1935, 2220, 3480);
    SetUpControls();
    Combo1.SetSorted(true);
}

void faturafrm1::SetSamples() {
    const forms::DateTime now = app().Now();
    const std::string today = common::DateText(common::FromForms(now)->date);
    // There is one sample per element, in element order, so sample i - 1 captions preview label i.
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
    // loading_ is passed to every font size change made while the saved boxes are loaded, and it
    // is cleared only once the printer and check boxes are in.
    loading_ = true;
    ScalePreview();
    SetSamples();
    program::ProgramValues& values = program::Values(app());
    LoadBoxes(values.InvoiceX, values.InvoiceY, values.InvoiceGeneral);
    // The preview font size as a typed size sets it, also when the loaded text left the box as
    // it was.
    txtgen_Change(G::FontSize);
    LoadPrinterAndChecks(values.printers.invoice);
    loading_ = false;
    // The timer starts only after the load, so it never sees half-loaded boxes.
    Timer1.SetEnabled(true);
}

void faturafrm1::txtgen_Change(int i) {
    UpdatePreviewFontSize(i, loading_);
}

void faturafrm1::Command2_Click() {
    LayoutBoxes boxes;
    ReadBoxes(boxes.layout.X, boxes.layout.Y, boxes.layout.General);
    boxes.checks = Checks();
    CorrectForSave(boxes);
    // The corrected switches and defaults are shown in their boxes before the save. The screen
    // then shows what was stored, and it keeps those values if the save fails.
    for (int i : {1, 2, 3, 4, G::DefaultVatRate, G::FontSize, G::AddressLength, G::LinesPerInvoice})
        txtgen[i].SetText(boxes.layout.General[static_cast<std::size_t>(i)]);
    // On a failed save the screen stays open with the user's values, so the save can be tried
    // again.
    if (SaveInvoiceLayout(*this, StoredLayout(boxes.layout))) Unload();
}

void faturafrm1::Command1_Click() {
    // The layout as the screen shows it, saved or not, with the sample texts.
    InvoiceTestPage page;
    // The test print uses the boxes as they are now, including values that were never saved.
    page.fontSize = common::Val(txtgen[G::FontSize].Text());
    page.bold = Check1.Checked();
    FillItems(page.items);
    const PrintOutcome outcome =
        PrintInvoiceTestPage(app().Service<print::Printer>(), Combo1.Text(), page);
    if (outcome) MsgBox(outcome->text, forms::vbExclamation, outcome->title);
}

bool faturafrm1::Form_Unload() {
    Timer1.SetEnabled(false);
    // The printer chosen is kept on every close, whether or not the layout was saved.
    KeepPrinter(program::Values(app()).printers.invoice);
    return false;
}

}  // namespace kavorin::invoice_print
