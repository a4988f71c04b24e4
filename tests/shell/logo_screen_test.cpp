// The logo screen: preview of a chosen picture, storing it as Logo.res and as the main screen's
// picture, returning to the maker's logo, and the failure messages.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "shell/Form8.h"
#include "shell/frmlogosec.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::shell {
namespace {

namespace fs = std::filesystem;
using forms::testing::ScreenTestKit;

// A 2 x 2 red PNG.
const std::vector<std::uint8_t> kRedPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xfd,
    0xd4, 0x9a, 0x73, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x38,
    0x21, 0x27, 0x07, 0x44, 0x0c, 0x10, 0x0a, 0x00, 0x1f, 0x26, 0x04, 0x11, 0x4a, 0x8e, 0x8d,
    0x20, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// The hint the label shows after a preview; the blink test expects its caption to switch between
// empty and this text on every 750 ms tick.
const std::string kHint = "YÜKLEDİĞİNİZ LOGO ANA EKRANDA BU ŞEKİLDE GÖRÜLECEKTİR";

// Writes in binary so every byte reaches the file unchanged; the stream closes when `out` leaves
// scope, so the file is whole before a test reads it back or hands it to the screen.
void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Reads the whole file through stream-buffer iterators, which skip no whitespace bytes, so
// comparing with kRedPng is byte for byte; a missing file gives an empty vector.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test gets a fresh program folder, a signed-in application, a main screen laid out as its
// load would lay it out, and a picture file written into that folder.
class LogoScreenTest : public ::testing::Test {
  protected:
    // The folder is installed and the user signed in before Form8 opens; the layout is set after
    // it opens, so the logo screen opened later in each test has these exact values to match.
    void SetUp() override {
        folder.Install(kit.app);
        testing::ProgramFolder::SignIn(kit.app, "AHMET");
        main = &kit.Open<Form8>();
        // The main screen has a menu bar, as the logo screen has.
        mainMenu.emplace(*main, "mnTestDosya", "&Dosya");
        // The main screen as its load lays it out: a wide window, the status bar at its
        // bottom with three panels, the built-in picture.
        main->SetClientSize(15120, 8400);
        // Top 8055 plus height 345 ends at 8400, the client height set above, so the bar sits at
        // the bottom.
        main->StatusBar1.Move(0, 8055, 15120, 345);
        // Panel 1 is changed and panels 2 and 3 are added, giving the three panels the first test
        // compares one by one.
        main->StatusBar1.SetPanelText(1, "Kullanıcı : AHMET");
        main->StatusBar1.SetPanelWidth(1, 4000);
        main->StatusBar1.AddPanel("15.03.2024", 2500);
        main->StatusBar1.AddPanel("Ana Ekran", 8620);
        // A known picture on the main screen, so the tests can tell whether the logo screen
        // replaced it.
        main->SetPicture(builtIn);
        picture = folder.Dir() / "firma.png";
        WriteBytes(picture, kRedPng);
    }

    // Opens the logo screen the way the main screen's menu does.
    frmlogosec& OpenLogoScreen() {
        // The main screen is hidden after the logo screen opens, so the tests that finish the logo
        // screen can check that it is shown again.
        frmlogosec& f = kit.Open<frmlogosec>();
        main->Hide();
        return f;
    }

    // The dialog's answer is queued before the menu choice, so the file dialog the menu opens
    // returns `file`.
    frmlogosec& Preview(const fs::path& file) {
        frmlogosec& f = OpenLogoScreen();
        kit.dialogs.AnswerFile(file.string());
        kit.Choose(f.mnlgykl);
        return f;
    }

    // Read from the globals on each call, so a test that points gLogoPath elsewhere is followed.
    fs::path LogoPath() const { return kit.app.Globals().gLogoPath; }

