/*
 * Edits the SMS service settings, which are held in the twenty boxes of txtsms. Form_Load fills
 * the boxes from the program values, and Command9 writes them back through the settings store
 * before closing. The message templates live in tblsmssablon of the main database: Timer1 reads
 * their names, Combo1 loads one into Text1, and Command3 and Command20 write or delete one, then
 * ask Timer1 to read the list again. Each edit of Text1 fills the template with fixed sample
 * values into Text2, and each change of Text2 shows its character and part counts. The placeholder
 * insertion point is remembered on every edit, key release and mouse release in Text1, so EKLE
 * inserts where the caret was last left even after the focus has moved.
 */
#include "sms/frmsmsayar.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "common/Dates.h"
#include "common/Keys.h"
#include "common/Numbers.h"
#include "common/Sms.h"
#include "common/Text.h"
#include "common/Utf8.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/forms/Design.h"
#include "platform/forms/SaveEnd.h"
#include "platform/shell/Shell.h"
#include "platform/sms/SmsService.h"
#include "program/ColumnLengths.h"
#include "program/MainDatabase.h"
#include "program/MainScreen.h"
#include "program/ProgramValues.h"
#include "program/Settings.h"
#include "service_print/SettingsStore.h"
#include "sms/SmsLog.h"

namespace kavorin::sms {

namespace {

// The number of setting boxes. The loops run from 1 to 20, while the saved values vector is
// 0-based, so box i goes to values[i - 1].
constexpr int kSettings = 20;
constexpr int kCreditBox = 3;
constexpr int kTestNumberBox = 5;
// This box holds "1" or "0" to mirror Check1. Form_Load ticks the check when its value is above
// zero.
constexpr int kAutomaticBox = 10;
// The boxes shown on the screen; the others keep their loaded values hidden.
constexpr std::array<int, 5> kShownBoxes = {1, 2, 3, 4, 5};

// The placeholder list: the empty entry first.
constexpr std::array<std::string_view, 7> kPlaceholders = {"",
                                                           "<KAYIT_NO>",
                                                           "<MUSTERI_ADI>",
                                                           "<UCRET_BILGISI>",
                                                           "<MODEL_BILGISI>",
                                                           "<MARKA_BILGISI>",
                                                           "<CIHAZ_SERI_NO>"};

// The sample values of the preview.
constexpr std::string_view kSampleRecord = "1234";
constexpr std::string_view kSampleCustomer = "ALI YILMAZ";
constexpr std::string_view kSampleSerial = "1234567890";
constexpr std::string_view kSampleBrand = "MARKA";
constexpr std::string_view kSampleModel = "MODEL";
// The preview fills each placeholder with one of these fixed values, so the counts in Label2 and
// Label3 are those of the sample and not of a real record.
constexpr std::string_view kSampleFee = "12,34";

// Opened by Label10, only when a shell service is registered.
constexpr std::string_view kInfoPage = "https://www.pelmorasms.com.tr/bilgi";

// The key function handed to SaveSettingsOf: it maps a box index to its key in the "SMS_AYR_"
// family.
std::string SmsSettingKey(int i) {
    return program::FamilyKey("SMS_AYR_", i);
}

// Pads a clock part to two digits, for example 7 → "07" and 12 → "12".
std::string TwoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

frmsmsayar::frmsmsayar(forms::App& app) : forms::Form(app, "frmsmsayar") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "SMS Gönderme Ayarları", 13200, 6720);
    forms::LayOut({
        {Frame1, "KULLANICI AYARLARI", 120, 120, 5400, 2760},
        {Label4, "Kullanıcı Adı", 120, 390, 2040, 255, &Frame1},
        {txtsms[1], "", 2280, 360, 3000, 330, &Frame1},
        {Label5, "Şifre", 120, 810, 2040, 255, &Frame1},
        {txtsms[2], "", 2280, 780, 3000, 330, &Frame1},
        {Label6, "Kalan Kontör Bilgisi", 120, 1230, 2040, 255, &Frame1},
        {txtsms[3], "", 2280, 1200, 3000, 330, &Frame1},
        {Label7, "Firma - Başlık Bilgisi", 120, 1650, 2040, 255, &Frame1},
        {txtsms[4], "", 2280, 1620, 3000, 330, &Frame1},
        {Command1, "KALAN KONTÖR ve FİRMA BİLGİSİ SORGULA", 120, 2100, 5160, 480, &Frame1},
        {Frame2, "TEST SMS GÖNDER", 120, 3000, 5400, 1080},
        {txtsms[5], "", 120, 390, 2760, 360, &Frame2},
        {Command2, " TEST SMS GÖNDER", 3000, 330, 2280, 480, &Frame2},
        {Frame3, "DİĞER SEÇENEKLER", 120, 4200, 5400, 1500},
        {Check1, "Şablonları Servis Durumları ile İlişkilendir.", 120, 360, 5160, 300, &Frame3},
        {Command9, " SMS GÖNDERME AYARLARINI KAYDET", 120, 840, 5160, 480, &Frame3},
        {Frame4, "ŞABLON AYARLARI", 5640, 120, 7440, 5580},
        {Frame5, "Şablon Adı", 120, 300, 7200, 900, &Frame4},
        {Combo1, "", 120, 360, 3840, 360, &Frame5},
        {Command4, "YENİ", 4080, 330, 960, 420, &Frame5},
        {Command3, "KAYDET", 5160, 330, 960, 420, &Frame5},
        {Command20, "SİL", 6240, 330, 840, 420, &Frame5},
        {Frame6, "Şablon İçeriği ve Ön İzleme", 120, 1320, 7200, 4140, &Frame4},
        {Text1, "", 120, 300, 6960, 1500, &Frame6},
        {Combo3, "", 120, 1920, 3960, 360, &Frame6},
        {Command15, "EKLE", 4200, 1890, 1080, 420, &Frame6},
        {Label2, "0", 5400, 1920, 780, 360, &Frame6},
        {Label3, "0", 6240, 1920, 840, 360, &Frame6},
        {Text2, "", 120, 2400, 6960, 1620, &Frame6},
        {Frame7, "", 120, 5820, 12960, 780},
        {Label8,
         "Yandaki Linkten SMS Gönderme Hakkında Öğrenmek İstediğiniz Diğer Bilgilere "
         "Ulaşabilirsiniz.",
         120, 240, 8880, 420, &Frame7},
        {Label10, "SMS Servisi Bilgi Sayfası", 9120, 240, 3720, 300, &Frame7},
        {Frame8, "", 0, 0, 6000, 300},
    });
    // Boxes 6 to 20 are laid out 300 apart in the hidden Frame8 (box 6 at 0, box 20 at 4200). The
    // three working controls follow at 4500, 4800 and 5100, so no two of them overlap.
    std::vector<forms::ControlDesign> hidden;
    for (int i = 6; i <= kSettings; ++i)
        hidden.push_back({txtsms[i], "", (i - 6) * 300, 0, 300, 300, &Frame8});
    hidden.push_back({txtzaman, "", 4500, 0, 300, 300, &Frame8});
    hidden.push_back({txtmesson, "", 4800, 0, 300, 300, &Frame8});
    hidden.push_back({Label1, "0", 5100, 0, 300, 300, &Frame8});
    forms::LayOut(hidden);
    // Hiding Frame8 hides every control inside it. Form_Load also sets the visibility of each box
    // on its own.
    Frame8.SetVisible(false);

