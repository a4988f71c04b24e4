#include "shell/Form90.h"

#include <exception>
#include <filesystem>
#include <string>

#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/files/FileSystem.h"
#include "shell/Form8.h"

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

}  // namespace

Form90::Form90(forms::App& app) : forms::Form(app, "Form90") {
    LayOut();
    Combo1.Click = [this] { Combo1_Click(); };
    Text1.KeyPress = [this](int& k) { Text1_KeyPress(k); };
    Timer9.OnTimer = [this] { Timer9_Timer(); };
    cmdyonkaydet.Click = [this] { cmdyonkaydet_Click(); };
}

Form90::~Form90() = default;

void Form90::LayOut() {
    SetBorderStyle(forms::BorderStyle::FixedSingle);
    SetMinButton(false);
    SetMaxButton(false);
    SetStartUpPosition(forms::StartPosition::CenterScreen);

    for (forms::PictureBox* panel : {&Frame1, &Frame2}) {
        panel->SetBorder(false);
        panel->Move(0, 0, kPanelWidth, kPanelHeight);
        panel->SetAllowOverlap(true);  // the two panels are shown by turns
    }

    lblbaslik.SetContainer(Frame1);
    lblbaslik.SetCaption("KULLANICI GİRİŞİ");
    lblbaslik.SetFont(Verdana(12));
    lblbaslik.SetAlignment(forms::Align::Center);
    lblbaslik.Move(600, 360, 7200, 400);
    lblkullanici.SetContainer(Frame1);
    lblkullanici.SetCaption("KULLANICI ADI");
    lblkullanici.SetFont(Verdana(9.75));
    lblkullanici.Move(1200, 1260, 2000, 300);
    Combo1.SetContainer(Frame1);
    Combo1.SetFont(Verdana(9.75));
    Combo1.Move(3300, 1200, 3900, 360);
    lblsifre.SetContainer(Frame1);
    lblsifre.SetCaption("ŞİFRE");
    lblsifre.SetFont(Verdana(9.75));
    lblsifre.Move(1200, 1980, 2000, 300);
    Text1.SetContainer(Frame1);
    Text1.SetPasswordChar("*");
    Text1.SetFont(Verdana(15.75));
    Text1.SetToolTipText("  ŞİFRENİZİ GİRDİKTEN SONRA ENTER TUŞUNA BASIN  ");
    Text1.Move(3300, 1860, 3900, 480);
    Label9.SetContainer(Frame1);
    Label9.SetCaption("TANIMSIZ KULLANICI GİRİŞİ");
    Label9.SetForeColor(forms::vbRed);
    Label9.SetTransparent(true);
    Label9.SetFont(Verdana(8.25));
    Label9.SetAlignment(forms::Align::Center);
    Label9.Move(1200, 2700, 6000, 300);
    Label9.SetVisible(false);

    lblyonbaslik.SetContainer(Frame2);
    lblyonbaslik.SetCaption("YÖNETİCİ TANIMLAMA");
    lblyonbaslik.SetFont(Verdana(12));
    lblyonbaslik.SetAlignment(forms::Align::Center);
    lblyonbaslik.Move(600, 240, 7200, 400);
    lblyonbilgi.SetContainer(Frame2);
    lblyonbilgi.SetCaption("Kayıtlı Kullanıcı Bulunamadı. Yönetici Adını ve Şifresini Girin.");
    lblyonbilgi.SetFont(Verdana(8.25, false));
    lblyonbilgi.SetAlignment(forms::Align::Center);
    lblyonbilgi.Move(600, 720, 7200, 300);
    const std::pair<forms::Label*, const char*> captions[] = {
        {&lblyonad, "YÖNETİCİ ADI"}, {&lblyonsifre, "ŞİFRE"}, {&lblyonsifre2, "ŞİFRE (TEKRAR)"}};
    forms::TextBox* boxes[] = {&txtyonad, &txtyonsifre, &txtyonsifre2};
    int top = 1260;
    for (int i = 0; i < 3; ++i) {
        captions[i].first->SetContainer(Frame2);
        captions[i].first->SetCaption(captions[i].second);
        captions[i].first->SetFont(Verdana(9.75));
        captions[i].first->Move(1200, top + 60, 2000, 300);
        boxes[i]->SetContainer(Frame2);
        boxes[i]->SetFont(Verdana(9.75));
        boxes[i]->Move(3300, top, 3900, 400);
        top += 540;
    }
    txtyonad.SetMaxLength(20);
    txtyonsifre.SetPasswordChar("*");
    txtyonsifre2.SetPasswordChar("*");
    cmdyonkaydet.SetContainer(Frame2);
    cmdyonkaydet.SetCaption("KAYDET VE GİRİŞ YAP");
    cmdyonkaydet.Move(4200, 3000, 3000, 500);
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
         {&g.gFilesDir, &g.gBackupsDir, &g.gReportsDir, &g.gPicturesDir})
        if (!fso_->FolderExists(*folder)) fso_->CreateFolder(*folder);
    // 6. Files.
    g.gLogoPath = Joined(g.gProgramDir, "Logo.res");
    g.gSmsDbPath = (std::filesystem::path(g.gProgramDir) / "Data" / "SMSDATA.MDB").string();
    g.gMainDbPath = (std::filesystem::path(g.gProgramDir) / "Data" / "PRODATA.mdb").string();
    g.gSupportExePath = Joined(g.gFilesDir, "beldaro_destek.exe");
    // 7. The main database must exist.
    if (!fso_->FileExists(g.gMainDbPath)) {
        MsgBox("Bağlantı Kurulacak Veri Tabanı Dosyası Bulunamadı", forms::vbExclamation,
               "Veri Tabanı Bağlantı Hatası");
        app().Quit();
        return;
    }
    ShowSignIn();
}

