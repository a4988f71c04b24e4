/*
 * Tests the Form241 options screen. Choosing genayarsec opens it and hides the main screen. A load
 * 100 ms later writes defaults for missing keys of tblgeneltan and fills the controls from them.
 * Closing writes the controls back under per-field rules and shows the main screen again. The
 * fixture's OpenOptions opens the screen and waits out that load, and SetKey seeds one key, so a
 * test must seed its keys before opening for the load to see them.
 */
#include <gtest/gtest.h>

#include "settings/Form241.h"
#include "settings_fixture.h"

namespace kavorin::settings::testing {
namespace {

class Options : public SettingsScreens {
  protected:
    // Advancing the clock 100 ms lets the delayed load run; until then the controls hold nothing
    // read from the table, and a close writes nothing.
    Form241& OpenOptions() {
        auto& f = Open<Form241>(main->genayarsec);
        kit.Advance(100);  // the load
        return f;
    }
    // Delete then insert leaves exactly one row for the key whether or not it existed; key and
    // value are pasted into the SQL, so neither may hold a quote.
    void SetKey(const std::string& key, const std::string& value) {
        folder.Exec("DELETE FROM tblgeneltan WHERE genkod='" + key + "';");
        folder.Exec("INSERT INTO tblgeneltan (genkod, gentan) VALUES ('" + key + "','" + value +
                    "');");
    }
};

TEST_F(Options, AnEmptyTableGetsItsDefaultsOnOpeningAndClosing) {
    auto& f = Open<Form241>(main->genayarsec);
    EXPECT_FALSE(main->Visible());
    EXPECT_EQ(f.Caption(), "Genel Ayarlar - Seçenekler");
    // The defaults are written by the load alone, so the table stays empty until the clock moves.
    EXPECT_EQ(Count("SELECT * FROM tblgeneltan;"), 0);  // the load waits 100 ms
    kit.Advance(100);
    EXPECT_EQ(Setting("91"), "DHL");
    EXPECT_EQ(Setting("92"), "111111111111111111111");
    EXPECT_EQ(Setting("93"), ";");
    EXPECT_EQ(Setting("94"), "<none>");
    EXPECT_EQ(Setting("95"), "<none>");
    EXPECT_EQ(Setting("96"), "18");
    EXPECT_TRUE(f.Op1.Value());
    for (auto* box : {&f.C1, &f.C2, &f.C3, &f.C4, &f.C5, &f.C6, &f.C7, &f.C8})
        EXPECT_TRUE(box->Checked()) << box->Name();
    EXPECT_TRUE(f.Op5.Value());
    EXPECT_TRUE(f.Op3.Value());
    EXPECT_EQ(f.txtayrac.Text(), ";");
    EXPECT_EQ(f.txtisgunu.Text(), "");
    EXPECT_EQ(f.txtvarkateg.Text(), "GENEL");
    EXPECT_EQ(f.txtkdv.Text(), "18");
    // The device-type box and its label are disabled while C1 is checked; the second click puts C1
    // back so the flags saved below are still all ones.
    EXPECT_FALSE(f.txtvarkateg.Enabled());  // the device type list is in use
    EXPECT_FALSE(f.Label4.Enabled());
    kit.Click(f.C1);
    EXPECT_TRUE(f.txtvarkateg.Enabled());
    kit.Click(f.C1);
    ScreenTestKit::ExpectCleanLayout(f);

    kit.Close(f);
    EXPECT_FALSE(kit.app.IsLoaded<Form241>());
    EXPECT_TRUE(main->Visible());
    // The 21-character default is saved cut to its first ten characters, and keys 94 and 95 gain
    // the values 10 and GENEL only on closing.
    EXPECT_EQ(Setting("92"), "1111111111");
    EXPECT_EQ(Setting("94"), "10");
    EXPECT_EQ(Setting("95"), "GENEL");
    kit.Advance(300);  // the main screen's cache load
    EXPECT_EQ(values.optionFlags, "1111111111");
    EXPECT_EQ(values.warningDays, "10");
}

// The single seeded row survives unchanged, so a close before the load neither writes defaults nor
// overwrites key 96.
TEST_F(Options, ClosingBeforeTheLoadWritesNothing) {
    SetKey("96", "20");
    auto& f = Open<Form241>(main->genayarsec);
    kit.Close(f);
    EXPECT_FALSE(kit.app.IsLoaded<Form241>());
    EXPECT_TRUE(main->Visible());
    EXPECT_EQ(Count("SELECT * FROM tblgeneltan;"), 1);
    EXPECT_EQ(Setting("96"), "20");
}

TEST_F(Options, NumbersSeparatorAndDeviceTypeAreSavedByTheirRules) {
    struct Case {
        const char* rate;
        const char* period;
        const char* deviceType;
        const char* separator;
        const char* savedRate;
        const char* savedPeriod;
        const char* savedDeviceType;
    };
    // Traced from the cases: a rate that is not a number, empty or 0 saves as 18, and a period as
    // 10; "8,5" keeps only "8", "0.5" loses its zero, and " 20" loses its space. A blank device
    // type becomes GENEL while " TV" keeps its space, and the separator is saved exactly as typed,
    // even " " or "".
    const Case cases[] = {
        {"abc", "abc", "   ", " ", "18", "10", "GENEL"},
        {"0", "0", " TV", "", "18", "10", " TV"},
        {"", "7", "TV", ",", "18", "7", "TV"},
        {"8,5", "7", "TV", ";", "8", "7", "TV"},
        {"8.5", "7", "TV", ";", "8.5", "7", "TV"},
        {"0.5", "7", "TV", ";", ".5", "7", "TV"},
        {" 20", "7", "TV", ";", "20", "7", "TV"},
        {"-5", "-3", "TV", ";", "-5", "-3", "TV"},
    };
    for (const Case& c : cases) {
        auto& f = OpenOptions();
        f.txtkdv.SetText(c.rate);
        f.txtisgunu.SetText(c.period);
        f.txtvarkateg.SetText(c.deviceType);
        f.txtayrac.SetText(c.separator);
        kit.Close(f);
        EXPECT_EQ(Setting("96"), c.savedRate) << c.rate;
        EXPECT_EQ(Setting("94"), c.savedPeriod) << c.period;
        EXPECT_EQ(Setting("95"), c.savedDeviceType) << c.deviceType;
        EXPECT_EQ(Setting("93"), c.separator);
    }
    // Six rows remain across all eight passes: keys 91 to 96, each rewritten in place.
    EXPECT_EQ(Count("SELECT * FROM tblgeneltan;"), 6);
}

// Two workstations with the options open: each one's close writes what it changed over what
// the other saved meanwhile, an option of the flag string as much as a whole setting.
TEST_F(Options, ASaveWritesOnlyWhatThisScreenChanged) {
    SetKey("91", "DHL");
    SetKey("92", "1100111111");
    SetKey("93", ";");
    SetKey("96", "18");
    OtherWorkstation other(folder, "MEHMET");
    auto& a = OpenOptions();
    auto& b = other.Open<Form241>(other.main->genayarsec);
    other.kit.Advance(100);
    other.kit.Click(b.C2);  // option 2 off
    b.txtayrac.SetText(",");
    other.kit.Close(b);
    // B unchecked C2, so the second character turns off: "1100111111" becomes "1000111111".
    EXPECT_EQ(Setting("92"), "1000111111");
    kit.Click(a.C3);  // option 3 on
    kit.Click(a.Op2);
    kit.Close(a);
    // A checked C3 on a screen loaded before B's save; only the third character is changed in the
    // string B saved, giving "1010111111", and B's separator "," stays because A left its own
    // unchanged. Op2 makes key 91 "HRC".
    EXPECT_EQ(Setting("92"), "1010111111");
    EXPECT_EQ(Setting("93"), ",");
    EXPECT_EQ(Setting("91"), "HRC");
    EXPECT_EQ(Setting("96"), "18");
}

// The cases expect a short string to be padded with '0' to ten characters, any character other
// than '1' to be saved as '0', and a longer string to be cut to its first ten.
TEST_F(Options, FlagsAreLoadedAndSavedAsTenCharacters) {
    struct Case {
        const char* stored;
        const char* saved;
    };
    const Case cases[] = {
        {"0101", "0101000000"},
        {"0000100110", "0000100110"},  // the unseen 5, 8 and 9 are kept
        {"0000x002x1", "0000000001"},
        {"111111111111111111111", "1111111111"},
    };
    for (const Case& c : cases) {
        SetKey("92", c.stored);
        auto& f = OpenOptions();
        // Only for "0101" are the controls checked: flags 2 and 4 check C2 and C4, and with flag 1
        // off C1 is clear and the device-type box enabled.
        if (std::string(c.stored) == "0101") {
            EXPECT_TRUE(f.C2.Checked());
            EXPECT_TRUE(f.C4.Checked());
            EXPECT_FALSE(f.C1.Checked());
            EXPECT_TRUE(f.Op6.Value());
            EXPECT_TRUE(f.Op4.Value());
            EXPECT_TRUE(f.txtvarkateg.Enabled());
        }
        kit.Close(f);
        EXPECT_EQ(Setting("92"), c.saved) << c.stored;
    }
    // A VAT mode other than "DHL" loads as added to the total and is saved so.
    SetKey("91", "XYZ");
    auto& f = OpenOptions();
    EXPECT_TRUE(f.Op2.Value());
    kit.Close(f);
    EXPECT_EQ(Setting("91"), "HRC");
}

}  // namespace
}  // namespace kavorin::settings::testing
