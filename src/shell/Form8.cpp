#include "shell/Form8.h"

#include <cstdio>
#include <exception>
#include <filesystem>

#include "common/EntryKeys.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/regional/Regional.h"
#include "shell/Form90.h"
#include "shell/MainRoutes.h"
#include "shell/PrinterFile.h"
#include "shell/Settings.h"

namespace kavorin::shell {

namespace {

constexpr std::string_view kLoadingBanner = " Veriler Yükleniyor. Lütfen Bekleyin. ";
constexpr int kClientWidth = 13800;
constexpr int kClientHeight = 6600;

// Index of a result column by name, letter case ignored; -1 when there is none.
int ColumnOf(const db::ResultModel& result, std::string_view name) {
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    for (int i = 0; i < result.ColumnCount(); ++i) {
        const std::string& col = result.ColumnName(i);
        if (col.size() != name.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < col.size() && same; ++k)
            same = lower(static_cast<unsigned char>(col[k])) ==
                   lower(static_cast<unsigned char>(name[k]));
        if (same) return i;
    }
    return -1;
}

std::string ShortDate(const forms::DateTime& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day, d.month, d.year);
    return buf;
}

}  // namespace

Form8::Form8(forms::App& app) : forms::Form(app, "Form8") {
    FrameCache.SetVisible(false);
    for (forms::Control* c : Controls()) {
        const auto kind = c->Kind();
        if (c != &FrameCache && kind != forms::ControlKind::CommandButton &&
            kind != forms::ControlKind::Timer && kind != forms::ControlKind::Menu && c != &Label1 &&
            c != &StatusBar1) {
            c->SetContainer(FrameCache);
        }
    }
    for (forms::ComboBox* list : {&Combo1, &Combo2, &Combo3, &Combo5, &Combo6, &Combo7, &Combo11,
                                  &Combo13, &Combo14, &Combo15, &Combo16, &Combo30})
        list->SetSorted(true);
    LayOut();

    Text8.Change = [this] { Text8_Change(); };
    Label1.Change = [this] { Label1_Change(); };
    Timer10.OnTimer = [this] { Timer10_Timer(); };
    Timer2.OnTimer = [this] { Timer2_Timer(); };
    Timer17.OnTimer = [this] { Timer17_Timer(); };
    Timer15.OnTimer = [this] { Timer15_Timer(); };
    Timer20.OnTimer = [this] { Timer20_Timer(); };
    WireRoutes();
}

Form8::~Form8() = default;

void Form8::LayOut() {
    SetClientSize(kClientWidth, kClientHeight);
    SetStartUpPosition(forms::StartPosition::CenterScreen);
    FrameCache.Move(0, 0, 4000, 3000);

    // Top row: the work buttons.
    const std::pair<forms::CommandButton*, const char*> top[] = {{&Command1, "CİHAZ KAYIT"},
                                                                 {&Command2, "CİHAZ SORGULA"},
                                                                 {&Command3, "ÜCRET BİLDİR"},
                                                                 {&Command5, "SERVİSTEKİ CİHAZLAR"},
                                                                 {&Command6, "TESLİMAT ALANI"}};
    int left = 240;
    for (const auto& [button, caption] : top) {
        button->SetCaption(caption);
        button->Move(left, 240, 2500, 700);
        left += 2700;
    }
    // Left: the two counted buttons with a second line.
    Command10.SetCaption("DIŞ SERVİS");
    Command10.SetToolTipText(" BEKLEYEN DIŞ SERVİSLER ");
    Command10.Move(240, 1200, 2500, 900);
    Command11.SetCaption("TAMAMLANMAYAN");
    Command11.SetToolTipText(" TAMAMLANMAYAN CİHAZLAR ");
    Command11.Move(240, 2280, 2500, 900);
    // Right: the counts by status, then the total.
    const std::pair<forms::CommandButton*, const char*> counts[] = {
        {&Command13, "Teknik Serviste - 0"},
        {&Command17, "Parça Bekleyen Cihaz - 0"},
        {&Command18, "0 - Ücret Bildirilecek Cihaz"},
        {&Command16, "0 - Onay Bekleyen"},
        {&Command12, "0 - Onay Verilen Cihaz"},
        {&Command15, "Servisine Gönderilen Cihaz - 0"},
        {&Command14, "0 - Teslim Edilecek Cihaz"}};
    int top2 = 1200;
    for (const auto& [button, caption] : counts) {
        button->SetCaption(caption);
        button->Move(10040, top2, 3520, 500);
        top2 += 600;
    }
    Command19.SetCaption("Servis Genel Toplam Cihaz - 0");
    Command19.Move(10040, top2 + 120, 3520, 500);

    // The busy banner over the middle of the screen.
    forms::FontInfo banner;
    banner.name = "Verdana";
    banner.size = 9.75;
    banner.bold = true;
    Label1.SetFont(banner);
    Label1.SetForeColor(forms::vbWhite);
    Label1.SetBackColor(forms::vbRed);
    Label1.SetAlignment(forms::Align::Center);
    Label1.SetAutoSize(true);
    Label1.SetAllowOverlap(true);
    Label1.SetVisible(false);
    Label1.Move(4000, 3000, 4000, 300);

    StatusBar1.Move(0, kClientHeight - 330, kClientWidth, 330);
}

