#include "shell/Form8.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>

#include "common/EntryKeys.h"
#include "common/Utf8.h"
#include "platform/AsciiCase.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/forms/Design.h"
#include "platform/forms/SaveEnd.h"
#include "platform/print/Printer.h"
#include "platform/regional/Regional.h"
#include "program/MainDatabase.h"
#include "program/Settings.h"
#include "shell/Form90.h"
#include "shell/MainRoutes.h"
#include "shell/PrinterFile.h"
#include "web_upload/WebUploadStarter.h"

namespace kavorin::shell {

namespace {

constexpr std::string_view kLoadingBanner = " Veriler Yükleniyor. Lütfen Bekleyin. ";
// What the cache load tells when one of its reads failed, before the failure's own words.
constexpr std::string_view kValuesNotReadText =
    "Seçim listeleri ve ayarlar veri tabanından tam okunamadı; listeler eksik ya da boş "
    "görünebilir. Veri tabanına ulaşılabildiğinde programı yeniden başlatın.";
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
    LayOut();

    Text8.Change = [this] { Text8_Change(); };
    Label1.Change = [this] { Label1_Change(); };
    Timer10.OnTimer = [this] { Timer10_Timer(); };
    Timer2.OnTimer = [this] { Timer2_Timer(); };
    Timer17.OnTimer = [this] { Timer17_Timer(); };
    Timer15.OnTimer = [this] { Timer15_Timer(); };
    Timer20.OnTimer = [this] { Timer20_Timer(); };
    tmrweb.OnTimer = [this] { web_upload::WebUploadMinute(this->app(), webMinutes_); };
    WireRoutes();
}

Form8::~Form8() = default;

void Form8::LayOut() {
    forms::SetWindow(*this, forms::WindowKind::Main, "", kClientWidth, kClientHeight);
    // clang-format off
    forms::LayOut({
        {FrameCache, "", 0, 0, 4000, 3000},
        // Top row: the work buttons.
        {Command1, "CİHAZ KAYIT", 240, 240, 2500, 700},
        {Command2, "CİHAZ SORGULA", 2940, 240, 2500, 700},
        {Command3, "ÜCRET BİLDİR", 5640, 240, 2500, 700},
        {Command5, "SERVİSTEKİ CİHAZLAR", 8340, 240, 2500, 700},
        {Command6, "TESLİMAT ALANI", 11040, 240, 2500, 700},
        // Left: the two counted buttons with a second line.
        {Command10, "DIŞ SERVİS", 240, 1200, 2500, 900},
        {Command11, "TAMAMLANMAYAN", 240, 2280, 2500, 900},
        // Right: the counts by status, then the total.
        {Command13, "Teknik Serviste - 0", 10040, 1200, 3520, 500},
        {Command17, "Parça Bekleyen Cihaz - 0", 10040, 1800, 3520, 500},
        {Command18, "0 - Ücret Bildirilecek Cihaz", 10040, 2400, 3520, 500},
        {Command16, "0 - Onay Bekleyen", 10040, 3000, 3520, 500},
        {Command12, "0 - Onay Verilen Cihaz", 10040, 3600, 3520, 500},
        {Command15, "Servisine Gönderilen Cihaz - 0", 10040, 4200, 3520, 500},
        {Command14, "0 - Teslim Edilecek Cihaz", 10040, 4800, 3520, 500},
        {Command19, "Servis Genel Toplam Cihaz - 0", 10040, 5520, 3520, 500},
        {StatusBar1, "", 0, kClientHeight - 330, kClientWidth, 330},
    });
    // clang-format on
    Command10.SetToolTipText(" BEKLEYEN DIŞ SERVİSLER ");
    Command11.SetToolTipText(" TAMAMLANMAYAN CİHAZLAR ");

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
    // Placed after its font and size rule, as an auto-sized label must be.
    Label1.Move(4000, 3000, 4000, 300);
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
    if (!MayUse(route.name)) return;
    if (shell::OpenRoute(app(), route) && route.main == shell::MainScreen::Hides) Hide();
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
    // The program ends: a print left open goes to its printer now, where a failure of its end
    // can still be told (each print of the program ends its own document).
    if (auto* printer = app().FindService<print::Printer>()) {
        try {
            printer->EndDoc();
        } catch (const PlatformError& e) {
            MsgBox(forms::ErrorText(e.Number(), e.Description()), forms::vbExclamation,
                   "YAZDIRMA HATASI");
        }
    }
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
    program::HandOutPickLists(app());
    SetBanner("");
    Timer17.SetEnabled(true);
}

void Form8::RecountSoon() {
    Text9.SetText("11");
}

void Form8::ReloadValues() {
    Timer2.SetEnabled(true);
}

void Form8::SavePrinterNamesSoon() {
    Timer20.SetEnabled(true);
}

void Form8::OpenData1() {
    // A database that cannot be opened fails every read of the load with why.
    Data1.SetDatabase(program::MainDbOrFailure(app()));
}

void Form8::KeepLoadFailure(const db::DbError& failure) {
    if (!loadFailure_) loadFailure_ = failure;
}

std::string Form8::TextDoldur(std::string_view tdSqlStr, std::string_view tdAlanStr) {
    try {
        Data1.SetRecordSource(std::string(tdSqlStr));
        Data1.Refresh();
        const db::ResultModel& result = Data1.Result();
        const int col = ColumnOf(result, tdAlanStr);
        if (result.RowCount() == 0 || col < 0) return {};
        return result.Cell(0, col);
    } catch (const db::DbError& e) {
        KeepLoadFailure(e);  // told at the end of the load
        return {};
    }
}

std::map<std::string, std::vector<std::string>> Form8::ReadSettings() {
    std::map<std::string, std::vector<std::string>> settings;
    try {
        Data1.SetRecordSource("SELECT genkod, gentan FROM tblgeneltan ORDER BY genid;");
        Data1.Refresh();
        const db::ResultModel& result = Data1.Result();
        // Keys compare without regard to the case of ASCII letters, as the key column does.
        for (int row = 0; row < result.RowCount(); ++row)
            settings[AsciiLower(result.Cell(row, 0))].push_back(result.Cell(row, 1));
        program::Values(app()).settingsReadFailure.reset();
    } catch (const db::DbError& e) {
        // The settings screens refuse to write what was not read (SaveSettingsOf); the load
        // tells it at its end.
        program::Values(app()).settingsReadFailure = e;
        KeepLoadFailure(e);
        settings.clear();
    }
    return settings;
}

std::optional<std::vector<std::string>> Form8::FirstRow(std::string_view sql) {
    try {
        Data1.SetRecordSource(std::string(sql));
        Data1.Refresh();
        const db::ResultModel& result = Data1.Result();
        std::vector<std::string> fields(static_cast<std::size_t>(result.ColumnCount()));
        if (result.RowCount() > 0)
            for (int c = 0; c < result.ColumnCount(); ++c)
                fields[static_cast<std::size_t>(c)] = result.Cell(0, c);
        return fields;
    } catch (const db::DbError&) {
        // The status count leaves the captions as they were and tries again at its next round
        // (CountStatuses): nothing is shown as 0.
        return std::nullopt;
    }
}

std::string Form8::KomboDoldur(program::PickList& kdObj, std::string_view kdSqlStr,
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
            if (!last.empty()) kdObj.Add(last);
        }
    } catch (const db::DbError& e) {
        KeepLoadFailure(e);  // told at the end of the load; the entries read so far stay
    }
    return last;
}

