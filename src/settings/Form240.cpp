/*
 * Edits the definition lists of the program in one window. Sixteen option buttons, described by
 * kChoices, pick a coded list of tblgeneltan, the brand and model pairs of the Model table, or the
 * technicians (genkod '2'). A pick starts one of three timers. Each timer clears the grid through
 * BeginRead and refills it through ReadView. ReadView finally writes the view number into the
 * hidden txtsecim, whose change shows the matching entry panel; Timer5 then marks the chosen
 * button. The saves and the double-click delete all run through Written in one transaction.
 * Afterwards ReloadLists refreshes the main screen values and the current view's timer reads the
 * grid again.
 */
#include "settings/Form240.h"

#include <array>
#include <cmath>
#include <vector>

#include "common/Keys.h"
#include "common/Numbers.h"
#include "common/Text.h"
#include "common/WheelGrid.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "platform/forms/GridColumns.h"
#include "platform/forms/SaveEnd.h"
#include "program/MainDatabase.h"
#include "program/MainScreen.h"
#include "program/ProgramValues.h"
#include "settings/SettingsLook.h"

namespace kavorin::settings {

namespace {

// Which grid and panel a choice leads to: coded list, brand and model pairs, or technicians.
enum class View { List, Pairs, Technicians };

// One option button of the screen: the member it binds, its caption, the tblgeneltan code for list
// views, and the length limit used for Text1.
struct Choice {
    forms::OptionButton Form240::*button;
    std::string_view caption;
    std::string_view code;  // list code; "" for the pairs and the technicians
    View view;
    int limit;  // characters of an entry of the list
};

// Screen order: the first column top to bottom, then the second.
constexpr std::array<Choice, 16> kChoices = {{
    {&Form240::Option3, "MARKA", "3", View::List, 20},
    {&Form240::Option50, "MODEL", "", View::Pairs, 30},
    {&Form240::Option4, "ÜST SERVİS", "4", View::List, 20},
    {&Form240::Option6, "CİHAZ TÜRÜ", "6", View::List, 20},
    {&Form240::Option7, "SATICI FİRMA", "7", View::List, 20},
    {&Form240::Option11, "SERVİS DURUMU", "11", View::List, 20},
    {&Form240::Option5, "ONARIM SONUCU", "5", View::List, 20},
    {&Form240::Option30, "FİZİKSEL HASAR", "19", View::List, 50},
    {&Form240::Option10, "YAPILAN İŞLEM ", "10", View::List, 100},
    {&Form240::Option17, "ŞİKAYET BİLGİSİ", "17", View::List, 100},
    {&Form240::Option12, "OPERASYONEL BİLGİ", "12", View::List, 100},
    {&Form240::Option13, "DIŞ SERVİS BÖLGESİ", "13", View::List, 20},
    {&Form240::Option20, "AKSESUAR", "18", View::List, 50},
    {&Form240::Option2, "TEKNİSYEN", "", View::Technicians, 30},
    {&Form240::Option8, "GELİR TÜRÜ", "8", View::List, 20},
    {&Form240::Option9, "GİDER TÜRÜ", "9", View::List, 20},
}};
// Choice i goes to column i / 12 and row i % 12. For example, TEKNİSYEN at index 13 lands in
// column 1, row 1: left 120 + 2280 = 2400, top 180 + 330 = 510.
constexpr std::size_t kRowsPerColumn = 12;

// Column 0 holds Modelkat at width 0, hidden. Columns 1 and 2 are the brand and model that the
// delete uses to find the row.
constexpr std::array<forms::GridColumn, 3> kPairColumns = {{
    {"", 0},
    {"MARKA BİLGİSİ", 3000, forms::flexAlignLeftCenter},
    {"MODEL BİLGİSİ", 4000, forms::flexAlignLeftCenter},
}};
// The genid column is hidden. Columns 1 and 2 hold the name and the number (gendetay) that a click
// copies into the technician panel.
constexpr std::array<forms::GridColumn, 3> kTechnicianColumns = {{
    {"", 0},
    {"TEKNİSYEN", 5000, forms::flexAlignLeftCenter},
    {"CEP_TELEFONU", 2000, forms::flexAlignCenterCenter},
}};

constexpr int kChoiceWidth = 2220;
constexpr int kChoiceHeight = 330;
constexpr int kRightLeft = 4920;
constexpr int kRightWidth = 7560;
// The grid runs from 420 to 420 + 4920 = 5340, and the panels start below it at 5400 and end at
// 6300, inside the window height of 6420.
constexpr int kPanelTop = 5400;

// Finds a technician by exact name; both the name and the code are compared as text.
std::string TechnicianQuery(std::string_view name) {
    return "SELECT * FROM tblgeneltan WHERE genkod='2' AND gentan='" + db::SqlText(name) + "';";
}

}  // namespace

Form240::Form240(forms::App& app) : forms::Form(app, "Form240") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "Genel Ayarlar - Tanımlar", 12600, 6420);
    SetBackColor(kScreenBack);
    forms::LayOut({
        {Frame4, "", 120, 60, 4740, kRowsPerColumn * kChoiceHeight + 300},
        {Check1, "TANIM BİLGİ SİLME AKTİF", kRightLeft, 60, 3600, 300},
        {Grid1, "", kRightLeft, 420, kRightWidth, kPanelTop - 480},
        {Frame1, "", kRightLeft, kPanelTop, kRightWidth, 900},
        {Text1, "", 120, 360, 5880, 345, &Frame1},
        {Command1, "KAYDET", 6120, 300, 1320, 450, &Frame1},
        {Frame2, "MODEL TANIMLA", kRightLeft, kPanelTop, kRightWidth, 900},
        {Combo2, "", 120, 360, 2400, 345, &Frame2},
        {Text2, "", 2640, 360, 3360, 345, &Frame2},
        {Command2, "KAYDET", 6120, 300, 1320, 450, &Frame2},
        {Frame3, "TEKNİSYEN TANIMLA", kRightLeft, kPanelTop, kRightWidth, 900},
        {Text3, "", 120, 360, 3600, 345, &Frame3},
        {Text4, "", 3840, 360, 2160, 345, &Frame3},
        {Command3, "KAYDET", 6120, 300, 1320, 450, &Frame3},
    });
    Frame4.SetBackColor(kScreenBack);
    std::vector<forms::ControlDesign> choices;
    // The click handler captures the index, so every button reports its place in kChoices.
    for (std::size_t i = 0; i < kChoices.size(); ++i) {
        const int column = static_cast<int>(i / kRowsPerColumn);
        const int row = static_cast<int>(i % kRowsPerColumn);
        choices.push_back({this->*kChoices[i].button, kChoices[i].caption,
                           120 + column * (kChoiceWidth + 60), 180 + row * kChoiceHeight,
                           kChoiceWidth, kChoiceHeight - 30, &Frame4});
        forms::OptionButton& button = this->*kChoices[i].button;
        button.SetBackColor(kScreenBack);
        button.Click = [this, i] { Choice_Click(i); };
    }
    forms::LayOut(choices);
    Check1.SetForeColor(forms::vbRed);
    Check1.SetBackColor(kScreenBack);
    Check1.SetFontBold(true);
    Grid1.SetToolTipText(" TANIM BİLGİSİNİ SİLMEK İÇİN ÇİFT TIKLAYIN ");
    Grid1.SetFixedCols(0);
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);
    // The three panels stand at one place; one is shown at a time.
    for (forms::Frame* f : {&Frame1, &Frame2, &Frame3}) {
        f->SetBackColor(kScreenBack);
        // Overlap is allowed because all three panels share one rectangle.
        f->SetAllowOverlap(true);
        f->SetVisible(false);
    }
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&Text1, &Combo2, &Text2, &Text3, &Text4})
        c->SetBackColor(kEntryBack);
    Combo2.SetStyle(forms::ComboStyle::DropDownList);
    Combo2.SetSorted(true);
    Combo2.SetToolTipText(" MARKA BİLGİSİ ");
    Text2.SetMaxLength(30);
    Text2.SetToolTipText(" MODEL BİLGİSİ ");
    Text3.SetMaxLength(30);
    Text3.SetToolTipText(" TEKNİSYEN ADI ");
    Text4.SetMaxLength(30);
    Text4.SetAlignment(forms::Align::Center);
    Text4.SetToolTipText(" GSM NUMARASI ");
    for (forms::CommandButton* b : {&Command1, &Command2, &Command3}) {
        b->SetFontBold(true);
        // The save buttons stay disabled until txtsecim_Change shows their panel.
        b->SetEnabled(false);
    }
    // The hidden boxes carry the state: txtheader holds the list caption, txtgenkod the list code
    // that starts a read, and txtsecim the view now shown, which is empty while a read runs.
    for (forms::TextBox* hidden : {&txtheader, &txtgenkod, &txtsecim}) {
        hidden->SetVisible(false);
        hidden->SetTabStop(false);
    }

    forms::BindToData(Grid1, Data1);

    Combo2.Click = [this] { Combo2_Click(); };
    txtgenkod.Change = [this] { txtgenkod_Change(); };
    txtsecim.Change = [this] { txtsecim_Change(); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Timer2.OnTimer = [this] { Timer2_Timer(); };
    Timer3.OnTimer = [this] { Timer3_Timer(); };
    Timer5.OnTimer = [this] { Timer5_Timer(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Grid1.Click = [this] { Grid1_Click(); };
    Grid1.DblClick = [this] { Grid1_DblClick(); };
    // Typed entries are upper case without quotes; Enter saves in the list and pair panels and
    // does nothing in the technician panel.
    const auto upper = [this](forms::CommandButton& save) {
        // Enter clicks the save only while its panel is shown and enabled, and is swallowed either
        // way.
        return [this, &save](int& key) {
            if (key == common::kKeyEnter) {
                key = 0;
                if (save.EffectiveEnabled()) save.Click();
                return;
            }
            // Every other key goes through UpperKeyFilter before the box sees it.
            key = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(key)));
        };
    };
    Text1.KeyPress = upper(Command1);
    Text2.KeyPress = upper(Command2);
    // In the technician boxes Enter is dropped, so only the button saves there.
    const auto noEnter = [](int& key) {
        if (key == common::kKeyEnter) key = 0;
    };
    Text3.KeyPress = noEnter;
    Text4.KeyPress = noEnter;
}