void Form8::WireRoutes() {
    for (const Route& route : MainRoutes()) {
        forms::Control* c = FindControl(route.name);
        if (!c) continue;
        const Route* r = &route;
        c->Click = [this, r] { OpenRoute(*r); };
    }
}

void Form8::OpenRoute(const Route& route) {
    // The screen is opened only for a user who holds its right, whatever reached this entry.
    if (!route.open || !MayUse(route.name)) return;
    route.open(app(), route);
    if (route.main == MainScreen::Hides) Hide();
}

void Form8::Form_Load() {
    auto& g = app().Globals();
    // 1. Disabled until the first status count.
    SetEnabled(false);
    // 2. Caption.
    SetCaption(g.gAppTitle);
    // 3. Program-wide values of the signed-in user.
    g.gMoneyFormat = "0.00";
    if (auto* regional = app().FindService<regional::RegionalSettings>())
        g.gDecimalSep = common::DecimalSeparator(*regional);
    else
        g.gDecimalSep = common::DecimalSeparator(*regional::MakeTurkishRegionalSettings());
    if (Form90* start = app().IfLoaded<Form90>(); start && start->SignedIn()) {
        g.gUserName = start->SignedIn()->name;
        g.gUserRights = start->SignedIn()->rights;
    }
    // 4. Three centred panels in the status bar.
    while (StatusBar1.PanelCount() < 3) StatusBar1.AddPanel();
    const int widths[] = {2500, 8620, 2500};
    for (int i = 1; i <= 3; ++i) {
        StatusBar1.SetPanelWidth(i, widths[i - 1]);
        StatusBar1.SetPanelAlignment(i, forms::Align::Center);
    }
    // 5. From here on a failure leaves the step and the load goes on.
    Text9.SetText("11");
    Text1.SetText(g.gMainDbPath);
    try {
        std::error_code ec;
        if (std::filesystem::is_regular_file(g.gLogoPath, ec)) {
            const forms::PictureResult logo = app().GetDialogs().LoadPicture(g.gLogoPath);
            if (logo.ok() && !logo.picture.Empty()) SetPicture(logo.picture);
        }
    } catch (const std::exception&) {
    }
    // 9. Its change starts the chain.
    Text8.SetText("1");
}

bool Form8::Form_Unload() {
    app().Quit();  // closing the main screen ends the program
    return false;
}

void Form8::Text8_Change() {
    Timer10.SetEnabled(true);
}

void Form8::Label1_Change() {
    const bool shown = !Label1.Caption().empty();
    Label1.SetVisible(shown);
    SetMousePointer(shown ? forms::vbHourglass : forms::vbDefault);
    if (shown) PlaceBanner();
    app().DoEvents();
}

void Form8::PlaceBanner() {
    Label1.Move(std::max(0, (ScaleWidth() - Label1.Width()) / 2), 3400);
}

