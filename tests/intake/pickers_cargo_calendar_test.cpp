// The cargo dialog and the calendar pop-up: what they read from and write into their openers.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "intake/Form65.h"
#include "intake/frmkargobilgi.h"
#include "intake/pickers_support.h"

namespace kavorin::intake::pickers_test {
namespace {

forms::TextBox& CargoField(PickerFixture& fx, const std::string& code, PickField f) {
    return fx.BoxOf(code, f);
}

// Each caller code gets a fresh fixture, so values typed into one caller's fields cannot leak into
// the next pass of the loop.
TEST(PickersCargo, CopiesInAfterAQuarterSecondAndWritesBackOnClosing) {
    for (const std::string code : {"1", "7"}) {
        SCOPED_TRACE(code);
        PickerFixture fx;
        forms::TextBox& company = CargoField(fx, code, PickField::CargoCompany);
        forms::TextBox& tracking = CargoField(fx, code, PickField::CargoTrackingNo);
        company.SetText("MNG");
        tracking.SetText("T-100");

        // Right after opening, the dialog's boxes are still empty; only the timer tick at 250 ms
        // copies the caller's company and tracking number in, and that tick also switches the
        // timer off.
        auto& d = fx.OpenWith<frmkargobilgi>(code, fx.Caller(code));
        fx.kit.ExpectCleanLayout(d);
        EXPECT_EQ(d.Text1.Text(), "");
        fx.kit.Advance(250);
        EXPECT_EQ(d.Text1.Text(), "MNG");
        EXPECT_EQ(d.Text2.Text(), "T-100");
        EXPECT_FALSE(d.Timer1.Enabled());

        // A quick pick replaces the company and moves on to the tracking number.
        fx.kit.Click(d.Command26);
        EXPECT_EQ(d.Text1.Text(), "YURTİÇİ");
        EXPECT_TRUE(d.Text2.HasFocus());
        // The box is emptied before typing, so the length limit is tested on typed text alone.
        d.Text2.SetText("");
        fx.kit.Type(d.Text2, " ab-1234567890123456 ");  // 15 characters kept, case kept
        EXPECT_EQ(d.Text2.Text(), " ab-12345678901");

        // Command2 writes both boxes back into the caller, unloads the dialog and enables the
        // caller again. A caller that stayed disabled would leave its screen dead after the pick.
        fx.kit.Click(d.Command2);
        EXPECT_EQ(company.Text(), "YURTİÇİ");
        EXPECT_EQ(tracking.Text(), " ab-12345678901");
        EXPECT_TRUE(fx.Caller(code).Enabled());
        EXPECT_FALSE(fx.app().IsLoaded<frmkargobilgi>());
    }
}

// The caller is disabled while the dialog is open, so the close path must enable it again even
// when no copy has happened.
TEST(PickersCargo, ClosingBeforeTheCopyKeepsTheCallersValues) {
    PickerFixture fx;
    fx.intake.Text26.SetText("ARAS");
    fx.intake.Text22.SetText("555");
    auto& d = fx.OpenWith<frmkargobilgi>("1", fx.intake);
    // The click lands before the 250 ms tick, so it must not be written back when the dialog is
    // closed.
    fx.kit.Click(d.Command25);  // within the first 250 ms
    fx.kit.Close(d);
    EXPECT_EQ(fx.intake.Text26.Text(), "ARAS");
    EXPECT_EQ(fx.intake.Text22.Text(), "555");
    EXPECT_TRUE(fx.intake.Enabled());

    // A quick pick made before the copy is overwritten by the caller's values.
    auto& again = fx.OpenWith<frmkargobilgi>("1", fx.intake);
    // The 250 ms tick copies the caller's values over the box unconditionally, so an earlier quick
    // pick is lost.
    fx.kit.Click(again.Command21);
    fx.kit.Advance(250);
    EXPECT_EQ(again.Text1.Text(), "ARAS");
}

// Each case binds a calendar code to the date field it writes and the form that opened it, so one
// table drives both the write check and the untouched-fields check.
struct CalendarCase {
    const char* code;
    std::function<forms::TextBox&(PickerFixture&)> field;
    std::function<forms::Form&(PickerFixture&)> opener;
};

const CalendarCase kCalendarCases[] = {
    {"121", [](auto& fx) -> forms::TextBox& { return fx.intake.Text21; },
     [](auto& fx) -> forms::Form& { return fx.intake; }},
    {"124", [](auto& fx) -> forms::TextBox& { return fx.intake.Text24; },
     [](auto& fx) -> forms::Form& { return fx.intake; }},
    {"75", [](auto& fx) -> forms::TextBox& { return fx.record.Text5; },
     [](auto& fx) -> forms::Form& { return fx.record; }},
    {"721", [](auto& fx) -> forms::TextBox& { return fx.record.Text21; },
     [](auto& fx) -> forms::Form& { return fx.record; }},
    {"724", [](auto& fx) -> forms::TextBox& { return fx.record.Text24; },
     [](auto& fx) -> forms::Form& { return fx.record; }},
    {"736", [](auto& fx) -> forms::TextBox& { return fx.record.Text36; },
     [](auto& fx) -> forms::Form& { return fx.record; }},
    {"735", [](auto& fx) -> forms::TextBox& { return fx.record.Text35; },
     [](auto& fx) -> forms::Form& { return fx.record; }},
    {"792", [](auto& fx) -> forms::TextBox& { return fx.outside.Text42; },
     [](auto& fx) -> forms::Form& { return fx.outside; }},
    {"793", [](auto& fx) -> forms::TextBox& { return fx.outside.Text43; },
     [](auto& fx) -> forms::Form& { return fx.outside; }},
};

// Every date field of the fixture, to see that a click writes one field only.
std::vector<forms::TextBox*> AllDateFields(PickerFixture& fx) {
    std::vector<forms::TextBox*> out;
    // The fields are taken from the case table itself, so a case added there is also checked as an
    // "other" field.
    for (const auto& c : kCalendarCases) out.push_back(&c.field(fx));
    return out;
}

TEST(PickersCalendar, ADayClickWritesTheCodesFieldOnlyAndEnablesItsOpener) {
    for (const auto& c : kCalendarCases) {
        SCOPED_TRACE(c.code);
        PickerFixture fx;
        forms::TextBox& field = c.field(fx);
        // This earlier text has a different format and date from the click, so the check below
        // shows the field was overwritten rather than kept.
        field.SetText("1/2/2023 10:00");
        auto& cal = fx.OpenCalendar(c.opener(fx), fx.DateField(c.code));
        EXPECT_EQ(cal.Calendar1.Value(), forms::DateTime::Date(2024, 3, 15)) << "opens on today";
        fx.kit.ExpectCleanLayout(cal);

        // A click on 5 March writes "05.03.2024": the day and month are padded to two digits and
        // joined with dots.
        ASSERT_TRUE(cal.Calendar1.UserClickDate(forms::DateTime::Date(2024, 3, 5)));
        fx.app().ProcessPending();
        EXPECT_EQ(field.Text(), "05.03.2024");
        for (forms::TextBox* other : AllDateFields(fx))
            if (other != &field) EXPECT_EQ(other->Text(), "") << other->Owner().Name();
        // The pop-up disables its opener while it is open; after a click the opener must be usable
        // again and the pop-up unloaded.
        EXPECT_TRUE(c.opener(fx).Enabled());
        EXPECT_FALSE(fx.app().IsLoaded<Form65>());
    }
}

TEST(PickersCalendar, IsABorderlessWindowWithoutCaptionOrTaskBarButton) {
    PickerFixture fx;
    auto& cal = fx.OpenCalendar(fx.record, fx.DateField("75"));
    EXPECT_EQ(cal.BorderStyle(), forms::BorderStyle::None);
    EXPECT_EQ(cal.Caption(), "");
    EXPECT_FALSE(cal.ShowInTaskbar());
}

// Moving the shown month only sets the calendar's value; no date is written until a day is
// clicked, and Escape closes without writing.
TEST(PickersCalendar, EscapeAndMonthChangesWriteNothing) {
    PickerFixture fx;
    fx.record.Text35.SetText("01.01.2024");
    auto& cal = fx.OpenCalendar(fx.record, fx.DateField("735"));
    cal.Calendar1.SetValue(forms::DateTime::Date(2024, 4, 15));  // the month moved
    EXPECT_TRUE(fx.app().IsLoaded<Form65>());
    // Escape is sent to the calendar control itself, as the key would arrive from the user.
    fx.kit.Key(cal.Calendar1, U'\x1b');
    EXPECT_FALSE(fx.app().IsLoaded<Form65>());
    EXPECT_EQ(fx.record.Text35.Text(), "01.01.2024");
    EXPECT_TRUE(fx.record.Enabled());
}

}  // namespace
}  // namespace kavorin::intake::pickers_test
