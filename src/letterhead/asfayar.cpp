/*
 * Builds one brand's letterhead layout screen on the shared layout settings form. The constructor
 * lays out the preview, the printer group, the axis frame, one row per element and the print
 * options. Load loads the brand's stored layout and printer into the boxes while frmkont holds
 * "1", then clears frmkont and starts Timer1. Save reads the boxes, corrects them, shows the
 * corrected general values and closes only when the store succeeded. The test print uses the
 * screen's current values, whether saved or not.
 */
#include "letterhead/asfayar.h"

#include <chrono>
#include <string>

#include "common/Dates.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/forms/Design.h"
#include "platform/print/Printer.h"
#include "program/MainScreen.h"
#include "program/ProgramValues.h"
#include "service_print/SettingsStore.h"

namespace kavorin::letterhead {

namespace {

namespace G = service_print::LetterheadGeneral;
using service_print::kLetterheadElements;
// The build stops unless the shared screen holds exactly as many settings as a letterhead layout.
static_assert(service_print::kLetterheadSettings == service_print::LayoutSettingsForm::kSettings);

constexpr service_print::LayoutScreenShape kShape = {
    .rows = kLetterheadElements,
    .generalBoxes = {G::FontSize, G::LineWidth, G::ServiceCode},
    .fontSizeBox = G::FontSize,
    .maxX = 11700,  // twips
    .maxY = 16600,
    .previewDivisor = 2,
    .previewWidth = 5950,  // preview units
    .previewHeight = 8400,
};

// Row i shows kRowCaptions[i - 1] and element i's boxes.
constexpr std::array<std::string_view, kLetterheadElements> kRowCaptions = {
    "Müşteri Adı",       "Adres Bilgisi 1",    "Adres Bilgisi 2",   "Telefon ( Ev )",
    "Telefon ( Cep )",   "Servis Kodu",        "Cihaz Seri No",     "Marka Bilgisi",
    "Model Bilgisi",     "Geliş Tarihi",       "Teslim Tarihi",     "Fatura Tarihi",
    "Garantili İşareti", "Garantisiz İşareti", "Şikayet Bilgisi 1", "Şikayet Bilgisi 2",
    "Yapılan İşlem 1",   "Yapılan İşlem 2"};

// This gives today shifted by the given number of days, or empty text when today's date cannot be
// converted. For example, -10 gives the date ten days back.
std::string DayText(const forms::DateTime& now, int days) {
    const auto today = common::FromForms(now.DateOnly());
    if (!today) return {};
    return common::DateText(std::chrono::sys_days(today->date) + std::chrono::days(days));
}

}  // namespace

asfayar::asfayar(forms::App& app, std::string name, LetterheadBrand brand)
    : LayoutSettingsForm(app, std::move(name), kShape), brand_(brand) {
    forms::SetWindow(
        *this, forms::WindowKind::Fixed,
        "Antetli Servis Formu Ayarları - " + std::string(letterhead::Brand(brand).name), 14325,
        10230);
    forms::LayOut({
        {Frame1, "SAYFA ÖN İZLEME", 60, 60, 9675, 10095},
        {Picture1, "", 120, 240, 9435, 8940, &Frame1},
        {Frame2, "Antetli Servis Formu Yazıcısı", 120, 9240, 7035, 735, &Frame1},
        {Combo1, "", 120, 300, 6795, 315, &Frame2},
        {Command1, "TEST ÇIKTISI AL", 7380, 9360, 2175, 600, &Frame1},
        {Frame3, "EKSEN AYARLARI", 9840, 60, 4395, 6135},
        {Label3, "Yan Boşluk", 1920, 240, kBoxWidth, 225, &Frame3},
        {Label4, "Üst Boşluk", 3240, 240, kBoxWidth, 225, &Frame3},
        {Frame4, "YAZDIRMA SEÇENEKLERİ", 9840, 6360, 4395, 3795},
        {Check1, "Yazılar Koyu Yazdırılsın", 180, 360, 4035, 300, &Frame4},
        {Label5, "Yazı Büyüklüğü - Font Size", 180, 780, 3135, 255, &Frame4},
        {txtgen[G::FontSize], "", 3420, 720, 795, kBoxHeight, &Frame4},
        {Label6, "Çoklu Satırlardaki Karakter Sayısı", 180, 1260, 3135, 255, &Frame4},
        {txtgen[G::LineWidth], "", 3420, 1200, 795, kBoxHeight, &Frame4},
        {Label7, "Yetkili Servis Kodu", 180, 1740, 1725, 255, &Frame4},
        {txtgen[G::ServiceCode], "", 1920, 1680, 2295, kBoxHeight, &Frame4},
        {Command2, " YAZDIRMA AYARLARINI KAYDET", 180, 3060, 4035, 600, &Frame4},
    });
    LayOutRows(kRowCaptions, 1635, 1860, 3120);
    SetUpControls();
    // The service code box takes up to 100 characters.
    txtgen[G::ServiceCode].SetMaxLength(100);
    // Verdana for the printer group and the save button.
    Frame2.SetFontName("Verdana");
    Command2.SetFontName("Verdana");
    frmkont.SetVisible(false);
    // txtgen_Change passes true to UpdatePreviewFontSize while frmkont holds text. Load sets it
    // for the loading and clears it afterwards.
    frmkont.SetText("1");
}

void asfayar::SetSamples() {
    const BrandInfo& brand = letterhead::Brand(brand_);
    const forms::DateTime now = app().Now();
    const std::array<std::string, kLetterheadElements> samples = {"AYŞE YILDIRIM",
                                                                  "ÇINAR MAH. GÜL SOK. NO:12 D:4",
                                                                  "KARŞIYAKA / İZMİR",
                                                                  "0 232 345 67 89",
                                                                  "0 532 456 78 90",
                                                                  "SK-1234",
                                                                  std::string(brand.sampleSerial),
                                                                  std::string(brand.sampleBrand),
                                                                  std::string(brand.sampleModel),
                                                                  DayText(now, 0),
                                                                  DayText(now, 10),
                                                                  DayText(now, -10),
                                                                  "X",
                                                                  "X",
                                                                  "ŞİKAYET BİLGİSİ 1.SATIR",
                                                                  "ŞİKAYET BİLGİSİ 2.SATIR",
                                                                  "YAPILAN İŞLEM BİLGİSİ 1.SATIR",
                                                                  "YAPILAN İŞLEM BİLGİSİ 2.SATIR"};
    // Label1 counts from 1, so sample i goes to Label1[i]. Sample 6 is then replaced by the typed
    // service code.
    for (int i = 1; i <= kLetterheadElements; ++i)
        Label1[i].SetCaption(samples[static_cast<std::size_t>(i - 1)]);
}

void asfayar::Form_Load() {
    // When the settings cannot be shown, nothing is loaded. On unload the main screen is shown and
    // no printer is kept.
    shown_ = service_print::ShowProgramSettings(*this);
    if (!shown_) return;
    ScalePreview();
    frmkont.SetText("1");
    SetSamples();
    program::ProgramValues& values = program::Values(app());
    const program::LetterheadLayout& layout = values.Letterhead[static_cast<std::size_t>(brand_)];
    LoadBoxes(layout.X, layout.Y, layout.General);
    // The service code and the font size as a typed general box sets them, also when the
    // loaded text left the boxes as they were.
    txtgen_Change(G::ServiceCode);
    LoadPrinterAndChecks(values.printers.letterhead);
    frmkont.SetText("");
    Timer1.SetEnabled(true);
}

void asfayar::txtgen_Change(int i) {
    // Label1[6] is the "Servis Kodu" preview label, and it follows the service code box on every
    // general box change.
    Label1[6].SetCaption(txtgen[G::ServiceCode].Text());
    UpdatePreviewFontSize(i, !frmkont.Text().empty());
}

LayoutBoxes asfayar::Boxes() const {
    LayoutBoxes boxes;
    ReadBoxes(boxes.boxes.X, boxes.boxes.Y, boxes.boxes.General);
    boxes.checks = Checks();
    return boxes;
}

void asfayar::Command2_Click() {
    LayoutBoxes boxes = Boxes();
    CorrectForSave(boxes);
    // The corrected values go back into the boxes, so the screen shows what is stored even when
    // the save fails.
    for (int i : {1, 2, 3, 4, 10, 11, 12})
        txtgen[i].SetText(boxes.boxes.General[static_cast<std::size_t>(i)]);
    // A failed save is shown by SaveLetterheadLayout, and the screen stays open.
    if (SaveLetterheadLayout(*this, brand_, StoredLayout(boxes.boxes))) Unload();
}

void asfayar::Command1_Click() {
    // The layout as the screen shows it, saved or not, with the preview's sample values.
    const auto page = [this] {
        service_print::LetterheadPage p;
        p.fontSize = common::Val(txtgen[G::FontSize].Text());
        p.bold = Check1.Checked();
        FillItems(p.items);
        return p;
    };
    const service_print::PrintOutcome outcome =
        service_print::PrintLetterheadPage(app().Service<print::Printer>(), Combo1.Text(),
                                           "SERVİS FORMU YAZICISINI BELİRTMEDİNİZ", page);
    // Only a returned outcome carries a title and text to show; an empty one shows nothing.
    if (outcome) MsgBox(outcome->text, forms::vbExclamation, outcome->title);
}

bool asfayar::Form_Unload() {
    // A screen closed by its failed load shows no printer: the chosen one stays.
    if (shown_)
        KeepPrinter(program::Values(app()).printers.letterhead);
    else
        program::ShowMainScreen(app());
    return false;
}

}  // namespace kavorin::letterhead