void Form8::Timer10_Timer() {
    Timer10.SetEnabled(false);
    if (Form90* start = app().IfLoaded<Form90>()) start->Unload();
    Timer2.SetInterval(250);
    SetBanner(kLoadingBanner);
    Timer2.SetEnabled(true);
}

void Form8::Timer2_Timer() {
    Timer2.SetEnabled(false);
    loading_ = true;
    LoadCache();
    loading_ = false;
    SetBanner("");
    Timer17.SetEnabled(true);
}

std::string Form8::MainDatabasePath() const {
    return common::Trimmed(Text1.Text());
}

bool Form8::OpenData1() {
    try {
        Data1.SetDatabase(db::Database(MainDatabasePath()));
        return true;
    } catch (const std::exception&) {
        Data1.SetDatabase(db::Database());
        return false;
    }
}

std::string Form8::TextDoldur(std::string_view tdSqlStr, std::string_view tdAlanStr) {
    try {
        Data1.SetRecordSource(std::string(tdSqlStr));
        Data1.Refresh();
        const db::ResultModel& result = Data1.Result();
        const int col = ColumnOf(result, tdAlanStr);
        if (result.RowCount() == 0 || col < 0) return {};
        return result.Cell(0, col);
    } catch (const std::exception&) {
        return {};
    }
}

