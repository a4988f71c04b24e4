/*
 * Drives the main screen Form8 through a ShellFixture that holds an app, a program folder with its
 * database, and a clock that the screen's timers follow. Most tests sign in through the start
 * window Form90 and advance the clock through the start chain of four timers: close the start
 * window, load the cache of pick-lists and settings into ProgramValues, apply the user's rights,
 * then run the first count. Tests fill tables with SQL before signing in or reloading. They then
 * read the results from ProgramValues, control captions and queued messages, or from recording
 * shell and printer services put into the app.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Engine.h"
#include "platform/forms/ControlOf.h"
#include "platform/forms/SaveEnd.h"
#include "platform/print/RecordingPrinter.h"
#include "platform/shell/Shell.h"
#include "program/MainDatabase.h"
#include "program/ProgramValues.h"
#include "program/ScreenRegistry.h"
#include "program/Settings.h"
#include "shell/Form8.h"
#include "shell/Form90.h"
#include "shell/MainRoutes.h"
#include "shell/ShellFixture.h"
#include "shell/Startup.h"
#include "shell/frmlogosec.h"
#include "support/StatementFaults.h"
#include "web_upload/frmwebkaydet.h"

namespace kavorin::shell {
namespace {

using forms::MsgIcon;
using testing::ShellFixture;
namespace fs = std::filesystem;

// Returns the app's own ProgramValues by reference, so a read made after a timer fires sees the
// reloaded cache.
program::ProgramValues& Values(ShellFixture& t) {
    return program::Values(t.kit.app);
}

std::vector<std::string> Items(const forms::ComboBox& c) {
    std::vector<std::string> out;
    for (int i = 0; i < c.ListCount(); ++i) out.push_back(c.List(i));
    return out;
}

// Signs in through the start-up window and runs the start chain to its end.
Form8& StartAndSignIn(ShellFixture& t, const std::string& rights = program::ManagerRights()) {
    // Defaults to manager rights; callers pass a rights string to sign in with fewer.
    t.AddUser("AHMET", "pw", rights);
    ShowStartScreen(t.kit.app, t.folder.Dir());
    // Dereferences without a check: the start window must be loaded once ShowStartScreen returns.
    auto& f90 = *t.kit.app.IfLoaded<Form90>();
    t.kit.Select(f90.Combo1, "AHMET");
    t.kit.Type(f90.Text1, "pw");
    // Pressing Enter in the password box submits the sign-in, which shows Form8 at once but leaves
    // it disabled until the chain ends.
    t.kit.Enter(f90.Text1);
    // The four steps timed in the first test: 100 to close the start window (Timer10), 250 to load
    // the cache (Timer2), 100 for the rights (Timer17), 100 for the first count (Timer15), 550 in
    // all.
    t.kit.Advance(100 + 250 + 100 + 100);
    return *t.kit.app.IfLoaded<Form8>();
}

TEST(MainScreen, StartChainClosesTheStartWindowLoadsTheCacheAndEnablesAfterTheFirstCount) {
    ShellFixture t;
    t.AddUser("AHMET", "pw", program::ManagerRights());
    t.folder.Exec("INSERT INTO tblgeneltan (genkod, gentan) VALUES ('3', 'VESTEL');");
    ShowStartScreen(t.kit.app, t.folder.Dir());
    auto& f90 = *t.kit.app.IfLoaded<Form90>();
    t.kit.Select(f90.Combo1, "AHMET");
    t.kit.Type(f90.Text1, "pw");
    t.kit.Enter(f90.Text1);

    // Right after sign-in Form8 is visible but disabled, and the start window is still loaded.
    auto& f = *t.kit.app.IfLoaded<Form8>();
    EXPECT_TRUE(f.Visible());
    EXPECT_FALSE(f.Enabled());
    EXPECT_EQ(f.Caption(), "Kavorin");
    // Text9 starts at "11", the value that makes the next count tick run a count, as the counts
    // test shows.
    EXPECT_EQ(f.Text9.Text(), "11");
    EXPECT_EQ(fs::path(program::MainDbPath(t.kit.app)), t.folder.MainDbPath());

    // One short of Timer10's 100, so the start window is still loaded; the next single step closes
    // it.
    t.kit.Advance(99);
    EXPECT_TRUE(t.kit.app.IsLoaded<Form90>());
    t.kit.Advance(1);  // Timer10
    EXPECT_FALSE(t.kit.app.IsLoaded<Form90>());
    // The loading label and the hourglass are set while the cache is still empty, before Timer2
    // fills it.
    EXPECT_TRUE(f.Label1.Visible());
    EXPECT_EQ(f.Label1.Caption(), " Veriler Yükleniyor. Lütfen Bekleyin. ");
    EXPECT_EQ(f.MousePointer(), forms::vbHourglass);
    EXPECT_EQ(static_cast<int>(Values(t).brands.size()), 0);

    // Timer2 fires 250 after Timer10, so after 249 nothing is loaded yet.
    t.kit.Advance(249);
    EXPECT_EQ(static_cast<int>(Values(t).brands.size()), 0);
    t.kit.Advance(1);  // Timer2: the cache load
    EXPECT_EQ(Values(t).brands.Items(), std::vector<std::string>{"VESTEL"});
    EXPECT_FALSE(f.Label1.Visible());
    EXPECT_EQ(f.MousePointer(), forms::vbDefault);
    // The cache load clears the label and pointer but does not enable the screen; only the first
    // count does.
    EXPECT_FALSE(f.Enabled());

    t.kit.Advance(100);  // Timer17: the rights
    EXPECT_TRUE(f.fatpargir.Visible());
    EXPECT_FALSE(f.Enabled());
    // The caption still holds its stored value because no count has run yet.
    EXPECT_EQ(f.Command13.Caption(), "Teknik Serviste - 0");  // the stored caption, no count yet
    // highestRecordNo stays empty until the first count writes it.
    EXPECT_EQ(Values(t).highestRecordNo, "");

    t.kit.Advance(100);  // Timer15: the first count
    EXPECT_TRUE(f.Enabled());
    // With no rows in Kayit the count writes "0", and it resets the Text9 counter to "1".
    EXPECT_EQ(Values(t).highestRecordNo, "0");
    EXPECT_EQ(f.Text9.Text(), "1");
    EXPECT_EQ(f.StatusBar1.PanelCount(), 3);
    // Panel 1 shows the date the fixture's clock gives, and panel 3 the signed-in user.
    EXPECT_EQ(f.StatusBar1.GetPanel(1).text, "15.03.2024");
    EXPECT_EQ(f.StatusBar1.GetPanel(2).width, 8620);
    EXPECT_EQ(f.StatusBar1.GetPanel(3).text, "AHMET");
    forms::testing::ScreenTestKit::ExpectCleanLayout(f);
}

TEST(MainScreen, CacheLoadSortsListsKeepsLoadOrderWhereAskedAndSkipsEmptyValues) {
    ShellFixture t;
    // Only musteri rows with code 'S' feed the dealers list, so the 'M' row is left out; the empty
    // and NULL values test the skipping.
    t.folder.Exec(R"(
        INSERT INTO musteri (mstrkod, mstrunvan) VALUES ('S', 'ZEYNEP TİCARET'), ('S', 'ABC ELEKTRONİK'),
            ('S', 'ÇAĞRI BAYİ'), ('S', ''), ('S', NULL), ('M', 'DIŞARIDA');
        INSERT INTO tblgeneltan (genkod, gentan) VALUES ('3', 'VESTEL'), ('3', 'ARÇELİK'),
            ('3', 'BEKO'), ('3', ''), ('3', NULL),
            ('5', 'ONARILDI'), ('5', 'DEĞİŞİM'), ('5', 'İADE'),
            ('11', 'ZZ SON DURUM'), ('11', 'AA İLK DURUM'), ('11', 'TEKNİK SERVİSTE'),
            ('92', '10000100'), ('94', '7'), ('96', NULL), ('902', 'F-12'),
            ('122', 'ÖRNEK SERVİS LTD'), ('SBE_60', '44'), ('SMS_AYR_3', 'x'), ('620', 'w'),
            ('PBE_7', 'BAŞLIK'), ('FAT_YAN_1', '100'), ('FAT_UST_25', '900'), ('FAT_GEN_12', '40'),
            ('ASF1_YAN_2', '11'), ('ASF2_UST_3', '22'), ('ASF3_GEN_25', '33'), ('94', '9'),
            ('sms_ayr_4', 'y');
        INSERT INTO tblsmssablon (sblad) VALUES ('TESLİM EDİLECEK'), ('ONAY BEKLİYOR');
    )");
    auto& f = StartAndSignIn(t);
    const auto& g = Values(t);

    // Sorted in Turkish order, so Ç falls between C and M; MÜŞTERİ is added by the load itself,
    // since no row holds it.
    EXPECT_EQ(Values(t).dealers.Items(), (std::vector<std::string>{"ABC ELEKTRONİK", "ÇAĞRI BAYİ",
                                                                   "MÜŞTERİ", "ZEYNEP TİCARET"}));
    EXPECT_EQ(Values(t).brands.Items(), (std::vector<std::string>{"ARÇELİK", "BEKO", "VESTEL"}));
    // Repair results keep the order the rows were read in, not sorted.
    EXPECT_EQ(Values(t).repairResults.Items(),
              (std::vector<std::string>{"ONARILDI", "DEĞİŞİM", "İADE"}));
    // Eight fixed entries come first, then the code-11 rows sorted, then TESLİM EDİLECEK last; the
    // duplicate TEKNİK SERVİSTE is kept, not merged.
    EXPECT_EQ(Values(t).statuses.Items(),
              (std::vector<std::string>{
                  "TEKNİK SERVİSTE", "ONARIMI YAPILIYOR", "PARÇA BEKLİYOR", "SERVİSİNE GÖNDERİLDİ",
                  "ÜCRET BİLDİRİLECEK", "ONAY BEKLİYOR", "ONAY VERİLDİ", "DIŞ SERVİS YAPILACAK",
                  "AA İLK DURUM", "TEKNİK SERVİSTE", "ZZ SON DURUM", "TESLİM EDİLECEK"}));
    EXPECT_EQ(Values(t).smsTemplates.Items(),
              (std::vector<std::string>{"ONAY BEKLİYOR", "TESLİM EDİLECEK"}));
    // The only user is the one AddUser made during sign-in.
    EXPECT_EQ(Values(t).users.Items(), std::vector<std::string>{"AHMET"});
    EXPECT_EQ(static_cast<int>(Values(t).technicians.size()), 0);

    // Single settings: a missing or Null row leaves the box empty.
    EXPECT_EQ(Values(t).optionFlags, "10000100");
    EXPECT_EQ(Values(t).warningDays, "7");  // the first of the key's two rows
    EXPECT_EQ(Values(t).webCompanyCode, "F-12");
    // These settings have either no row or a NULL row in the data above, and each reads as "".
    for (const std::string* empty : {&Values(t).csvSeparator, &Values(t).vatMode,
                                     &Values(t).defaultDeviceType, &Values(t).vatRate})
        EXPECT_EQ(*empty, "");
    // Each option is one position of the optionFlags string, and a '1' there turns it on.
    EXPECT_FALSE(program::OptionIsOn(Values(t).optionFlags, program::Option::ExcelExport));
    EXPECT_TRUE(program::OptionIsOn(Values(t).optionFlags, program::Option::SaturdayIsWorkingDay));

    // Settings arrays, the layouts of labels, invoices and letterheads included.
    EXPECT_EQ(g.ServiceFormSettings[22], "ÖRNEK SERVİS LTD");
    // The same company value is also shown in status bar panel 2.
    EXPECT_EQ(f.StatusBar1.GetPanel(2).text, "ÖRNEK SERVİS LTD");
    EXPECT_EQ(g.ServiceLabelSettings[60], "44");
    EXPECT_EQ(g.SmsSettings[3], "x");
    EXPECT_EQ(g.SmsSettings[4], "y");  // the key in another case
    EXPECT_EQ(g.WebSettings[20], "w");
    // A slot with no row stays "".
    EXPECT_EQ(g.WebSettings[1], "");
    EXPECT_EQ(g.PartLabelSettings[7], "BAŞLIK");
    EXPECT_EQ(g.InvoiceX[1], "100");
    EXPECT_EQ(g.InvoiceY[25], "900");
    EXPECT_EQ(g.InvoiceGeneral[12], "40");
    EXPECT_EQ(g.Letterhead[1].X[2], "11");
    EXPECT_EQ(g.Letterhead[2].Y[3], "22");
    EXPECT_EQ(g.Letterhead[3].General[25], "33");
    EXPECT_EQ(g.Letterhead[1].General[25], "");

    // A reload empties and refills the lists.
    t.folder.Exec("INSERT INTO tblgeneltan (genkod, gentan) VALUES ('3', 'ALTUS'), ('93', ',');");
    // Re-enabling Timer2 and advancing its 250 reloads the cache. Dealers stay at 4, so each list
    // is emptied before it is refilled, and the new '93' row fills csvSeparator.
    f.Timer2.SetEnabled(true);
    t.kit.Advance(250);
    EXPECT_EQ(Values(t).brands.Items(),
              (std::vector<std::string>{"ALTUS", "ARÇELİK", "BEKO", "VESTEL"}));
    EXPECT_EQ(static_cast<int>(Values(t).dealers.size()), 4);
    EXPECT_EQ(Values(t).csvSeparator, ",");
}

TEST(MainScreen, TextDoldurAndKomboDoldurGiveNothingForFailingQueries) {
    ShellFixture t;
    t.folder.Exec("INSERT INTO tblgeneltan (genkod, gentan) VALUES ('2', 'ALİ'), ('2', 'VELİ');");
    auto& f = StartAndSignIn(t);
    // A query that fails gives "" instead of throwing.
    EXPECT_EQ(f.TextDoldur("SELECT * FROM yoktablo;", "gentan"), "");
    // The field name is matched regardless of case, and the first row's value is returned.
    EXPECT_EQ(f.TextDoldur("SELECT * FROM tblgeneltan WHERE genkod='2';", "GENTAN"), "ALİ");
    program::PickList& list = Values(t).onSiteRegions;
    list.Clear();
    // A failing query adds nothing to the list.
    EXPECT_EQ(f.KomboDoldur(list, "SELECT * FROM yoktablo;", "gentan"), "");
    EXPECT_EQ(list.size(), 0u);
    // KomboDoldur appends every row and returns the value of the last one.
    EXPECT_EQ(f.KomboDoldur(list, "SELECT * FROM tblgeneltan WHERE genkod='2';", "gentan"), "VELİ");
    EXPECT_EQ(f.KomboDoldur(list, "SELECT * FROM tblgeneltan WHERE genkod='2';", "gentan"), "VELİ");
    // Two calls of two rows each give 4, because the list is never cleared first.
    EXPECT_EQ(list.size(), 4u);  // not emptied first
}

// A read of the cache load that fails leaves its pick-list as far as it was read, and the load
// tells it once at its end, in the data layer's words: a list is never left empty without a word.
TEST(MainScreen, TheCacheLoadTellsAReadThatFailed) {
    ShellFixture t;
    t.folder.Exec(
        "INSERT INTO tblgeneltan (genkod, gentan) VALUES ('3', 'VESTEL');"
        "INSERT INTO musteri (mstrkod, mstrunvan) VALUES ('S', 'YILDIZ');");
    // With no failure, dealers is 2 (YILDIZ and the entry the load adds). A failing musteri read
    // still leaves 1 dealer, and a failing tblgeneltan read leaves the brands empty.
    const struct {
        const char* table;  // the table whose read fails (none: every read goes through)
        std::size_t dealers;
        std::size_t brands;
    } cases[] = {{"", 2, 1}, {"musteri", 1, 1}, {"tblgeneltan", 2, 0}};
    auto& f = StartAndSignIn(t);
    // Drains the messages left by sign-in, so the message popped below belongs to this reload.
    while (t.kit.PopMessage()) {
    }
    const db::DbError locked = db::EngineFailure(5, "database is locked", "PRODATA.mdb");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // The hook throws the locked error for any statement whose SQL names the case's table; the
        // empty name matches none.
        kavorin::testing::SetStatementFault(
            program::OpenMainDb(t.kit.app), [&](std::int64_t, std::string_view sql) {
                if (*c.table && sql.find(c.table) != std::string_view::npos) throw locked;
            });
        // Reloads, then advances the cache-load interval of 250 so the load runs.
        f.ReloadValues();
        t.kit.Advance(250);
        // The hook is removed before the checks, so each case starts with every read going
        // through.
        kavorin::testing::SetStatementFault(program::OpenMainDb(t.kit.app), nullptr);
        EXPECT_EQ(Values(t).dealers.size(), c.dealers);
        EXPECT_EQ(Values(t).brands.size(), c.brands);
        const auto m = t.kit.PopMessage();
        // With no failed read, no message is queued.
        if (!*c.table) {
            EXPECT_FALSE(m) << m->text;
            continue;
        }
        ASSERT_TRUE(m);
        EXPECT_EQ(m->icon, MsgIcon::Exclamation);
        EXPECT_NE(m->text.find("okunamadı"), std::string::npos) << m->text;
        // The message quotes the data layer's own failure text for the error.
        EXPECT_NE(m->text.find(forms::FailureText(locked)), std::string::npos) << m->text;
        // However many reads fail, only one message is queued.
        EXPECT_FALSE(t.kit.PopMessage());
    }
}

TEST(MainScreen, CountsWriteTheButtonCaptionsEveryEleventhTickAndOnRequest) {
    ShellFixture t;
    // 15.03.2024 is a Friday; a warning period of 2 working days gives the cut-off 13.03.2024
    // (today counts as the first), and a record of that day is overdue.
    t.folder.Exec(R"(
        INSERT INTO tblgeneltan (genkod, gentan) VALUES ('94', '2'), ('92', '1111111111');
        INSERT INTO Kayit (Kayitno, Durumu, Geltar) VALUES
            (1, 'ONAY BEKLİYOR', '2024-03-01'), (2, 'ONAY BEKLİYOR', '2024-03-15'),
            (3, 'TEKNİK SERVİSTE', '2024-03-13'), (4, 'TESLİM EDİLECEK', '2024-01-01'),
            (5, 'TAMAMLANDI', '2024-01-01'), (6, 'DIŞ SERVİS YAPILACAK', NULL),
            (7, NULL, '2024-01-01'), (8, '', '2024-03-15'), (57, 'PARÇA BEKLİYOR', '2024-03-10'),
            (9, 'onay bekliyor', '2024-03-14');
    )");
    auto& f = StartAndSignIn(t);

    // Text10 holds the computed cut-off that the overdue count uses.
    EXPECT_EQ(f.Text10.Text(), "#3/13/2024#");
    struct Case {
        const forms::CommandButton* button;
        const char* caption;
    };
    // Command16 counts records 1, 2 and 9, so a lower-case status still counts. Command10 counts
    // record 6 even though its date is NULL.
    for (const Case& c :
         {Case{&f.Command10, "DIŞ SERVİS\r( 1 )"}, Case{&f.Command11, "TAMAMLANMAYAN\r( 3 )"},
          Case{&f.Command19, "Servis Genel Toplam Cihaz - 8"},
          Case{&f.Command12, "0 - Onay Verilen Cihaz"},
          Case{&f.Command14, "1 - Teslim Edilecek Cihaz"},
          Case{&f.Command13, "Teknik Serviste - 1"},
          Case{&f.Command15, "Servisine Gönderilen Cihaz - 0"},
          Case{&f.Command16, "3 - Onay Bekleyen"}, Case{&f.Command17, "Parça Bekleyen Cihaz - 1"},
          Case{&f.Command18, "0 - Ücret Bildirilecek Cihaz"}})
        EXPECT_EQ(c.button->Caption(), c.caption) << c.button->Name();
    // highestRecordNo is the largest Kayitno (57), not the last one inserted (9).
    EXPECT_EQ(Values(t).highestRecordNo, "57");

    // Ten ticks raise the counter without counting; the eleventh counts again.
    t.folder.Exec("INSERT INTO Kayit (Kayitno, Durumu) VALUES (58, 'ONAY BEKLİYOR');");
    // Ten ticks of 5000 raise Text9 from 1 to 11 without counting, so record 58 is not yet in the
    // caption.
    t.kit.Advance(10 * 5000);
    EXPECT_EQ(f.Text9.Text(), "11");
    EXPECT_EQ(f.Command16.Caption(), "3 - Onay Bekleyen");
    // Every count goes to the database in one statement (a round trip to a server).
    const db::Database data = program::OpenMainDb(t.kit.app);
    const std::int64_t sent = kavorin::testing::StatementsSent(data);
    // The eleventh tick counts: the caption goes from 3 to 4 in a single statement, and Text9
    // resets to "1".
    t.kit.Advance(5000);
    EXPECT_EQ(kavorin::testing::StatementsSent(data) - sent, 1);
    EXPECT_EQ(f.Command16.Caption(), "4 - Onay Bekleyen");
    EXPECT_EQ(Values(t).highestRecordNo, "58");
    EXPECT_EQ(f.Text9.Text(), "1");

    // A screen asks for a count at the next tick.
    t.folder.Exec("INSERT INTO Kayit (Kayitno, Durumu) VALUES (59, 'ONAY BEKLİYOR');");
    // Setting the counter to "11" by hand makes the very next tick count.
    f.Text9.SetText("11");
    t.kit.Advance(5000);
    EXPECT_EQ(f.Command16.Caption(), "5 - Onay Bekleyen");
}

TEST(MainScreen, RightsShowAndEnableTheirEntries) {
    struct Case {
        std::string rights;
        std::vector<std::string> visible;
        std::vector<std::string> hidden;
        bool intake;
        std::vector<std::string> greyed = {};  // menus with no entry the user may use
    };
    // Character r-1 holds right r, so this string turns on only rights 1, 14 and 33.
    std::string some(80, '0');
    for (int r : {1, 14, 33}) some[r - 1] = '1';
    std::string blanks(80, '1');
    // A blank or any character other than '1' counts as off: the cases expect genayar (right 22)
    // and toplusmsgonder (right 24) to be hidden.
    blanks[21] = ' ';  // right 22
    blanks[23] = '2';  // right 24
    // These entries stay visible under every rights string in the cases.
    const std::vector<std::string> free = {"tesonar",   "srvrapor",    "ksch",     "stok",
                                           "prgislem",  "prgayar",     "mndestek", "hakk",
                                           "silkayrap", "mnfirmacari", "mnfatyaz", "mnparetktyaz",
                                           "sifdeg",    "uzbacal",     "proghak"};
    const Case cases[] = {
        {std::string(80, '1'),
         {"gsonrap", "kasgelyap", "parislem", "genayar", "smsayar", "toplusmsgonder", "mnlogosec"},
         {},
         true},
        {std::string(80, '0'),
         {},
         {"gsonrap",    "sergelcih",  "dserrap",    "detsorrap",    "grafrap",        "smsrap",
          "kasgelyap",  "kasgidyap",  "kasrap",     "carrap",       "chodegir",       "chesodeme",
          "parislem",   "fatpargir",  "stokparsat", "pargirrapor",  "grnttakip",      "parhareket",
          "sabmusayar", "yedcihayar", "webdbol",    "birsmsgonder", "toplusmsgonder", "mnlogosec",
          "mnkulayar",  "genayar",    "sersozayar", "smsayar"},
         false,
         {"stok", "prgayar"}},
        {some, {"gsonrap", "sersozayar"}, {"sergelcih", "genayar", "kasrap"}, true, {"stok"}},
        {std::string(21, '1'),
         {"mnkulayar", "sabmusayar"},
         {"genayar", "sergelcih", "gsonrap"},
         true},
        {blanks, {"mnkulayar", "webdbol"}, {"genayar", "toplusmsgonder"}, true},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh fixture, and its rights are set directly with no sign-in.
        ShellFixture t;
        t.kit.app.Globals().gUserRights = c.rights;
        auto& f = t.kit.app.Screen<Form8>();
        f.Show();
        f.ApplyRights();
        // Applying the rights twice must give the same state, so ApplyRights does not toggle
        // anything.
        f.ApplyRights();  // twice gives the same state
        const auto menu = [&](const std::string& n) {
            return static_cast<forms::Menu*>(f.FindControl(n));
        };
        for (const auto& n : c.visible) EXPECT_TRUE(menu(n)->EffectiveMenuVisible()) << n;
        for (const auto& n : free) EXPECT_TRUE(menu(n)->EffectiveMenuVisible()) << n;
        for (const auto& n : c.hidden) EXPECT_FALSE(menu(n)->EffectiveMenuVisible()) << n;
        // These parent menus stay enabled unless listed in greyed; with every right off, only stok
        // and prgayar are greyed.
        for (const char* n : {"srvrapor", "ksch", "stok", "prgislem", "prgayar", "sersozayar",
                              "antserform", "mndestek", "hakk"}) {
            const bool greyed = std::find(c.greyed.begin(), c.greyed.end(), n) != c.greyed.end();
            EXPECT_EQ(menu(n)->Enabled(), !greyed) << n << " " << c.rights;
        }
        // cihkay is always shown but enabled only with right 1, and Command1 follows the same
        // right. Command13 is enabled under every rights string.
        EXPECT_TRUE(f.cihkay.Visible());
        EXPECT_EQ(f.cihkay.Enabled(), c.intake) << c.rights;
        EXPECT_EQ(f.Command1.Enabled(), c.intake);
        EXPECT_TRUE(f.Command13.Enabled());
    }
    // Entries inside a hidden parent are hidden with it.
    ShellFixture t;
    t.kit.app.Globals().gUserRights = std::string(80, '0');
    auto& f = t.kit.app.Screen<Form8>();
    // ApplyRights runs here without Show, and child entries must still report themselves hidden
    // along with their parents.
    f.ApplyRights();
    EXPECT_FALSE(f.antserform1.EffectiveMenuVisible());
    EXPECT_FALSE(f.genayartan.EffectiveMenuVisible());
    EXPECT_FALSE(f.toplusmscihaz.EffectiveMenuVisible());
}

// The right is checked when a screen is opened, not only by hiding its entry.
TEST(MainScreen, AnEntryOpensItsScreenOnlyForAUserWithItsRight) {
    ShellFixture t;
    std::string rights(80, '1');
    // Index 14 holds right 15, the right checked for frmlogosec.
    rights[14] = '0';  // right 15: the logo screen
    t.kit.app.Globals().gUserRights = rights;
    auto& f = t.kit.app.Screen<Form8>();
    f.Show();
    // Refused: frmlogosec is not loaded and the main screen stays visible.
    f.OpenRoute(*FindRoute("mnlogosec"));
    EXPECT_FALSE(t.kit.app.IsLoaded<frmlogosec>());
    EXPECT_TRUE(f.Visible());
    rights[14] = '1';
    rights[0] = '0';  // right 1: intake, guarding both its menu entry and its button
    t.kit.app.Globals().gUserRights = rights;
    f.OpenRoute(*FindRoute("mnlogosec"));
    EXPECT_TRUE(t.kit.app.IsLoaded<frmlogosec>());
    // MayUse reports right 1 for both the button and the menu entry.
    EXPECT_FALSE(f.MayUse("Command1"));
    EXPECT_FALSE(f.MayUse("cihkay"));
}

TEST(MainScreen, EveryEntryAndButtonHasOneRouteAndUnwiredOnesDoNothing) {
    ShellFixture t;
    auto& f = StartAndSignIn(t);
    std::size_t clickable = 0;
    // Only menus and command buttons are checked; other controls are skipped.
    for (forms::Control* c : f.Controls()) {
        const bool menu = c->Kind() == forms::ControlKind::Menu;
        const bool button = c->Kind() == forms::ControlKind::CommandButton;
        if (!menu && !button) continue;
        if (menu) {
            auto* m = static_cast<forms::Menu*>(c);
            const bool parent = std::any_of(f.Controls().begin(), f.Controls().end(), [&](auto* o) {
                return o->Kind() == forms::ControlKind::Menu &&
                       static_cast<forms::Menu*>(o)->Parent() == m;
            });
            // A menu with child menus, or a separator, opens nothing and must have no route.
            if (parent || m->IsSeparator()) {
                EXPECT_EQ(FindRoute(c->Name()), nullptr) << c->Name();
                continue;
            }
        }
        ++clickable;
        EXPECT_NE(FindRoute(c->Name()), nullptr) << c->Name();
    }
    // An equal count means no route lacks a control on the screen.
    EXPECT_EQ(clickable, MainRoutes().size());
    EXPECT_EQ(FindRoute("Command18")->status, "ÜCRET BİLDİRİLECEK");
    EXPECT_EQ(FindRoute("Command3")->title, FindRoute("Command18")->title);

    // A button whose screen is not built yet does nothing.
    const auto& registry = program::ScreenRegistry::Of(t.kit.app);
    for (const Route& route : MainRoutes()) {
        // Only button routes are clicked here; menu routes are skipped.
        auto* button = dynamic_cast<forms::CommandButton*>(f.FindControl(route.name));
        if (!button || registry.Built(route.screen)) continue;
        // The click is handled, yet no other screen loads and the main screen stays visible.
        EXPECT_TRUE(t.kit.Click(*button)) << route.name;
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(t.kit.app.LoadedForms().size(), 1u) << route.name;
    }
    // A built one opens its screen and hides the main screen.
    EXPECT_TRUE(t.kit.Choose(f.gsonrap));
    EXPECT_FALSE(f.Visible());
    EXPECT_NE(forms::LoadedForm(t.kit.app, "Form144"), nullptr);
}

TEST(MainScreen, RemoteSupportStartsWhenPresentAndRunnable) {
    ShellFixture t;
    auto shell = std::make_unique<RecordingShell>();
    RecordingShell& recorder = *shell;
    // The recording shell takes the place of the shell service, so starts are recorded instead of
    // run.
    t.kit.app.SetService<ShellService>(std::move(shell));
    auto& f = StartAndSignIn(t);
    const fs::path exe = t.folder.Dir() / "Dosyalar" / "beldaro_destek.exe";

    const auto expectMissing = [&] {
        t.kit.Choose(f.uzbacal);
        const auto msg = t.kit.PopMessage();
        ASSERT_TRUE(msg);
        EXPECT_EQ(msg->text, "Uzaktan Bağlantı Programı Bulunamadı");
        EXPECT_EQ(msg->icon, MsgIcon::Information);
        EXPECT_EQ(msg->title, "Kavorin");
    };
    expectMissing();
    std::ofstream(exe) << "x";
    // Read and write permissions only: the file exists but is not runnable, so the missing message
    // is shown again.
    fs::permissions(exe, fs::perms::owner_read | fs::perms::owner_write);
    expectMissing();  // not executable
    EXPECT_TRUE(recorder.Started().empty());

    // Once the file is runnable, each choice starts it with no message, and two choices give two
    // starts.
    fs::permissions(exe, fs::perms::owner_all);
    t.kit.Choose(f.uzbacal);
    t.kit.Choose(f.uzbacal);
    EXPECT_EQ(t.kit.PendingMessages(), 0u);
    ASSERT_EQ(recorder.Started().size(), 2u);
    EXPECT_EQ(recorder.Started()[0], exe);
    EXPECT_TRUE(f.Visible());
}

TEST(MainScreen, WebUploadRunStartsOnItsOwnOnceThePeriodHasPassed) {
    ShellFixture t;
    t.folder.Exec("INSERT INTO tblgeneltan (genkod, gentan) VALUES ('601', '1'), ('609', '5');");
    StartAndSignIn(t);
    // With the settings above, nothing opens after 4 × 60000, and the upload screen opens once 5 ×
    // 60000 have passed.
    t.kit.Advance(4 * 60000);
    EXPECT_EQ(t.kit.app.IfLoaded<web_upload::frmwebkaydet>(), nullptr);
    t.kit.Advance(60000);
    EXPECT_NE(t.kit.app.IfLoaded<web_upload::frmwebkaydet>(), nullptr);
}

TEST(MainScreen, ClosingTheMainScreenEndsTheProgram) {
    ShellFixture t;
    auto& f = StartAndSignIn(t);
    // Closing the main screen asks the app to quit.
    t.kit.Close(f);
    EXPECT_TRUE(t.kit.app.QuitRequested());
}

// A print left open goes to its printer as the program ends, and an end that fails is told.
TEST(MainScreen, ClosingTheMainScreenEndsAPrintLeftOpenAndTellsItsFailure) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        ShellFixture t;
        auto owned = std::make_unique<print::RecordingPrinter>();
        print::RecordingPrinter& printer = *owned;
        t.kit.app.SetService<print::Printer>(std::move(owned));
        auto& f = StartAndSignIn(t);
        // Leaves a print job open, to be ended when the program closes.
        printer.Print("YARIM");
        // Makes the job's end fail with this code and text.
        if (fails) printer.FailEnd({57, "Aygıt G/Ç hatası"});

        t.kit.Close(f);

        EXPECT_TRUE(t.kit.app.QuitRequested());
        ASSERT_EQ(printer.Documents().size(), 1u);
        const auto msg = t.kit.PopMessage();
        if (!fails) {
            EXPECT_EQ(printer.Documents()[0].state, print::RecordedDocument::State::Ended);
            EXPECT_FALSE(msg);
            continue;
        }
        ASSERT_TRUE(msg);
        // The message shows the code and the text on their own labelled lines.
        EXPECT_EQ(msg->text, "Hata No  :57\nAçıklama : Aygıt G/Ç hatası\n");
        EXPECT_EQ(msg->title, "YAZDIRMA HATASI");
        EXPECT_EQ(msg->icon, MsgIcon::Exclamation);
    }
}

}  // namespace
}  // namespace kavorin::shell