void Form8::LoadCache() {
    program::ProgramValues& v = program::Values(app());
    // 2. Empty the lists.
    for (program::PickList* list :
         {&v.dealers, &v.brands, &v.users, &v.sellerFirms, &v.technicians, &v.outsideServices,
          &v.repairResults, &v.deviceTypes, &v.statuses, &v.expenseTypes, &v.incomeTypes,
          &v.notePhrases, &v.onSiteRegions, &v.smsTemplates})
        list->Clear();
    // 3. Values that stand while the load runs.
    v.csvSeparator = ";";
    v.warningDays = "15";
    v.vatRate = "18";
    v.vatMode = "DHL";
    v.defaultDeviceType = "GENEL";
    v.optionFlags = "1111111111";
    // 4, 5.
    loadFailure_.reset();
    OpenData1();
    SetBanner(kLoadingBanner);
    // 6. User names.
    KomboDoldur(v.users, "SELECT * FROM tbluser;", "usradsoy");
    // 7, 8.
    KomboDoldur(v.smsTemplates, "SELECT * FROM tblsmssablon;", "sblad");
    v.dealers.Add("MÜŞTERİ");
    KomboDoldur(v.dealers, "SELECT * FROM musteri WHERE mstrkod='S';", "mstrunvan");
    // The rows of the settings table are read in one query (a query per list and per setting
    // would cost a thousand round trips on a server), each key's rows in the order they were
    // written, as the query of the key gives them.
    const std::map<std::string, std::vector<std::string>> settings = ReadSettings();
    const auto rowsOf = [&settings](std::string_view key) -> const std::vector<std::string>& {
        static const std::vector<std::string> kNone;
        const auto found = settings.find(AsciiLower(key));
        return found == settings.end() ? kNone : found->second;
    };
    const auto fill = [&rowsOf](program::PickList& list, std::string_view key) {
        for (const std::string& entry : rowsOf(key))
            if (!entry.empty()) list.Add(entry);
    };
    // A setting is the value of its key's first row.
    const auto setting = [&rowsOf](std::string_view key) {
        const std::vector<std::string>& rows = rowsOf(key);
        return rows.empty() ? std::string() : rows.front();
    };
    // 9. Pick-lists.
    const std::pair<program::PickList*, std::string_view> lists[] = {
        {&v.technicians, program::ListCode::Technicians},
        {&v.brands, program::ListCode::Brands},
        {&v.outsideServices, program::ListCode::OutsideServices},
        {&v.repairResults, program::ListCode::RepairResults},
        {&v.deviceTypes, program::ListCode::DeviceTypes},
        {&v.sellerFirms, program::ListCode::SellerFirms},
        {&v.incomeTypes, program::ListCode::IncomeTypes},
        {&v.expenseTypes, program::ListCode::ExpenseTypes}};
    for (const auto& [list, code] : lists) fill(*list, code);
    // 10. The status list (in the order of its entries).
    for (std::string_view status : program::kFixedStatuses) v.statuses.Add(status);
    KomboDoldur(v.statuses, program::kUserStatusQuery, "gentan");
    v.statuses.Add(program::kLastStatus);
    // 11.
    fill(v.notePhrases, program::ListCode::NotePhrases);
    fill(v.onSiteRegions, program::ListCode::OnSiteRegions);
    // 12. Single settings: a missing row leaves the value empty.
    const std::pair<std::string*, std::string_view> singles[] = {
        {&v.vatMode, program::SettingKey::VatMode},
        {&v.optionFlags, program::SettingKey::OptionFlags},
        {&v.csvSeparator, program::SettingKey::CsvSeparator},
        {&v.warningDays, program::SettingKey::WarningDays},
        {&v.defaultDeviceType, program::SettingKey::DefaultDeviceType},
        {&v.vatRate, program::SettingKey::VatRate},
        {&v.webCompanyCode, program::SettingKey::WebCompanyCode}};
    for (const auto& [value, key] : singles) *value = setting(key);
    // 13. Settings arrays, a setting per element; the layouts of the part labels, the invoice
    // and the letterhead forms too, so a saved layout prints after a restart.
    const auto load = [&setting](auto& array, auto keyOf) {
        for (std::size_t i = 1; i <= array.size(); ++i)
            array[i] = setting(keyOf(static_cast<int>(i)));
    };
    load(v.WebSettings, [](int i) { return program::NumberedKey(600, i); });
    load(v.ServiceFormSettings, [](int i) { return program::NumberedKey(100, i); });
    load(v.ServiceLabelSettings, [](int i) { return program::FamilyKey("SBE_", i); });
    load(v.SmsSettings, [](int i) { return program::FamilyKey("SMS_AYR_", i); });
    load(v.PartLabelSettings, [](int i) { return program::FamilyKey("PBE_", i); });
    load(v.InvoiceX, [](int i) { return program::FamilyKey("FAT_YAN_", i); });
    load(v.InvoiceY, [](int i) { return program::FamilyKey("FAT_UST_", i); });
    load(v.InvoiceGeneral, [](int i) { return program::FamilyKey("FAT_GEN_", i); });
    for (std::size_t brand = 1; brand <= v.Letterhead.size(); ++brand) {
        const std::string prefix = "ASF" + std::to_string(brand) + "_";
        program::LetterheadLayout& layout = v.Letterhead[brand];
        load(layout.X, [&](int i) { return program::FamilyKey(prefix + "YAN_", i); });
        load(layout.Y, [&](int i) { return program::FamilyKey(prefix + "UST_", i); });
        load(layout.General, [&](int i) { return program::FamilyKey(prefix + "GEN_", i); });
    }
    // 14. Status bar.
    StatusBar1.SetPanelText(1, ShortDate(app().Now()));
    StatusBar1.SetPanelText(2, v.ServiceFormSettings[22]);
    StatusBar1.SetPanelText(3, app().Globals().gUserName);
    // 15. Printers of the user.
    ReadPrinterFields();
    // A list or setting that could not be read is told once, not left to show as empty.
    if (loadFailure_)
        MsgBox(std::string(kValuesNotReadText) + "\n" + forms::FailureText(*loadFailure_),
               forms::vbExclamation);
}

void Form8::ReadPrinterFields() {
    const auto& g = app().Globals();
    PrinterNames names;
    if (!g.gFilesDir.empty()) names = ReadPrinterFile(PrinterFilePath(g.gFilesDir, g.gUserName));
    program::PrinterNames& printers = program::Values(app()).printers;
    printers = {names[0], names[1], names[2], names[3], names[4]};
}

void Form8::WritePrinterFields() {
    const auto& g = app().Globals();
    if (g.gFilesDir.empty()) return;
    const program::PrinterNames& p = program::Values(app()).printers;
    const PrinterNames names = {p.labels, p.serviceForm, p.invoice, p.waybill, p.letterhead};
    WritePrinterFile(PrinterFilePath(g.gFilesDir, g.gUserName), names);
}

void Form8::Timer20_Timer() {
    Timer20.SetEnabled(false);
    WritePrinterFields();
}

}  // namespace kavorin::shell