    txtsms[1].SetMaxLength(20);
    txtsms[2].SetMaxLength(20);
    txtsms[2].SetPasswordChar("*");
    // The credit box cannot be typed into. Only the credit query and a successful test send change
    // it.
    txtsms[3].SetEnabled(false);
    txtsms[4].SetMaxLength(11);
    txtsms[5].SetMaxLength(20);
    txtmesson.SetMaxLength(15);
    Combo1.SetStyle(forms::ComboStyle::DropDownCombo);
    // The template name cannot grow longer than the sblad column of tblsmssablon.
    program::LimitToColumns({{Combo1, "tblsmssablon.sblad"}});
    Text1.SetMultiLine(true);
    Text1.SetScrollBars(2);
    Text1.SetMaxLength(kMaxTyped);
    Text2.SetMultiLine(true);
    Text2.SetBackColor(forms::Rgb(0, 0, 160));
    Text2.SetForeColor(forms::vbWhite);
    Text2.SetToolTipText(" ŞABLON ÖN İZLEME ");
    Label2.SetToolTipText(" SMS KARAKTER SAYISI ");
    Label3.SetToolTipText(" SMS SAYISI  ");
    for (forms::Label* l : {&Label2, &Label3}) {
        l->SetAlignment(forms::Align::Center);
        l->SetBorder(true);
    }
    Label10.SetForeColor(forms::Rgb(0, 0, 255));
    Label10.SetFontUnderline(true);
    Label8.SetWordWrap(true);
    for (forms::CommandButton* b : {&Command1, &Command2, &Command9}) b->SetFontBold(true);