void Form90::ShowSignIn() {
    std::vector<std::string> names;
    try {
        names = program::ActiveUserNames(db::Database(app().Globals().gMainDbPath));
    } catch (const db::DbError&) {
    }
    forms::PictureBox& panel = names.empty() ? Frame2 : Frame1;
    panel.SetVisible(true);
    panel.SetEnabled(true);
    for (const std::string& name : names) Combo1.AddItem(name);
}

void Form90::Combo1_Click() {
    Text1.SetFocus();
}  // a failure to move the focus is ignored

void Form90::Text1_KeyPress(int& keyAscii) {
    if (keyAscii != forms::vbKeyReturn) return;
    keyAscii = 0;
    std::optional<program::SignedInUser> user;
    try {
        user = program::CheckSignIn(db::Database(app().Globals().gMainDbPath), Combo1.Text(),
                                    Text1.Text());
    } catch (const std::exception&) {
    }
    Text1.SetText("");
    if (!user) {
        Label9.SetVisible(true);
        Timer9.SetEnabled(true);
        return;
    }
    SignInAs(std::move(*user));
}

void Form90::Timer9_Timer() {
    Timer9.SetEnabled(false);
    Label9.SetVisible(false);
}

void Form90::cmdyonkaydet_Click() {
    const std::string name(common::TrimBlanks(txtyonad.Text()));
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
    try {
        program::CreateUser(db::Database(app().Globals().gMainDbPath), name, txtyonsifre.Text(),
                            rights);
    } catch (const db::DbError& e) {
        MsgBox(
            "Hata No  : " + std::to_string(e.Number()) + "\nAçıklama : " + e.Description() + "\n",
            forms::vbExclamation, "KAYDETME HATASI");
        return;
    }
    txtyonsifre.SetText("");
    txtyonsifre2.SetText("");
    SignInAs(program::SignedInUser{name, rights});
}

void Form90::SignInAs(program::SignedInUser user) {
    signedIn_ = std::move(user);
    app().Screen<Form8>().Show();
}

}  // namespace kavorin::shell
