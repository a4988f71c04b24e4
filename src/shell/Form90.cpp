#include "shell/Form90.h"

#include <filesystem>
#include <optional>
#include <string>

#include "common/Keys.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/files/FileSystem.h"
#include "platform/forms/App.h"
#include "platform/forms/Design.h"
#include "platform/forms/SaveEnd.h"
#include "program/DataFiles.h"
#include "program/MainDatabase.h"
#include "program/UserStore.h"
#include "shell/Form8.h"
#include "shell/frmguncelleme.h"
#include "shell/frmsunucu.h"

namespace kavorin::shell {

namespace {

constexpr int kPanelWidth = 8400;
constexpr int kPanelHeight = 3900;

forms::FontInfo Verdana(double size, bool bold = true) {
    forms::FontInfo f;
    f.name = "Verdana";
    f.size = size;
    f.bold = bold;
    return f;
}

std::string Joined(const std::string& folder, const char* name) {
    return (std::filesystem::path(folder) / name).string();
}

void CloseReaching(forms::App& app) {
    if (auto* window = app.IfLoaded<frmsunucu>()) window->Finish();
}

}  // namespace

Form90::Form90(forms::App& app) : forms::Form(app, "Form90") {
    LayOut();
    Combo1.Click = [this] { Combo1_Click(); };
    Text1.KeyPress = [this](int& k) { Text1_KeyPress(k); };
    Timer9.OnTimer = [this] { Timer9_Timer(); };
    cmdyonkaydet.Click = [this] { cmdyonkaydet_Click(); };
    for (forms::TextBox* box : {&txtyonad, &txtyonsifre, &txtyonsifre2})
        box->KeyPress = [this, box](int& k) { ManagerBox_KeyPress(*box, k); };
}

Form90::~Form90() = default;

void Form90::UpgradeWindow::Report(std::string_view what, double done) {
    CloseReaching(form_.app());  // the server answered: the work on its data is shown now
    form_.app().Screen<frmguncelleme>().Report(what, done);
}

void Form90::UpgradeWindow::Close() {
    if (auto* window = form_.app().IfLoaded<frmguncelleme>()) window->Finish();
}

void Form90::LayOut() {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "", kPanelWidth, kPanelHeight);
    // clang-format off
    forms::LayOut({
        // Sign-in.
        {Frame1, "", 0, 0, kPanelWidth, kPanelHeight},
        {lblbaslik, "KULLANICI GİRİŞİ", 600, 360, 7200, 400, &Frame1},
        {lblkullanici, "KULLANICI ADI", 1200, 1260, 2000, 300, &Frame1},
        {Combo1, "", 3300, 1200, 3900, 360, &Frame1},
        {lblsifre, "ŞİFRE", 1200, 1980, 2000, 300, &Frame1},
        {Text1, "", 3300, 1860, 3900, 480, &Frame1},
        {Label9, "TANIMSIZ KULLANICI GİRİŞİ", 1200, 2700, 6000, 300, &Frame1},
        // The first manager.
        {Frame2, "", 0, 0, kPanelWidth, kPanelHeight},
        {lblyonbaslik, "YÖNETİCİ TANIMLAMA", 600, 240, 7200, 400, &Frame2},
        {lblyonbilgi, "Kayıtlı Kullanıcı Bulunamadı. Yönetici Adını ve Şifresini Girin.",
         600, 720, 7200, 300, &Frame2},
        {lblyonad, "YÖNETİCİ ADI", 1200, 1320, 2000, 300, &Frame2},
        {txtyonad, "", 3300, 1260, 3900, 400, &Frame2},
        {lblyonsifre, "ŞİFRE", 1200, 1860, 2000, 300, &Frame2},
        {txtyonsifre, "", 3300, 1800, 3900, 400, &Frame2},
        {lblyonsifre2, "ŞİFRE (TEKRAR)", 1200, 2400, 2000, 300, &Frame2},
        {txtyonsifre2, "", 3300, 2340, 3900, 400, &Frame2},
        {cmdyonkaydet, "KAYDET VE GİRİŞ YAP", 4200, 3000, 3000, 500, &Frame2},
    });
    // clang-format on
    for (forms::PictureBox* panel : {&Frame1, &Frame2}) {
        panel->SetBorder(false);
        panel->SetAllowOverlap(true);  // the two panels are shown by turns
        panel->SetTabStop(false);      // Tab goes round the boxes, not into the panel itself
    }
    for (forms::Label* title : {&lblbaslik, &lblyonbaslik}) {
        title->SetFont(Verdana(12));
        title->SetAlignment(forms::Align::Center);
    }
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &lblkullanici, &Combo1, &lblsifre, &lblyonad, &txtyonad, &lblyonsifre, &txtyonsifre,
             &lblyonsifre2, &txtyonsifre2})
        c->SetFont(Verdana(9.75));
    Text1.SetPasswordChar("*");
    Text1.SetFont(Verdana(15.75));
    Text1.SetToolTipText("  ŞİFRENİZİ GİRDİKTEN SONRA ENTER TUŞUNA BASIN  ");
    Label9.SetForeColor(forms::vbRed);
    Label9.SetTransparent(true);
    Label9.SetFont(Verdana(8.25));
    Label9.SetAlignment(forms::Align::Center);
    Label9.SetVisible(false);
    lblyonbilgi.SetFont(Verdana(8.25, false));
    lblyonbilgi.SetAlignment(forms::Align::Center);
    txtyonad.SetMaxLength(20);
    txtyonsifre.SetPasswordChar("*");
    txtyonsifre2.SetPasswordChar("*");
}

