/*
 * Handles the web module settings screen. Form_Load reads the twenty web settings and shows
 * switches 1 to 4, the address (7), password (8), period (9) and setting 10 in the boxes. KAYDET
 * copies the boxes back into WebSettings and saves all twenty, and restores the previous values
 * when the save does not finish. The connection test builds a fixed record, sends it through
 * BuildWebQuery and SendWebQuery, and on the stored answer writes a mark into the hidden Text10,
 * which the next save stores as setting 10. Frame3 and its controls stay hidden and only carry
 * values.
 */
#include "web_upload/frmwebayar.h"

#include <stdexcept>

#include "common/Dates.h"
#include "common/HttpText.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/db/DbError.h"
#include "platform/forms/Design.h"
#include "platform/forms/SaveEnd.h"
#include "platform/http/HttpClient.h"
#include "platform/shell/Shell.h"
#include "program/ColumnLengths.h"
#include "program/MainScreen.h"
#include "program/ProgramValues.h"
#include "web_upload/WebRequest.h"
#include "web_upload/WebSettingsStore.h"

namespace kavorin::web_upload {

namespace {

constexpr std::string_view kNoAddress = "SUNUCU ADRESİNİ GİRMEDİNİZ";
constexpr std::string_view kNoPassword = "SUNUCU ŞİFRESİNİ GİRMEDİNİZ";
// Written into Text10 after a successful test, and saved as setting 10 by KAYDET.
constexpr std::string_view kTestMark = "OWM_EN";
constexpr std::string_view kStatusPage = "https://www.kavorin.com.tr/cihaz-sorgula/";
// The test record's number: no real record has the number 0, so a server that keeps records by
// number never overwrites a customer's record with the test.
constexpr std::string_view kTestRecordNo = "0";
constexpr std::string_view kTestPhone = "2120000000";
// Command3 becomes enabled only when the trimmed address is longer than this many characters.
constexpr std::size_t kOpenableAddress = 22;

// Used for every box value before it is checked or stored, so blanks around an address or password
// never reach the settings.
std::string Trim(std::string_view text) {
    return std::string(common::TrimBlanks(text));
}

}  // namespace

frmwebayar::frmwebayar(forms::App& app) : forms::Form(app, "frmwebayar") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "Online Web Modülü İşlemleri", 7200, 5400);
    forms::LayOut({
        {Frame1, "", 120, 60, 6960, 3000},
        {Check1, "Online Web Modülü Aktif", 120, 200, 4200, 300, &Frame1},
        {Check2, "Bayi Cihazlarında Ücret Bilgisi Gönderilsin", 120, 520, 5400, 300, &Frame1},
        {Check3, "Müşteri Cihazlarında Ücret Bilgisi Gönderilsin", 120, 840, 5400, 300, &Frame1},
        {Label7, "Sunucu Adresi", 120, 1220, 1800, 285, &Frame1},
        {Text7, "", 2000, 1180, 4200, 315, &Frame1},
        {Command3, "...", 6300, 1180, 480, 315, &Frame1},
        {Label8, "Sunucu Şifresi", 120, 1620, 1800, 285, &Frame1},
        {Text8, "", 2000, 1580, 2400, 315, &Frame1},
        {Label9, "Güncelleme Süresi", 120, 2020, 1800, 285, &Frame1},
        {Text9, "", 2000, 1980, 900, 315, &Frame1},
        {Label10, "dk", 3000, 2020, 480, 285, &Frame1},
        {Command1, "KAYDET", 120, 2420, 2400, 450, &Frame1},
        {Command2, " BAĞLANTIYI KONTROL ET", 2640, 2420, 4140, 450, &Frame1},
        {Frame2, "", 120, 3180, 6960, 2100},
        {Label2, "ONLİNE WEB MODÜLÜ HAKKINDA", 120, 200, 6600, 285, &Frame2},
        {Label3,
         "Online Web Modülü ile Müşterilerinize Cihazlarını İnternetten Sorgulatabilirsiniz.", 120,
         600, 6600, 480, &Frame2},
        {Label4, "Yandaki Linkten Sistemin Çalışmasını Test Edebilirsiniz.", 120, 1140, 6600, 285,
         &Frame2},
        {Label1, std::string(kStatusPage), 120, 1560, 6600, 285, &Frame2},
        {Frame3, "", 0, 0, 2000, 1500},
        {Text10, "", 60, 60, 1800, 315, &Frame3},
        {Check4, "Durumu Tamamlanmış Cihaz Bilgileri Gönderilsin", 60, 420, 1800, 300, &Frame3},
        {txtwebsonuc, "", 60, 780, 1800, 315, &Frame3},
        {Command20, "KAPAT", 60, 1140, 1800, 315, &Frame3},
    });
    // Frame3 holds Text10, Check4, txtwebsonuc and Command20. Check4 and Text10 are therefore only
    // filled from and saved to the settings, never edited by the user.
    Frame3.SetVisible(false);
    Text8.SetPasswordChar("*");
    // Each box's length is limited by the column named with it.
    program::LimitToColumns({{Text7, "tblgeneltan.gentan"},
                             {Text8, "tblgeneltan.gentan"},
                             {Text9, "tblgeneltan.gentan"}});
    Command3.SetToolTipText(" SORGULAMA SAYFASINI AÇ ");
    Label1.SetForeColor(forms::vbBlue);
    Command1.SetFontBold(true);
    Command2.SetFontBold(true);

    Check1.Click = [this] { Check1_Click(); };
    Text7.Change = [this] { Text7_Change(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command20.Click = [this] { Unload(); };
    // Opening a page: a failure is ignored, the desktop shell refuses non-web addresses.
    const auto open = [this](std::string_view target) {
        if (auto* shell = this->app().FindService<shell::ShellService>()) shell->Open(target);
    };
    // Command3 opens the address as typed, without trimming; Label1 opens the page its caption
    // shows.
    Command3.Click = [this, open] { open(Text7.Text()); };
    Label1.Click = [this, open] { open(Label1.Caption()); };
}

void frmwebayar::Form_Load() {
    // The test button stays off until the settings are read and Check1_Click sets it from the
    // switch.
    Command2.SetEnabled(false);
    // loaded_ records this read for the MayWrite check in Command1_Click. When the read fails, the
    // boxes are left unfilled.
    const bool read = forms::LoadRow(*this, loaded_, [&] {
        LoadWebSettings(app());
        return true;
    });
    if (!read) return;
    const auto& web = program::Values(app()).WebSettings;
    forms::CheckBox* boxes[] = {&Check1, &Check2, &Check3, &Check4};
    // A box is ticked only when its setting reads exactly 1. "2" counts as on for SwitchOn but
    // shows unticked here, and saving then writes "0".
    for (int i = 1; i <= 4; ++i) boxes[i - 1]->SetValue(LeadingNumber(web[i]) == 1 ? 1 : 0);
    Text7.SetText(Trim(web[7]));
    Text8.SetText(Trim(web[8]));
    // The period is shown as the number it reads as, not as the stored text.
    Text9.SetText(common::NumberText(LeadingNumber(web[9])));
    Text10.SetText(Trim(web[10]));
    // Both handlers run once so that the two buttons match the loaded values.
    Check1_Click();
    Text7_Change();
}

bool frmwebayar::Form_Unload() {
    // Closing this screen brings the main screen back.
    program::ShowMainScreen(app());
    return false;
}

void frmwebayar::Check1_Click() {
    // The connection test is offered only while the module switch is ticked.
    Command2.SetEnabled(Check1.Value() == 1);
}

void frmwebayar::Text7_Change() {
    Command3.SetEnabled(Trim(Text7.Text()).size() > kOpenableAddress);
}

void frmwebayar::Command1_Click() {
    // An address and a password are required only with the module switched on. With it off, the
    // settings save even when both are empty.
    if (Check1.Value() == 1) {
        if (Trim(Text7.Text()).empty()) {
            MsgBox(std::string(kNoAddress), forms::vbExclamation);
            return;
        }
        if (Trim(Text8.Text()).empty()) {
            MsgBox(std::string(kNoPassword), forms::vbExclamation);
            return;
        }
    }
    // The save goes ahead only when MayWrite allows it for the row read into loaded_.
    if (!forms::MayWrite(*this, loaded_)) return;
    auto& web = program::Values(app()).WebSettings;
    // The values before editing, put back when the save does not finish, so the program values
    // match the settings table again.
    const auto kept = web;
    forms::CheckBox* boxes[] = {&Check1, &Check2, &Check3, &Check4};
    // Switches are stored as "1" or "0".
    for (int i = 1; i <= 4; ++i) web[i] = boxes[i - 1]->Value() == 1 ? "1" : "0";
    // A period below the 5-minute minimum, empty or non-numeric text included, is raised to 5 in
    // the box before it is stored. For example "3" is saved as "5" and "7" stays "7".
    if (LeadingNumber(Text9.Text()) < 5) Text9.SetText("5");
    web[7] = Trim(Text7.Text());
    web[8] = Trim(Text8.Text());
    web[9] = Trim(Text9.Text());
    web[10] = Trim(Text10.Text());
    // Only a finished write closes the screen; otherwise the screen stays open with its boxes as
    // typed.
    const forms::SaveEnd end = forms::RunSave(*this, [&] {
        SaveWebSettings(app());
        return true;
    });
    if (!forms::Written(end)) {
        web = kept;
        return;
    }
    Unload();
}

void frmwebayar::Command2_Click() {
    // The test uses the boxes' current texts, not the saved settings, so an address can be tried
    // before saving. It checks the password before the address, the reverse of KAYDET's order.
    const std::string password = Trim(Text8.Text());
    const std::string address = Trim(Text7.Text());
    if (password.empty()) {
        MsgBox(std::string(kNoPassword), forms::vbExclamation);
        return;
    }
    if (address.empty()) {
        MsgBox(std::string(kNoAddress), forms::vbExclamation);
        return;
    }
    const auto now = app().Now();
    // When the current time cannot be converted, the date parts are sent empty while the time
    // still comes from the current time.
    const auto stamp = common::FromForms(now);
    const std::string date = stamp ? common::DateText(stamp->date) : std::string();
    const std::string time = common::FormatTime(now);

    WebRecordValues v;
    v.recordNo = kTestRecordNo;
    // The record carries the signed-in user's name.
    v.name = app().Globals().gUserName;
    v.make = "ONLINE";
    v.model = "WEB MODULU";
    v.serialNo = "BELDARO";
    v.phone1 = kTestPhone;
    v.arrivalDate = date;
    v.arrivalTime = time;
    // The repair and delivery fields carry the date and time joined by " - ".
    v.repairDate = date + " - " + time;
    v.deliveryDate = v.repairDate;
    v.status = "TEST EDİLECEK";
    v.complaint = "ONLINE WEB MODÜLÜ TEST EDİLECEK.";
    v.workDone = "ONLINE WEB MODÜLÜ TEST EDİLDİ. SONUÇ BAŞARILI.";
    v.origin = "BELDARO";
    v.fee = "12,34";
    // The company code comes from the program values; only the address and password come from the
    // boxes.
    const WebTarget target{address, program::Values(app()).webCompanyCode, password};

    // The failure text stays the answer when no HTTP client service is registered.
    std::string answer(common::kHttpFailed);
    if (auto* client = app().FindService<http::HttpClient>())
        answer = SendWebQuery(*client, BuildWebQuery(target, v));
    // The raw answer goes into the hidden txtwebsonuc.
    txtwebsonuc.SetText(answer);
    if (WebStored(answer)) {
        // The mark reaches the settings table only when KAYDET is pressed afterwards.
        Text10.SetText(std::string(kTestMark));
        MsgBox("SUNUCUYLA BAĞLANTI KURULDU\r\n\r\nTEST KAYDI BAŞARILI ŞEKİLDE GÖNDERİLDİ",
               forms::vbInformation);
        // After a success the test cannot be run again until Check1 is clicked or the screen is
        // loaded again.
        Command2.SetEnabled(false);
    } else {
        // A failed test clears any earlier mark, so the next save stores setting 10 empty.
        Text10.SetText("");
        MsgBox("SUNUCUYLA BAĞLANTI KURULAMADI", forms::vbExclamation);
    }
}

}  // namespace kavorin::web_upload
