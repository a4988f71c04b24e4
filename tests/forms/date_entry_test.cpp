// Dates typed into the screens' date boxes: a picker's typing (DateEntry) and its refusals, and a
// date box's text.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SampleScreens.h"
#include "common/EntryKeys.h"
#include "platform/forms/DateEntry.h"
#include "support/ScreenTestKit.h"

namespace kavorin::forms::testing {
namespace {

const DateTime kShown = DateTime::Date(2026, 6, 15);

// Types each character; returns the characters refused.
std::string TypeAll(DateEntry& e, std::string_view typed) {
    std::string refused;
    for (const char ch : typed)
        if (!e.Type(static_cast<unsigned char>(ch))) refused += ch;
    return refused;
}

// Wherever typing begins, a whole date typed with or without separators is that date; digits
// typed into the month or the year alone change that part; what does not exist, a year of three
// digits or one no record holds gives no date, never a corrected one.
TEST(DateEntry, ReadsTheDateTypedFromThePartWhereTypingBegan) {
    struct Case {
        DatePart start;
        const char* typed;
        const char* shows;
        std::optional<DateTime> date;
    };
    const auto d = [](int y, int m, int day) { return std::optional(DateTime::Date(y, m, day)); };
    const std::optional<DateTime> none;
    const Case cases[] = {
        {DatePart::Day, "21.03.2025", "21.03.2025", d(2025, 3, 21)},
        {DatePart::Month, "21.03.2025", "21.03.2025", d(2025, 3, 21)},
        {DatePart::Year, "21.03.2025", "21.03.2025", d(2025, 3, 21)},
        {DatePart::Day, "21032025", "21.03.2025", d(2025, 3, 21)},
        {DatePart::Month, "21032025", "21.03.2025", d(2025, 3, 21)},
        {DatePart::Year, "21032025", "21.03.2025", d(2025, 3, 21)},
        {DatePart::Month, "3.4.2025", "3.4.2025", d(2025, 4, 3)},
        {DatePart::Day, "21.03.25", "21.03.25",
         d(2025, 3, 21)},  // a short year as typed dates read it
        {DatePart::Day, "27", "27.06.2026", d(2026, 6, 27)},
        {DatePart::Month, "11", "15.11.2026", d(2026, 11, 15)},
        {DatePart::Month, "12.", "15.12.2026", d(2026, 12, 15)},  // the separator passed
        {DatePart::Year, "2031", "15.06.2031", d(2031, 6, 15)},
        {DatePart::Day, "31.02.2026", "31.02.2026", none},
        {DatePart::Day, "31022026", "31.02.2026", none},
        {DatePart::Day, "29.02.2025", "29.02.2025", none},
        {DatePart::Day, "05.05.205", "05.05.205", none},
        {DatePart::Day, "999,99", "9.9.999", none},  // the comma is no separator
        {DatePart::Day, "01.01.1752", "01.01.1752", none},
        {DatePart::Year, "2103", "15.06.2103", none},
        {DatePart::Day, "31", "31.06.2026", none},  // June has 30 days
        {DatePart::Day, "0", "0.06.2026", none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " from part " +
                     std::to_string(static_cast<int>(c.start)));
        DateEntry e(kShown, c.start);
        TypeAll(e, c.typed);
        EXPECT_EQ(e.Text(), c.shows);
        EXPECT_EQ(e.Date(), c.date);
    }
}

// What is typed beyond a whole date, and characters that are no part of one, are not taken;
// Backspace takes the last one back.
TEST(DateEntry, TakesNoMoreThanADateAndErasesBackwards) {
    DateEntry e(kShown, DatePart::Day);
    EXPECT_EQ(TypeAll(e, "21.03.2025.1a"), ".1a");
    EXPECT_EQ(e.Date(), DateTime::Date(2025, 3, 21));
    EXPECT_TRUE(e.Erase());
    EXPECT_EQ(e.Text(), "21.03.202");
    EXPECT_EQ(e.Date(), std::nullopt);
    for (int i = 0; i < 9; ++i) e.Erase();
    EXPECT_TRUE(e.Empty());
    EXPECT_FALSE(e.Erase());
    EXPECT_EQ(e.Text(), "15.06.2026");
}

// The part the next digit goes into is shown selected while nothing of it is typed; the date is
// done with its year's last digit.
TEST(DateEntry, ShowsThePartTypedNextAndIsDoneWithTheYear) {
    DateEntry e(kShown, DatePart::Day);
    struct Step {
        char key;
        bool done;
        int selStart, selLength;
    };
    for (const Step& s : {Step{'0', false, 1, 0}, Step{'1', false, 3, 2}, Step{'.', false, 3, 2},
                          Step{'2', false, 5, 4},  // a month of 2 is whole
                          Step{'2', false, 6, 0}, Step{'0', false, 7, 0}, Step{'2', false, 8, 0},
                          Step{'5', true, 9, 0}}) {
        SCOPED_TRACE(e.Text() + s.key);
        ASSERT_TRUE(e.Type(static_cast<unsigned char>(s.key)));
        EXPECT_EQ(e.Done(), s.done);
        EXPECT_EQ(e.SelStart(), s.selStart);
        EXPECT_EQ(e.SelLength(), s.selLength);
    }
    EXPECT_EQ(e.Text(), "01.2.2025");
    EXPECT_EQ(e.Date(), DateTime::Date(2025, 2, 1));
    // Four digits typed into the year may begin a date typed without its dots: not done yet.
    DateEntry year(kShown, DatePart::Year);
    TypeAll(year, "2103");
    EXPECT_FALSE(year.Done());
    TypeAll(year, "2025");
    EXPECT_TRUE(year.Done());
    EXPECT_EQ(year.Date(), DateTime::Date(2025, 3, 21));
    // A separator after a year typed short ends it too.
    DateEntry shortYear(kShown, DatePart::Day);
    TypeAll(shortYear, "1.2.25");
    EXPECT_FALSE(shortYear.Done());
    shortYear.Type(U'.');
    EXPECT_TRUE(shortYear.Done());
    EXPECT_EQ(shortYear.Date(), DateTime::Date(2025, 2, 1));
}

// The picker takes a date typed or picked only within the records' years: another is refused with
// a message naming it, and the value stays.
TEST(DateEntry, APickerRefusesADateNoRecordHoldsWithAMessage) {
    ScreenTestKit kit;
    auto& f = kit.Open<SampleForm>();
    DatePicker picker{f, "DT1"};
    picker.SetValue(kShown);
    int changes = 0;
    picker.Change = [&] { ++changes; };

    EXPECT_FALSE(picker.UserTypeDate(std::nullopt, "31.02.2026"));
    auto msg = kit.PopMessage();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->text,
              "Girilen Tarih Geçersiz: 31.02.2026\n\nTarih GG.AA.YYYY olarak, 1900 ile 2099 "
              "yılları arasında girilmelidir.");
    EXPECT_EQ(msg->icon, MsgIcon::Exclamation);
    EXPECT_FALSE(picker.UserSetValue(DateTime::Date(1752, 9, 14)));  // the calendar, the arrows
    msg = kit.PopMessage();
    ASSERT_TRUE(msg);
    EXPECT_NE(msg->text.find("14.09.1752"), std::string::npos);
    EXPECT_EQ(picker.Value(), kShown);
    EXPECT_EQ(changes, 0);

