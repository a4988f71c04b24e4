// The record screen's "CİHAZ RESİM" button and the file browser together.

#include "files_support.h"
#include "record/record_support.h"
#include "record_ledgers/frmresim.h"

namespace kavorin::record_ledgers::testing {
namespace {

struct RecordScreenFiles : record::testing::RecordTest {};

// Command40 opens the browser and disables the record screen. Both files in Resimler carry the
// record number as their prefix. After time advances, Label2 reads "2-2" and Text1 shows a.jpg.
// Command2 unloads the browser and enables Form7 again.
TEST_F(RecordScreenFiles, TheButtonOpensTheBrowserOnTheOpenRecordAndClosingReturns) {
    const int no = AddRecord();
    const std::string prefix = std::to_string(no) + "_";
    WriteFile(folder.Dir() / "Resimler" / (prefix + "a.jpg"), kJpegBytes);
    WriteFile(folder.Dir() / "Resimler" / (prefix + "1b.pdf"), kOtherBytes);
    record::Form7& f7 = Open(no);

    kit.Click(f7.Command40);
    frmresim* browser = kit.app.IfLoaded<frmresim>();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->Visible());
    EXPECT_FALSE(f7.Enabled());
    // Advance lets the browser's timed loading run. The checks before it only need the window to
    // be shown.
    kit.Advance(100);
    EXPECT_EQ(browser->Label2.Caption(), "2-2");
    EXPECT_EQ(fs::path(browser->Text1.Text()).filename(), prefix + "a.jpg");

    kit.Click(browser->Command2);
    EXPECT_FALSE(kit.app.IsLoaded<frmresim>());
    EXPECT_TRUE(f7.Enabled());
}

// With gUserRights[42] set to '0', the status "TAMAMLANDI" is typed on screen but never saved. The
// browser still disables Command1 and Command8 and keeps Command6 enabled, so the status is read
// from the screen, not from the database.
TEST_F(RecordScreenFiles, AnUnsavedCompletedStatusAlreadyCountsForTheRight) {
    const int no = AddRecord();
    record::Form7& f7 = Open(no);
    kit.app.Globals().gUserRights[42] = '0';
    f7.Combo8.SetText("TAMAMLANDI");
    kit.Click(f7.Command40);
    frmresim* browser = kit.app.IfLoaded<frmresim>();
    ASSERT_NE(browser, nullptr);
    EXPECT_FALSE(browser->Command1.Enabled());
    EXPECT_FALSE(browser->Command8.Enabled());
    EXPECT_TRUE(browser->Command6.Enabled());
}

}  // namespace
}  // namespace kavorin::record_ledgers::testing