    // The keyboard goes through the account, the test number, the switch, then the templates.
    const std::vector<forms::Control*> order = {&txtsms[1], &txtsms[2], &txtsms[4], &Command1,
                                                &txtsms[5], &Command2,  &Check1,    &Command9,
                                                &Combo1,    &Command4,  &Command3,  &Command20,
                                                &Text1,     &Combo3,    &Command15, &Text2};
    // Tab indexes follow the positions in the vector, from 0 for the user name to 15 for the
    // preview.
    for (std::size_t i = 0; i < order.size(); ++i) order[i]->SetTabIndex(static_cast<int>(i));

    Command9.Click = [this] { Command9_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Combo1.Click = [this] { Combo1_Click(); };
    // Each key typed in the name box is passed through UpperKeyFilter, and the result replaces the
    // key code in place.
    Combo1.KeyPress = [](int& key) {
        key = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(key)));
    };
    Command4.Click = [this] { Command4_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command20.Click = [this] { Command20_Click(); };
    // Choosing a placeholder only moves the caret to the end. PutCaretAtEnd keeps insertPoint_
    // unchanged, so EKLE still inserts at the remembered point.
    Combo3.Click = [this] { PutCaretAtEnd(); };
    Command15.Click = [this] { Command15_Click(); };
    // The insertion point is taken before the preview is rebuilt, so it always reflects the edit
    // that raised this event.
    Text1.Change = [this] {
        RememberInsertPoint();
        Text1_Change();
    };
    // Key and mouse releases move the caret without changing the text, so the insertion point is
    // taken here as well.
    Text1.KeyUp = [this](int&, int) { RememberInsertPoint(); };
    Text1.MouseUp = [this](int, int, int, int) { RememberInsertPoint(); };
    // The counts follow every change of the preview, including the test text that Command2 puts
    // into it.
    Text2.Change = [this] { ShowSmsSize(Text2.Text(), Label2, Label3); };
    // Each key is zeroed, so the preview cannot be typed into. Focus goes back to the end of the
    // editor.
    Text2.KeyPress = [this](int& key) {
        key = 0;
        PutCaretAtEnd();
    };
    Label10.Click = [this] { Label10_Click(); };
}

void frmsmsayar::Form_Load() {
    // When this returns false, nothing is filled and Timer1 is never started.
    if (!service_print::ShowProgramSettings(*this)) return;
    Combo1.Clear();
    Combo3.Clear();
    // If the database fails to open, mainDb_ stays closed. Timer1_Timer and Combo1_Click check
    // IsOpen before they read.
    try {
        mainDb_ = program::OpenMainDb(app());
    } catch (const db::DbError& e) {
        // Told; the templates are then not listed, and their saves meet the closed data.
        MsgBox(forms::FailureText(e), forms::vbExclamation);
    }
    for (std::string_view p : kPlaceholders) Combo3.AddItem(p);
    const auto& settings = program::Values(app()).SmsSettings;
    // Setting i is read from index i, from 1 to 20; index 0 is not used here.
    for (int i = 1; i <= kSettings; ++i) txtsms[i].SetText(settings[static_cast<std::size_t>(i)]);
    if (common::Val(common::Trimmed(txtsms[kAutomaticBox].Text())) > 0)
        Check1.SetValue(forms::vbChecked);
    // Only boxes 1 to 5 are shown. The others keep their loaded values, so saving writes them back
    // unchanged.
    for (int i = 1; i <= kSettings; ++i)
        txtsms[i].SetVisible(std::find(kShownBoxes.begin(), kShownBoxes.end(), i) !=
                             kShownBoxes.end());
    // The template list is read on Timer1's first tick, 250 ms after the load.
    Timer1.SetEnabled(true);
}

