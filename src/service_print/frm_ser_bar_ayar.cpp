/*
 * Builds the label settings screen in code and keeps a scaled sample of the label in step with its
 * boxes. The 61 text boxes hold the layout elements, but only the size boxes, the header and the
 * place boxes of the rows and the barcode are shown. Every change to a box, check or option
 * enables Timer1; its tick builds a preview from the boxes and choices, places the 13 sample
 * labels and the barcode image, and then disables itself, so a burst of typing is drawn once. The
 * test and save buttons first correct the boxes and show the corrections. Save writes the trimmed
 * values, and it updates the program's layout and closes the screen only when the write succeeds.
 */
#include "service_print/frm_ser_bar_ayar.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/EntryKeys.h"
#include "common/Keys.h"
#include "common/Numbers.h"
#include "common/PrinterList.h"
#include "common/Utf8.h"
#include "platform/forms/Design.h"
#include "platform/print/Printer.h"
#include "program/MainScreen.h"
#include "program/ProgramValues.h"
#include "service_print/SampleBarcode.h"
#include "service_print/SettingsStore.h"

namespace kavorin::service_print {

namespace {

namespace E = LabelElement;

// Layout elements 1 to 60, one per box; box 0 exists in the array but Shown keeps it hidden.
constexpr int kBoxes = 60;
constexpr int kSideBoxLeft = 1980;
constexpr int kTopBoxLeft = 2820;
constexpr int kPositionBoxWidth = 720;
constexpr int kBoxHeight = 315;

// The captions of the position table, the barcode first.
constexpr std::array<const char*, 14> kRowCaptions = {
    "Barkod",           "Başlık",           "Bayi Adı",         "Müşteri Adı",
    "Telefon No",       "Geliş Tarihi",     "Marka Model",      "Cihaz Seri No",
    "Garanti Bilgisi",  "Şikayet 1. Satır", "Şikayet 2. Satır", "Şikayet 3. Satır",
    "Şikayet 4. Satır", "Toplam Ücret"};

// Millimetres of the preview as twips of the screen.
int Twips(double mm) {
    // 1440 twips to the inch and 25.4 mm to the inch: 10 mm gives lround(566.9) = 567 twips.
    return static_cast<int>(std::lround(mm * 1440.0 / 25.4));
}

// Shown boxes: 3 to 7 (sizes and header), 21 to 33 (row tops), 40 (barcode top), 41 to 53 (row
// sides) and 60 (barcode side). Elements 8, 9 and 20 stay hidden because Form_Load shows them
// through Check1, Check2 and the options.
bool Shown(int i) {
    return (i >= E::BarHeight && i <= E::Header) || (i >= E::RowTop(1) && i <= E::RowTop(13)) ||
           i == E::BarcodeTop || (i >= E::RowSide(1) && i <= E::RowSide(13)) || i == E::BarcodeSide;
}

}  // namespace

frm_ser_bar_ayar::frm_ser_bar_ayar(forms::App& app) : forms::Form(app, "frm_ser_bar_ayar") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "Servis Etiketi Yazdırma Ayarları", 13635,
                     7095);
    forms::LayOut({
        {Frame1, "", 60, 0, 13515, 975},
        {Label20, "Barkod Yazıcı Seçimi", 120, 210, 5655, 255, &Frame1},
        {Combo1, "", 120, 480, 5655, kBoxHeight, &Frame1},
        {Command3, "TEST ETİKETİ YAZDIR", 6360, 240, 2775, 600, &Frame1},
        {Command2, "EKRANI KAPAT", 11820, 240, 1575, 600, &Frame1},
        {Frame23, "Etiket Ön İzleme", 60, 1080, 5835, 5955},
        {Picture1, "", 120, 300, 5595, 5535, &Frame23},
        {Frame18, "Eksen Ayarı", 6000, 1080, 3675, 5955},
        {Label21, "YAN", kSideBoxLeft, 270, kPositionBoxWidth, 255, &Frame18},
        {Label22, "ÜST", kTopBoxLeft, 270, kPositionBoxWidth, 255, &Frame18},
        {Frame24, "Seçenekler", 9780, 1080, 3795, 5955},
        {Label23, "Başlık ( Firma - Servis Adı )", 180, 285, 3465, 255, &Frame24},
        {txtbar[E::Header], "", 180, 540, 3465, kBoxHeight, &Frame24},
        {Option3, "Barkod Yazdırılmasın", 180, 1140, 3465, 300, &Frame24},
        {Option2, "Seri No Barkodu Yazdırılsın", 180, 1500, 3465, 300, &Frame24},
        {Option1, "Kayıt No Barkodu Yazdırılsın", 180, 1860, 3465, 300, &Frame24},
        {Label24, "Barkod Yüksekliği", 180, 2430, 2700, 255, &Frame24},
        {txtbar[E::BarHeight], "", 2940, 2400, 600, kBoxHeight, &Frame24},
        {Label25, "Barkod Çizgi Kalınlığı", 180, 2850, 2700, 255, &Frame24},
        {txtbar[E::ModuleWidth], "", 2940, 2820, 600, kBoxHeight, &Frame24},
        {Label26, "Yazı Büyüklüğü - Font Size", 180, 3270, 2700, 255, &Frame24},
        {txtbar[E::FontSize], "", 2940, 3240, 600, kBoxHeight, &Frame24},
        {Label27, "Satırdaki Karakter Sayısı", 180, 3690, 2700, 255, &Frame24},
        {txtbar[E::ComplaintWidth], "", 2940, 3660, 600, kBoxHeight, &Frame24},
        {Check1, "Yazılar Koyu Yazdırılsın", 180, 4200, 3465, 300, &Frame24},
        {Check2, "Yazılar Başlıklı Yazdırılsın", 180, 4620, 3465, 300, &Frame24},
        {Command1, "BARKOD AYARLARINI KAYDET", 120, 5160, 3555, 660, &Frame24},
    });
    // The position table: the barcode's line, then one line per row.
    std::vector<forms::ControlDesign> positions;
    for (int line = 0; line < 14; ++line) {
        const int top = line == 0 ? 540 : 900 + 360 * (line - 1);
        // The barcode line uses element 60 for its side and 40 for its top; row line k uses 40 + k
        // and 20 + k.
        const int side = line == 0 ? E::BarcodeSide : E::RowSide(line);
        const int topBox = line == 0 ? E::BarcodeTop : E::RowTop(line);
        // The caption label sits 30 twips below its boxes' top, and kRowCaptions is indexed by
        // line, so "Barkod" comes first.
        positions.push_back({lblrow[line], kRowCaptions[static_cast<std::size_t>(line)], 120,
                             top + 30, 1800, 255, &Frame18});
        positions.push_back(
            {txtbar[side], "", kSideBoxLeft, top, kPositionBoxWidth, kBoxHeight, &Frame18});
        positions.push_back(
            {txtbar[topBox], "", kTopBoxLeft, top, kPositionBoxWidth, kBoxHeight, &Frame18});
    }
    forms::LayOut(positions);
    // The keyboard goes from the printer through the position table to the choices.
    std::vector<forms::Control*> order = {&Combo1, &Command3, &Command2};
    for (int line = 0; line < 14; ++line) {
        order.push_back(&txtbar[line == 0 ? E::BarcodeSide : E::RowSide(line)]);
        order.push_back(&txtbar[line == 0 ? E::BarcodeTop : E::RowTop(line)]);
    }
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &txtbar[E::Header], &Option3, &Option2, &Option1, &txtbar[E::BarHeight],
             &txtbar[E::ModuleWidth], &txtbar[E::FontSize], &txtbar[E::ComplaintWidth], &Check1,
             &Check2, &Command1})
        order.push_back(c);
    // Tab indices follow the vector: the printer list and buttons first, then side and top of each
    // line, then the choices.
    for (std::size_t i = 0; i < order.size(); ++i) order[i]->SetTabIndex(static_cast<int>(i));
    // The loop runs from 0 to 60 so that every box in the array, hidden or shown, gets its
    // visibility.
    for (int i = 0; i <= kBoxes; ++i) {
        txtbar[i].SetVisible(Shown(i));
        // The header takes up to 50 characters, the size elements 3 to 6 take 2, and every place
        // box takes 4.
        if (Shown(i)) txtbar[i].SetMaxLength(i == E::Header ? 50 : i < E::Header ? 2 : 4);
    }

    // The preview: white, in millimetres, its samples in "Tahoma", shown by the preview.
    Picture1.SetBackColor(forms::vbWhite);
    Picture1.SetScaleMode(forms::ScaleMode::Millimeters);
    // samples_[k - 1] is the sample of row k, the index Timer1_Timer uses.
    samples_ = {&Label1, &Label2, &Label3,  &Label4,  &Label5,  &Label6, &Label7,
                &Label8, &Label9, &Label10, &Label11, &Label12, &Label13};
    for (forms::Label* sample : samples_) {
        sample->SetContainer(Picture1);
        sample->SetFontName("Tahoma");
        sample->SetAutoSize(true);
        sample->SetTransparent(true);
        sample->SetAllowOverlap(true);
        // The samples start hidden; only a tick of Timer1 shows and places them.
        sample->SetVisible(false);
    }
    imgbarkod.SetContainer(Picture1);
    imgbarkod.SetStretch(true);
    // The barcode image is a fixed sample bitmap, stretched to the size the preview computes.
    imgbarkod.SetPicture({{}, SampleBarcodeBitmap()});
    imgbarkod.SetAllowOverlap(true);
    imgbarkod.SetVisible(false);
    Combo1.SetStyle(forms::ComboStyle::DropDownCombo);
    for (forms::CommandButton* b : {&Command1, &Command2, &Command3}) b->SetFontBold(true);

    // A change to any box restarts the preview, whichever box it was.
    txtbar.Change = [this](int) { StartPreview(); };
    txtbar.KeyPress = [this](int index, int& key) { txtbar_KeyPress(index, key); };
    for (forms::CheckBox* c : {&Check1, &Check2}) c->Click = [this] { StartPreview(); };
    for (forms::OptionButton* o : {&Option1, &Option2, &Option3})
        o->Click = [this] { StartPreview(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
}

void frm_ser_bar_ayar::Form_Activate() {
    // The keyboard starts at the printer list.
    if (!ActiveControl()) Combo1.SetFocus();
}

void frm_ser_bar_ayar::Form_Load() {
    // When the program's copy could not be read, the screen has already been told and unloaded, so
    // nothing is filled in.
    if (!ShowProgramSettings(*this)) return;
    const program::ProgramValues& values = program::Values(app());
    // The layout is one-based like the boxes, so box i shows element i.
    for (int i = 1; i <= kBoxes; ++i)
        txtbar[i].SetText(values.ServiceLabelSettings[static_cast<std::size_t>(i)]);
    const LabelBoxes boxes = Boxes();
    // Only a value of 1 checks the box; any other value unchecks it.
    Check1.SetValue(common::Val(boxes[E::Bold]) == 1 ? forms::vbChecked : forms::vbUnchecked);
    Check2.SetValue(common::Val(boxes[E::Titled]) == 1 ? forms::vbChecked : forms::vbUnchecked);
    // A value other than 0, 1 or 2 leaves every option as it was.
    const double barcode = common::Val(boxes[E::Barcode]);
    if (barcode == 1) Option1.SetValue(true);
    if (barcode == 2) Option2.SetValue(true);
    if (barcode == 0) Option3.SetValue(true);
    common::ShowPrinters(Combo1, app().FindService<print::Printer>(), values.printers.labels);
    // This draws the first preview of the loaded layout.
    StartPreview();
}

LabelBoxes frm_ser_bar_ayar::Boxes() const {
    LabelBoxes boxes;
    for (int i = 1; i <= kBoxes; ++i) boxes[static_cast<std::size_t>(i)] = txtbar[i].Text();
    return boxes;
}

LabelChoices frm_ser_bar_ayar::Choices() const {
    // The codes match the Barcode element: 1 record number, 2 serial number, 0 none.
    return {Check1.Checked(), Check2.Checked(), Option1.Value() ? 1 : Option2.Value() ? 2 : 0};
}

void frm_ser_bar_ayar::ShowBoxes(const LabelBoxes& boxes) {
    for (int i = 1; i <= kBoxes; ++i) {
        const std::string& text = boxes[static_cast<std::size_t>(i)];
        // Only a box whose text differs is set again, so a correction touches just the boxes it
        // changed.
        if (txtbar[i].Text() != text) txtbar[i].SetText(text);
    }
}

void frm_ser_bar_ayar::Timer1_Timer() {
    // One model gives the captions, the font size and weight, the row places and the barcode's
    // place and size.
    const LabelPreviewModel preview = PreviewLabel(Boxes(), Choices());
    for (int k = 1; k <= kLabelRows; ++k) {
        forms::Label& sample = *samples_[static_cast<std::size_t>(k - 1)];
        const PreviewPlace& place = preview.rows[static_cast<std::size_t>(k - 1)];
        sample.SetCaption(preview.texts[static_cast<std::size_t>(k - 1)]);
        sample.SetFontSize(preview.fontSize);
        sample.SetFontBold(preview.bold);
        // A hidden sample is not moved and keeps its old place until it shows again.
        if (place.visible) sample.Move(Twips(place.left), Twips(place.top));
        sample.SetVisible(place.visible);
    }
    if (preview.barcode.visible) {
        // The width and height are clamped at 0, so a negative computed size never reaches Move.
        imgbarkod.Move(Twips(preview.barcode.left), Twips(preview.barcode.top),
                       std::max(0, Twips(preview.barcodeWidth)),
                       std::max(0, Twips(preview.barcodeHeight)));
    }
    imgbarkod.SetVisible(preview.barcode.visible);
    // The timer switches itself off, so one burst of changes draws the preview once.
    Timer1.SetEnabled(false);
}

void frm_ser_bar_ayar::txtbar_KeyPress(int, int& keyAscii) {
    if (keyAscii != common::kKeyEnter) return;
    // Enter is swallowed (key 0) and replaced by a Tab press, so focus moves along the tab order.
    keyAscii = 0;
    common::PressKey(app(), common::kVkTab);
}

void frm_ser_bar_ayar::Command3_Click() {
    LabelBoxes boxes = Boxes();
    // The sizes are corrected and shown before printing, so the boxes show what the test label
    // used.
    CorrectSizes(boxes);
    ShowBoxes(boxes);
    const PrintOutcome outcome =
        PrintTestLabel(app().Service<print::Printer>(), Combo1.Text(), TestLabel(boxes, Choices()));
    // Only an outcome that holds a value is shown, with its own text and title.
    if (outcome) MsgBox(outcome->text, forms::vbExclamation, outcome->title);
}

void frm_ser_bar_ayar::Command1_Click() {
    LabelBoxes boxes = Boxes();
    CorrectForSave(boxes, Choices());
    ShowBoxes(boxes);
    std::vector<std::string> values;
    // Each box is trimmed, and the trimmed values, not the screen's texts, are saved and kept.
    for (const std::string& box : boxes) values.push_back(common::Trimmed(box));
    // On a failed save the end has already been told; the screen stays open and the program's
    // layout is unchanged.
    if (!SaveSettingsOf(*this, values, LabelSettingKey)) return;
    auto& layout = program::Values(app()).ServiceLabelSettings;
    // Element i of the program's layout takes values[i - 1], only after the database write
    // succeeded.
    for (std::size_t i = 1; i <= layout.size(); ++i) layout[i] = values[i - 1];
    Unload();
}

void frm_ser_bar_ayar::Command2_Click() {
    Unload();
}

bool frm_ser_bar_ayar::Form_Unload() {
    // Closing by any path, the button included, brings the main screen back.
    program::ShowMainScreen(app());
    return false;
}

}  // namespace kavorin::service_print