void Form90::Form_Load() {
    auto& g = app().Globals();
    // 1. Panels hidden and disabled; the window holds the 8400 x 3900 panel.
    Combo1.Clear();
    Frame1.Move(0, 0);
    SetClientSize(kPanelWidth, kPanelHeight);
    for (forms::PictureBox* panel : {&Frame1, &Frame2}) {
        panel->SetVisible(false);
        panel->SetEnabled(false);
    }
    // 2. The file system.
    fso_ = files::MakeLocalFileSystem();
    // 3. Title.
    SetCaption(g.gAppTitle);
    // 4, 5. The working folders, created when missing.
    g.gFilesDir = Joined(g.gProgramDir, "Dosyalar");
    g.gBackupsDir = Joined(g.gProgramDir, "Yedekler");
    g.gReportsDir = Joined(g.gProgramDir, "Raporlar");
    g.gPicturesDir = Joined(g.gProgramDir, "Resimler");
    for (const std::string* folder :
         {&g.gFilesDir, &g.gBackupsDir, &g.gReportsDir, &g.gPicturesDir}) {
        if (fso_->FolderExists(*folder)) continue;
        // The backups, copies of the data files, are for the owner and the group only.
        if (folder == &g.gBackupsDir)
            files::CreateGroupFolder(*folder);
        else
            fso_->CreateFolder(*folder);
    }
    // 6. Files.
    g.gLogoPath = Joined(g.gProgramDir, "Logo.res");
    g.gSmsDbPath = (std::filesystem::path(g.gProgramDir) / "Data" / "SMSDATA.MDB").string();
    g.gMainDbPath = (std::filesystem::path(g.gProgramDir) / "Data" / "PRODATA.mdb").string();
    g.gSupportExePath = Joined(g.gFilesDir, "beldaro_destek.exe");
    // 7. The main database must exist, unless Data/sunucu.conf names the server that holds it.
    if (!program::HasServerFile(app()) && !fso_->FileExists(g.gMainDbPath)) {
        MsgBox("Bağlantı Kurulacak Veri Tabanı Dosyası Bulunamadı", forms::vbExclamation,
               "Veri Tabanı Bağlantı Hatası");
        app().Quit();
        return;
    }
    // The data files at the program's schema (a newer file is refused); the work on an older
    // one is shown in its own window from its first moment. A server is reached first, in a
    // window of its own: up to the connection's time-out when it does not answer.
    if (const std::string place = program::ServerFilePlace(app()); !place.empty())
        app().Screen<frmsunucu>().Reaching(place);
    const auto problem = program::UpgradeDataFiles(app(), &upgradeWindow_);
    CloseReaching(app());
    upgradeWindow_.Close();
    if (problem) {
        MsgBox(problem->text, problem->style, problem->title);
        app().Quit();
        return;
    }
    ShowSignIn();
}

void Form90::ShowSignIn() {
    program::SignInUsers users;
    try {
        users = program::ReadSignInUsers(program::OpenMainDb(app()));
    } catch (const db::DbError& e) {
        // Without a readable user table nobody signs in, and nobody is made a manager.
        const std::string where =
            program::DataServer(app())
                ? "Sunucudaki " + std::string(program::kMainSchema) + " şemasındaki"
                : std::filesystem::path(app().Globals().gMainDbPath).filename().string() +
                      " dosyasındaki";
        MsgBox(where + " kullanıcılar okunamadı.\nHata No  : " + std::to_string(e.Number()) +
                   "\nAçıklama : " + e.Description() + "\n",
               forms::vbExclamation, "Veri Tabanı Bağlantı Hatası");
        app().Quit();
        return;
    }
    // The first manager is asked for only while no user at all exists: a table of inactive
    // users keeps the sign-in (an empty list).
    forms::PictureBox& panel = users.none ? Frame2 : Frame1;
    forms::PictureBox& other = users.none ? Frame1 : Frame2;
    other.SetVisible(false);
    other.SetEnabled(false);
    panel.SetVisible(true);
    panel.SetEnabled(true);
    Combo1.Clear();
    for (const std::string& name : users.active) Combo1.AddItem(name);
    // The first user is chosen already: often the password is all that is left to type.
    if (!users.active.empty()) Combo1.SetListIndex(0);
}