bool frmsmsayar::Form_Unload() {
    // Closes the main database and returns to the main screen as the window goes.
    mainDb_.Close();
    program::ShowMainScreen(app());
    return false;
}

void frmsmsayar::Command9_Click() {
    // Before saving, box 10 takes the check's state and the credit is normalized through Val and
    // NumberText. All twenty trimmed values are then saved.
    txtsms[kAutomaticBox].SetText(Check1.Checked() ? "1" : "0");
    txtsms[kCreditBox].SetText(
        common::NumberText(common::Val(common::Trimmed(txtsms[kCreditBox].Text()))));
    std::vector<std::string> values;
    for (int i = 1; i <= kSettings; ++i) values.push_back(common::Trimmed(txtsms[i].Text()));
    // If the save fails, the program values stay as they were and the window stays open with what
    // was typed.
    if (!service_print::SaveSettingsOf(*this, values, SmsSettingKey)) return;
    auto& settings = program::Values(app()).SmsSettings;
    for (int i = 1; i <= kSettings; ++i)
        settings[static_cast<std::size_t>(i)] = values[static_cast<std::size_t>(i - 1)];
    Unload();
}

void frmsmsayar::Command1_Click() {
    const std::string user = common::Trimmed(txtsms[1].Text());
    const std::string password = common::Trimmed(txtsms[2].Text());
    if (user.empty()) {
        MsgBox("KULLANICI ADINI BELİRTMELİSİNİZ", forms::vbExclamation);
        return;
    }
    if (password.empty()) {
        MsgBox("KULLANICI ŞİFRESİNİ BELİRTMELİSİNİZ", forms::vbExclamation);
        return;
    }
    // The service's answer is the remaining credit. An empty or blank answer leaves the window
    // unchanged.
    const std::string answer = app().Service<SmsService>().QueryCredit(user, password, "E");
    if (common::Trimmed(answer).empty()) return;
    // After a successful query the button is disabled, so the query runs once per opening of the
    // window.
    Command1.SetEnabled(false);
    txtsms[kCreditBox].SetText(common::NumberText(common::Val(common::Trimmed(answer))));
}

void frmsmsayar::Command2_Click() {
    // The cleaned number is written back into its box, so the user sees the number that is sent
    // to.
    txtsms[kTestNumberBox].SetText(common::CleanNumber(txtsms[kTestNumberBox].Text()));
    const SmsAccount account{common::Trimmed(txtsms[1].Text()), common::Trimmed(txtsms[2].Text()),
                             common::Trimmed(txtsms[4].Text())};
    const std::string number = common::Trimmed(txtsms[kTestNumberBox].Text());
    const std::pair<bool, std::string_view> checks[] = {
        {account.user.empty(), "KULLANICI ADINI BELİRTMELİSİNİZ"},
        {account.password.empty(), "KULLANICI ŞİFRESİNİ BELİRTMELİSİNİZ"},
        {account.header.empty(), "FİRMA - BAŞLIK BİLGİSİNİ BELİRTMELİSİNİZ"},
        {number.empty(), kNoNumber},
    };
    // The checks run in order, and only the first one that fails is shown.
    for (const auto& [refused, message] : checks) {
        if (refused) {
            MsgBox(message, forms::vbExclamation);
            return;
        }
    }
    const forms::DateTime now = app().Now();
    // The time is built as HH:MM:SS, for example 9:05:03 → "09:05:03".
    const std::string time =
        TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + ":" + TwoDigits(now.second);
    const auto today = common::FromForms(now);
    // The date part is empty when the current time cannot be turned into a date.
    Text2.SetText("TEST SMS - Gonderen: " + app().Globals().gUserName + " Tarih: " +
                  (today ? common::DateText(today->date) : std::string()) + " Saat: " + time);
    // The SMS database is opened for each test send. A DbError is told, and the send results are
    // then not shown.
    db::Database smsDb;
    try {
        smsDb = program::OpenSmsDb(app());
        const SmsSendResult r =
            SendAndLogSms(app(), smsDb, account, common::Trimmed(Text2.Text()), number, "E",
                          {std::nullopt, Text2.Text(), std::string(kTestSms), "1"});
        // The time and package ID of the result are kept in the hidden boxes whether or not the
        // message went out.
        txtzaman.SetText(r.time);
        txtmesson.SetText(r.packageId);
        if (r.sent) {
            // The credit is counted down locally by one, for example 120 → 119, without a new
            // query. If the log write failed, the user is told the message went out but was not
            // logged.
            txtsms[kCreditBox].SetText(
                common::NumberText(common::Val(common::Trimmed(txtsms[kCreditBox].Text())) - 1));
            if (r.notLogged)
                MsgBox(SentNotLoggedText(*r.notLogged), forms::vbExclamation);
            else
                MsgBox("TEST SMS GÖNDERİLDİ", forms::vbInformation);
        }
    } catch (const db::DbError& e) {
        // The SMS data could not be opened: nothing was sent.
        MsgBox(forms::FailureText(e), forms::vbExclamation);
    }
    // The test text is cleared from the preview once the send is done. The validation returns
    // above leave the preview untouched.
    Text2.SetText("");
}

