// The outside-service dialog: values copied in and back, the centre list, date keys, the fee
// box and the calendar hand-over.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "intake/PickHandOvers.h"
#include "platform/forms/Forms.h"
#include "program/ProgramValues.h"
#include "record/Form79.h"
#include "support/FakeDialog.h"
#include "support/ScreenTestKit.h"

namespace kavorin::record {
namespace {

using forms::testing::ScreenTestKit;

// The record screen's hidden outside-service fields.
class RecordScreen : public forms::Form {
  public:
    explicit RecordScreen(forms::App& app) : forms::Form(app, "Form7") {}
    forms::ComboBox Combo10{*this, "Combo10"};
    forms::TextBox Text42{*this, "Text42"};
    forms::TextBox Text43{*this, "Text43"};
    forms::MaskedBox M10{*this, "M10"};
};

struct OutsideServiceDialog : ::testing::Test {
    // The kit's clock is fixed at 15.03.2024 10:30, the day every "today" fill below expects.
    ScreenTestKit kit{forms::DateTime{2024, 3, 15, 10, 30, 0, 0}};
    RecordScreen& screen = kit.Open<RecordScreen>();

    OutsideServiceDialog() {
        // The centres are added out of order; the dialog is expected to list them sorted.
        auto& centres = program::Values(kit.app).outsideServices;
        for (const char* c : {"YETKİLİ SERVİS", "ANKA ELEKTRONİK", "BORA TEKNİK"}) centres.Add(c);
    }

