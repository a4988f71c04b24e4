// The record screen's buttons, the information pop-up and the layout of both windows.

#include "intake/Form65.h"
#include "intake/PhrasePicker.h"
#include "intake/frmkargobilgi.h"
#include "platform/shell/Shell.h"
#include "record/Form74.h"
#include "record_support.h"

namespace kavorin::record::testing {
namespace {

// The record is stored with an approval status and onaybilgi, so Command33 opens the information
// pop-up with content, and both that pop-up and the record screen go through the kit's layout
// check.
TEST_F(RecordTest, LayoutIsClean) {
    Form7& f = Open(AddRecord("Durumu='ONAY VERİLDİ', onaybilgi='4'"));
    ScreenTestKit::ExpectCleanLayout(f);
    kit.Click(f.Command33);
    // IfLoaded gives a null pointer when the pop-up did not open, and the assertion stops the test
    // before the pointer is used.
    Form74* info = kit.app.IfLoaded<Form74>();
    ASSERT_TRUE(info);
    ScreenTestKit::ExpectCleanLayout(*info);
}

TEST_F(RecordTest, InformationPopUpShowsTheHiddenFields) {
    // Each stored column here feeds a field that the pop-up shows, so every value is checked as it
    // reaches the pop-up.
    Form7& f =
        Open(AddRecord("Durumu='ONAY VERİLDİ', onaybilgi='4', Gonyer='MERKEZ SERVİS', "
                       "Sergontar='2024-03-10', ustsertop=1250.5"));
    kit.Click(f.Command33);
    Form74& info = *kit.app.IfLoaded<Form74>();
    // The pop-up sits at a fixed offset from the record screen, 3800 down and 9500 across, so
    // moving the record screen moves where the pop-up opens.
    EXPECT_EQ(info.Top() - f.Top(), 3800);
    EXPECT_EQ(info.Left() - f.Left(), 9500);
    // The record screen stays disabled while the pop-up is open, and it is enabled again only when
    // Command1 closes the pop-up.
    EXPECT_FALSE(f.Enabled());
    // onaybilgi='4' selects Option4, the fourth of the six options, and that option alone gets the
    // caption and yellow back colour checked below.
    EXPECT_TRUE(info.Option4.Value());
    EXPECT_EQ(info.Option4.Caption(), "Garanti Onayı");
    EXPECT_EQ(info.Option4.BackColor(), forms::vbYellow);
    EXPECT_EQ(info.Combo10.Text(), "MERKEZ SERVİS");
    // The stored date text reaches the box as day.month.year, and the stored 1250.5 reaches M10
    // with a comma as its decimal sign, while M10 keeps its own display format.
    EXPECT_EQ(info.Text42.Text(), "10.03.2024");
    EXPECT_EQ(info.M10.Text(), "1250,5");
    EXPECT_EQ(info.M10.Format(), "#,##0.00");
    // Both frames are disabled, so the pop-up shows the fields without taking edits in them.
    EXPECT_FALSE(info.Frame1.Enabled());
    EXPECT_FALSE(info.Frame2.Enabled());
    kit.Click(info.Command1);
    EXPECT_FALSE(kit.app.IsLoaded<Form74>());
    EXPECT_TRUE(f.Enabled());
}

TEST_F(RecordTest, InformationPopUpWithoutApprovalKind) {
    // With no onaybilgi stored, none of the six option buttons is selected.
    Form7& f = Open(AddRecord("Durumu='TAMAMLANDI'"));
    kit.Click(f.Command33);
    Form74& info = *kit.app.IfLoaded<Form74>();
    for (forms::OptionButton* o :
         {&info.Option1, &info.Option2, &info.Option3, &info.Option4, &info.Option5, &info.Option6})
        EXPECT_FALSE(o->Value());
}

TEST_F(RecordTest, ModelPickerNeedsABrand) {
    // RecordWindow makes an opening of the named window land in `opened` with the values it was
    // given.
    RecordWindow("frm_model_bul");
    // A brand made only of blanks counts as no brand, so the picker refuses it just as it refuses
    // an empty one.
    Form7& f = Open(AddRecord("Marka='   '"));
    kit.Click(f.Command62);
    EXPECT_EQ(NextMessage(), "Marka Bilgisini Belirtmelisiniz");
    // On a refusal nothing opens and the screen stays enabled, so the user can fill in the brand
    // and click again.
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(f.Enabled());

    f.Combo3.SetText("VESTEL");
    kit.Click(f.Command62);
    ASSERT_EQ(opened.size(), 1u);
    // The picker gets Combo2 as the field to fill, the brand from Combo3, and a left edge 5000
    // from the screen's left.
    EXPECT_EQ(opened[0].field, &f.Combo2);
    EXPECT_EQ(opened[0].brand, "VESTEL");
    EXPECT_EQ(opened[0].left - f.Left(), 5000);
    EXPECT_FALSE(f.Enabled());
}

TEST_F(RecordTest, CalendarsStartAtTheirField) {
    RecordWindow("Form65");
    Form7& f = Open(AddRecord("Onarbittar='2024-03-02', Geltar='2024-03-01'"));
    struct Case {
        forms::CommandButton& button;
        forms::TextBox& field;
        const char* start;
    };
    f.Text24.SetText("bilinmiyor");
    // Each button opens the calendar for its own field. Text36 and Text21 start at the dates
    // stored for them, and Text35, with no stored date, starts at today. Text24 also starts at
    // today because its text is no date.
    for (const Case& c : {Case{f.Command5, f.Text36, "02.03.2024"},
                          {f.Command6, f.Text35, "15.03.2024"},
                          {f.Command12, f.Text24, "15.03.2024"},
                          {f.Command13, f.Text21, "01.03.2024"}}) {
        // Each click disables the screen, so it is enabled again at the start of every round;
        // otherwise the next button could not be clicked.
        f.SetEnabled(true);
        kit.Click(c.button);
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.back().field, &c.field);
        EXPECT_EQ(opened.back().calendarStart, c.start) << c.field.Name();
        EXPECT_FALSE(f.Enabled());
    }
    // The arrival calendar starts at today for a date written in nine characters or fewer.
    f.SetEnabled(true);
    // "1.3.2024" is a real date of eight characters, yet the calendar still starts at today
    // instead of that day.
    f.Text21.SetText("1.3.2024");
    kit.Click(f.Command13);
    EXPECT_EQ(opened.back().calendarStart, "15.03.2024");
}

TEST_F(RecordTest, ManualSmsTakesWhatTheScreenShows) {
    RecordWindow("frm_man_sms");
    Form7& f = Open(AddRecord("toplam=80"));
    // Text2 is changed after loading, so the SMS customer must be taken from the box and not from
    // the stored row.
    f.Text2.SetText("YENİ AD");
    kit.Click(f.Command50);
    const auto& sms = kit.app.Globals().SmsContext;
    EXPECT_EQ(sms.gSmsCustomer, "YENİ AD");
    EXPECT_EQ(sms.gSmsStatus, "TEKNİK SERVİSTE");
    EXPECT_EQ(sms.gSmsFee, "80,00");  // as the money box shows it
    ASSERT_EQ(opened.size(), 1u);
    // The phone number is handed over in spaced form, and the window opens 1400 below the screen's
    // top.
    EXPECT_EQ(opened[0].gsm, "0 532 123 45 67");
    EXPECT_EQ(opened[0].top - f.Top(), 1400);
}

TEST_F(RecordTest, DeliveryDatePickedInTheCalendar) {
    Form7& f = Open(AddRecord("Durumu='ONAY VERİLDİ'"));
    // The record is stored with no delivery date, so the calendar opens at today, 6500 below the
    // record screen.
    kit.Click(f.Command6);
    auto* calendar = kit.app.IfLoaded<intake::Form65>();
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->Calendar1.Value(), forms::DateTime::Date(2024, 3, 15));
    EXPECT_EQ(calendar->Top() - f.Top(), 6500);
    EXPECT_FALSE(f.Enabled());
    calendar->Calendar1.UserClickDate(forms::DateTime::Date(2024, 3, 16));
    // The calendar's close and the values written back are seen only once pending work has run.
    kit.app.ProcessPending();
    EXPECT_FALSE(kit.app.IsLoaded<intake::Form65>());
    EXPECT_TRUE(f.Enabled());
    EXPECT_EQ(f.Text35.Text(), "16.03.2024");
    EXPECT_EQ(f.Text36.Text(), "16.03.2024");
    // Picking the date fills both Text35 and Text36 and moves the status from the stored one to
    // the completed one.
    EXPECT_EQ(f.Combo8.Text(), "TAMAMLANDI");
}