void frmsmsayar::Timer1_Timer() {
    // Disabling the timer first makes it fire once per enabling.
    Timer1.SetEnabled(false);
    // std::exchange reads and resets the flag together. Only the read right after a save or
    // deletion reports its failure as AfterSave.
    const forms::ListQuery when = std::exchange(listAfterSave_, false) ? forms::ListQuery::AfterSave
                                                                       : forms::ListQuery::Plain;
    Combo1.Clear();
    Combo1.SetText("");
    Text1.SetText("");
    program::PickList& names = program::Values(app()).smsTemplates;
    // The program-wide template list is emptied along with Combo1. If the database is closed or
    // the read fails, both are left empty or partly filled.
    names.Clear();
    // The placeholder list goes back to its empty first entry.
    if (Combo3.ListCount() > 0) Combo3.SetListIndex(0);
    if (!mainDb_.IsOpen()) return;
    try {
        db::Recordset rs(mainDb_, "SELECT * FROM tblsmssablon ORDER BY sblid;",
                         db::Recordset::ReadOnly{});
        // Rows come in sblid order and feed both Combo1 and the shared list.
        for (; !rs.Eof(); rs.MoveNext()) {
            Combo1.AddItem(rs.Text("sblad"));
            names.Add(rs.Text("sblad"));
        }
    } catch (const db::DbError& e) {
        // After a template's save or deletion the failure is told as a list not read again.
        MsgBox(forms::FailureText(e, when), forms::vbExclamation);
    }
}

std::string frmsmsayar::TemplateQuery(std::string_view name) {
    // The name is trimmed and escaped with SqlText before it is quoted, and it is matched exactly
    // against sblad.
    return "SELECT * FROM tblsmssablon WHERE sblad ='" + db::SqlText(common::Trimmed(name)) + "';";
}

void frmsmsayar::Combo1_Click() {
    // The editor is cleared first, so an unknown name or a failed read leaves it empty, and the
    // preview follows through Text1's change.
    Text1.SetText("");
    if (!common::Trimmed(Combo1.Text()).empty() && mainDb_.IsOpen()) {
        try {
            db::Recordset rs = mainDb_.OpenRecordset(TemplateQuery(Combo1.Text()));
            if (!rs.Eof()) Text1.SetText(rs.Text("sblbilgi"));
        } catch (const db::DbError& e) {
            // Told; the text box stays empty, and a save of the template writes what is typed.
            MsgBox(forms::FailureText(e), forms::vbExclamation);
        }
    }
    PutCaretAtEnd();
}

void frmsmsayar::Command4_Click() {
    // Clearing both boxes starts a new template. Saving it under a new name adds a row.
    Text1.SetText("");
    Combo1.SetText("");
}

