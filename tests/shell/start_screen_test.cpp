/*
 * Drives the program's start, ShowStartScreen, against prepared program folders and checks what
 * the user sees. The start first creates the working folders, then checks the data folder and its
 * files. It refuses with a message, a quit request and no loaded form when they are missing,
 * empty, foreign, damaged, newer, read-only or on a network share. An older schema is upgraded
 * after a backup into Yedekler, and indexes recorded with other collation rules are rebuilt, both
 * inside the frmguncelleme window before the sign-in. Form90 then shows either the user list and
 * password box (Frame1) or, with no user at all, the first-manager form (Frame2); a successful
 * sign-in or save loads Form8 and fills the globals.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "platform/db/NetworkShare.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/SchemaSteps.h"
#include "platform/db/SqliteEngine.h"
#include "platform/print/Printer.h"
#include "program/UserStore.h"
#include "shell/Form8.h"
#include "shell/Form90.h"
#include "shell/ShellFixture.h"
#include "shell/Startup.h"
#include "shell/frmguncelleme.h"
#include "support/DamagedFile.h"
#include "support/MemoryLimit.h"
#include "support/PrivateMounts.h"

namespace kavorin::shell {
namespace {

using forms::MsgIcon;
using kavorin::testing::OnPostgres;
using testing::ShellFixture;
namespace fs = std::filesystem;

TEST(Startup, TheTestKitShowsMoneyBoxesAsTheProgramDoes) {
    forms::App program(std::make_unique<forms::ManualClock>(forms::DateTime{2024, 3, 15}),
                       std::make_unique<forms::ScriptedDialogs>());
    InstallServices(program, nullptr);
    forms::testing::ScreenTestKit kit;
    struct Case {
        const char* text;
        const char* format;
        const char* shown;
    };
    for (const Case& c : {Case{"15,2542372881356", "0.00", "15,25"},
                          Case{"1234,5", "#,##0.00", "1.234,50"}, Case{"abc", "0.00", "abc"}}) {
        // Numbers use a comma for decimals and a dot for thousands, and the format sets the
        // decimals shown: "15,2542372881356" with "0.00" shows "15,25". Text that is not a number
        // comes back as it was. The bare app with its services installed must match the test kit's
        // app in every case.
        EXPECT_EQ(program.FormatForDisplay(c.text, c.format), c.shown);
        EXPECT_EQ(kit.app.FormatForDisplay(c.text, c.format), c.shown);
    }
}

TEST(StartScreen, CreatesTheFoldersAndEndsWithoutTheMainDatabase) {
    ShellFixture t;
    for (const char* sub : {"Dosyalar", "Yedekler", "Raporlar", "Resimler"})
        fs::remove_all(t.folder.Dir() / sub);
    // All four working folders and the main file are removed first, so the start must make the
    // folders again before it finds the main file missing.
    fs::remove(t.folder.MainDbPath());

    ShowStartScreen(t.kit.app, t.folder.Dir());

    for (const char* sub : {"Dosyalar", "Yedekler", "Raporlar", "Resimler"})
        EXPECT_TRUE(fs::is_directory(t.folder.Dir() / sub)) << sub;
    const auto msg = t.kit.PopMessage();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->text, "Bağlantı Kurulacak Veri Tabanı Dosyası Bulunamadı");
    EXPECT_EQ(msg->title, "Veri Tabanı Bağlantı Hatası");
    EXPECT_EQ(msg->icon, MsgIcon::Exclamation);
    EXPECT_TRUE(t.kit.app.QuitRequested());
    EXPECT_TRUE(t.kit.app.LoadedForms().empty());
}

TEST(StartScreen, EndsWithAMessageWhenADataFileIsNewerThanTheProgram) {
    ShellFixture t;
    // 999 is above any schema step the program knows, so the start refuses with a critical message
    // that names the file's version.
    kavorin::testing::SetSchemaVersion(t.folder.Main(), 999);

    ShowStartScreen(t.kit.app, t.folder.Dir());

    const auto msg = t.kit.PopMessage();
    ASSERT_TRUE(msg);
    EXPECT_TRUE(
        msg->text.starts_with("PRODATA.mdb dosyası bu programdan daha yeni bir sürümle "
                              "kullanılmış (dosyanın şema sürümü 999,"))
        << msg->text;
    EXPECT_EQ(msg->title, "Veri Tabanı Sürümü");
    EXPECT_EQ(msg->icon, MsgIcon::Critical);
    EXPECT_TRUE(t.kit.app.QuitRequested());
    EXPECT_TRUE(t.kit.app.LoadedForms().empty());
}

// An older data file is brought up to the program's version before the sign-in, in a window of
// its own that shows what is being done and a bar from the start and cannot be closed half-way.
TEST(StartScreen, AnOlderDataFileIsBroughtUpInItsOwnWindowBeforeTheSignIn) {
    ShellFixture t;
    t.AddUser("AHMET", "a1", program::ManagerRights());
    const std::string last = std::to_string(db::LastVersion(db::MainFileSteps()));
    // The file as the step before the last left it: without the index of the statuses.
    t.folder.Exec("DROP INDEX Kayit_Durumu_Geltar;");
    kavorin::testing::SetSchemaVersion(t.folder.Main(), db::LastVersion(db::MainFileSteps()) - 1);
    // What the window shows each time it is drawn during the work.
    struct Drawn : forms::AppObserver {
        // The observer is called back on every DoEvents of the work and records the window's
        // caption and bar each time. closable is ANDed across the draws, so it turns false at the
        // first draw where the user could not close the window.
        forms::App* app = nullptr;
        std::vector<std::string> texts;
        std::vector<double> bar;
        bool closable = true;
        void DoEvents() override {
            auto* w = app->IfLoaded<frmguncelleme>();
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->Visible());
            texts.push_back(w->lblne.Caption());
            bar.push_back(w->ProgressBar1.Value());
            closable = closable && w->UserClose();
        }
    } drawn;
    drawn.app = &t.kit.app;
    t.kit.app.SetObserver(&drawn);

    ShowStartScreen(t.kit.app, t.folder.Dir());
    t.kit.app.SetObserver(nullptr);

    // The first draw is the backup at 0 per cent, worded for a schema on the server or for a file
    // otherwise. The last draw is the finished message at 100.
    ASSERT_GE(drawn.texts.size(), 2u);
    EXPECT_EQ(drawn.texts.front(), OnPostgres() ? "PRODATA.mdb şemasının yedeği alınıyor..."
                                                : "PRODATA.mdb dosyasının yedeği alınıyor...");
    EXPECT_EQ(drawn.bar.front(), 0);
    EXPECT_EQ(drawn.texts.back(), "PRODATA.mdb bu sürüme getirildi.");
    EXPECT_EQ(drawn.bar.back(), 100);
    EXPECT_FALSE(drawn.closable);
    // Once the work is done the window is unloaded, the sign-in frame is up, the schema is at the
    // last step and exactly one backup sits in Yedekler.
    EXPECT_FALSE(t.kit.app.IsLoaded<frmguncelleme>());
    auto& f = *t.kit.app.IfLoaded<Form90>();
    EXPECT_TRUE(f.Frame1.Visible());
    EXPECT_EQ(db::SchemaVersion(t.Db()), db::LastVersion(db::MainFileSteps()));
    EXPECT_EQ(std::distance(fs::directory_iterator(t.folder.Dir() / "Yedekler"),
                            fs::directory_iterator()),
              1);
    forms::testing::ScreenTestKit::ExpectCleanLayout(t.kit.app.Screen<frmguncelleme>());

    // A file at the program's version: no window.
    ShellFixture current;
    // A second folder, already at the current version, goes through the same start with no window
    // and no backup.
    current.AddUser("AHMET", "a1", program::ManagerRights());
    ShowStartScreen(current.kit.app, current.folder.Dir());
    EXPECT_FALSE(current.kit.app.IsLoaded<frmguncelleme>());
    EXPECT_TRUE(fs::is_empty(current.folder.Dir() / "Yedekler"));
}

// Whether the data records the version of ICU's Turkish rules the program runs with.
bool RecordsTheRunningRules(const db::Database& data) {
    // On the server, the collation's recorded version is compared with the version the server
    // reports for it now.
    if (data.OnServer())
        return kavorin::testing::detail::ServerRows(
                   data,
                   "SELECT CASE WHEN collversion = pg_collation_actual_version(oid) THEN 'evet'"
                   " END FROM pg_collation WHERE oid = 'public.trnocase'::regcollation") ==
               std::vector<std::string>{"evet"};
    // On SQLite, the kv_siralama row for TRNOCASE is compared with TRNOCASE_VERSION(); when no row
    // comes back the result is false.
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(kavorin::db::SqliteHandleOf(data),
                       "SELECT surum = TRNOCASE_VERSION() FROM kv_siralama WHERE harmanlama = "
                       "'TRNOCASE'",
                       -1, &st, nullptr);
    const bool same = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 1;
    sqlite3_finalize(st);
    return same;
}

// Data whose text indexes record another version of ICU's rules (the system's ICU was upgraded)
// has them rebuilt before the sign-in, in the window of the upgrade, and records the running
// version; the server rebuilds its own indexes of the collation.
TEST(StartScreen, IndexesOfAnotherCollatorVersionAreRebuiltInTheWindowBeforeTheSignIn) {
    ShellFixture t;
    t.AddUser("AHMET", "a1", program::ManagerRights());
    // Returns the index's file number on the server, which changes when the index is rebuilt; it
    // is only read when running on the server.
    const auto indexFile = [&] {
        return kavorin::testing::detail::ServerRows(
            t.folder.Main(),
            "SELECT relfilenode::text FROM pg_class WHERE oid = 'kayit_acik_adsoy'::regclass");
    };
    std::vector<std::string> before;
    // The recorded version is set to one that no rules carry, so the data looks as if it was
    // written with other rules.
    if (OnPostgres()) {
        t.folder.Exec(
            "UPDATE pg_collation SET collversion = '0.0' WHERE oid = "
            "'public.trnocase'::regcollation");
        before = indexFile();
    } else {
        t.folder.Exec("UPDATE kv_siralama SET surum = '0.0.0.0'");
    }
    ASSERT_FALSE(RecordsTheRunningRules(t.folder.Main()));
    struct Drawn : forms::AppObserver {
        forms::App* app = nullptr;
        std::vector<std::string> texts;
        void DoEvents() override {
            auto* w = app->IfLoaded<frmguncelleme>();
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->Visible());
            texts.push_back(w->lblne.Caption());
        }
    } drawn;
    drawn.app = &t.kit.app;
    t.kit.app.SetObserver(&drawn);

    ShowStartScreen(t.kit.app, t.folder.Dir());
    t.kit.app.SetObserver(nullptr);

    // The first caption announces the rebuild, in the server or file wording, and the last says it
    // has ended. The rebuild takes no backup, so Yedekler stays empty.
    ASSERT_GE(drawn.texts.size(), 2u);
    EXPECT_EQ(drawn.texts.front(),
              std::string("PRODATA.mdb ") + (OnPostgres() ? "şemasının" : "dosyasının") +
                  " dizinleri yeni Türkçe sıralama kurallarıyla yeniden kuruluyor...");
    EXPECT_EQ(drawn.texts.back(), "PRODATA.mdb dizinleri yeniden kuruldu.");
    EXPECT_FALSE(t.kit.app.IsLoaded<frmguncelleme>());
    EXPECT_TRUE(t.kit.app.IfLoaded<Form90>()->Frame1.Visible());
    EXPECT_TRUE(RecordsTheRunningRules(t.folder.Main()));
    if (OnPostgres()) EXPECT_NE(indexFile(), before);
    EXPECT_TRUE(fs::is_empty(t.folder.Dir() / "Yedekler"));
}

TEST(StartScreen, SetsThePathsAndListsOnlyActiveUsers) {
    ShellFixture t;
    // The three users are an active manager, an inactive manager and an active user whose rights
    // are 80 '0's; only the inactive one is left out of the list.
    t.AddUser("AHMET", "a1", program::ManagerRights());
    t.AddUser("ESKİ", "e1", program::ManagerRights(), /*active=*/false);
    t.AddUser("BURCU", "b1", std::string(80, '0'));

    ShowStartScreen(t.kit.app, t.folder.Dir());
    auto& f = *t.kit.app.IfLoaded<Form90>();

    const auto& g = t.kit.app.Globals();
    // The start derives the support program, main file and logo paths from the folder it is given.
    EXPECT_EQ(fs::path(g.gSupportExePath), t.folder.Dir() / "Dosyalar" / "beldaro_destek.exe");
    EXPECT_EQ(fs::path(g.gMainDbPath), t.folder.MainDbPath());
    EXPECT_EQ(fs::path(g.gLogoPath), t.folder.Dir() / "Logo.res");
    EXPECT_EQ(f.Caption(), "Kavorin");
    EXPECT_TRUE(f.Frame1.Visible());
    EXPECT_FALSE(f.Frame2.Visible());
    ASSERT_EQ(f.Combo1.ListCount(), 2);
    EXPECT_EQ(f.Combo1.List(0), "AHMET");
    EXPECT_EQ(f.Combo1.List(1), "BURCU");
    forms::testing::ScreenTestKit::ExpectCleanLayout(f);
}

