#include "letterhead/asfayar.h"

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "common/Dates.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/forms/Design.h"
#include "platform/print/Printer.h"
#include "program/MainScreen.h"
#include "program/ProgramValues.h"
#include "service_print/FormSettingsRules.h"

namespace kavorin::letterhead {

namespace {

namespace G = service_print::LetterheadGeneral;
using service_print::kLetterheadElements;
using service_print::kLetterheadSettings;

constexpr double kMaxX = 11700;  // twips
constexpr double kMaxY = 16600;
constexpr double kPreviewDivisor = 2;
constexpr double kPreviewWidth = 5950;  // preview units
constexpr double kPreviewHeight = 8400;
// Font sizes a label can take.
constexpr double kSmallestFont = 1;
constexpr double kLargestFont = 2160;

constexpr forms::Color kEntryBack = 0x00C0FFFF;  // light yellow
constexpr int kBoxWidth = 1095;
constexpr int kBoxHeight = 285;
constexpr int kRowPitch = 300;

constexpr std::array<const char*, kLetterheadElements> kRowCaptions = {
    "Müşteri Adı",     "Adres Bilgisi 1",   "Adres Bilgisi 2",    "Telefon ( Ev )",
    "Telefon ( Cep )", "Servis Kodu",       "Cihaz Seri No",      "Marka Bilgisi",
    "Model Bilgisi",   "Geliş Tarihi",      "Teslim Tarihi",      "Fatura Tarihi",
    "Garantili İşareti", "Garantisiz İşareti", "Şikayet Bilgisi 1", "Şikayet Bilgisi 2",
    "Yapılan İşlem 1", "Yapılan İşlem 2"};

bool HasRow(int i) {
    return i <= kLetterheadElements;
}
bool GeneralVisible(int i) {
    return i == G::FontSize || i == G::LineWidth || i == G::ServiceCode;
}

std::string DayText(const forms::DateTime& now, int days) {
    const auto today = common::FromForms(now.DateOnly());
    if (!today) return {};
    return common::DateText(std::chrono::sys_days(today->date) + std::chrono::days(days));
}

}  // namespace

asfayar::asfayar(forms::App& app, std::string name, LetterheadBrand brand)
    : forms::Form(app, std::move(name)), brand_(brand) {
    forms::SetWindow(*this, forms::WindowKind::Fixed,
                     "Antetli Servis Formu Ayarları - " + std::string(letterhead::Brand(brand).name),
                     14325, 10230);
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
    std::vector<forms::ControlDesign> rows;
    for (int i = 1; i <= kLetterheadElements; ++i) {
        const int top = 480 + kRowPitch * (i - 1);
        rows.push_back({Label2[i], kRowCaptions[static_cast<std::size_t>(i - 1)], 180, top + 30,
                        1635, 255, &Frame3});
        rows.push_back({txtyan[i], "", 1860, top, kBoxWidth, kBoxHeight, &Frame3});
        rows.push_back({txtust[i], "", 3120, top, kBoxWidth, kBoxHeight, &Frame3});
    }
    forms::LayOut(rows);

    // Captions, boxes, the list and the buttons in Tahoma 8.25 pt bold; Verdana for the printer
    // group and the save button; the entry boxes and the list light yellow.
    std::vector<forms::Control*> bold = {&Frame1, &Frame2,  &Frame3, &Frame4, &Label3, &Label4,
                                         &Label5, &Label6, &Label7, &Check1, &Combo1, &Command1,
                                         &Command2};
    for (int i = 1; i <= kLetterheadElements; ++i) bold.push_back(&Label2[i]);
    for (int i = 1; i <= kLetterheadSettings; ++i) {
        for (forms::TextBox* box : {&txtyan[i], &txtust[i], &txtgen[i]}) {
            bold.push_back(box);
            box->SetAlignment(forms::Align::Center);
            box->SetBackColor(kEntryBack);
            box->SetMaxLength(5);
        }
        txtyan[i].SetVisible(HasRow(i));
        txtust[i].SetVisible(HasRow(i));
        txtgen[i].SetVisible(GeneralVisible(i));
    }
    txtgen[G::ServiceCode].SetMaxLength(100);
    Combo1.SetBackColor(kEntryBack);
    Combo1.SetStyle(forms::ComboStyle::DropDownCombo);
    for (forms::Control* c : bold) {
        c->SetFontName("Tahoma");
        c->SetFontSize(8.25);
        c->SetFontBold(true);
    }
    Frame2.SetFontName("Verdana");
    Command2.SetFontName("Verdana");
    for (forms::CheckBox* hidden : {&Check2, &Check3, &Check4}) hidden->SetVisible(false);
    frmkont.SetVisible(false);
    frmkont.SetText("1");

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
    for (int i = 1; i <= kLetterheadElements; ++i) {
        order.push_back(&txtyan[i]);
        order.push_back(&txtust[i]);
    }
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Check1, &txtgen[G::FontSize], &txtgen[G::LineWidth], &txtgen[G::ServiceCode],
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

void asfayar::Form_Activate() {
    if (!ActiveControl()) txtyan[1].SetFocus();
}

void asfayar::SetSamples() {
    const BrandInfo& brand = letterhead::Brand(brand_);
    const forms::DateTime now = app().Now();
    const std::array<std::string, kLetterheadElements> samples = {
        "AYŞE YILDIRIM",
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
    for (int i = 1; i <= kLetterheadElements; ++i)
        Label1[i].SetCaption(samples[static_cast<std::size_t>(i - 1)]);
}

void asfayar::Form_Load() {
    Picture1.SetUserScale(0, 0, kPreviewWidth, kPreviewHeight);
    frmkont.SetText("1");
    SetSamples();
    const program::ProgramValues& values = program::Values(app());
    const program::LetterheadLayout& layout = values.Letterhead[static_cast<std::size_t>(brand_)];
    const auto number = [](const std::string& stored) {
        return service_print::SettingNumberText(common::Val(stored));
    };
    for (int i = 1; i <= kLetterheadSettings; ++i) {
        const auto k = static_cast<std::size_t>(i);
        txtgen[i].SetText(common::Trimmed(layout.General[k]));
        txtyan[i].SetText(number(layout.X[k]));
        txtust[i].SetText(number(layout.Y[k]));
    }
    // The service code and the font size as a typed general box sets them, also when the
    // loaded text left the boxes as they were.
    txtgen_Change(G::ServiceCode);
    Combo1.Clear();
    if (const auto* printer = app().FindService<print::Printer>())
        for (const std::string& name : printer->PrinterNames()) Combo1.AddItem(name);
    Combo1.SetText(values.printers.letterhead);
    const std::array<forms::CheckBox*, 4> checks = {&Check1, &Check2, &Check3, &Check4};
    for (forms::CheckBox* check : checks) check->SetValue(forms::vbUnchecked);
    for (int i = 1; i <= 4; ++i)
        if (common::Val(txtgen[i].Text()) == 1)
            checks[static_cast<std::size_t>(i - 1)]->SetValue(forms::vbChecked);
    frmkont.SetText("");
    Timer1.SetEnabled(true);
}

void asfayar::Timer1_Timer() {
    Timer1.SetEnabled(false);
    ApplyPreviewFont();
}

void asfayar::ApplyPreviewFont() {
    // A size that a label cannot take (below one point, or too large) leaves the labels as they are.
    if (previewFontSize_ < kSmallestFont || previewFontSize_ > kLargestFont) return;
    for (forms::Label& sample : Label1) sample.SetFontSize(previewFontSize_);
}

void asfayar::PlaceSample(int i) {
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

void asfayar::txtyan_Change(int i) {
    if (!HasRow(i)) return;
    if (common::Val(txtyan[i].Text()) > kMaxX) {
        txtyan[i].SetText(service_print::SettingNumberText(kMaxX));  // places it again
        return;
    }
    PlaceSample(i);
}

void asfayar::txtust_Change(int i) {
    if (!HasRow(i)) return;
    if (common::Val(txtust[i].Text()) > kMaxY) {
        txtust[i].SetText(service_print::SettingNumberText(kMaxY));
        return;
    }
    PlaceSample(i);
}

void asfayar::txtgen_Change(int i) {
    Label1[6].SetCaption(txtgen[G::ServiceCode].Text());
    previewFontSize_ = common::RoundHalfEven(common::Val(txtgen[G::FontSize].Text()) - 1);
    if (frmkont.Text().empty() && i == G::FontSize) ApplyPreviewFont();
}

void asfayar::Check1_Click() {
    for (forms::Label& sample : Label1) sample.SetFontBold(Check1.Checked());
}

LayoutBoxes asfayar::Boxes() const {
    LayoutBoxes boxes;
    for (int i = 1; i <= kLetterheadSettings; ++i) {
        const auto k = static_cast<std::size_t>(i);
        boxes.boxes.X[k] = txtyan[i].Text();
        boxes.boxes.Y[k] = txtust[i].Text();
        boxes.boxes.General[k] = txtgen[i].Text();
    }
    boxes.checks = {Check1.Checked(), Check2.Checked(), Check3.Checked(), Check4.Checked()};
    return boxes;
}

void asfayar::Command2_Click() {
    LayoutBoxes boxes = Boxes();
    CorrectForSave(boxes);
    for (int i : {1, 2, 3, 4, 10, 11, 12})
        txtgen[i].SetText(boxes.boxes.General[static_cast<std::size_t>(i)]);
    if (SaveLetterheadLayout(*this, brand_, StoredLayout(boxes.boxes))) Unload();
}

void asfayar::Command1_Click() {
    // The layout as the screen shows it, saved or not, with the preview's sample values.
    const auto page = [this] {
        service_print::LetterheadPage p;
        p.fontSize = common::Val(txtgen[G::FontSize].Text());
        p.bold = Check1.Checked();
        for (int i = 1; i <= kLetterheadElements; ++i) {
            service_print::LetterheadItem& item = p.items[static_cast<std::size_t>(i - 1)];
            item.printed = Label1[i].Visible();
            item.x = common::Val(txtyan[i].Text());
            item.y = common::Val(txtust[i].Text());
            item.text = Label1[i].Caption();
        }
        return p;
    };
    const service_print::PrintOutcome outcome = service_print::PrintLetterheadPage(
        app().Service<print::Printer>(), Combo1.Text(), "SERVİS FORMU YAZICISINI BELİRTMEDİNİZ",
        page);
    if (outcome) MsgBox(outcome->text, forms::vbExclamation, outcome->title);
}

bool asfayar::Form_Unload() {
    program::PrinterNames& printers = program::Values(app()).printers;
    if (Combo1.Text() != printers.letterhead) {
        printers.letterhead = Combo1.Text();
        if (program::MainScreen* main = program::LoadedMainScreen(app()))
            main->SavePrinterNamesSoon();
    }
    program::ShowMainScreen(app());
    return false;
}

}  // namespace kavorin::letterhead