void Form90::Form_Activate() {
    // The choice made at load could not move the focus yet: the window was not shown.
    if (Frame1.Visible() && Combo1.ListIndex() >= 0) Text1.SetFocus();
}

void Form90::Combo1_Click() {
    Text1.SetFocus();
}  // a failure to move the focus is ignored

void Form90::Text1_KeyPress(int& keyAscii) {
    if (keyAscii != forms::vbKeyReturn) return;
    keyAscii = 0;
    std::optional<program::SignedInUser> user;
    std::optional<std::string> failure;
    {
        // The password's check takes seconds on a loaded machine: the busy cursor shows, and an
        // Enter typed again meanwhile does not check a second time.
        forms::BusyWindow busy(*this);
        try {
            user = program::CheckSignIn(program::OpenMainDb(app()), Combo1.Text(), Text1.Text());
        } catch (const db::DbError& e) {
            // A user table that cannot be read is told as such, not as a wrong password.
            failure = forms::FailureText(e);
        } catch (const program::PasswordError& e) {
            // Nor a password check that could not run.
            failure = program::PasswordFailureText(program::kSignInNotCheckedText, e);
        }
    }
    if (failure) {
        MsgBox(*failure, forms::vbExclamation);
        return;
    }
    Text1.SetText("");
    if (!user) {
        Label9.SetVisible(true);
        Timer9.SetEnabled(true);
        return;
    }
    SignInAs(std::move(*user));
}

void Form90::ManagerBox_KeyPress(forms::TextBox& box, int& keyAscii) {
    if (keyAscii != forms::vbKeyReturn) {
        // The name is typed as the rights screen takes it: Turkish upper case, no quotes.
        if (&box == &txtyonad)
            keyAscii = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(keyAscii)));
        return;
    }
    keyAscii = 0;
    if (&box == &txtyonad)
        txtyonsifre.SetFocus();
    else if (&box == &txtyonsifre)
        txtyonsifre2.SetFocus();
    else
        cmdyonkaydet_Click();
}

void Form90::Timer9_Timer() {
    Timer9.SetEnabled(false);
    Label9.SetVisible(false);
}

void Form90::cmdyonkaydet_Click() {
    const std::string name = program::StoredUserName(txtyonad.Text());
    if (name.empty()) {
        MsgBox("Yönetici Adını Girmelisiniz...", forms::vbExclamation);
        txtyonad.SetFocus();
        return;
    }
    if (txtyonsifre.Text().empty()) {
        MsgBox("Şifre Girmelisiniz...", forms::vbExclamation);
        txtyonsifre.SetFocus();
        return;
    }
    if (txtyonsifre.Text() != txtyonsifre2.Text()) {
        MsgBox("Girilen Şifreler Aynı Değil...", forms::vbExclamation);
        txtyonsifre2.SetText("");
        txtyonsifre2.SetFocus();
        return;
    }
    const std::string rights = program::ManagerRights();
    std::optional<std::string> notHashed;
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            forms::BusyWindow busy(*this);  // the password is hashed: seconds
            try {
                return program::CreateFirstManager(program::OpenMainDb(app()), name,
                                                   txtyonsifre.Text(), rights);
            } catch (const program::PasswordError& e) {
                // Before anything is written.
                notHashed = program::PasswordFailureText(program::kPasswordNotSavedText, e);
                return false;
            }
        },
        {}, "KAYDETME HATASI");
    if (notHashed) {
        MsgBox(*notHashed, forms::vbExclamation);
        return;
    }
    if (end == forms::SaveEnd::Refused) {
        // A user was added meanwhile (another workstation): signing in is the way now.
        txtyonsifre.SetText("");
        txtyonsifre2.SetText("");
        MsgBox("Kayıtlı Kullanıcı Bulunduğundan Yönetici Tanımlanamaz...", forms::vbExclamation);
        ShowSignIn();
        return;
    }
    if (!forms::Written(end)) return;
    txtyonsifre.SetText("");
    txtyonsifre2.SetText("");
    SignInAs(program::SignedInUser{name, rights});
}

void Form90::SignInAs(program::SignedInUser user) {
    signedIn_ = std::move(user);
    app().Screen<Form8>().Show();
}

}  // namespace kavorin::shell
