/*
 * Builds the fixed print-settings window and moves its values between the stored settings and the
 * screen. The constructor lays out the company, paper, copies, tolerance and preference frames and
 * the 18 contract lines, and shows only some of the 40 boxes of txtsoz. Form_Load reads the stored
 * values through LoadRow into loaded_, then lets LoadFormSettings turn them into a
 * FormSettingsView that fills the controls. Command1_Click builds the same view from the controls
 * and hands it to FormSettingsToSave. It writes the result with SaveSettingsOf and copies it into
 * the program-wide ServiceFormSettings before closing. The save is allowed only after a load that
 * MayWrite accepts.
 */
#include "service_print/frmsersoz.h"

#include <string>
#include <vector>

#include "common/EntryKeys.h"
#include "common/Keys.h"
#include "platform/db/DbError.h"
#include "platform/forms/Design.h"
#include "platform/forms/SaveEnd.h"
#include "program/ColumnLengths.h"
#include "program/MainDatabase.h"
#include "program/MainScreen.h"
#include "program/ProgramValues.h"
#include "service_print/FormSettingsRules.h"
#include "service_print/SettingsStore.h"

namespace kavorin::service_print {

namespace {

constexpr int kContractLines = 18;
constexpr int kStoredSettings = 30;
constexpr int kLineHeight = 300;
constexpr int kSmallFrameTop = 1440;
constexpr int kSmallFrameHeight = 1200;
// The contract frame starts 60 below the small frames: 1440 + 1200 + 60 = 2700.
constexpr int kContractTop = kSmallFrameTop + kSmallFrameHeight + 60;

}  // namespace

frmsersoz::frmsersoz(forms::App& app) : forms::Form(app, "frmsersoz") {
    // The window height fits the contract frame under the small frames: 2700 + 18 * 300 + 480 =
    // 8580.
    forms::SetWindow(*this, forms::WindowKind::Fixed, "Yazdırma Ayarları", 12000,
                     kContractTop + kContractLines * kLineHeight + 480);
    forms::LayOut({
        {Frame2, "", 60, 0, 11880, 1380},
        {Label1, "Firma Bilgisi Satırı", 120, 270, 1860, 255, &Frame2},
        {txtsoz[22], "", 2040, 240, 6840, 315, &Frame2},
        {Label4, "Firma Bilgisi Font Size", 9000, 270, 1920, 255, &Frame2},
        {Combo3, "", 10980, 240, 780, 315, &Frame2},
        {Label2, "Adres Bilgisi Satırı", 120, 630, 1860, 255, &Frame2},
        {txtsoz[23], "", 2040, 600, 9720, 315, &Frame2},
        {Label3, "Telefon- Mail - Web", 120, 990, 1860, 255, &Frame2},
        {txtsoz[24], "", 2040, 960, 9720, 315, &Frame2},

        {Frame9, "Kağıt Boyutu", 60, kSmallFrameTop, 1800, kSmallFrameHeight},
        {Op3, "A5 (Yatay)", 180, 360, 1500, 300, &Frame9},
        {Op4, "A4 (Dikey)", 180, 720, 1500, 300, &Frame9},
        {Frame7, "Kopya Sayısı", 1980, kSmallFrameTop, 2700, kSmallFrameHeight},
        {Label5, "Kayıt Alırken", 180, 390, 1500, 255, &Frame7},
        {Combo1, "", 1740, 360, 780, 315, &Frame7},
        {Label6, "Teslim Ederken", 180, 750, 1500, 255, &Frame7},
        {Combo2, "", 1740, 720, 780, 315, &Frame7},
        {Frame8, "Sayfa Toleransları", 4800, kSmallFrameTop, 2700, kSmallFrameHeight},
        {Label7, "Üst Tolerans", 180, 390, 1500, 255, &Frame8},
        {txtsoz[30], "", 1740, 360, 780, 315, &Frame8},
        {Label8, "Yan Tolerans", 180, 750, 1500, 255, &Frame8},
        {txtsoz[20], "", 1740, 720, 780, 315, &Frame8},
        {Frame10, "Tercihler", 7620, kSmallFrameTop, 2520, kSmallFrameHeight},
        {Check1, "Barkod Yazdırılsın", 180, 360, 2220, 300, &Frame10},
        {Check2, "Sayfa Boyutu Belirtilsin", 180, 720, 2220, 300, &Frame10},
        {Command1, "AYARLARI KAYDET", 10260, kSmallFrameTop + 90, 1680, kSmallFrameHeight - 90},

        {Frame1, "Servis Sözleşmesi", 60, kContractTop, 11880, kContractLines * kLineHeight + 420},
    });
    Frame1.SetBackColor(forms::vbWhite);
    std::vector<forms::ControlDesign> contract;
    // Box i sits 300 + (i - 1) * 300 from the top of Frame1; box 18 starts at 5400 and ends at
    // 5700, inside the frame height of 18 * 300 + 420 = 5820.
    for (int i = 1; i <= kContractLines; ++i) {
        contract.push_back(
            {txtsoz[i], "", 120, 300 + (i - 1) * kLineHeight, 11640, kLineHeight, &Frame1});
        txtsoz[i].SetMaxLength(150);
    }
    forms::LayOut(contract);
    txtsoz[22].SetMaxLength(50);
    txtsoz[23].SetMaxLength(150);
    txtsoz[24].SetMaxLength(150);
    // Both tolerance boxes take their length limit from the gentan column of tblgeneltan.
    program::LimitToColumns(
        {{txtsoz[20], "tblgeneltan.gentan"}, {txtsoz[30], "tblgeneltan.gentan"}});
    for (int i = 1; i <= 40; ++i) {
        // Boxes 1 to 18, 20, 22 to 24 and 30 are shown, 23 in all. The hidden boxes still take
        // part in load and save, because both loops run over all 40.
        const bool shown = i <= kContractLines || i == 20 || (i >= 22 && i <= 24) || i == 30;
        txtsoz[i].SetVisible(shown);
    }
    // The keyboard goes through the screen from top to bottom.
    std::vector<forms::Control*> order = {
        &txtsoz[22], &txtsoz[23], &txtsoz[24], &Combo3, &Op3,    &Op4,     &Combo1,
        &Combo2,     &txtsoz[30], &txtsoz[20], &Check1, &Check2, &Command1};
    // The tab order is the 13 controls listed above (indexes 0 to 12), then the contract lines (13
    // to 30).
    for (int i = 1; i <= kContractLines; ++i) order.push_back(&txtsoz[i]);
    for (std::size_t i = 0; i < order.size(); ++i) order[i]->SetTabIndex(static_cast<int>(i));
    Combo3.SetStyle(forms::ComboStyle::DropDownCombo);
    Combo1.SetStyle(forms::ComboStyle::DropDownCombo);
    Combo2.SetStyle(forms::ComboStyle::DropDownCombo);
    Command1.SetFontBold(true);

    Command1.Click = [this] { Command1_Click(); };
    // One handler serves the whole array; the box index is not used.
    txtsoz.KeyPress = [this](int index, int& key) { txtsoz_KeyPress(index, key); };
}

// Focus moves to the company line only when no control holds it, so coming back to the window
// keeps the user's place.
void frmsersoz::Form_Activate() {
    // The keyboard starts at the first company line.
    if (!ActiveControl()) txtsoz[22].SetFocus();
}

void frmsersoz::Form_Load() {
    Combo1.Clear();
    Combo2.Clear();
    Combo3.Clear();
    // If LoadRow fails, the early return leaves the three combos empty because they were cleared
    // first.
    std::vector<std::string> stored(kStoredSettings);
    if (!forms::LoadRow(*this, loaded_, [&] {
            stored = ReadSettings(program::OpenMainDb(app()), kStoredSettings, FormSettingKey);
            return true;
        }))
        return;
    // The copy combos get 1 to 5 and the font combo gets 9 to 30, so the largest font size offered
    // is tied to kStoredSettings.
    for (int i = 1; i <= kStoredSettings; ++i) {
        if (i <= 5) {
            Combo1.AddItem(std::to_string(i));
            Combo2.AddItem(std::to_string(i));
        }
        if (i >= 9) Combo3.AddItem(std::to_string(i));
    }
    const FormSettingsView view = LoadFormSettings(stored);
    for (int i = 1; i <= 40; ++i) txtsoz[i].SetText(view.boxes[static_cast<std::size_t>(i)]);
    Combo1.SetText(view.copiesAtIntake);
    Combo2.SetText(view.copiesAtDelivery);
    Combo3.SetText(view.companyFontSize);
    (view.a5 ? Op3 : Op4).SetValue(true);
    // The paper type has no control; it is kept here so the save writes back the value that was
    // read.
    letterheadPaper_ = view.letterheadPaper;
    Check1.SetValue(view.barcode ? forms::vbChecked : forms::vbUnchecked);
    Check2.SetValue(view.setPaperSize ? forms::vbChecked : forms::vbUnchecked);
}

// Enter is swallowed by setting the key to 0, and a Tab press is sent in its place, which moves to
// the next box in the tab order.
void frmsersoz::txtsoz_KeyPress(int, int& keyAscii) {
    if (keyAscii != common::kKeyEnter) return;
    keyAscii = 0;
    common::PressKey(app(), common::kVkTab);
}

void frmsersoz::Command1_Click() {
    if (!forms::MayWrite(*this, loaded_)) return;
    FormSettingsView view;
    for (int i = 1; i <= 40; ++i) view.boxes[static_cast<std::size_t>(i)] = txtsoz[i].Text();
    view.copiesAtIntake = Combo1.Text();
    view.copiesAtDelivery = Combo2.Text();
    view.companyFontSize = Combo3.Text();
    view.a5 = Op3.Value();
    view.letterheadPaper = letterheadPaper_;
    view.barcode = Check1.Checked();
    view.setPaperSize = Check2.Checked();
    const std::vector<std::string> values = FormSettingsToSave(view);
    // On a failed save the program-wide copy stays unchanged and the window stays open.
    if (!SaveSettingsOf(*this, values, FormSettingKey, SettingsShown::FromData)) return;
    auto& settings = program::Values(app()).ServiceFormSettings;
    // Slot i of the program-wide array takes values[i - 1], so the first saved value lands in slot
    // 1; values must hold at least as many entries as the array.
    for (std::size_t i = 1; i <= settings.size(); ++i) settings[i] = values[i - 1];
    Unload();
}

// Each close of this window, including the one after a save, brings the main screen back.
bool frmsersoz::Form_Unload() {
    program::ShowMainScreen(app());
    return false;
}

}  // namespace kavorin::service_print