TEST_F(RecordTest, WorkPhrasePickerOpens) {
    Form7& f = Open(AddRecord());
    kit.Click(f.Command10);
    EXPECT_TRUE(kit.app.IsLoaded<intake::frm_yapislem_ekle>());
    EXPECT_FALSE(f.Enabled());
}

TEST_F(RecordTest, CargoDialogWritesBack) {
    Form7& f = Open(AddRecord("yedekalan1='MNG', kargoirsaliye='77'"));
    kit.Click(f.Check4);
    auto* cargo = kit.app.IfLoaded<intake::frmkargobilgi>();
    ASSERT_TRUE(cargo);
    // The dialog's Text1 is checked only after time passes, because that is when it holds the
    // stored yedekalan1.
    kit.Advance(250);
    EXPECT_EQ(cargo->Text1.Text(), "MNG");
    cargo->Text2.SetText("88");
    // Closing the dialog copies its Text2 into Text22 and enables the record screen again.
    kit.Close(*cargo);
    EXPECT_EQ(f.Text22.Text(), "88");
    EXPECT_TRUE(f.Enabled());
}

TEST_F(RecordTest, EmailDoubleClickStartsAMail) {
    kit.app.SetService<shell::ShellService>(std::make_unique<shell::RecordingShell>());
    // The static_cast holds only because a RecordingShell was installed on the line above.
    auto& shell = static_cast<shell::RecordingShell&>(kit.app.Service<shell::ShellService>());
    Form7& f = Open(AddRecord("email='ali@ornek.com'"));
    kit.DblClick(f.Text39);
    ASSERT_EQ(shell.Opened().size(), 1u);
    EXPECT_EQ(shell.Opened()[0], "mailto:ali@ornek.com");
    f.Text39.SetText("   ");
    // A double click on an address made only of blanks starts nothing, so the count of openings
    // stays at one.
    kit.DblClick(f.Text39);
    EXPECT_EQ(shell.Opened().size(), 1u);
}

TEST_F(RecordTest, MissingWindowLeavesTheScreenUsable) {
    Form7& f = Open(AddRecord());
    // The manual SMS window as a build without it.
    program::ScreenRegistry::Of(kit.app).Register("frm_man_sms", {});
    // When the window cannot be opened, the click must not leave the record screen disabled.
    kit.Click(f.Command50);
    EXPECT_TRUE(f.Enabled());
}

}  // namespace
}  // namespace kavorin::record::testing
