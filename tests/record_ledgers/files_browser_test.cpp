// The record's file browser: the record's files, browsing, adding, opening, saving elsewhere,
// deleting, the rights on completed records and the window itself.

#include <sys/mount.h>

#include "files_support.h"
#include "record_ledgers/frmresim.h"
#include "support/PrivateMounts.h"
#include "support/RunEngineSql.h"

namespace kavorin::record_ledgers::testing {
namespace {

struct Browser : FilesFixture {
    // Opens the browser from a record screen holding `recordNo` and `status`, disabled as the
    // record screen leaves itself, and lets the first list refresh run.
    frmresim& Open(const std::string& recordNo = "57",
                   const std::string& status = "TEKNİK SERVİSTE") {
        auto& record = kit.app.Screen<RecordScreenStandIn>();
        record.Show();
        record.Text12.SetText(recordNo);
        record.Combo8.SetText(status);
        record.SetEnabled(false);
        auto& f = kit.app.Screen<frmresim>();
        // The status handed over is read back from Combo8, not taken from the argument, so the
        // browser sees exactly what the record screen shows.
        f.TakeHandOver({record, program::RecordNumber::FromText(recordNo), record.Combo8.Text()});
        f.Show();
        kit.app.ProcessPending();
        kit.Advance(100);
        return f;
    }
    // Only the file name is compared, so the checks do not depend on where the pictures folder
    // lies.
    std::string Current(const frmresim& f) const { return fs::path(f.Text1.Text()).filename(); }
};

// Only names beginning with the record number and an underscore belong to record 12, so
// "123_c.jpg", "12a.jpg" and "1_12.jpg" are left out.
TEST_F(Browser, ListsTheRecordsOwnFilesInNameOrderAndBrowsesWithoutWrapping) {
    for (const char* name :
         {"12_a.jpg", "12_1b.pdf", "12_c.BMP", "123_c.jpg", "12a.jpg", "1_12.jpg"})
        Picture(name);
    frmresim& f = Open("12");
    // Order is by name: "12_1b.pdf" comes before "12_a.jpg" because '1' sorts before 'a'. The
    // window opens on the last file, so Label2 reads count then position, "3-3".
    EXPECT_EQ(f.File1().Names(), (std::vector<std::string>{"12_1b.pdf", "12_a.jpg", "12_c.BMP"}));
    EXPECT_EQ(f.Label2.Caption(), "3-3");
    EXPECT_EQ(f.Text1.Text(), (Pictures() / "12_c.BMP").string());
    EXPECT_TRUE(f.resimkutu1.Visible());
    EXPECT_FALSE(f.Label1.Visible());
    EXPECT_EQ(f.resimkutu1.Picture().path, f.Text1.Text());

    // Next at the end does nothing; previous walks back to the first and stops there.
    kit.Click(f.Command5);
    EXPECT_EQ(f.Label2.Caption(), "3-3");
    kit.Click(f.Command4);
    EXPECT_EQ(f.Label2.Caption(), "3-2");
    EXPECT_EQ(Current(f), "12_a.jpg");
    kit.Click(f.Command4);
    kit.Click(f.Command4);
    EXPECT_EQ(f.Label2.Caption(), "3-1");
    EXPECT_EQ(Current(f), "12_1b.pdf");
    // A document is shown by its name.
    EXPECT_FALSE(f.resimkutu1.Visible());
    EXPECT_TRUE(f.Label1.Visible());
    EXPECT_EQ(f.Label1.Caption(), "12_1b.pdf");
    EXPECT_EQ(f.Text12.Text(), "PDF");
    EXPECT_EQ(kit.PendingMessages(), 0u);
}

// Every case writes BMP bytes, so only the extension decides. Jpg, jpeg and bmp in any letter case
// are pictures; png, gif, avi and a name with no extension are shown by name.
TEST_F(Browser, ExtensionsDecideWhatIsShownAsAPicture) {
    const struct {
        const char* name;
        bool picture;
    } cases[] = {{"57_x.jpg", true},  {"57_x.Jpeg", true}, {"57_x.bmp", true}, {"57_x.png", false},
                 {"57_x.gif", false}, {"57_x.avi", false}, {"57_x", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The pictures folder is emptied before each case, so every Open lists just that case's
        // one file.
        fs::remove_all(Pictures());
        fs::create_directories(Pictures());
        Picture(c.name, kBmpBytes);
        frmresim& f = Open();
        EXPECT_EQ(f.resimkutu1.Visible(), c.picture);
        EXPECT_EQ(f.Label1.Visible(), !c.picture);
        if (!c.picture) {
            EXPECT_EQ(f.Label1.Caption(), c.name);
        }
        kit.Click(f.Command2);
    }
}

// "570_a.jpg" is not a file of record 57, because the number must be followed by an underscore.
// With no files, Text2 holds -1 and Label2 reads "0-0".
TEST_F(Browser, ARecordWithoutFilesSaysSoAndTheFileButtonsDoNothing) {
    Picture("570_a.jpg");
    frmresim& f = Open("57");
    EXPECT_EQ(f.Label1.Caption(), "Cihaza Ait Dosya Bulunamadı");
    EXPECT_TRUE(f.Label1.Visible());
    EXPECT_FALSE(f.resimkutu1.Visible());
    EXPECT_EQ(f.Label2.Caption(), "0-0");
    EXPECT_EQ(f.Text2.Text(), "-1");
    // These are previous, next, delete, open and save-elsewhere. With no current file none of them
    // asks, opens a dialog or calls the shell.
    for (forms::CommandButton* b :
         {&f.Command4, &f.Command5, &f.Command8, &f.Command6, &f.Command7})
        kit.Click(*b);
    EXPECT_EQ(f.Label2.Caption(), "0-0");
    EXPECT_EQ(kit.PendingMessages(), 0u);
    EXPECT_TRUE(kit.dialogs.FileCalls().empty());
    EXPECT_TRUE(shellFake->Opened().empty());
}

// A missing folder gives the same text as an empty one, with no error message.
TEST_F(Browser, AMissingPicturesFolderReadsAsNoFiles) {
    fs::remove_all(Pictures());
    frmresim& f = Open();
    EXPECT_EQ(f.Label1.Caption(), "Cihaza Ait Dosya Bulunamadı");
    EXPECT_EQ(kit.PendingMessages(), 0u);
}

// Adding takes two steps: Command1 chooses and previews the file, and Command3 stores it as the
// record number, an underscore and the chosen name, so "Ön Panel.JPG" becomes "57_Ön Panel.JPG".
TEST_F(Browser, AddingCopiesTheChosenFileUnderTheRecordNumber) {
    Picture("57_z.jpg", kBmpBytes);
    frmresim& f = Open();
    const std::string chosen = OutsideFile("Ön Panel.JPG");
    kit.dialogs.AnswerFile(chosen);
    kit.Click(f.Command1);
    const auto& call = kit.dialogs.FileCalls().back();
    EXPECT_FALSE(call.save);
    EXPECT_EQ(call.request.title, "Cihaza Ait Dosya Yükle");
    EXPECT_EQ(call.request.filter,
              "RESIM ( JPG,JPEG,BMP )|*.JPG;*.JPEG;*.BMP|VIDEO ( MPG,MPEG,AVI,WMV )|*.MPG;*.MPEG;"
              "*.AVI;*.WMV|DÖKÜMAN ( TXT,PDF,DOC,XLS )|*.TXT;*.PDF;*.DOC;*.XLS;*.DOCX;*.XLSX|"
              "TÜM DOSYALAR|*.*|");
    // The chosen file is previewed; the list and its position stay.
    EXPECT_TRUE(f.Command3.Enabled());
    EXPECT_EQ(f.resimkutu1.Picture().path, chosen);
    EXPECT_EQ(f.Label2.Caption(), "1-1");

    kit.Click(f.Command3);
    EXPECT_FALSE(f.Command3.Enabled());
    EXPECT_EQ(ReadFile(Pictures() / "57_Ön Panel.JPG"), kJpegBytes);
    kit.Advance(100);
    // The list is read again only after the timer runs: "1-1" becomes "2-2" with the new file last
    // by name.
    EXPECT_EQ(f.Label2.Caption(), "2-2");
    EXPECT_EQ(Current(f), "57_Ön Panel.JPG");

    // After an add the last file by name is current, which need not be the added one.
    kit.dialogs.AnswerFile(OutsideFile("arka.jpg"));
    kit.Click(f.Command1);
    kit.Click(f.Command3);
    kit.Advance(100);
    EXPECT_EQ(f.Label2.Caption(), "3-3");
    // "57_arka.jpg" sorts before "57_Ön Panel.JPG" because 'Ö' is encoded above every ASCII letter
    // in UTF-8. The count grows to 3, but the current file stays "57_Ön Panel.JPG".
    EXPECT_EQ(Current(f), "57_Ön Panel.JPG");

    // The same name again replaces the stored file without a question.
    const std::string newer = kJpegBytes + " v2";
    WriteFile(chosen, newer);
    kit.dialogs.AnswerFile(chosen + "x");
    kit.Click(f.Command1);  // a name that names no file: nothing to save
    EXPECT_FALSE(f.Command3.Enabled());
    // Command3 stayed disabled after choosing a name with no file behind it, so this click stores
    // nothing and the old content stays until the real file is added again.
    kit.Click(f.Command3);
    kit.dialogs.AnswerFile(chosen);
    kit.Click(f.Command1);
    kit.Click(f.Command3);
    // Replacing keeps one stored file under the name, so the folder still holds exactly three
    // files.
    EXPECT_EQ(ReadFile(Pictures() / "57_Ön Panel.JPG"), newer);
    EXPECT_EQ(NamesIn(Pictures()),
              (std::vector<std::string>{"57_arka.jpg", "57_z.jpg", "57_Ön Panel.JPG"}));
    EXPECT_EQ(kit.PendingMessages(), 0u);

    // A cancelled dialog keeps the chosen file.
    kit.Click(f.Command1);
    // No answer is queued, so the dialog returns nothing and Text5 keeps the last chosen path.
    EXPECT_EQ(f.Text5.Text(), chosen);
}

// On this system "..\\..\\kacak.jpg" is one file name. The stored name uses only what follows the
// last back slash, so the file lands as "57_kacak.jpg" inside the pictures folder.
TEST_F(Browser, AddedFilesNeverLeaveThePicturesFolder) {
    // Only the chosen file's own name counts, also a name written with back slashes.
    const std::string tricky = OutsideFile("..\\..\\kacak.jpg");
    frmresim& f = Open();
    kit.dialogs.AnswerFile(tricky);
    kit.Click(f.Command1);
    kit.Click(f.Command3);
    EXPECT_EQ(NamesIn(Pictures()), (std::vector<std::string>{"57_kacak.jpg"}));
    EXPECT_EQ(NamesIn(Outside()), (std::vector<std::string>{"..\\..\\kacak.jpg"}));
    kit.Click(f.Command2);

    // A record number that is no plain name adds nothing.
    frmresim& g = Open("../57");
    kit.dialogs.AnswerFile(OutsideFile("a.jpg"));
    kit.Click(g.Command1);
    kit.Click(g.Command3);
    EXPECT_EQ(NamesIn(Pictures()), (std::vector<std::string>{"57_kacak.jpg"}));
    EXPECT_FALSE(fs::exists(folder.Dir() / "57_a.jpg"));
}

TEST_F(Browser, DeletingAsksFirstAndTheLastFileLeavesAnEmptyRecord) {
    Picture("57_a.jpg");
    Picture("57_b.pdf", kOtherBytes);
    frmresim& f = Open();
    // The window opens on the previous-file button, never on "SİL".
    EXPECT_EQ(f.ActiveControl(), &f.Command4);
    kit.Answer(forms::vbNo);
    kit.Click(f.Command8);
    auto q = kit.PopMessage();
    ASSERT_TRUE(q);
    EXPECT_EQ(q->text, "CİHAZA AİT BU DOSYA SİLİNSİNMİ ?\n");
    EXPECT_EQ(q->buttons, forms::MsgButtons::YesNo);
    EXPECT_EQ(q->defaultButton, 1);  // No
    EXPECT_EQ(q->icon, forms::MsgIcon::Question);
    // Answering No leaves the current file, "57_b.pdf", the last by name, in place.
    EXPECT_TRUE(fs::exists(Pictures() / "57_b.pdf"));

    kit.Answer(forms::vbYes);
    kit.Click(f.Command8);
    kit.PopMessage();
    EXPECT_FALSE(fs::exists(Pictures() / "57_b.pdf"));
    kit.Advance(100);
    // After the delete and the timer the list shrinks to one file, which becomes current.
    EXPECT_EQ(f.Label2.Caption(), "1-1");
    EXPECT_EQ(Current(f), "57_a.jpg");

    // A file readable only by its owner is still removed.
    fs::permissions(Pictures() / "57_a.jpg", fs::perms::owner_read);  // read-only goes too
    kit.Answer(forms::vbYes);
    kit.Click(f.Command8);
    kit.PopMessage();
    kit.Advance(100);
    EXPECT_TRUE(NamesIn(Pictures()).empty());
    EXPECT_EQ(f.Label1.Caption(), "Cihaza Ait Dosya Bulunamadı");
    EXPECT_EQ(f.Label2.Caption(), "0-0");
    // With no files left, delete asks nothing.
    kit.Click(f.Command8);
    EXPECT_EQ(kit.PendingMessages(), 0u);
}

// Opening writes a copy under the same name in the temporary folder and gives the shell the copy's
// path, not the stored file's.
TEST_F(Browser, OpeningCopiesToTheTemporaryFolderAndHandsTheCopyToTheShell) {
    Picture("57_rapor.pdf", "v1");
    frmresim& f = Open();
    kit.Click(f.Command6);
    const fs::path copy = TempDir() / "57_rapor.pdf";
    EXPECT_EQ(ReadFile(copy), "v1");
    EXPECT_EQ(shellFake->Opened(), (std::vector<std::string>{copy.string()}));

    // A second opening replaces the earlier copy; a failing shell shows nothing.
    WriteFile(Pictures() / "57_rapor.pdf", "v2");
    // The shell fails this time, yet the copy is still refreshed to "v2" and no message is shown.
    shellFake->SetResult(Failure{shell::kNoAssociation, "no program"});
    kit.Click(f.Command6);
    EXPECT_EQ(ReadFile(copy), "v2");
    EXPECT_EQ(shellFake->Opened().size(), 2u);
    EXPECT_EQ(kit.PendingMessages(), 0u);
}

// When the file system reports the program folder as the temporary folder, the stored file is
// opened in place and no copy is written beside it.
TEST_F(Browser, OpeningFromAProgramFolderThatIsTheTemporaryFolderOpensTheFileItself) {
    kit.app.SetService<files::FileSystem>(std::make_unique<TempFolderFileSystem>(folder.Dir()));
    Picture("57_a.jpg");
    frmresim& f = Open();
    kit.Click(f.Command6);
    EXPECT_EQ(shellFake->Opened(), (std::vector<std::string>{(Pictures() / "57_a.jpg").string()}));
    EXPECT_FALSE(fs::exists(folder.Dir() / "57_a.jpg"));
}

// The refusals of the copies, as the user reads them.
const std::string kIntoProgram = "Program Klasörüne Dosya Kaydı Yapılamaz..";
const std::string kIntoData = "Veritabanı Klasörüne Dosya Kaydı Yapılamaz..";
const std::string kOverDatabase = "Veritabanı Dosyasının Üzerine Kayıt Yapılamaz..";
const std::string kOverSupport = "Destek Programının Üzerine Kayıt Yapılamaz..";
const std::string kOverLink = "Sembolik Bağlantının Üzerine Kayıt Yapılamaz..";

// Each target is checked against the program folder, the Data folder, database files and their
// journals, and links. An empty refusal means the copy must be written.
TEST_F(Browser, SavingACopyElsewhereRefusesTheProgramAndDataFoldersAndDatabaseFiles) {
    Picture("57_a.jpg");
    frmresim& f = Open();
    const fs::path data = folder.Dir() / "Data";
    fs::create_directories(Outside());
    // Other paths to the same places: links to the Data folder, to the program folder and to
    // the database, a hard link of it, and a database of another program with its journal.
    fs::create_directory_symlink(data, Outside() / "veri");
    fs::create_directory_symlink(folder.Dir(), Outside() / "program");
    fs::create_symlink(folder.MainDbPath(), Outside() / "kisayol.mdb");
    fs::create_hard_link(folder.SmsDbPath(), Outside() / "sms.yedek");
    {
        // The braces end `other` before the cases run, leaving "baska.db" on disk as a database of
        // another program.
        db::Database other = db::Database::Create(Outside() / "baska.db");
        kavorin::testing::RunEngineSql(other, "CREATE TABLE t(a);");
    }
    // The size is taken so the end of the test can show that no case wrote into the main database.
    const auto before = fs::file_size(folder.MainDbPath());
    const struct {
        fs::path target;
        std::string refusal;  // "" copied
    } cases[] = {{folder.Dir() / "kopya.jpg", kIntoProgram},
                 {Outside() / "program" / "kopya.jpg", kIntoProgram},
                 {Outside() / "kopya.jpg", ""},
                 {folder.Dir() / "Raporlar" / "kopya.jpg", ""},
                 {folder.MainDbPath(), kOverDatabase},
                 {data / "kopya.jpg", kIntoData},
                 {folder.Dir() / "Raporlar" / ".." / "Data" / "PRODATA.mdb-wal", kOverDatabase},
                 {Outside() / "veri" / "PRODATA.mdb", kOverDatabase},
                 {Outside() / "veri" / "yeni.jpg", kIntoData},
                 {Outside() / "kisayol.mdb", kOverLink},
                 {Outside() / "sms.yedek", kOverDatabase},
                 {Outside() / "baska.db", kOverDatabase},
                 {Outside() / "baska.db-wal", kOverDatabase},
                 {Outside() / "baska.db-shm", kOverDatabase},
                 {Outside() / "kisayol.mdb-journal", kOverDatabase},
                 // The support program the menu starts, although it is not there yet.
                 {folder.Dir() / "Dosyalar" / "beldaro_destek.exe", kOverSupport},
                 {Outside() / "program" / "Dosyalar" / "beldaro_destek.exe", kOverSupport}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.string());
        // A connection file naming a server has no journal beside it.
        if (folder.Main().OnServer() && c.target.filename() == "kisayol.mdb-journal") continue;
        // A refused copy must leave the target as it was, present or absent, so its earlier
        // existence is noted first.
        const bool existed = fs::exists(c.target);
        kit.dialogs.AnswerFile(c.target.string());
        kit.Click(f.Command7);
        const auto& call = kit.dialogs.FileCalls().back();
        EXPECT_TRUE(call.save);
        EXPECT_EQ(call.request.title, "Dosyayı Farklı Kaydet");
        // The save dialog proposes the current file's name and a filter built from its extension,
        // upper-cased: "*.JPG|*.JPG|".
        EXPECT_EQ(call.request.fileName, "57_a.jpg");
        EXPECT_EQ(call.request.filter, "*.JPG|*.JPG|");
        if (c.refusal.empty()) {
            EXPECT_TRUE(fs::exists(c.target));
            EXPECT_EQ(kit.PendingMessages(), 0u);
        } else {
            EXPECT_EQ(fs::exists(c.target), existed);
            auto m = kit.PopMessage();
            ASSERT_TRUE(m);
            EXPECT_EQ(m->text, c.refusal);
            EXPECT_EQ(m->icon, forms::MsgIcon::Exclamation);
        }
    }
    EXPECT_EQ(fs::file_size(folder.MainDbPath()), before);
    // The link to the main database is still a link, so no case replaced it with a file.
    EXPECT_TRUE(fs::is_symlink(Outside() / "kisayol.mdb"));
    // A cancel copies nothing and shows nothing.
    kit.Click(f.Command7);
    EXPECT_EQ(kit.PendingMessages(), 0u);
}

// A bind mount needs a mount namespace of the test's own; without one the test is skipped.
TEST_F(Browser, SavingIntoABindMountOfTheDataFolderIsRefused) {
    if (!kavorin::testing::EnterPrivateMounts()) GTEST_SKIP() << "no private mount namespace";
    Picture("57_a.jpg");
    frmresim& f = Open();
    const fs::path mount = Outside() / "baglanti";
    fs::create_directories(mount);
    // The bind mount reaches Data by a path with no link in it, so the refusals below cannot come
    // from link checks alone.
    ASSERT_EQ(::mount((folder.Dir() / "Data").c_str(), mount.c_str(), nullptr, MS_BIND, nullptr),
              0);
    for (const auto& [name, refusal] :
         {std::pair{"PRODATA.mdb", kOverDatabase}, std::pair{"yeni.jpg", kIntoData}}) {
        kit.dialogs.AnswerFile((mount / name).string());
        kit.Click(f.Command7);
        EXPECT_EQ(NextMessage(), refusal) << name;
    }
    ::umount(mount.c_str());
    EXPECT_FALSE(fs::exists(folder.Dir() / "Data" / "yeni.jpg"));
}

// Each link sits under the exact name an operation would write: "57_a.jpg" for adding "a.jpg", and
// "57_rapor.pdf" for opening the stored report.
TEST_F(Browser, AddingAndOpeningNeverWriteThroughALink) {
    Picture("57_rapor.pdf", "v1");
    const auto before = fs::file_size(folder.MainDbPath());
    // A link in the pictures folder under the name an add writes, one in the temporary folder
    // under the name an opening writes.
    fs::create_symlink(folder.MainDbPath(), Pictures() / "57_a.jpg");
    fs::create_symlink(folder.SmsDbPath(), TempDir() / "57_rapor.pdf");
    frmresim& f = Open();
    kit.Click(f.Command6);
    // Opening is refused before the shell is called, so the link into the other database is left
    // alone.
    EXPECT_EQ(NextMessage(), kOverLink);
    EXPECT_TRUE(shellFake->Opened().empty());

    kit.dialogs.AnswerFile(OutsideFile("a.jpg"));
    kit.Click(f.Command1);
    kit.Click(f.Command3);
    EXPECT_EQ(NextMessage(), kOverLink);
    EXPECT_EQ(fs::file_size(folder.MainDbPath()), before);
    EXPECT_TRUE(fs::is_symlink(Pictures() / "57_a.jpg"));
    EXPECT_TRUE(fs::is_symlink(TempDir() / "57_rapor.pdf"));
    EXPECT_EQ(kit.PendingMessages(), 0u);
}

// The folder "yok" does not exist, so the copy fails. The message carries an error number line, a
// description line and the application title.
TEST_F(Browser, AFailedCopyShowsTheFailure) {
    Picture("57_a.jpg");
    frmresim& f = Open();
    kit.dialogs.AnswerFile((folder.Dir() / "yok" / "kopya.jpg").string());
    kit.Click(f.Command7);
    auto m = kit.PopMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text.rfind("Hata No  :", 0), 0u) << m->text;
    EXPECT_NE(m->text.find("\nAçıklama : "), std::string::npos);
    EXPECT_EQ(m->icon, forms::MsgIcon::Exclamation);
    EXPECT_EQ(m->title, kit.app.Globals().gAppTitle);
}

// The bytes under a jpg name are not a picture. Loading reports error 481 and leaves the box shown
// but empty.
TEST_F(Browser, ADamagedPictureReportsItselfAndLeavesTheBoxEmpty) {
    Picture("57_bozuk.jpg", kOtherBytes);
    frmresim& f = Open();
    auto m = kit.PopMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, "Hata No  :481\nAçıklama : Invalid picture\n");
    EXPECT_EQ(m->title, "RESİM YÜKLEME HATASI");
    EXPECT_EQ(m->icon, forms::MsgIcon::Exclamation);
    EXPECT_TRUE(f.resimkutu1.Visible());
    EXPECT_TRUE(f.resimkutu1.Picture().Empty());
}