// The start screen of a folder whose one user is the manager AHMET (password "gizli").
Form90& StartWithAhmet(ShellFixture& t) {
    // The one user is added before the start, so the list is filled and the sign-in frame is the
    // one shown.
    t.AddUser("AHMET", "gizli", program::ManagerRights());
    ShowStartScreen(t.kit.app, t.folder.Dir());
    return *t.kit.app.IfLoaded<Form90>();
}

TEST(StartScreen, WrongPairShowsTheWarningForOneSecondAndRightPairOpensTheMainScreen) {
    ShellFixture t;
    auto& f = StartWithAhmet(t);

    // Choosing a user moves the focus to the password box.
    ASSERT_TRUE(t.kit.Select(f.Combo1, "AHMET"));
    EXPECT_TRUE(f.Text1.HasFocus());
    t.kit.Type(f.Text1, "yanlis");
    EXPECT_FALSE(f.Label9.Visible());  // keys other than Enter check nothing
    t.kit.Enter(f.Text1);
    EXPECT_TRUE(f.Label9.Visible());
    EXPECT_EQ(f.Label9.Caption(), "TANIMSIZ KULLANICI GİRİŞİ");
    // A wrong pair clears the box and shows Label9 instead of a message box. The label stays for
    // 999 ms and hides at 1000.
    EXPECT_EQ(f.Text1.Text(), "");
    EXPECT_EQ(t.kit.PendingMessages(), 0u);
    t.kit.Advance(999);
    EXPECT_TRUE(f.Label9.Visible());
    t.kit.Advance(1);
    EXPECT_FALSE(f.Label9.Visible());

    t.kit.Enter(f.Text1);  // an empty password is checked like any other
    EXPECT_TRUE(f.Label9.Visible());
    EXPECT_FALSE(t.kit.app.IsLoaded<Form8>());

    t.kit.Type(f.Text1, "gizli");
    t.kit.Enter(f.Text1);
    // The right pair loads and shows Form8 and sets the signed-in name and rights from the user's
    // row.
    auto* main = t.kit.app.IfLoaded<Form8>();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->Visible());
    EXPECT_EQ(t.kit.app.Globals().gUserName, "AHMET");
    EXPECT_EQ(t.kit.app.Globals().gUserRights, program::ManagerRights());
}