    ScreenTestKit kit;
    testing::ProgramFolder folder;
    Form8* main = nullptr;
    // Held in an optional so the menu can be built in SetUp, once `main` exists.
    std::optional<forms::Menu> mainMenu;
    fs::path picture;
    // A picture with no path, compared by equality to show that a screen still holds it.
    const forms::Picture builtIn{"", {0x42, 0x4d, 0x01}};
};

TEST_F(LogoScreenTest, OpensLikeTheMainScreenWithStoringDisabled) {
    frmlogosec& f = OpenLogoScreen();

    EXPECT_EQ(f.Caption(), "Ana Ekran Logo Seçimi");
    EXPECT_EQ(f.BorderStyle(), forms::BorderStyle::FixedSingle);
    EXPECT_FALSE(f.MinButton());
    EXPECT_FALSE(f.MaxButton());
    EXPECT_EQ(f.Width(), main->Width());
    EXPECT_EQ(f.Height(), main->Height());
    EXPECT_EQ(f.Picture(), builtIn);

    EXPECT_EQ(f.StatusBar1.Bounds(), main->StatusBar1.Bounds());
    ASSERT_EQ(f.StatusBar1.PanelCount(), 3);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.StatusBar1.GetPanel(i).text, main->StatusBar1.GetPanel(i).text);
        EXPECT_EQ(f.StatusBar1.GetPanel(i).width, main->StatusBar1.GetPanel(i).width);
        EXPECT_EQ(f.StatusBar1.GetPanel(i).alignment, forms::Align::Center);
    }

    EXPECT_EQ(f.Label1.Caption(), kHint);
    // The label starts at the middle of the screen; with the bar's top at 8055 it sits at 7155.
    EXPECT_EQ(f.Label1.Left(), f.Width() / 2);
    EXPECT_EQ(f.Label1.Top(), f.StatusBar1.Top() - 900);
    EXPECT_FALSE(f.Label1.Visible());
    EXPECT_FALSE(f.Timer1.Enabled());

    std::vector<std::string> captions;
    // Before any picture is chosen, only the storing menu is disabled.
    for (const forms::Menu* m : f.Menus()) {
        captions.push_back(m->Caption());
        EXPECT_EQ(m->Enabled(), m != &f.mnlgkydt) << m->Name();
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"BELDARO Logosunu Kullan", "Firma Logosu Yükle",
                                                  "Yüklenen Logoyu Kaydet"}));
    ScreenTestKit::ExpectCleanLayout(f);
}

TEST_F(LogoScreenTest, PreviewBlinksTheHintAndStoringCopiesThePicture) {
    frmlogosec& f = Preview(picture);

    ASSERT_EQ(kit.dialogs.FileCalls().size(), 1u);
    const forms::FileDialogRequest& request = kit.dialogs.FileCalls()[0].request;
    // The preview asks with an open dialog, not a save dialog.
    EXPECT_FALSE(kit.dialogs.FileCalls()[0].save);
    EXPECT_EQ(request.title, "Logo Yükle");
    EXPECT_EQ(request.filter, "RESIM DOSYASI ( *.JPG )|*.JPG|");
    EXPECT_EQ(request.fileName, "");

    EXPECT_EQ(f.Text1.Text(), picture.string());
    EXPECT_EQ(f.Picture().path, picture.string());
    EXPECT_TRUE(f.Label1.Visible());
    EXPECT_TRUE(f.mnlgkydt.Enabled());
    ScreenTestKit::ExpectCleanLayout(f);

    // The label shows kHint right after the preview, so the first tick blanks it, the second shows
    // it, the third blanks it again.
    const std::vector<std::string> blink = {"", kHint, ""};
    for (const std::string& caption : blink) {
        kit.Advance(750);
        EXPECT_EQ(f.Label1.Caption(), caption);
    }

    kit.Choose(f.mnlgkydt);
    EXPECT_EQ(ReadBytes(LogoPath()), kRedPng);
    EXPECT_EQ(main->Picture().bytes, kRedPng);
    // The main screen keeps the picture when the chosen file goes away.
    fs::remove(picture);
    EXPECT_EQ(main->Picture().bytes, kRedPng);
    EXPECT_FALSE(kit.app.IsLoaded<frmlogosec>());
    EXPECT_TRUE(main->Visible());
    EXPECT_EQ(kit.PendingMessages(), 0u);
}

TEST_F(LogoScreenTest, StoringReplacesAnEarlierLogo) {
    // The earlier logo is made owner-read-only, so storing has to replace a file it could not
    // write in place.
    WriteBytes(LogoPath(), {0xff, 0xd8, 0xff, 0xe0, 0x00});
    fs::permissions(LogoPath(), fs::perms::owner_read, fs::perm_options::replace);

    kit.Choose(Preview(picture).mnlgkydt);

    EXPECT_EQ(ReadBytes(LogoPath()), kRedPng);
    EXPECT_EQ(main->Picture().bytes, kRedPng);
}

TEST_F(LogoScreenTest, CancelledDialogChangesNothing) {
    frmlogosec& f = OpenLogoScreen();
    // No answer stands for a cancelled dialog.
    kit.dialogs.AnswerFile(std::nullopt);
    kit.Choose(f.mnlgykl);

    EXPECT_EQ(f.Text1.Text(), "");
    EXPECT_EQ(f.Picture(), builtIn);
    EXPECT_FALSE(f.Label1.Visible());
    EXPECT_FALSE(f.mnlgkydt.Enabled());
    EXPECT_EQ(kit.PendingMessages(), 0u);
    EXPECT_TRUE(kit.app.IsLoaded<frmlogosec>());
}