    // Opens the dialog as the record screen's "BİLGİ" does.
    Form79& Open() {
        Form79& d = kit.app.Screen<Form79>();
        // This position is the base for the calendar's expected offsets, such as Top + 1000 and
        // Left + 100.
        d.Move(5300, 9500);
        // Each entry pairs the record screen with a member pointer, so the dialog reads that field
        // on opening and writes it back on closing.
        d.TakeHandOver({screen,
                        {screen, &RecordScreen::Combo10},
                        {screen, &RecordScreen::Text42},
                        {screen, &RecordScreen::Text43},
                        {screen, &RecordScreen::M10}});
        d.Show();
        // Unlike the earlier-visits window, the screen is disabled after Show; the tests expect
        // every close to enable it again.
        screen.SetEnabled(false);
        kit.app.ProcessPending();
        return d;
    }
};

TEST_F(OutsideServiceDialog, CopiesTheRecordScreenValuesIn) {
    // A centre that is not in the list is still shown as the combo's text.
    screen.Combo10.SetText("ESKİ SERVİS");  // no longer in the list
    screen.Text42.SetText("01.03.2024");
    screen.Text43.SetText("");
    screen.M10.SetText("125,5");
    Form79& d = Open();

    // The centres come in the order of the main screen's (sorted) list.
    ASSERT_EQ(d.Combo10.ListCount(), 3);
    EXPECT_EQ(d.Combo10.List(0), "ANKA ELEKTRONİK");
    EXPECT_EQ(d.Combo10.List(1), "BORA TEKNİK");
    EXPECT_EQ(d.Combo10.List(2), "YETKİLİ SERVİS");
    EXPECT_EQ(d.Combo10.Text(), "ESKİ SERVİS");
    EXPECT_EQ(d.Text42.Text(), "01.03.2024");
    EXPECT_EQ(d.Text43.Text(), "");
    EXPECT_EQ(d.M10.Text(), "125,5");
    // The box keeps the text "125,5" while its format is "0.00".
    EXPECT_EQ(d.M10.Format(), "0.00");
    // Loading the values fires no centre click: the date sent is not touched.
    EXPECT_EQ(screen.Text42.Text(), "01.03.2024");
}

TEST_F(OutsideServiceDialog, ChoosingACentreFillsAnEmptyDateSent) {
    struct Case {
        const char* before;
        const char* after;
    };
    // An empty or non-date date-sent becomes today, 15.03.2024, and a valid date is kept.
    for (const Case& c :
         {Case{"", "15.03.2024"}, Case{"abc", "15.03.2024"}, Case{"02.01.2024", "02.01.2024"}}) {
        // The centre is cleared first so that choosing ANKA ELEKTRONİK counts as a new choice each
        // time.
        screen.Combo10.SetText("");
        screen.Text42.SetText(c.before);
        Form79& d = Open();
        kit.Select(d.Combo10, "ANKA ELEKTRONİK");
        EXPECT_EQ(d.Combo10.Text(), "ANKA ELEKTRONİK");
        EXPECT_EQ(d.Text42.Text(), c.after) << c.before;
        EXPECT_EQ(d.ActiveControl(), &d.Text42);
        // Command2 closes the dialog, so the next Open starts a fresh one.
        kit.Click(d.Command2);
    }
}

TEST_F(OutsideServiceDialog, TypingIntoTheCentreListChangesNothingAndEnterMovesOn) {
    screen.Combo10.SetText("BORA TEKNİK");
    Form79& d = Open();
    d.Combo10.SetFocus();
    // The typed "X" is dropped: the text stays and the focus does not move until Enter.
    kit.Type(d.Combo10, "X");
    EXPECT_EQ(d.Combo10.Text(), "BORA TEKNİK");
    EXPECT_EQ(d.ActiveControl(), &d.Combo10);
    kit.Enter(d.Combo10);
    EXPECT_EQ(d.ActiveControl(), &d.Text42);
}

TEST_F(OutsideServiceDialog, DateFieldsCompleteOnEnterAndFillTodayOnClick) {
    Form79& d = Open();
    struct Case {
        const char* typed;
        const char* after;
    };
    const std::pair<forms::TextBox*, const char*> boxes[] = {
        {&d.Text42, "Servise Gönderildiği Tarihi Belirtmediniz..."},
        {&d.Text43, "Servisten Geldiği Tarih Yanlış Girildi"}};
    for (const auto& [box, refusal] : boxes) {
        for (const Case& c : {Case{"150324", "15.03.2024"}, Case{"05.02.2024", "05.02.2024"},
                              Case{"1534", "15.03.2004"}, Case{"5.2.24", "5.2.24"}}) {
            box->SetText("");
            box->SetFocus();
            kit.Type(*box, c.typed);
            kit.Enter(*box);
            EXPECT_EQ(box->Text(), c.after) << box->Name() << " " << c.typed;
            // A date that is accepted moves the focus out of the box.
            EXPECT_NE(d.ActiveControl(), box);
        }
        // A text that gives no date stays for correction, with the message.
        box->SetText("");
        box->SetFocus();
        // "12" gives no date, so the text stays, the focus stays and the box's own refusal message
        // is shown.
        kit.Type(*box, "12");
        kit.Enter(*box);
        EXPECT_EQ(box->Text(), "12");
        EXPECT_EQ(d.ActiveControl(), box);
        const auto msg = kit.PopMessage();
        ASSERT_TRUE(msg);
        EXPECT_EQ(msg->text, refusal);
        box->SetText("");
        // Clicking an empty box fills it with today; clicking a box that already holds a date
        // leaves it.
        kit.Click(*box);
        EXPECT_EQ(box->Text(), "15.03.2024");
        box->SetText("01.01.2024");
        kit.Click(*box);
        EXPECT_EQ(box->Text(), "01.01.2024");
    }
}

TEST_F(OutsideServiceDialog, FeeBoxTakesDigitsAndOneSeparator) {
    Form79& d = Open();
    d.M10.SetText("");
    kit.Type(d.M10, "12a,5,x3");
    // The letters and the second comma are dropped, so "12a,5,x3" becomes "12,53".
    EXPECT_EQ(d.M10.Text(), "12,53");
}

// However the dialog closes, the four values reach the record screen and it is enabled.
TEST_F(OutsideServiceDialog, ClosingCopiesEverythingBack) {
    const std::pair<const char*, std::function<void(ScreenTestKit&, Form79&)>> closers[] = {
        {"EKRANI KAPAT", [](ScreenTestKit& k, Form79& d) { k.Click(d.Command2); }},
        {"close box", [](ScreenTestKit& k, Form79& d) { k.Close(d); }},
    };
    // Every pass resets the record screen first, so what the test reads afterwards can only have
    // come from the dialog.
    for (const auto& [name, close] : closers) {
        screen.Combo10.SetText("");
        screen.Text42.SetText("");
        screen.Text43.SetText("");
        screen.M10.SetText("0");
        Form79& d = Open();
        kit.Select(d.Combo10, "BORA TEKNİK");
        d.Text43.SetText("20.03.2024");
        d.M10.SetText("250");
        close(kit, d);
        EXPECT_FALSE(kit.app.IsLoaded<Form79>()) << name;
        EXPECT_EQ(screen.Combo10.Text(), "BORA TEKNİK") << name;
        // The date sent was empty, so choosing the centre filled it with today, and the close
        // copied that back.
        EXPECT_EQ(screen.Text42.Text(), "15.03.2024") << name;
        EXPECT_EQ(screen.Text43.Text(), "20.03.2024") << name;
        EXPECT_EQ(screen.M10.Text(), "250") << name;
        EXPECT_TRUE(screen.Enabled()) << name;
    }
}

TEST_F(OutsideServiceDialog, CalendarButtonsHandOverToTheCalendar) {
    using Calendar = kavorin::testing::FakeDialog<65, intake::CalendarHandOver>;
    // A fake calendar is registered under "Form65", the name the dialog asks for, so the test can
    // read what it was handed.
    kavorin::testing::RegisterFake<Calendar>(kit.app, "Form65");
    screen.Text42.SetText("");
    screen.Text43.SetText("07.02.2024");
    Form79& d = Open();

    kit.Click(d.Command24);
    Calendar* calendar = kit.app.IfLoaded<Calendar>();
    ASSERT_TRUE(calendar);
    auto asked = calendar->Taken<intake::CalendarHandOver>();
    ASSERT_TRUE(asked);
    // The calendar is handed the dialog's own Text42 and the dialog as opener.
    EXPECT_EQ(asked->date.get(), &d.Text42);
    EXPECT_EQ(asked->opener.get(), &d);
    EXPECT_EQ(calendar->Top(), d.Top() + 1000);
    EXPECT_EQ(calendar->Left(), d.Left() + 100);
    // Text42 was empty, so the calendar starts at today.
    EXPECT_EQ(asked->start, forms::DateTime::Date(2024, 3, 15));
    // The dialog stays disabled until the calendar enables it again.
    EXPECT_FALSE(d.Enabled());

    // The calendar writes the day into the dialog's own field and enables the dialog; the
    // record screen gets it only when the dialog closes.
    d.Text42.SetText("04.03.2024");
    // Done here as the calendar would do it, because the fake does not write a date back or enable
    // the dialog.
    d.SetEnabled(true);
    EXPECT_EQ(screen.Text42.Text(), "");

    kit.Click(d.Command23);
    asked = calendar->Taken<intake::CalendarHandOver>();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->date.get(), &d.Text43);
    // The second button puts the calendar further to the right, at Left + 2000, and starts it on
    // the date already in Text43.
    EXPECT_EQ(calendar->Left(), d.Left() + 2000);
    EXPECT_EQ(asked->start, forms::DateTime::Date(2024, 2, 7));
    d.SetEnabled(true);

    kit.Click(d.Command2);
    // The date the calendar set reaches the record screen only through the close.
    EXPECT_EQ(screen.Text42.Text(), "04.03.2024");
}

TEST_F(OutsideServiceDialog, WithoutACalendarTheDialogStaysUsable) {
    // "Form65" is registered with an empty entry, so asking for the calendar gives no screen; the
    // dialog must not stay disabled waiting for one.
    program::ScreenRegistry::Of(kit.app).Register("Form65", {});  // not built
    Form79& d = Open();
    kit.Click(d.Command24);
    EXPECT_TRUE(d.Enabled());
    EXPECT_TRUE(d.AcceptsInput());
}

TEST_F(OutsideServiceDialog, Layout) {
    Form79& d = Open();
    EXPECT_EQ(d.Caption(), "Gönderildiği Servis Bilgisi");
    ScreenTestKit::ExpectCleanLayout(d);
}

}  // namespace
}  // namespace kavorin::record
