/*
 * Runs the spare-device list on SpareGridScreen, which gets its columns here and its query through
 * Query. The button band and the grid are laid out in the constructor. A new device opens Form33
 * with key "0", and a double-click opens it with the picked key. The list stays disabled while the
 * card is open. The card calls SpareListChanged, which arms Timer2; its tick reloads once and
 * stops. Closing releases the data and returns to the main screen.
 */
#include "record_ledgers/Form32.h"

#include <array>

#include "common/Utf8.h"
#include "common/WheelGrid.h"
#include "platform/forms/Design.h"
#include "program/ExportGrid.h"
#include "program/HandOver.h"
#include "program/MainScreen.h"
#include "program/ProgramValues.h"
#include "program/Settings.h"

namespace kavorin::record_ledgers {

namespace {

constexpr int kClientWidth = 12000;
constexpr int kClientHeight = 6900;
constexpr int kBandHeight = 870;

// The first column has no caption and zero width.
constexpr forms::GridColumn kListColumns[] = {
    {"", 0, -1},
    {"MARKA", 2200, forms::flexAlignLeftCenter},
    {"MODEL", 2300, forms::flexAlignLeftCenter},
    {"SERİ NO", 2800, forms::flexAlignCenterCenter},
    {"DURUMU", 2000, forms::flexAlignCenterCenter},
    {"SERVİS KAYIT NO", 2000, forms::flexAlignCenterCenter},
};

}  // namespace

Form32::Form32(forms::App& app) : SpareGridScreen(app, "Form32", kListColumns) {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "Yedek Cihaz İşlemleri", kClientWidth,
                     kClientHeight);
    PlaceBand(kClientWidth, kBandHeight, 2900);
    forms::LayOut({
        {Command1, " YENİ YEDEK CİHAZ EKLE", 6300, 250, 2500, 450, &Frame6},
        {Command20, " EXCEL DOSYA", 8900, 250, 1600, 450, &Frame6},
        {Command2, "ÇIKIŞ", 10600, 250, 1280, 450, &Frame6},
        {Grid1, "", 60, kBandHeight + 60, kClientWidth - 120, kClientHeight - kBandHeight - 120},
    });
    Grid1.SetToolTipText("  YEDEK CİHAZ BİLGİSİNİ GÜNCELLEMEK İÇİN KAYDIN ÜZERİNE ÇİFT TIKLAYIN  ");

    Command1.Click = [this] { Command1_Click(); };
    Command20.Click = [this] { Command20_Click(); };
    Timer2.OnTimer = [this] { ReloadSpareList(); };
}

Form32::~Form32() = default;

db::ListQuery Form32::Query(SpareFilter filter, std::string_view search) const {
    return SpareListQuery(filter, search);
}

void Form32::Form_Load() {
    // The wheel reaches MouseWheel through the window itself; no hook to install.
    SpareGridScreen::Form_Load();
}

bool Form32::Form_Unload() {
    ReleaseData();
    program::ShowMainScreen(app());
    return false;
}

void Form32::MouseWheel(int keys, int rotation, int x, int y) {
    common::ScrollGridsUnderPointer(*this, keys, rotation, x, y);
}

void Form32::ReloadSpareList() {
    Reload();
    // Switching the timer off after each reload makes it one-shot: one change, one reload.
    Timer2.SetEnabled(false);
}

void Form32::Command1_Click() {
    OpenCard("0");
}

void Form32::Grid1_DblClick() {
    const std::string key = PickedKey();
    // An empty key, meaning no row was picked, opens nothing.
    if (!key.empty()) OpenCard(key);
}

void Form32::OpenCard(const std::string& key) {
    // The list is disabled only when the card did open; the card's Form_Unload enables it again.
    if (program::OpenScreen(app(), "Form33", SpareCardHandOver{*this, key})) SetEnabled(false);
}

void Form32::SpareListChanged() {
    // The grid is marked here, and the reload itself waits for Timer2's tick.
    Grid1.MarkQueryAfterSave();
    Timer2.SetEnabled(true);
}

void Form32::Command20_Click() {
    program::ExportGrid(*this, Grid1);
}

}  // namespace kavorin::record_ledgers