std::optional<std::string> Form8::FirstValue(std::string_view sql) {
    try {
        Data1.SetRecordSource(std::string(sql));
        Data1.Refresh();
        const db::ResultModel& result = Data1.Result();
        if (result.RowCount() == 0 || result.ColumnCount() == 0) return std::string();
        return result.Cell(0, 0);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string Form8::KomboDoldur(forms::ComboBox& kdObj, std::string_view kdSqlStr,
                               std::string_view kdAlanStr) {
    std::string last;
    try {
        Data1.SetRecordSource(std::string(kdSqlStr));
        Data1.Refresh();
        const db::ResultModel& result = Data1.Result();
        const int col = ColumnOf(result, kdAlanStr);
        if (col < 0) return last;
        for (int row = 0; row < result.RowCount(); ++row) {
            last = result.Cell(row, col);
            if (!last.empty()) kdObj.AddItem(last);
        }
    } catch (const std::exception&) {
    }
    return last;
}

void Form8::LoadCache() {
    auto& g = app().Globals();
    // 2. Empty the lists.
    for (forms::ComboBox* list :
         {&Combo1, &Combo2, &Combo3, &Combo5, &Combo6, &Combo7, &Combo10, &Combo11, &Combo12,
          &Combo13, &Combo14, &Combo15, &Combo16, &Combo30})
        list->Clear();
    // 3. Values that stand while the load runs.
    txtayrac.SetText(";");
    txtisgunu.SetText("15");
    txtkdvoran.SetText("18");
    txtkdvdurum.SetText("DHL");
    txtvarkateg.SetText("GENEL");
    txtkontrol.SetText("1111111111");
    // 4, 5.
    OpenData1();
    SetBanner(kLoadingBanner);
    // 6. User names.
    KomboDoldur(Combo3, "SELECT * FROM tbluser;", "usradsoy");
    // 7, 8.
    KomboDoldur(Combo30, "SELECT * FROM tblsmssablon;", "sblad");
    Combo1.AddItem("MÜŞTERİ");
    KomboDoldur(Combo1, "SELECT * FROM musteri WHERE mstrkod='S';", "mstrunvan");
    // 9. Pick-lists.
    const std::pair<forms::ComboBox*, std::string_view> lists[] = {
        {&Combo6, ListCode::Technicians},     {&Combo2, ListCode::Brands},
        {&Combo7, ListCode::OutsideServices}, {&Combo10, ListCode::RepairResults},
        {&Combo11, ListCode::DeviceTypes},    {&Combo5, ListCode::SellerFirms},
        {&Combo14, ListCode::IncomeTypes},    {&Combo13, ListCode::ExpenseTypes}};
    for (const auto& [list, code] : lists) KomboDoldur(*list, SettingQuery(code), "gentan");
    // 10. The status list.
    for (std::string_view status : kFixedStatuses) Combo12.AddItem(status);
    KomboDoldur(Combo12, kUserStatusQuery, "gentan");
    Combo12.AddItem(kLastStatus);
    // 11.
    KomboDoldur(Combo15, SettingQuery(ListCode::NotePhrases), "gentan");
    KomboDoldur(Combo16, SettingQuery(ListCode::OnSiteRegions), "gentan");
    // 12. Single settings: a missing row leaves the box empty.
    const std::pair<forms::TextBox*, std::string_view> singles[] = {
        {&txtkdvdurum, SettingKey::VatMode},           {&txtkontrol, SettingKey::OptionFlags},
        {&txtayrac, SettingKey::CsvSeparator},         {&txtisgunu, SettingKey::WarningDays},
        {&txtvarkateg, SettingKey::DefaultDeviceType}, {&txtkdvoran, SettingKey::VatRate},
        {&txtfrmkodu, SettingKey::WebCompanyCode}};
    for (const auto& [box, key] : singles) box->SetText(TextDoldur(SettingQuery(key), "gentan"));
    // 13. Settings arrays, one query per element; the layouts of the part labels, the invoice
    // and the letterhead forms too, so a saved layout prints after a restart.
    const auto load = [this](auto& array, auto keyOf) {
        for (std::size_t i = 1; i <= array.size(); ++i)
            array[i] = TextDoldur(SettingQuery(keyOf(static_cast<int>(i))), "gentan");
    };
    load(g.WebSettings, [](int i) { return NumberedKey(600, i); });
    load(g.ServiceFormSettings, [](int i) { return NumberedKey(100, i); });
    load(g.ServiceLabelSettings, [](int i) { return FamilyKey("SBE_", i); });
    load(g.SmsSettings, [](int i) { return FamilyKey("SMS_AYR_", i); });
    load(g.PartLabelSettings, [](int i) { return FamilyKey("PBE_", i); });
    load(g.InvoiceX, [](int i) { return FamilyKey("FAT_YAN_", i); });
    load(g.InvoiceY, [](int i) { return FamilyKey("FAT_UST_", i); });
    load(g.InvoiceGeneral, [](int i) { return FamilyKey("FAT_GEN_", i); });
    for (std::size_t brand = 1; brand <= g.Letterhead.size(); ++brand) {
        const std::string prefix = "ASF" + std::to_string(brand) + "_";
        forms::LetterheadLayout& layout = g.Letterhead[brand];
        load(layout.X, [&](int i) { return FamilyKey(prefix + "YAN_", i); });
        load(layout.Y, [&](int i) { return FamilyKey(prefix + "UST_", i); });
        load(layout.General, [&](int i) { return FamilyKey(prefix + "GEN_", i); });
    }
    // 14. Status bar.
    StatusBar1.SetPanelText(1, ShortDate(app().Now()));
    StatusBar1.SetPanelText(2, g.ServiceFormSettings[22]);
    StatusBar1.SetPanelText(3, g.gUserName);
    // 15. Printers of the user.
    ReadPrinterFields();
}

void Form8::ReadPrinterFields() {
    const auto& g = app().Globals();
    PrinterNames names;
    if (!g.gFilesDir.empty()) names = ReadPrinterFile(PrinterFilePath(g.gFilesDir, g.gUserName));
    forms::TextBox* fields[] = {&barprntxt, &serprntxt, &fatprntxt, &irsprntxt, &asfprntxt};
    for (std::size_t i = 0; i < names.size(); ++i) fields[i]->SetText(names[i]);
}

void Form8::WritePrinterFields() {
    const auto& g = app().Globals();
    if (g.gFilesDir.empty()) return;
    const PrinterNames names = {barprntxt.Text(), serprntxt.Text(), fatprntxt.Text(),
                                irsprntxt.Text(), asfprntxt.Text()};
    WritePrinterFile(PrinterFilePath(g.gFilesDir, g.gUserName), names);
}

void Form8::Timer20_Timer() {
    Timer20.SetEnabled(false);
    WritePrinterFields();
}

}  // namespace kavorin::shell