void frmsmsayar::Command3_Click() {
    const std::string name = common::Trimmed(Combo1.Text());
    if (name.empty()) {
        MsgBox("ŞABLON ADINI BELİRTMELİSİNİZ", forms::vbExclamation);
        return;
    }
    if (common::Trimmed(Text1.Text()).empty()) {
        MsgBox("ŞABLON İÇERİĞİNİ BELİRTMELİSİNİZ", forms::vbExclamation);
        return;
    }
    // The template is looked up by name: with no row a new one is added, otherwise the existing
    // row is edited. Saving under an existing name therefore overwrites its content.
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            db::Recordset rs = mainDb_.OpenRecordset(TemplateQuery(name));
            if (rs.Eof())
                rs.AddNew();
            else
                rs.Edit();
            rs.Set("sblad", name);
            // The content is stored through CleanSmsText, so what is saved can differ from what
            // was typed.
            rs.Set("sblbilgi", common::CleanSmsText(Text1.Text()));
            rs.Update();
            return true;
        },
        {}, "KAYDETME HATASI");
    // The list is read again only when RunSave reports the write as done.
    if (!forms::Written(end)) return;
    ReadTemplatesAfterSave();
}

void frmsmsayar::Command20_Click() {
    // A blank name skips the deletion, but the list is still read again.
    if (!common::Trimmed(Combo1.Text()).empty()) {
        const forms::SaveEnd end = forms::RunSave(*this, [&] {
            db::Recordset rs = mainDb_.OpenRecordset(TemplateQuery(Combo1.Text()));
            // A name with no row deletes nothing, yet still counts as written.
            if (!rs.Eof()) rs.Delete();
            return true;
        });
        if (!forms::Written(end)) return;
    }
    ReadTemplatesAfterSave();
}

void frmsmsayar::ReadTemplatesAfterSave() {
    // The read is left to Timer1's next tick, with the flag that marks it as following a save.
    listAfterSave_ = true;
    Timer1.SetEnabled(true);
}

void frmsmsayar::Command15_Click() {
    if (Combo3.ListCount() == 0) return;
    // The editor text is turned into UTF-32 so insertPoint_, a count of characters, indexes
    // characters rather than UTF-8 bytes.
    const std::u32string copy = common::ToU32(Text1.Text());
    const std::string chosen = Combo3.Text();
    // The point is clamped to the text length. For example, with "AB" and insertPoint_ 5, p is 2
    // and the placeholder goes at the end.
    const std::size_t p =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(insertPoint_, 0)), copy.size());
    // When p is 0 the placeholder is appended to the end. Choosing the empty first entry inserts
    // nothing.
    if (p == 0)
        Text1.SetText(Text1.Text() + chosen);
    else
        Text1.SetText(common::ToUtf8(copy.substr(0, p)) + chosen + common::ToUtf8(copy.substr(p)));
    PutCaretAtEnd();
}

void frmsmsayar::Text1_Change() {
    // Setting the preview raises Text2's change, which updates the character and part counts.
    Text2.SetText(common::FillSmsTemplate(Text1.Text(), kSampleRecord, kSampleCustomer,
                                          kSampleSerial, kSampleBrand, kSampleModel, kSampleFee));
}

void frmsmsayar::Label10_Click() {
    if (auto* shell = app().FindService<shell::ShellService>()) shell->Open(kInfoPage);
}

void frmsmsayar::PutCaretAtEnd() {
    // The caret goes after the last character; the insertion point stays where it was.
    const int keep = insertPoint_;
    Text1.SetSelStart(static_cast<int>(common::CharCount(Text1.Text())));
    // Focus is set only while the window is visible.
    if (Visible()) Text1.SetFocus();
    insertPoint_ = keep;
    // The hidden Label1 mirrors the insertion point.
    Label1.SetCaption(std::to_string(insertPoint_));
}

void frmsmsayar::RememberInsertPoint() {
    // With a selection, the point is its end: SelStart 3 with SelLength 4 gives 7. Without a
    // selection, SelStart 3 gives 3.
    insertPoint_ = Text1.SelLength() > 0 ? Text1.SelStart() + Text1.SelLength() : Text1.SelStart();
    Label1.SetCaption(std::to_string(insertPoint_));
}

}  // namespace kavorin::sms
