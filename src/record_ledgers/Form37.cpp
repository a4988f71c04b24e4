#include "record_ledgers/Form37.h"

#include <array>

#include "common/Keys.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "common/WheelGrid.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "platform/forms/GridColumns.h"
#include "program/MainDatabase.h"
#include "record_ledgers/LedgerSupport.h"
#include "record_ledgers/UsedParts.h"

namespace kavorin::record_ledgers {

namespace {

constexpr const char* kSelect =
    "SELECT TOP 200 parcaid,parcakodu,parcaadi,paradet,paralfiyat,parbayifiyat,parsatfiyat,"
    "parkutu FROM Parca WHERE ";

constexpr forms::GridColumn kColumns[] = {
    {"", 0, forms::flexAlignLeftCenter},
    {"PARÇA KODU", 2000, forms::flexAlignLeftCenter},
    {"PARÇA ADI", 5000, forms::flexAlignLeftCenter},
    {"S.ADET", 900, forms::flexAlignCenterCenter},
    {"ALIŞ F.", 1000, forms::flexAlignCenterCenter},
    {"BAYİ F.", 1000, forms::flexAlignCenterCenter},
    {"SATIŞ F.", 1000, forms::flexAlignCenterCenter},
    {"ÇEKMECE", 1000, forms::flexAlignCenterCenter},
};

double CellAmount(const forms::FlexGrid& grid, int row, int col) {
    return common::ReadRegional(grid.TextMatrix(row, col)).value_or(0);
}

}  // namespace

Form37::Form37(forms::App& app) : forms::Form(app, "Form37") {
    LayOut();
    source_ = forms::BindToData(Grid1, Data1);

    Text20.Change = [this] { Text20_Change(); };
    Text21.Change = [this] { Text21_Change(); };
    Text22.Change = [this] { Text22_Change(); };
    Text21.KeyPress = [this](int& k) { Text21_KeyPress(k); };
    Text7.KeyPress = [this](int& k) { Text7_KeyPress(k); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Grid1.DblClick = [this] { Grid1_DblClick(); };
    Command2.Click = [this] { Command2_Click(); };
}

Form37::~Form37() = default;

void Form37::LayOut() {
    forms::SetWindow(*this, forms::WindowKind::Dialog, "Parça Ekle", 12560, 6420);
    forms::LayOut({
        {lblText20, "Parça Kodu Ara", 120, 120, 2300, 255},
        {Text20, "", 120, 390, 2300, 330},
        {lblText21, "Parça Adı Ara", 2540, 120, 4200, 255},
        {Text21, "", 2540, 390, 4200, 330},
        {lblText22, "Çekmece Ara", 6860, 120, 1500, 255},
        {Text22, "", 6860, 390, 1500, 330},
        {lblText7, "Adet", 8480, 120, 800, 255},
        {Text7, "", 8480, 390, 800, 330},
        {Command2, "KAPAT", 10940, 300, 1500, 420},
        {Grid1, "", 120, 900, 12320, 5400},
    });
    Text7.SetAlignment(forms::Align::Center);
    Text7.SetMaxLength(3);
    Grid1.SetFixedCols(0);
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);
    Grid1.SetFont({"Verdana", 8.25, true});
    for (int i = 0; auto* c : std::array<forms::Control*, 6>{&Text20, &Text21, &Text22, &Text7,
                                                             &Grid1, &Command2})
        c->SetTabIndex(i++);
}

void Form37::Form_Load() {
    try {
        Data2 = program::OpenMainDb(app());
        Data1.SetDatabase(Data2);
    } catch (const db::DbError& e) {
        ShowFailure(*this, {}, e.Number(), e.Description());
    }
    Data1.SetRecordSource(kDefaultQuery);
    RunQuery();
    forms::SetColumnWidths(Grid1, kColumns);
    SetHeaders();
    Text7.SetText("1");
}

bool Form37::Form_Unload() {
    Timer1.SetEnabled(false);
    handOver_.record.Enable();
    return false;
}

void Form37::MouseWheel(int keys, int rotation, int x, int y) {
    common::ScrollGridsUnderPointer(*this, keys, rotation, x, y);
}

void Form37::RunQuery() {
    forms::RunGridQuery(Grid1, Data1);
}

void Form37::SetHeaders() {
    forms::SetColumnHeaders(Grid1, kColumns);
}

// Each search box builds the whole query from its own text alone.
void Form37::SearchBy(const std::string& text, const char* field, bool anywhere,
                      const char* emptyOrder) {
    const std::string t = common::Trimmed(text);
    std::string query;
    if (t.empty()) {
        query = emptyOrder ? std::string(kSelect) + "paradet > 0 ORDER BY " + emptyOrder + ";"
                           : std::string(kDefaultQuery);
    } else {
        const std::string like = (anywhere ? "*" : "") + db::SqlText(t) + "*";
        query = std::string(kSelect) + field + " LIKE '" + like + "' ORDER BY " + field + ";";
    }
    Data1.SetRecordSource(query);
    Timer1.SetEnabled(true);
}

void Form37::Text20_Change() {
    SearchBy(Text20.Text(), "parcakodu", false, "parcakodu");
}
void Form37::Text21_Change() {
    SearchBy(Text21.Text(), "parcaadi", true, nullptr);
}
void Form37::Text22_Change() {
    SearchBy(Text22.Text(), "parkutu", false, nullptr);
}

void Form37::Text21_KeyPress(int& keyAscii) {
    keyAscii = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(keyAscii)));
}

void Form37::Text7_KeyPress(int& keyAscii) {
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    if (!digit && keyAscii != common::kKeyBackspace && keyAscii != ',') keyAscii = 0;
}

void Form37::Timer1_Timer() {
    Grid1.SetRedraw(false);
    Timer1.SetEnabled(false);
    RunQuery();
    SetHeaders();
    Grid1.SetRedraw(true);
}

void Form37::Grid1_DblClick() {
    if (Grid1.Rows() < 2) return;
    RecordSide* record = handOver_.record.get();
    if (record == nullptr) return;
    const int row = Grid1.Row();
    // A row without a key (an empty list cell) is no part: nothing reaches the database.
    const std::string key = common::Trimmed(Grid1.TextMatrix(row, 0));
    if (!common::AllDigits(key)) return;

    int quantity = LeadingQuantity(Text7.Text());
    if (quantity == 0) {
        Text7.SetText("1");
        quantity = 1;
    }

    PartUse use;
    use.partId = std::stoll(key);
    use.code = Grid1.TextMatrix(row, 1);
    use.name = Grid1.TextMatrix(row, 2);
    use.quantity = quantity;
    use.purchasePrice = CellAmount(Grid1, row, 4);
    use.price =
        ChargedPrice(record->DealerName(), CellAmount(Grid1, row, 6), CellAmount(Grid1, row, 5));
    use.recordNo = handOver_.number.Text();
    use.warranted = record->Warranted();
    use.user = app().Globals().gUserName;
    use.today = TodayText(app());

    try {
        if (UsePartOnRecord(Data2, use) == UseResult::PartMissing) {
            MsgBox("BELİRTTİĞİNİZ PARÇA STOKTA BULUNAMADI");
            return;
        }
    } catch (const db::DbError& e) {
        ShowFailure(*this, "KAYDETME HATASI", e.Number(), e.Description());
        return;
    }
    record->UsedPartsChanged();
    Unload();
}

void Form37::Command2_Click() {
    Unload();
}

}  // namespace kavorin::record_ledgers