Form240::~Form240() = default;

void Form240::Form_Load() {
    // A database that cannot be opened tells why at the first read.
    Data1.SetDatabase(program::MainDbOrFailure(app()));
    Check1.SetValue(forms::vbUnchecked);
    Option3.SetValue(true);
}

bool Form240::Form_Unload() {
    // The grid is unbound from Data1 before the main screen reloads its values.
    forms::ReleaseBoundData(Grid1, Data1);
    if (auto* main = program::LoadedMainScreen(app())) main->ReloadValues();
    program::ShowMainScreen(app());
    return false;
}

void Form240::MouseWheel(int keys, int rotation, int x, int y) {
    common::ScrollGridsUnderPointer(*this, keys, rotation, x, y);
}

void Form240::PickListsReloaded() {
    // Only the pairs view shows Combo2, so the brand list is refilled from the program values just
    // in that view.
    if (kChoices[chosen_].view == View::Pairs) program::Values(app()).brands.ReplaceItemsOf(Combo2);
}

void Form240::ReloadLists() {
    if (auto* main = program::LoadedMainScreen(app())) main->ReloadValues();
}

// A list choice sets the caption first and then the code; the code change starts Timer1, which
// reads with that caption. The pairs choice refills the brands before Timer2 reads, so the first
// pairs read has no brand filter.
void Form240::Choice_Click(std::size_t choice) {
    chosen_ = choice;
    const Choice& c = kChoices[choice];
    switch (c.view) {
        case View::List:
            txtheader.SetText(c.caption);
            txtgenkod.SetText(c.code);
            break;
        case View::Pairs:
            Combo2.Clear();
            program::Values(app()).brands.CopyTo(Combo2);
            Timer2.SetEnabled(true);
            break;
        case View::Technicians:
            Timer3.SetEnabled(true);
            break;
    }
}