// The password's check cannot run (the memory the hash works in cannot be had): the sign-in says
// so, in place of calling a right pair unknown, and signs nobody in; the first manager's password
// cannot be stored for the same reason, and nobody is made manager.
TEST(StartScreen, APasswordCheckThatCannotRunIsToldNotCalledAWrongPair) {
    // Lowering the address space limit is only possible when the sanitizer's runtime does not hold
    // it; otherwise the test is skipped.
    if (!kavorin::testing::kAddressSpaceLimitable)
        GTEST_SKIP() << "the sanitizer's runtime holds the address space";
    // 24 << 20 is 24 × 1,048,576 = 25,165,824 bytes.
    constexpr std::size_t kRoom = 24u << 20;  // less than the hash's 64 MB
    // Error number 7 and the text on the memory shortfall follow each refusal text below.
    const std::string outOfMemory =
        "\nHata No  :7\nAçıklama : Şifrenin işlenmesi için bilgisayarın belleği yetmedi.\n";
    {
        ShellFixture t;
        auto& f = StartWithAhmet(t);
        ASSERT_TRUE(t.kit.Select(f.Combo1, "AHMET"));
        t.kit.Type(f.Text1, "gizli");
        // WithLittleMemory runs the lambda under the kRoom limit, and its result must be present
        // before it is read. The string joins the message, whether Label9 shows and whether Form8
        // loaded. Expecting the text followed by "||" therefore means a message, no warning label
        // and no main screen.
        const auto told = kavorin::testing::WithLittleMemory(kRoom, [&] {
            t.kit.Enter(f.Text1);
            const auto msg = t.kit.PopMessage();
            return (msg ? msg->text : std::string("-")) + "|" +
                   (f.Label9.Visible() ? "TANIMSIZ" : "") + "|" +
                   (t.kit.app.IsLoaded<Form8>() ? "GİRDİ" : "");
        });
        ASSERT_TRUE(told);
        EXPECT_EQ(*told, std::string(program::kSignInNotCheckedText) + outOfMemory + "||");
    }
    {
        // With no users Frame2 is shown. Saving the first manager under the same limit must show
        // kPasswordNotSavedText and leave tbluser empty.
        ShellFixture t;
        ShowStartScreen(t.kit.app, t.folder.Dir());
        auto& f = *t.kit.app.IfLoaded<Form90>();
        ASSERT_TRUE(f.Frame2.Visible());
        t.kit.Type(f.txtyonad, "AHMET");
        t.kit.Type(f.txtyonsifre, "gizli");
        t.kit.Type(f.txtyonsifre2, "gizli");
        const auto told = kavorin::testing::WithLittleMemory(kRoom, [&] {
            t.kit.Click(f.cmdyonkaydet);
            std::string all;
            while (const auto msg = t.kit.PopMessage()) all += msg->text + "|";
            return all + (t.kit.app.IsLoaded<Form8>() ? "GİRDİ" : "");
        });
        ASSERT_TRUE(told);
        EXPECT_EQ(*told, std::string(program::kPasswordNotSavedText) + outOfMemory + "|");
        EXPECT_EQ(t.Db().OpenRecordset("SELECT Count(*) FROM tbluser").Integer(0), 0);
    }
}