// Only a completed record with right 42 set to '0' loses add and delete; a record not yet
// completed keeps them whatever the right. Command3 stays disabled in every case because no file
// has been chosen yet.
TEST_F(Browser, CompletedRecordsNeedTheRightToAddAndDelete) {
    const struct {
        const char* status;
        char right;
        bool allowed;
    } cases[] = {
        {"TAMAMLANDI", '0', false}, {"TAMAMLANDI", '1', true}, {"TESLİM EDİLECEK", '0', true}};
    Picture("57_a.jpg");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.status) + " " + c.right);
        kit.app.Globals().gUserRights[42] = c.right;
        frmresim& f = Open("57", c.status);
        EXPECT_EQ(f.Command1.Enabled(), c.allowed);
        EXPECT_EQ(f.Command8.Enabled(), c.allowed);
        EXPECT_FALSE(f.Command3.Enabled());
        for (forms::CommandButton* b :
             {&f.Command4, &f.Command5, &f.Command6, &f.Command7, &f.Command2})
            EXPECT_TRUE(b->Enabled());
        kit.Click(f.Command2);
    }
}

// Open left the record screen disabled; closing the browser enables it again and unloads the
// browser.
TEST_F(Browser, ClosingEnablesTheRecordScreenAgain) {
    frmresim& f = Open();
    auto& record = kit.app.Screen<RecordScreenStandIn>();
    EXPECT_FALSE(record.Enabled());
    kit.Close(f);
    EXPECT_TRUE(record.Enabled());
    EXPECT_FALSE(kit.app.IsLoaded<frmresim>());
}

TEST_F(Browser, LayoutIsClean) {
    frmresim& f = Open();
    ScreenTestKit::ExpectCleanLayout(f);
    EXPECT_EQ(f.Caption(), "Cihaza Ait Resim - Video - Belge Dosyaları");
}

}  // namespace
}  // namespace kavorin::record_ledgers::testing