// The pairs and technician timers empty txtgenkod; this test keeps that from starting a list read.
void Form240::txtgenkod_Change() {
    if (!txtgenkod.Text().empty()) Timer1.SetEnabled(true);
}

// View "1", "2" and "3" show Frame1, Frame2 and Frame3 and enable their save. An empty view, set
// while a grid is being read, hides all three and disables every save.
void Form240::txtsecim_Change() {
    const std::string& view = txtsecim.Text();
    const std::array<std::pair<forms::Frame*, forms::CommandButton*>, 3> panels = {
        {{&Frame1, &Command1}, {&Frame2, &Command2}, {&Frame3, &Command3}}};
    const std::array<forms::Control*, 3> firstBox = {&Text1, &Text2, &Text3};
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const bool current = view == std::to_string(i + 1);
        panels[i].first->SetVisible(current);
        panels[i].second->SetEnabled(current);
        if (current) firstBox[i]->SetFocus();  // when the screen can take the focus
    }
    // The brand is left empty while a list panel is shown.
    if (view == "1") Combo2.Clear();
}

void Form240::Combo2_Click() {
    Timer2.SetEnabled(true);
}

// The timers are one-shot: each stops itself here. The grid keeps only its header row, and the
// empty txtsecim hides the panels until the read ends.
void Form240::BeginRead(forms::Timer& timer) {
    timer.SetEnabled(false);
    Grid1.SetRows(1);
    txtsecim.SetText("");
}