// The password's check takes seconds: the window is drawn busy before it, and an Enter typed
// again meanwhile reaches a window that takes no input, so nothing is checked a second time.
TEST(StartScreen, TheSignInShowsTheBusyCursorAndDropsAnEnterTypedMeanwhile) {
    ShellFixture t;
    auto& f = StartWithAhmet(t);
    ASSERT_TRUE(t.kit.Select(f.Combo1, "AHMET"));
    // drawn runs on each DoEvents during the check. dropped runs when the form drops pending
    // input, and it tries another Enter at that moment.
    struct Watch : forms::AppObserver {
        std::function<void()> drawn;
        std::function<void()> dropped;
        void DoEvents() override { drawn(); }
        void DropPendingInput() override { dropped(); }
    } watch;
    std::vector<std::string> seen;
    watch.drawn = [&] {
        // Busy means the hourglass pointer and a disabled form at the moment of drawing.
        const bool busy = f.MousePointer() == forms::MousePointer::Hourglass && !f.Enabled();
        seen.push_back(busy ? "busy" : "idle");
    };
    // The kit's Enter reports whether the box took the key, and it must be refused while the check
    // runs.
    watch.dropped = [&] { seen.push_back(t.kit.Enter(f.Text1) ? "taken" : "dropped"); };
    t.kit.app.SetObserver(&watch);
    t.kit.Type(f.Text1, "yanlis");
    t.kit.Enter(f.Text1);
    t.kit.app.SetObserver(nullptr);
    // The expected sequence is one draw while busy, then one dropped Enter. Afterwards the
    // pointer, the enabled state and the focus are back, and the wrong pair shows Label9 as usual.
    EXPECT_EQ(seen, (std::vector<std::string>{"busy", "dropped"}));
    EXPECT_TRUE(f.Label9.Visible());
    EXPECT_EQ(f.MousePointer(), forms::MousePointer::Default);
    EXPECT_TRUE(f.Enabled());
    EXPECT_TRUE(f.Text1.HasFocus());
}

