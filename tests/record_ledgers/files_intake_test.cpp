// The intake's file dialog: choosing with a preview, the queue it leaves in the intake screen
// and the window itself.

#include "files_support.h"
#include "record_ledgers/frmgelresim.h"

namespace kavorin::record_ledgers::testing {
namespace {

struct IntakeFiles : FilesFixture {
    frmgelresim& Open() {
        auto& intake = kit.app.Screen<IntakeScreenStandIn>();
        intake.Show();
        intake.SetEnabled(false);
        auto& f = kit.app.Screen<frmgelresim>();
        f.TakeHandOver({intake, {intake, &IntakeScreenStandIn::Grid1}});
        f.Show();
        kit.app.ProcessPending();
        return f;
    }
    void Choose(frmgelresim& f, const std::string& path) {
        kit.dialogs.AnswerFile(path);
        kit.Click(f.Command1);
    }
    std::vector<std::vector<std::string>> Queue() {
        const auto& g = kit.app.Screen<IntakeScreenStandIn>().Grid1;
        std::vector<std::vector<std::string>> rows;
        for (int r = 1; r < g.Rows(); ++r)
            rows.push_back({std::string(g.TextMatrix(r, 0)), std::string(g.TextMatrix(r, 1)),
                            std::string(g.TextMatrix(r, 2))});
        return rows;
    }
};

// The number in the third column keeps counting across a closed and reopened dialog. Two savings
// of the same file in the first opening give _1 and _2, and the invoice in the second opening gets
// _3, not _1.
TEST_F(IntakeFiles, QueuedFilesGetRunningIndexesOverEveryOpening) {
    const std::string front = OutsideFile("on yuz.jpg");
    const std::string invoice = OutsideFile("fatura.PDF", kOtherBytes);
    frmgelresim& f = Open();
    EXPECT_FALSE(f.Command3.Enabled());
    EXPECT_EQ(f.Label1.Caption(), "Resim - Video - Belge Dosyası Yükle");

    // Choosing a file enables Command3. Saving then clears the path box, hides the preview, names
    // the file in Label1 and disables Command3 again.
    Choose(f, front);
    EXPECT_TRUE(f.Command3.Enabled());
    kit.Click(f.Command3);
    EXPECT_EQ(f.Label1.Caption(), "on yuz.jpg Dosyası Kaydedildi");
    EXPECT_TRUE(f.Label1.Visible());
    EXPECT_FALSE(f.resimkutu1.Visible());
    EXPECT_FALSE(f.Command3.Enabled());
    EXPECT_EQ(f.Text1.Text(), "");
    // Text1 was emptied by the save before, so this click adds no row and the next saved row still
    // gets index 2.
    kit.Click(f.Command3);  // nothing chosen: nothing queued
    Choose(f, front);       // the same file twice gives two rows
    kit.Click(f.Command3);
    // Command2 closes the dialog, which must enable the intake screen that Open disabled.
    kit.Click(f.Command2);
    EXPECT_TRUE(kit.app.Screen<IntakeScreenStandIn>().Enabled());

    frmgelresim& g = Open();
    Choose(g, invoice);
    kit.Click(g.Command3);
    // Column 0 is "R" in every row, column 1 holds the full chosen path, and column 2 holds the
    // running index followed by the file name.
    EXPECT_EQ(Queue(), (std::vector<std::vector<std::string>>{{"R", front, "_1on yuz.jpg"},
                                                              {"R", front, "_2on yuz.jpg"},
                                                              {"R", invoice, "_3fatura.PDF"}}));
    // Nothing is copied by the dialog.
    EXPECT_TRUE(NamesIn(Pictures()).empty());
    // No message box is raised at any point, not even for the empty save.
    EXPECT_EQ(kit.PendingMessages(), 0u);
}

// Only what follows the last backslash goes into the tail, so "..\\..\\kacak.jpg" is queued as
// "_1kacak.jpg". Column 1 still holds the whole path.
TEST_F(IntakeFiles, TheTailKeepsOnlyTheFilesOwnName) {
    const std::string tricky = OutsideFile("..\\..\\kacak.jpg");
    frmgelresim& f = Open();
    Choose(f, tricky);
    kit.Click(f.Command3);
    EXPECT_EQ(Queue(), (std::vector<std::vector<std::string>>{{"R", tricky, "_1kacak.jpg"}}));
}

// jpg, jpeg and bmp in any letter case go to the picture box. png, avi and pdf show their full
// path in Label1 instead. Every case is written with BMP bytes, so the choice rests on the
// extension and not on the content.
TEST_F(IntakeFiles, PreviewShowsPicturesAndNamesTheRest) {
    const struct {
        const char* name;
        bool picture;
    } cases[] = {{"a.jpg", true},  {"a.JPEG", true}, {"a.Bmp", true},
                 {"a.png", false}, {"a.avi", false}, {"a.pdf", false}};
    frmgelresim& f = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = OutsideFile(c.name, kBmpBytes);
        Choose(f, path);
        EXPECT_TRUE(f.Command3.Enabled());
        // The picture box and the label take turns: after each choice exactly one of them is
        // visible.
        EXPECT_EQ(f.resimkutu1.Visible(), c.picture);
        EXPECT_EQ(f.Label1.Visible(), !c.picture);
        if (c.picture) {
            EXPECT_EQ(f.resimkutu1.Picture().path, path);
        } else {
            EXPECT_EQ(f.Label1.Caption(), path);
        }
    }
    EXPECT_EQ(kit.PendingMessages(), 0u);
}

TEST_F(IntakeFiles, CancelKeepsTheChoiceAndAMissingFileOffersNothing) {
    const std::string path = OutsideFile("a.jpg");
    frmgelresim& f = Open();
    Choose(f, path);
    // No answer was given to the dialog, so it counts as cancelled. The earlier path stays in
    // Text1 and Command3 stays enabled.
    kit.Click(f.Command1);  // cancelled
    EXPECT_EQ(f.Text1.Text(), path);
    EXPECT_TRUE(f.Command3.Enabled());

    // Gone before it is queued: nothing is queued, nothing is said.
    fs::remove(path);
    // The file was removed after it was chosen. Saving then adds no row and raises no message.
    kit.Click(f.Command3);
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(kit.PendingMessages(), 0u);

    kit.Click(f.Command2);
    frmgelresim& g = Open();
    // A path that is not on disk leaves Command3 disabled and shows no preview.
    Choose(g, (Outside() / "yok.jpg").string());
    EXPECT_FALSE(g.Command3.Enabled());
    EXPECT_FALSE(g.resimkutu1.Visible());
}

// A .jpg whose bytes are no picture raises a load error titled "RESİM YÜKLEME HATASI". The picture
// box is still left visible but empty, and Command3 still queues the file.
TEST_F(IntakeFiles, ADamagedPictureIsReportedAndCanStillBeQueued) {
    const std::string path = OutsideFile("bozuk.jpg", kOtherBytes);
    frmgelresim& f = Open();
    Choose(f, path);
    auto m = kit.PopMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, "Hata No  :481\nAçıklama : Invalid picture\n");
    EXPECT_EQ(m->title, "RESİM YÜKLEME HATASI");
    EXPECT_TRUE(f.resimkutu1.Visible());
    EXPECT_TRUE(f.resimkutu1.Picture().Empty());
    kit.Click(f.Command3);
    EXPECT_EQ(Queue().size(), 1u);
}

// Besides the common layout check, the preview box has a fixed size and the window offers neither
// minimise nor maximise.
TEST_F(IntakeFiles, LayoutIsClean) {
    frmgelresim& f = Open();
    ScreenTestKit::ExpectCleanLayout(f);
    EXPECT_EQ(f.resimkutu1.Width(), 13110);
    EXPECT_EQ(f.resimkutu1.Height(), 7410);
    EXPECT_FALSE(f.MinButton());
    EXPECT_FALSE(f.MaxButton());
}

}  // namespace
}  // namespace kavorin::record_ledgers::testing