TEST_F(LogoScreenTest, FileThatIsNoPictureShowsTheLoadErrorAndIsNotOffered) {
    const fs::path text = folder.Dir() / "not_a_picture.jpg";
    WriteBytes(text, {'m', 'e', 't', 'i', 'n'});

    // A good preview comes first, so the checks below show that the failed load also clears it: no
    // picture, storing disabled, label hidden, timer stopped.
    frmlogosec& f = Preview(picture);
    kit.dialogs.AnswerFile(text.string());
    kit.Choose(f.mnlgykl);

    const auto msg = kit.PopMessage();
    ASSERT_TRUE(msg);
    // The number and the description each end with a newline.
    EXPECT_EQ(msg->text, "Hata No  :481\nAçıklama : Invalid picture\n");
    EXPECT_EQ(msg->title, "RESİM YÜKLEME HATASI");
    EXPECT_EQ(msg->icon, forms::MsgIcon::Exclamation);
    EXPECT_EQ(msg->buttons, forms::MsgButtons::OKOnly);
    EXPECT_TRUE(f.Picture().Empty());
    EXPECT_FALSE(f.mnlgkydt.Enabled());
    EXPECT_FALSE(f.Label1.Visible());
    EXPECT_FALSE(f.Timer1.Enabled());
    EXPECT_FALSE(fs::exists(LogoPath()));
    EXPECT_EQ(main->Picture(), builtIn);
}

TEST_F(LogoScreenTest, FailingCopyShowsTheErrorAndKeepsTheScreenOpen) {
    // Pointing at a folder that does not exist makes the copy fail.
    kit.app.Globals().gLogoPath = (folder.Dir() / "yok" / "Logo.res").string();
    frmlogosec& f = Preview(picture);

    kit.Choose(f.mnlgkydt);

    const auto msg = kit.PopMessage();
    ASSERT_TRUE(msg);
    // rfind from position 0 tests only the start; the description may go on.
    EXPECT_EQ(msg->text.rfind("Hata No  :76\nAçıklama : Yol bulunamadı", 0), 0u) << msg->text;
    EXPECT_EQ(msg->text.back(), '\n');
    EXPECT_EQ(msg->title, "RESİM YÜKLEME HATASI");
    EXPECT_EQ(msg->icon, forms::MsgIcon::Exclamation);
    EXPECT_EQ(main->Picture(), builtIn);
    EXPECT_TRUE(kit.app.IsLoaded<frmlogosec>());
    // The main screen stays hidden because the logo screen stays open.
    EXPECT_FALSE(main->Visible());
}

TEST_F(LogoScreenTest, StoringAFileRemovedSincePreviewDoesNothing) {
    frmlogosec& f = Preview(picture);
    // The previewed file is removed before storing: nothing is written, nothing is said, and the
    // screen stays open.
    fs::remove(picture);

    kit.Choose(f.mnlgkydt);

    EXPECT_EQ(kit.PendingMessages(), 0u);
    EXPECT_FALSE(fs::exists(LogoPath()));
    EXPECT_EQ(main->Picture(), builtIn);
    EXPECT_TRUE(kit.app.IsLoaded<frmlogosec>());
}

TEST_F(LogoScreenTest, MakersLogoRemovesTheStoredLogo) {
    struct Case {
        const char* name;
        bool stored;
        bool readOnly;
    };
    // Each pass puts the built-in picture back and opens a new logo screen, since the pass before
    // unloaded it.
    for (const Case& c : {Case{"no Logo.res", false, false}, Case{"Logo.res", true, false},
                          Case{"read-only Logo.res", true, true}}) {
        SCOPED_TRACE(c.name);
        main->SetPicture(builtIn);
        if (c.stored) WriteBytes(LogoPath(), kRedPng);
        if (c.readOnly) {
            fs::permissions(LogoPath(), fs::perms::owner_read, fs::perm_options::replace);
        }
        frmlogosec& f = OpenLogoScreen();
        // Taken from the screen's own picture box, so the test needs no knowledge of its bytes.
        const forms::Picture makers = f.logoresim1.Picture();
        EXPECT_FALSE(makers.Empty());

        kit.Choose(f.mnlgbld);

        // A read-only Logo.res is removed as well.
        EXPECT_FALSE(fs::exists(LogoPath()));
        EXPECT_EQ(main->Picture(), makers);
        EXPECT_FALSE(kit.app.IsLoaded<frmlogosec>());
        EXPECT_TRUE(main->Visible());
        EXPECT_EQ(kit.PendingMessages(), 0u);
    }
}

TEST_F(LogoScreenTest, CloseBoxChangesNothing) {
    WriteBytes(LogoPath(), {0xff, 0xd8, 0xff, 0xe0, 0x00});
    frmlogosec& f = Preview(picture);

    // Closing after a preview leaves the earlier Logo.res bytes and the main picture as they were.
    kit.Close(f);

    EXPECT_FALSE(kit.app.IsLoaded<frmlogosec>());
    EXPECT_TRUE(main->Visible());
    EXPECT_EQ(main->Picture(), builtIn);
    EXPECT_EQ(ReadBytes(LogoPath()), (std::vector<std::uint8_t>{0xff, 0xd8, 0xff, 0xe0, 0x00}));
}

}  // namespace
}  // namespace kavorin::shell
