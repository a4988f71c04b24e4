/*
 * Builds the four phrase pickers from one class: each member supplies its look, its tblgeneltan
 * list code and whether it takes the wide or the narrow layout. The constructor places the search
 * symbol, nests the search panel and the list in Frame2, and passes the geometry to
 * SearchListDialog::PlaceControls. All three queries grow from the same genkod filter. A double
 * click appends the row's phrase, upper-cased, to the hand-over text box and removes the row from
 * the list; the picker unloads itself once the box reaches its maximum length.
 */
#include "intake/PhrasePicker.h"

#include "common/Numbers.h"
#include "common/Text.h"
#include "common/Utf8.h"
#include "intake/SearchSymbol.h"
#include "platform/db/SqlText.h"
#include "platform/forms/Design.h"

namespace kavorin::intake {

namespace {

// Sizes of the two layouts, twips.
struct PickerLayout {
    int clientWidth;
    int clientHeight;
    int frameWidth;
    int frameHeight;
    int panelWidth;
    int searchWidth;
    forms::Rect close;
    int gridHeight;
};

// The wide layout serves the members with wide set, whose entry column is 7800 twips; the search
// box runs from 960 to 6060, clear of the close button at 6600.
constexpr PickerLayout kWide{8550, 4635, 8415, 4575, 8175, 5100, {6600, 90, 1455, 615}, 3435};
// The search symbol stands left of the search label and box, which start at 960.
constexpr int kSymbolWidth = 840;

// The narrow layout serves the members with a 5100-twip entry column; the search box runs from 960
// to 4320, clear of the close button at 4500.
constexpr PickerLayout kNarrow{5925, 4860, 5775, 4755, 5535, 3360, {4500, 90, 855, 615}, 3615};

// The look's parts are, in order: caption, search label, column title, grid tooltip and entry
// width; then the list code and the layout flag.
PhrasePicker::Member ComplaintMember() {
    return {{"Şikayet Bilgisi Getir", "Şikayet Bilgisi Ara", "SABİT ŞİKAYET BİLGİSİ",
             "  SABİT ŞİKAYET BİLGİSİNİN ÜZERİNE ÇİFT TIKLAYARAK SEÇİN  ", 7800},
            "17",
            true};
}

PhrasePicker::Member AccessoryMember() {
    return {{"Aksesuar Bilgisi Getir", "Aksesuar Bilgisi Ara", "AKSESUAR BİLGİSİ",
             "  ÇİFT TIKLAYARAK SEÇİN  ", 5100},
            "18",
            false};
}

PhrasePicker::Member DamageMember() {
    return {{"Fiziksel Hasar Bilgisi Getir", "Fiziksel Hasar Bilgisi Ara", "FİZİKSEL HASAR BİLGİSİ",
             "  ÇİFT TIKLAYARAK SEÇİN  ", 5100},
            "19",
            false};
}

PhrasePicker::Member WorkMember() {
    return {
        {"Yapılan İşlem Bilgisi Getir", "Yapılan İşlem Bilgisi Ara", "SABİT YAPILAN İŞLEM BİLGİSİ",
         "  SABİT YAPILAN İŞLEM BİLGİSİNİN ÜZERİNE ÇİFT TIKLAYARAK SEÇİN  ", 7800},
        "10",
        true};
}

}  // namespace

PhrasePicker::PhrasePicker(forms::App& app, std::string name, const Member& member)
    : SearchListDialog(app, std::move(name), member.look), member_(member) {
    // The layout is chosen once here from the member's flag; nothing changes it later.
    const PickerLayout& l = member_.wide ? kWide : kNarrow;
    // Image1 sits in the white panel at 60, so its 840-twip width ends at 900, just left of the
    // label and box at 960.
    forms::LayOut({
        {Frame2, "", 60, 0, l.frameWidth, l.frameHeight},
        {Image1, "", 60, 60, kSymbolWidth, 720, &Frame6},
    });
    // The panel and the grid are moved into Frame2 before PlaceControls runs, so their rectangles
    // below are measured inside Frame2.
    Frame6.SetContainer(Frame2);
    Grid1.SetContainer(Frame2);
    Image1.SetStretch(true);
    Image1.SetPicture(SearchSymbolPicture());

    PanelGeometry g;
    // The panel ends at 180 + 795 = 975 and the grid starts at 1020; in the wide layout the grid
    // ends at 4455, inside the 4575-twip frame.
    g.panel = {120, 180, l.panelWidth, 795};
    g.label = {960, 60, l.searchWidth, 240};
    g.search = {960, 330, l.searchWidth, 360};
    g.close = l.close;
    g.grid = {120, 1020, l.panelWidth, l.gridHeight};
    PlaceControls(l.clientWidth, l.clientHeight, g);
}

// Selects the code and the phrase of the member's list. The list shown at load is ordered by
// phrase; the query run after the search is emptied adds no order.
std::string PhrasePicker::ListFilter() const {
    return "SELECT genkod,gentan FROM tblgeneltan WHERE genkod='" + std::string(member_.listCode) +
           "'";
}

std::string PhrasePicker::LoadQuery() const {
    return ListFilter() + " ORDER BY gentan;";
}

std::string PhrasePicker::FullListQuery() const {
    return ListFilter() + ";";
}

// A Contains match finds the typed text anywhere in a phrase, not only at its start.
db::NameSearch PhrasePicker::SearchQuery(std::string_view search) const {
    return ListSearch(member_.listCode, db::NameSearch::Match::Contains, search);
}

void PhrasePicker::Grid1_DblClick() {
    // Row 0 is the header, so fewer than two rows means there is nothing to pick.
    if (Grid1.Rows() < 2) return;
    const int row = Grid1.Row();
    // The hidden column 0 must read as a positive number; the header row and rows without a
    // numeric code are ignored.
    if (row < 1 || common::Val(Grid1.TextMatrix(row, 0)) <= 0) return;
    const std::string phrase = common::NormalizeUpper(Grid1.TextMatrix(row, 1));

    forms::TextBox* target = handOver_.text.get();
    if (target) {
        // The box cuts what does not fit at its maximum length.
        target->SetText(common::TrimBlanks(target->Text() + " " + phrase));
    }

    // When the only data row is picked, the grid shrinks to its header row instead of removing
    // that row.
    if (row == 1 && Grid1.Rows() == 2)
        Grid1.SetRows(1);
    else
        Grid1.RemoveItem(row);

    // Only a box with a positive MaxLength closes the picker: one of MaxLength 100 closes it when
    // its text reaches exactly 100 characters, while MaxLength 0 keeps it open.
    if (target && target->MaxLength() > 0 && target->TextLength() == target->MaxLength()) Unload();
}

// Called by SearchListDialog::Form_Unload as the last step of closing, however the window closes.
void PhrasePicker::EnableOpener() {
    handOver_.opener.Enable();
}

// Each named picker is a PhrasePicker with its fixed member and its own form name.
frm_sikayet_ekle::frm_sikayet_ekle(forms::App& app)
    : PhrasePicker(app, "frm_sikayet_ekle", ComplaintMember()) {}

frm_aksesuar_ekle::frm_aksesuar_ekle(forms::App& app)
    : PhrasePicker(app, "frm_aksesuar_ekle", AccessoryMember()) {}

frm_hasar_ekle::frm_hasar_ekle(forms::App& app)
    : PhrasePicker(app, "frm_hasar_ekle", DamageMember()) {}

frm_yapislem_ekle::frm_yapislem_ekle(forms::App& app)
    : PhrasePicker(app, "frm_yapislem_ekle", WorkMember()) {}

}  // namespace kavorin::intake
