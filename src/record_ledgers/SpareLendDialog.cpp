/*
 * Lend dialog that lists only free spare devices. On a double click it copies the picked row's
 * key, brand, model and serial into hidden text boxes, then closes. On unload it releases the data
 * and builds a SparePick from those boxes when the key reads above 0. It passes that pick, or
 * null, to the opener through HandBack, which also enables the opener again.
 */
#include "record_ledgers/SpareLendDialog.h"
#include "platform/forms/Design.h"

#include <array>

namespace kavorin::record_ledgers {

namespace {

// The window's outer size.
// The window is 9330 x 5085 twips with its border and title.
constexpr int kWidth = 9330 - 2 * forms::kWindowBorder;
constexpr int kHeight = 5085 - 2 * forms::kWindowBorder - forms::kWindowTitle;
constexpr int kBandHeight = 870;

// The key and the last two columns have width 0, so only brand, model and serial show.
constexpr forms::GridColumn kLendColumns[] = {
    {"", 0, -1},
    {"MARKA", 2800, forms::flexAlignLeftCenter},
    {"MODEL", 2800, forms::flexAlignLeftCenter},
    {"SERİ NO", 2950, forms::flexAlignCenterCenter},
    {"DURUMU", 0, forms::flexAlignCenterCenter},
    {"SERVİS KAYIT NO", 0, forms::flexAlignCenterCenter},
};

}  // namespace

SpareLendDialog::SpareLendDialog(forms::App& app, std::string name)
    : SpareGridScreen(app, std::move(name), kLendColumns) {
    forms::SetWindow(*this, forms::WindowKind::Dialog, "Yedek Cihaz Ver", kWidth, kHeight);
    PlaceBand(kWidth, kBandHeight, 2900);
    forms::LayOut({
        {Command2, "KAPAT", kWidth - 1700, 250, 1560, 450, &Frame6},
        {Grid1, "", 60, kBandHeight + 60, kWidth - 120, kHeight - kBandHeight - 120},
    });
    Grid1.SetToolTipText("  VERİLECEK YEDEK CİHAZIN ÜZERİNE ÇİFT TIKLAYIN  ");
    for (forms::TextBox* t : {&Text2, &Text3, &Text4, &Text5}) t->SetVisible(false);
}

SpareLendDialog::~SpareLendDialog() = default;

db::ListQuery SpareLendDialog::Query(SpareFilter filter, std::string_view search) const {
    return FreeSpareQuery(filter, search);
}

void SpareLendDialog::Form_Load() {
    SpareGridScreen::Form_Load();
    // Clearing Text2 after the load means that closing without a double click hands back null.
    Text2.SetText("");
}

void SpareLendDialog::Grid1_DblClick() {
    const std::string key = PickedKey();
    if (key.empty()) return;
    const int row = Grid1.Row();
    // The key is written through KeyOf, so a key text of 12.7 is stored as 12.
    Text2.SetText(std::to_string(KeyOf(key)));
    Text3.SetText(Grid1.TextMatrix(row, 1));
    Text4.SetText(Grid1.TextMatrix(row, 2));
    Text5.SetText(Grid1.TextMatrix(row, 3));
    Unload();
}

void SpareLendDialog::HandBack(const SparePick* pick) {
    // The opener receives the pick only when it still exists, but it is enabled either way.
    if (SpareLendOpener* opener = handOver_.opener.get()) opener->SparePicked(pick);
    handOver_.opener.Enable();
}

bool SpareLendDialog::Form_Unload() {
    ReleaseData();
    if (ReadsAsKey(Text2.Text())) {
        const SparePick pick{std::to_string(KeyOf(Text2.Text())), Text3.Text(), Text4.Text(),
                             Text5.Text()};
        HandBack(&pick);
    } else {
        HandBack(nullptr);
    }
    return false;
}

}  // namespace kavorin::record_ledgers