TEST(StartScreen, TheFirstUserIsChosenAlreadyAndTabGoesFromTheListToThePassword) {
    // Runs once with one user and once with two. With two, Shift+Tab reaches the list, Down
    // chooses the next user and Tab returns to the password box.
    for (const bool two : {false, true}) {
        SCOPED_TRACE(two ? "two users" : "one user");
        ShellFixture t;
        t.AddUser("AHMET", "gizli", program::ManagerRights());
        if (two) t.AddUser("BURCU", "b1", program::ManagerRights());
        ShowStartScreen(t.kit.app, t.folder.Dir());
        auto& f = *t.kit.app.IfLoaded<Form90>();
        EXPECT_EQ(f.Combo1.Text(), "AHMET");
        EXPECT_TRUE(f.Text1.HasFocus());
        std::string user = "AHMET", password = "gizli";
        if (two) {
            f.PressKey(forms::vbKeyTab, forms::vbShiftMask);
            ASSERT_TRUE(f.Combo1.HasFocus());
            f.Combo1.UserKeyDown(forms::vbKeyDown);
            // The selection changes through pending events, so they are processed before Combo1's
            // text is read.
            t.kit.app.ProcessPending();
            EXPECT_EQ(f.Combo1.Text(), "BURCU");
            f.Combo1.SetFocus();
            t.kit.Tab(f);
            EXPECT_TRUE(f.Text1.HasFocus());
            user = "BURCU";
            password = "b1";
        }
        t.kit.Type(f.Text1, password);
        t.kit.Enter(f.Text1);
        ASSERT_TRUE(t.kit.app.IsLoaded<Form8>());
        EXPECT_EQ(t.kit.app.Globals().gUserName, user);
    }
}

TEST(StartScreen, EnterMovesThroughTheFirstManagersBoxesAndSavesFromTheLast) {
    ShellFixture t;
    ShowStartScreen(t.kit.app, t.folder.Dir());
    auto& f = *t.kit.app.IfLoaded<Form90>();
    // Each pair is a box and the control that Enter in that box must move the focus to.
    const std::pair<forms::TextBox*, forms::Control*> steps[] = {{&f.txtyonad, &f.txtyonsifre},
                                                                 {&f.txtyonsifre, &f.txtyonsifre2}};
    for (const auto& [box, next] : steps) {
        t.kit.Type(*box, box == &f.txtyonad ? "MERT" : "gizli");
        t.kit.Enter(*box);
        EXPECT_TRUE(next->HasFocus()) << box->Name();
    }
    EXPECT_EQ(f.txtyonad.Text(), "MERT");  // Enter typed nothing into the boxes
    t.kit.Type(f.txtyonsifre2, "gizli");
    // Enter in the repeat box saves as the button would, with no message because the entries are
    // valid.
    t.kit.Enter(f.txtyonsifre2);
    EXPECT_EQ(t.kit.PendingMessages(), 0u);
    ASSERT_TRUE(t.kit.app.IsLoaded<Form8>());
    EXPECT_EQ(t.kit.app.Globals().gUserName, "MERT");
}