// Runs the query into the grid with drawing off and makes sure there are 3 columns for the column
// tables. In the list view the two key columns are hidden and the title is the caption plus "
// TANIMLARI", e.g. "MARKA TANIMLARI". Setting txtsecim last shows the panel, and Timer5 marks the
// button.
void Form240::ReadView(const std::string& query, std::string_view view) {
    Grid1.SetRedraw(false);
    Data1.SetRecordSource(query);
    forms::RunGridQuery(Grid1, Data1);
    if (Grid1.Cols() < 3) Grid1.SetCols(3);
    if (view == "1") {
        const std::string title = txtheader.Text() + " TANIMLARI";
        const std::array<forms::GridColumn, 3> columns = {
            {{"", 0}, {"", 0}, {title, 7000, forms::flexAlignLeftCenter}}};
        forms::SetColumnWidths(Grid1, columns);
        forms::SetColumnHeaders(Grid1, columns);
        Frame1.SetCaption(txtheader.Text() + " TANIMLA");
    } else {
        const auto& columns = view == "2" ? kPairColumns : kTechnicianColumns;
        forms::SetColumnWidths(Grid1, columns);
        forms::SetColumnHeaders(Grid1, columns);
    }
    Grid1.SetRedraw(true);
    txtsecim.SetText(view);
    Timer5.SetEnabled(true);
}

void Form240::Timer1_Timer() {
    BeginRead(Timer1);
    ReadView("SELECT genid,genkod,gentan FROM tblgeneltan WHERE genkod='" +
                 db::SqlText(txtgenkod.Text()) + "' ORDER BY gentan;",
             "1");
}

// Emptying the code here does not start Timer1, because txtgenkod_Change ignores empty text. A
// brand chosen in Combo2 narrows the models to that brand.
void Form240::Timer2_Timer() {
    BeginRead(Timer2);
    txtgenkod.SetText("");
    std::string query = "SELECT Modelkat,Marka,Model FROM Model";
    if (!Combo2.Text().empty()) query += " WHERE Marka='" + db::SqlText(Combo2.Text()) + "'";
    ReadView(query + " ORDER BY Marka,Model;", "2");
}

void Form240::Timer3_Timer() {
    BeginRead(Timer3);
    txtgenkod.SetText("");
    ReadView("SELECT genid,gentan,gendetay FROM tblgeneltan WHERE genkod='2' ORDER BY gentan;",
             "3");
}

// Only list views change the Text1 limit; for example, YAPILAN İŞLEM allows 100 characters and
// MARKA 20.
void Form240::Timer5_Timer() {
    Timer5.SetEnabled(false);
    for (std::size_t i = 0; i < kChoices.size(); ++i)
        (this->*kChoices[i].button).SetBackColor(i == chosen_ ? kChosenBack : kScreenBack);
    if (kChoices[chosen_].view == View::List) Text1.SetMaxLength(kChoices[chosen_].limit);
}

// Drawing is turned back on whatever the outcome, since each caller turns it off before calling. A
// write that finds the entry already there and adds nothing still commits and counts as written.
template <class Write>
bool Form240::Written(Write&& write) {
    // The check for an entry that exists and the write are one transaction: a second
    // workstation saving the same entry meanwhile waits for this one and then finds it.
    const forms::SaveEnd end = forms::RunSave(*this, [&] {
        const db::Database& db = Data1.database();
        db::Transaction tx(db);
        write(db);
        tx.Commit();
        return true;
    });
    Grid1.SetRedraw(true);
    if (!forms::Written(end)) return false;
    // The grid is read again a moment later (the view's timer): a failure then is told as a
    // save that was done and a list that was not read again.
    Grid1.MarkQueryAfterSave();
    return true;
}

// The entry is upper-cased in the box before it is read, and an empty entry returns without a
// message. An existing code and text pair is not added again, yet the box is cleared and the list
// read again as for a new one.
void Form240::Command1_Click() {
    Text1.SetText(common::NormalizeUpper(Text1.Text()));
    const std::string entry = Text1.Text();
    if (entry.empty()) return;
    const std::string code = txtgenkod.Text();
    Grid1.SetRedraw(false);
    const bool ok = Written([&](const db::Database& db) {
        db::Recordset rs =
            db.OpenRecordset("SELECT * FROM tblgeneltan WHERE genkod='" + db::SqlText(code) +
                             "' AND gentan='" + db::SqlText(entry) + "';");
        if (!rs.Eof()) return;
        rs.AddNew();
        rs.Set("gentan", entry);
        rs.Set("genkod", code);
        rs.Update();
    });
    if (!ok) return;
    Text1.SetText("");
    ReloadLists();
    Timer1.SetEnabled(true);
}

