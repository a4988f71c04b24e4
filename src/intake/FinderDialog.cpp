/*
 * Builds the small pick dialogs of the intake screen: device type, brand, seller firm and model.
 * FinderDialog lays out the panel, search box, close button and grid from a Member's widths. It
 * writes column 1 of a double-clicked entry row into the hand-over's combo box. ListFinder lists
 * one code of tblgeneltan. frm_model_bul instead lists the Model table for the brand passed in
 * through its hidden box.
 */
#include "intake/FinderDialog.h"

#include "common/Numbers.h"
#include "platform/db/SqlText.h"

namespace kavorin::intake {

namespace {

constexpr int kClientHeight = 5550;
constexpr int kCloseWidth = 1455;

FinderDialog::Member DeviceTypeMember() {
    return {{"Cihaz Türü Bul", "Cihaz Türü Ara", "CİHAZ TÜRÜ BİLGİLERİ",
             "  CİHAZ TÜRÜ BİLGİSİNİN ÜZERİNE ÇİFT TIKLAYARAK SEÇİN  ", 3700}};
}

FinderDialog::Member BrandMember() {
    return {{"Marka Bul", "Marka Ara", "MARKA BİLGİLERİ",
             "  MARKA  BİLGİSİNİN ÜZERİNE ÇİFT TIKLAYARAK SEÇİN  ", 3700}};
}

FinderDialog::Member ModelMember() {
    return {{"Model Bul", "Model Ara", "MODEL BİLGİLERİ",
             "  MODEL BİLGİSİNİN ÜZERİNE ÇİFT TIKLAYARAK SEÇİN  ", 3700}};
}

FinderDialog::Member SellerFirmMember() {
    // Only the seller firm gives its own widths; the other members keep the Member defaults.
    return {{"Satıcı Firma Bul", "Satıcı Firma Ara", "SATICI FİRMA BİLGİLERİ", "", 6300},
            7065,
            4680,
            6675};
}

}  // namespace

FinderDialog::FinderDialog(forms::App& app, std::string name, const Member& member)
    : SearchListDialog(app, std::move(name), member.look), member_(member) {
    Command2.SetToolTipText(" EKRANI KAPAT ");
    PanelGeometry g;
    g.panel = {120, 120, member_.gridWidth, 795};
    g.label = {120, 60, member_.searchWidth, 240};
    g.search = {120, 330, member_.searchWidth, 360};
    // The close button sits 120 inside the right edge of the panel. For example, with a gridWidth
    // of 5000, x = 5000 - 120 - 1455 = 3425.
    g.close = {member_.gridWidth - 120 - kCloseWidth, 90, kCloseWidth, 615};
    g.grid = {120, 1020, member_.gridWidth, 4395};
    PlaceControls(member_.windowWidth, kClientHeight, g);
}

void FinderDialog::TakeHandOver(const FinderHandOver& handOver) {
    handOver_ = handOver;
}

bool FinderDialog::IsEntryRow(int row) const {
    // A row whose first cell does not read as a number above 0 is not a pickable entry.
    return common::Val(Grid1.TextMatrix(row, 0)) > 0;
}

void FinderDialog::Grid1_DblClick() {
    if (Grid1.Rows() < 2) return;
    const int row = Grid1.Row();
    // Unlike PartyFinder, a double click on the header or a non-entry row leaves the dialog open.
    if (row < 1 || !IsEntryRow(row)) return;
    const std::string entry(Grid1.TextMatrix(row, 1));
    WritePick(entry);
    Unload();
}

void FinderDialog::WritePick(const std::string& entry) {
    if (forms::ComboBox* target = handOver_.pick.get()) target->SetText(entry);
}

void FinderDialog::EnableOpener() {
    handOver_.opener.Enable();
}

ListFinder::ListFinder(forms::App& app, std::string name, std::string_view listCode,
                       const Member& member)
    : FinderDialog(app, std::move(name), member), listCode_(listCode) {}

std::string ListFinder::LoadQuery() const {
    // The load list is sorted by entry; FullListQuery lists the same rows unsorted.
    return "SELECT genkod,gentan FROM tblgeneltan WHERE genkod='" + listCode_ +
           "' ORDER BY gentan;";
}

std::string ListFinder::FullListQuery() const {
    return "SELECT genkod,gentan FROM tblgeneltan WHERE genkod='" + listCode_ + "';";
}

db::NameSearch ListFinder::SearchQuery(std::string_view search) const {
    return ListSearch(listCode_, db::NameSearch::Match::StartsWith, search);
}

frm_cihturu_bul::frm_cihturu_bul(forms::App& app)
    : ListFinder(app, "frm_cihturu_bul", "6", DeviceTypeMember()) {}

frm_marka_bul::frm_marka_bul(forms::App& app)
    : ListFinder(app, "frm_marka_bul", "3", BrandMember()) {}

void frm_marka_bul::WritePick(const std::string& entry) {
    // The model box is emptied before the brand is written, so a model of the earlier brand does
    // not stay beside the new one.
    if (forms::ComboBox* model = handOver().model.get()) model->Clear();
    FinderDialog::WritePick(entry);
}

frm_satfirma_bul::frm_satfirma_bul(forms::App& app)
    : ListFinder(app, "frm_satfirma_bul", "7", SellerFirmMember()) {}

frm_model_bul::frm_model_bul(forms::App& app) : FinderDialog(app, "frm_model_bul", ModelMember()) {
    // Text2 is never shown; it holds the brand the models are listed for.
    Text2.SetVisible(false);
    Text2.SetTabStop(false);
    Text2.Change = [this] { Text2_Change(); };
}

void frm_model_bul::TakeHandOver(const FinderHandOver& handOver) {
    // The base call runs first, so the hand-over is stored before setting Text2 fires
    // Text2_Change.
    FinderDialog::TakeHandOver(handOver);
    Text2.SetText(handOver.brand);
}

void frm_model_bul::Text2_Change() {
    SetCaption(Text2.Text() + " Modeli Bul");
    Data2.SetRecordSource(FullListQuery());
    // Enabling the timer runs the brand's model list on its next tick.
    Timer1.SetEnabled(true);
}

std::string frm_model_bul::FullListQuery() const {
    return "SELECT Marka,Model FROM Model WHERE Marka='" + db::SqlText(Text2.Text()) + "';";
}

db::NameSearch frm_model_bul::SearchQuery(std::string_view search) const {
    db::NameSearch models;
    models.table = "Model";
    models.columns = {"Marka", "Model"};
    models.column = "Model";
    models.match = db::NameSearch::Match::StartsWith;
    models.term = std::string(search);
    // The brand condition goes through SqlText, and it keeps the search within the current brand's
    // models.
    models.condition = "Marka='" + db::SqlText(Text2.Text()) + "'";
    models.order = {{"Model"}};
    return models;
}

}  // namespace kavorin::intake