TEST(StartScreen, WithoutAnyUserAsksForTheFirstManagerAndStoresOnlyTheHash) {
    ShellFixture t;
    ShowStartScreen(t.kit.app, t.folder.Dir());
    auto& f = *t.kit.app.IfLoaded<Form90>();
    ASSERT_TRUE(f.Frame2.Visible());
    EXPECT_FALSE(f.Frame1.Visible());
    forms::testing::ScreenTestKit::ExpectCleanLayout(f);

    struct Case {
        const char* name;
        const char* pass;
        const char* again;
        const char* message;
    };
    // A name of spaces only, an empty password and two different passwords each stop the save with
    // their own exclamation.
    for (const Case& c : {Case{"  ", "x", "x", "Yönetici Adını Girmelisiniz..."},
                          Case{"MERT", "", "", "Şifre Girmelisiniz..."},
                          Case{"MERT", "abc", "abd", "Girilen Şifreler Aynı Değil..."}}) {
        f.txtyonad.SetText(c.name);
        f.txtyonsifre.SetText(c.pass);
        f.txtyonsifre2.SetText(c.again);
        t.kit.Click(f.cmdyonkaydet);
        const auto msg = t.kit.PopMessage();
        ASSERT_TRUE(msg) << c.message;
        EXPECT_EQ(msg->text, c.message);
        EXPECT_EQ(msg->icon, MsgIcon::Exclamation);
        EXPECT_FALSE(t.kit.app.IsLoaded<Form8>());
    }

    // The name is typed as the rights screen takes it, and stored so even when pasted.
    f.txtyonad.SetText("");
    // Typing uppercases with Turkish rules, i to İ and ı to I, and the quote is left out.
    t.kit.Type(f.txtyonad, "ilker 'ışık");
    EXPECT_EQ(f.txtyonad.Text(), "İLKER IŞIK");
    // Text set directly, with spaces and lowercase letters, is still stored trimmed and uppercased
    // as "MERT".
    f.txtyonad.SetText(" mert ");
    f.txtyonsifre.SetText("Çok-Gizli1");
    f.txtyonsifre2.SetText("Çok-Gizli1");
    t.kit.Click(f.cmdyonkaydet);
    EXPECT_EQ(t.kit.PendingMessages(), 0u);

    auto rs = t.Db().OpenRecordset("SELECT * FROM tbluser WHERE usradsoy='MERT';");
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Text("usradsoy"), "MERT");  // as stored, not as the query compares
    const std::string hash = rs.Value("usrsifre").StoredText();
    EXPECT_EQ(hash.find("Çok-Gizli1"), std::string::npos);
    // The stored value starts with the argon2id prefix. Verification is case-sensitive, so the
    // variant with a lowercase first letter fails.
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u);
    EXPECT_TRUE(program::VerifyPassword(hash, "Çok-Gizli1"));
    EXPECT_FALSE(program::VerifyPassword(hash, "çok-gizli1"));
    // The first manager gets 60 '1's followed by 20 '0's, and right 59 falls among the ones.
    EXPECT_EQ(rs.Text("usryetki"), std::string(60, '1') + std::string(20, '0'));
    EXPECT_TRUE(rs.Bool("usraktif"));

    ASSERT_TRUE(t.kit.app.IsLoaded<Form8>());
    EXPECT_EQ(t.kit.app.Globals().gUserName, "MERT");
    EXPECT_TRUE(t.kit.app.Globals().HasRight(59));
    // The password box is emptied after the save.
    EXPECT_EQ(f.txtyonsifre.Text(), "");
}

TEST(StartScreen, InactiveUsersAloneKeepTheSignInAndMakeNobodyManager) {
    ShellFixture t;
    // An inactive user still counts as a user: the sign-in frame is shown with an empty list and
    // the first-manager form is not offered.
    t.AddUser("ESKİ", "e1", program::ManagerRights(), /*active=*/false);
    ShowStartScreen(t.kit.app, t.folder.Dir());
    auto& f = *t.kit.app.IfLoaded<Form90>();
    EXPECT_TRUE(f.Frame1.Visible());
    EXPECT_FALSE(f.Frame2.Visible());
    EXPECT_EQ(f.Combo1.ListCount(), 0);
    EXPECT_EQ(t.kit.PendingMessages(), 0u);
}

TEST(StartScreen, TheFirstManagerIsRefusedWhenAUserWasAddedMeanwhile) {
    ShellFixture t;
    ShowStartScreen(t.kit.app, t.folder.Dir());
    auto& f = *t.kit.app.IfLoaded<Form90>();
    ASSERT_TRUE(f.Frame2.Visible());
    // The user is added after the screen opened, so the save must check again rather than trust
    // what the screen saw at the start.
    t.AddUser("AHMET", "a1", program::ManagerRights());  // at another workstation

    f.txtyonad.SetText("MERT");
    f.txtyonsifre.SetText("gizli");
    f.txtyonsifre2.SetText("gizli");
    t.kit.Click(f.cmdyonkaydet);
    const auto msg = t.kit.PopMessage();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->text, "Kayıtlı Kullanıcı Bulunduğundan Yönetici Tanımlanamaz...");
    EXPECT_EQ(msg->icon, MsgIcon::Exclamation);
    EXPECT_FALSE(t.kit.app.IsLoaded<Form8>());
    // The table still has one row, and the screen switches to the sign-in frame with the new user
    // already chosen.
    EXPECT_EQ(t.Db().OpenRecordset("SELECT * FROM tbluser;").RecordCount(), 1);
    EXPECT_TRUE(f.Frame1.Visible());
    EXPECT_FALSE(f.Frame2.Visible());
    EXPECT_EQ(f.Combo1.Text(), "AHMET");
}