    EXPECT_TRUE(picker.UserTypeDate(DateTime::Date(2099, 12, 31), "31.12.2099"));
    EXPECT_EQ(picker.Value(), DateTime::Date(2099, 12, 31));
    EXPECT_EQ(kit.PendingMessages(), 0u);
    // A time picker holds a time of 30.12.1899: no year of its own.
    TimePicker time{f, "DT2"};
    EXPECT_TRUE(time.UserSetValue({1899, 12, 30, 10, 15, 0, 0}));
}

// A date box that holds a whole date starts it anew when a key is typed or a text pasted at a bare
// caret, wherever a click left it; a box that fills itself on a click has what it put selected,
// so that typing replaces it.
TEST(DateEntry, ADateBoxTakesAWholeDateTypedWhereverTheCaretStands) {
    ScreenTestKit kit;
    auto& f = kit.Open<SampleForm>();
    f.Text2.SetMaxLength(10);
    f.Text2.SetDateBox(true);
    for (const int caret : {0, 4, 10}) {
        SCOPED_TRACE(caret);
        f.Text2.SetText("15.06.2026");
        f.Text2.SetFocus();
        f.Text2.SetSelStart(caret);
        kit.Type(f.Text2, "21032025");
        EXPECT_EQ(f.Text2.Text(), "21032025");
    }
    f.Text2.SetText("15.06.2026");
    f.Text2.SetSelStart(3);
    EXPECT_TRUE(f.Text2.Paste("01.02.2025"));
    EXPECT_EQ(f.Text2.Text(), "01.02.2025");
    // A part of a date is edited as text.
    f.Text2.SetText("15.06.202");
    f.Text2.SetSelStart(9);
    kit.Type(f.Text2, "4");
    EXPECT_EQ(f.Text2.Text(), "15.06.2024");
    // Any text box that its click fills.
    f.Text1.SetText("");
    f.Text1.Click = [&] {
        if (f.Text1.Text().empty()) f.Text1.SetText("15.06.2026");
    };
    kit.Click(f.Text1);
    EXPECT_EQ(f.Text1.SelStart(), 0);
    EXPECT_EQ(f.Text1.SelLength(), 10);
    kit.Type(f.Text1, "x");
    EXPECT_EQ(f.Text1.Text(), "X");  // upper-cased by its KeyPress
    // A click that changes nothing leaves the caret where the click put it.
    f.Text1.SetSelStart(1);
    kit.Click(f.Text1);
    EXPECT_EQ(f.Text1.SelLength(), 0);
}

// Enter in a date box completes a date typed without its dots and leaves one typed with them as
// it stands, whatever the length of its year; the date it then holds is whole, so a date typed
// after a click into it replaces it. While it is typed, a year of two digits may be the start of
// one of four.
TEST(DateEntry, ADateBoxTakesItsDateAsTypedOrCompletesDigitsAlone) {
    ScreenTestKit kit;
    auto& f = kit.Open<SampleForm>();
    f.Text2.SetMaxLength(10);
    common::WireDateBox(kit.app, f.Text2, "Girilen Tarih Geçersiz");
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"15.06.98", "15.06.98"}, {"5.3.24", "5.3.24"}, {"150698", "15.06.2098"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        f.Text2.SetText("");
        f.Text2.SetFocus();
        kit.Type(f.Text2, c.typed);
        kit.Enter(f.Text2);
        EXPECT_EQ(kit.PendingMessages(), 0u);
        EXPECT_EQ(f.Text2.Text(), c.shown);
        f.Text2.SetFocus();
        f.Text2.SetSelStart(4);
        kit.Type(f.Text2, "21032025");
        EXPECT_EQ(f.Text2.Text(), "21032025");
    }
    f.Text2.SetText("");
    f.Text2.SetFocus();
    kit.Type(f.Text2, "15.06.20");
    kit.Type(f.Text2, "25");
    EXPECT_EQ(f.Text2.Text(), "15.06.2025");
}

}  // namespace
}  // namespace kavorin::forms::testing