// Both the brand and the model are required; a pair that already exists is left as it is.
void Form240::Command2_Click() {
    Text2.SetText(common::NormalizeUpper(Text2.Text()));
    const std::string brand = Combo2.Text();
    const std::string model = Text2.Text();
    if (brand.empty()) {
        MsgBox("Markayı Belirtmelisiniz...", forms::vbExclamation);
        return;
    }
    if (model.empty()) {
        MsgBox("Model Adını Belirtmelisiniz...", forms::vbExclamation);
        return;
    }
    Grid1.SetRedraw(false);
    const bool ok = Written([&](const db::Database& db) {
        db::Recordset rs =
            db.OpenRecordset("SELECT * FROM Model WHERE Marka='" + db::SqlText(brand) +
                             "' AND Model='" + db::SqlText(model) + "';");
        if (!rs.Eof()) return;
        rs.AddNew();
        rs.Set("Model", model);
        rs.Set("Marka", brand);
        rs.Update();
    });
    if (!ok) return;
    Text2.SetText("");
    ReloadLists();
    Timer2.SetEnabled(true);
}

// A technician is matched by name. A new name adds a row with genkod '2', and an existing name
// gets its number replaced. The number is formatted before saving and may be empty.
void Form240::Command3_Click() {
    Text3.SetText(common::NormalizeUpper(Text3.Text()));
    Text4.SetText(common::FormatPhone(Text4.Text()));
    const std::string name = Text3.Text();
    if (name.empty()) {
        MsgBox("Teknisyen Adını Belirtmelisiniz...", forms::vbExclamation);
        return;
    }
    const std::string number = Text4.Text();
    Grid1.SetRedraw(false);
    const bool ok = Written([&](const db::Database& db) {
        db::Recordset rs = db.OpenRecordset(TechnicianQuery(name));
        if (rs.Eof()) {
            rs.AddNew();
            rs.Set("genkod", std::string("2"));
        } else {
            rs.Edit();
        }
        rs.Set("gentan", name);
        rs.Set("gendetay", number);
        rs.Update();
    });
    if (!ok) return;
    Text3.SetText("");
    Text4.SetText("");
    ReloadLists();
    Timer3.SetEnabled(true);
}

// Only in the technician view and on a data row does the click copy the name and number into the
// panel, so the next save edits that technician.
void Form240::Grid1_Click() {
    if (txtsecim.Text() != "3" || Grid1.Row() < 1 || Grid1.Rows() < 2) return;
    Text3.SetText(Grid1.TextMatrix(Grid1.Row(), 1));
    Text4.SetText(Grid1.TextMatrix(Grid1.Row(), 2));
}

// Deleting needs Check1 ticked and a data row. List and technician rows are found by the genid in
// column 0, turned into a number by Val. Pairs are found by brand and model. When no row matches,
// nothing is deleted, but the view is still read again.
void Form240::Grid1_DblClick() {
    if (!Check1.Checked()) {
        MsgBox("Tanım Bilgi Silem Aktif Değil...", forms::vbExclamation);
        return;
    }
    if (Grid1.Row() < 1 || Grid1.Rows() < 2) return;
    const std::string view = txtsecim.Text();
    if (view.empty()) return;  // the grid is being read again
    Grid1.SetRedraw(false);
    const int row = Grid1.Row();
    const std::string key(Grid1.TextMatrix(row, 0));
    const std::string brand(Grid1.TextMatrix(row, 1));
    const std::string model(Grid1.TextMatrix(row, 2));
    const bool ok = Written([&](const db::Database& db) {
        const std::string query =
            view == "2" ? "SELECT * FROM Model WHERE Marka='" + db::SqlText(brand) +
                              "' AND Model='" + db::SqlText(model) + "';"
                        : "SELECT * FROM tblgeneltan WHERE genid=" +
                              std::to_string(static_cast<long long>(common::Val(key))) + ";";
        db::Recordset rs = db.OpenRecordset(query);
        if (!rs.Eof()) rs.Delete();
    });
    if (!ok) return;
    // The view that was shown is read again by its own timer: "1" by Timer1, "2" by Timer2, any
    // other by Timer3.
    ReloadLists();
    (view == "1" ? Timer1 : view == "2" ? Timer2 : Timer3).SetEnabled(true);
}

}  // namespace kavorin::settings