// Every file of the Data folder with its bytes: what a refused start must leave as it was.
std::map<std::string, std::string> DataFolder(const fs::path& dir) {
    // Reads only the files directly inside Data, mapping each name to its bytes; subfolders are
    // not entered.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir / "Data")) {
        std::ifstream in(e.path(), std::ios::binary);
        files[e.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
}

// Runs SQL on a file with the engine alone (no setting of the program's connections).
void RawSql(const fs::path& file, const std::string& sql) {
    // sqlite3_open creates the file when it is absent, which the "another program's database" case
    // relies on after removing the main file.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(StartScreen, RefusesAnEmptyForeignDamagedOrNewerFileNamingItAndChangingNothing) {
    const std::string connection = "Veri Tabanı Bağlantı Hatası";
    struct Case {
        const char* name;
        std::function<void(const kavorin::testing::ProgramFolder&)> spoil;
        std::string says;
        std::string title;
    };
    // Each case spoils one file in its own way: a zero-length main or SMS file, text that is not a
    // database, a database without the program's tables, a damaged user table, or a newer version
    // in another journal mode.
    const Case cases[] = {
        {"empty main file", [](const auto& f) { fs::resize_file(f.MainDbPath(), 0); },
         "PRODATA.mdb dosyası boş (0 bayt)", connection},
        {"empty SMS file", [](const auto& f) { fs::resize_file(f.SmsDbPath(), 0); },
         "SMSDATA.MDB dosyası boş (0 bayt)", connection},
        {"no database",
         [](const auto& f) { std::ofstream(f.MainDbPath()) << "Standard Jet DB, başka bir dosya"; },
         "PRODATA.mdb dosyası bu programın veri dosyası değil", connection},
        {"another program's database",
         [](const auto& f) {
             fs::remove(f.MainDbPath());
             RawSql(f.MainDbPath(), "CREATE TABLE musteriler (ad TEXT);");
         },
         "PRODATA.mdb dosyası bu programın veri dosyası değil", connection},
        {"damaged user table",
         [](const auto& f) { kavorin::testing::DamageTable(f.MainDbPath(), "tbluser"); },
         "PRODATA.mdb dosyası hasarlı, okunamıyor. Dosyaya dokunulmadı; Yedekler klasöründeki "
         "son yedeği Data klasörüne PRODATA.mdb adıyla kopyalayın",
         connection},
        {"newer file in another journal mode",
         [](const auto& f) {
             RawSql(f.MainDbPath(), "PRAGMA journal_mode=DELETE; PRAGMA user_version=999;");
         },
         "PRODATA.mdb dosyası bu programdan daha yeni bir sürümle kullanılmış",
         "Veri Tabanı Sürümü"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture t;
        // Connections are closed before spoiling, so the spoil and the snapshot see the files
        // exactly as they lie on disk.
        t.folder.CloseConnections();
        c.spoil(t.folder);
        const auto before = DataFolder(t.folder.Dir());

        ShowStartScreen(t.kit.app, t.folder.Dir());

        const auto msg = t.kit.PopMessage();
        ASSERT_TRUE(msg);
        EXPECT_NE(msg->text.find(c.says), std::string::npos) << msg->text;
        EXPECT_EQ(msg->title, c.title);
        EXPECT_TRUE(t.kit.app.QuitRequested());
        EXPECT_TRUE(t.kit.app.LoadedForms().empty());
        EXPECT_EQ(DataFolder(t.folder.Dir()), before);  // no byte, no log, no journal mode
    }
}

// A program killed while it wrote leaves its change half written: pages of it in the file and
// the pages before it in the journal beside it (a hot journal). Made here by copying the file and
// its journal while a change stands open, the change then rolled back in the original.
void LeaveHalfWrittenChange(const fs::path& file) {
    const fs::path copy = file.string() + ".kopya";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // A cache of a few pages: the change spills into the file before its end.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=DELETE; PRAGMA cache_size=10; BEGIN;"
                           "CREATE TABLE yarim (x TEXT);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE"
                           " i < 2000) INSERT INTO yarim SELECT printf('%0500d', i) FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    // Copying now catches the file with its spilled pages, and the journal with the pages as they
    // were before the change.
    fs::copy_file(file, copy);
    fs::copy_file(file.string() + "-journal", copy.string() + "-journal");
    // Rolling back and closing the original removes its journal. Renaming the copies back then
    // puts the half-written file and its hot journal in place.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    fs::rename(copy, file);
    fs::rename(copy.string() + "-journal", file.string() + "-journal");
}

// Such a file is brought back at the start as the engine does (its change undone) once the look
// has found it the program's and its folder writable, and the log says so; never refused as
// read-only.
TEST(StartScreen, AChangeLeftHalfWrittenIsUndoneAtTheStartAndTheLogSaysSo) {
    ShellFixture t;
    t.AddUser("AHMET", "a1", program::ManagerRights());
    t.folder.CloseConnections();
    LeaveHalfWrittenChange(t.folder.MainDbPath());
    ASSERT_TRUE(fs::exists(t.folder.MainDbPath().string() + "-journal"));

    ::testing::internal::CaptureStderr();
    // The start writes its log to stderr, which is captured for the check below.
    ShowStartScreen(t.kit.app, t.folder.Dir());
    const std::string log = ::testing::internal::GetCapturedStderr();

    // No message and a listed user show the file was opened and read after the undo.
    EXPECT_EQ(t.kit.PendingMessages(), 0u);
    auto* f = t.kit.app.IfLoaded<Form90>();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Combo1.ListCount(), 1);
    EXPECT_EQ(f->Combo1.List(0), "AHMET");
    EXPECT_NE(log.find("PRODATA.mdb dosyasında yarım kalmış bir yazma vardı (bir program yazarken "
                       "kapanmış); geri alındı"),
              std::string::npos)
        << log;
    // The yarim table of the undone change must be gone from the schema.
    const db::Database main(t.folder.MainDbPath());
    EXPECT_EQ(
        db::Recordset(main, "SELECT Count(*) FROM sqlite_schema WHERE name = 'yarim'").Integer(0),
        0);
}

TEST(StartScreen, ADataFolderOnANetworkShareIsRefusedBeforeAnyFileIsOpened) {
    ShellFixture t;
    t.folder.CloseConnections();
    // An older file, which a start would back up and bring up to date.
    RawSql(t.folder.MainDbPath(), "PRAGMA user_version = 1;");
    const auto before = DataFolder(t.folder.Dir());
    std::vector<fs::path> asked;
    // The replacement service reports the same file system type for every folder and records each
    // folder it is asked about.
    t.kit.app.SetService(std::make_unique<db::FileSystemTypeReader>(
        db::FileSystemTypeReader{[&](const fs::path& folder) -> std::optional<std::uint32_t> {
            asked.push_back(folder);
            return 0xFF534D42;  // CIFS
        }}));

    ShowStartScreen(t.kit.app, t.folder.Dir());

    // Only the Data folder is asked, and only once.
    EXPECT_EQ(asked, std::vector<fs::path>{t.folder.Dir() / "Data"});
    const auto msg = t.kit.PopMessage();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->text,
              "Data klasörü bir ağ paylaşımında (SMB/CIFS): " + (t.folder.Dir() / "Data").string() +
                  "\nVeri dosyaları ağ paylaşımında bozulabileceği için açılmadı; "
                  "dosyalara dokunulmadı. Birden çok bilgisayarda program bir veri "
                  "tabanı sunucusuyla kullanılır: sunucu kurulumu için README'deki "
                  "\"Birden çok bilgisayar\" bölümüne bakın.");
    EXPECT_EQ(msg->title, "Veri Tabanı Bağlantı Hatası");
    EXPECT_EQ(msg->icon, MsgIcon::Exclamation);
    EXPECT_TRUE(t.kit.app.QuitRequested());
    EXPECT_TRUE(t.kit.app.LoadedForms().empty());
    EXPECT_EQ(DataFolder(t.folder.Dir()), before);
    EXPECT_TRUE(fs::is_empty(t.folder.Dir() / "Yedekler"));  // no backup taken either
}

TEST(StartScreen, AReadOnlyDataFolderHasItsOwnMessage) {
    ShellFixture t;
    t.folder.CloseConnections();
    // ReadOnlyFolder makes Data read-only for the test's scope. When Made() is false the system
    // could not do it, and the test is skipped.
    const kavorin::testing::ReadOnlyFolder readOnly(t.folder.Dir() / "Data");
    if (!readOnly.Made()) GTEST_SKIP() << "no read-only mount here";

    ShowStartScreen(t.kit.app, t.folder.Dir());

    const auto msg = t.kit.PopMessage();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->text,
              "Data klasörüne ya da PRODATA.mdb dosyasına yazılamıyor (salt okunur). Dosyaya "
              "dokunulmadı; klasöre ve dosyaya yazma izni verip programı yeniden başlatın.");
    EXPECT_EQ(msg->title, "Veri Tabanı Bağlantı Hatası");
    EXPECT_TRUE(t.kit.app.QuitRequested());
}

}  // namespace
}  // namespace kavorin::shell
