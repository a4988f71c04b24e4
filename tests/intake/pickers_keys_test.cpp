// The finders and phrase pickers with the keyboard alone: typed text, Down into the list and
// Enter pick as a double click does, also before the list of the typed text has come.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "intake/pickers_support.h"

namespace kavorin::intake::pickers_test {
namespace {

// Wait is not a key: it lets the finders' 500 ms typing delay run out.
enum class Key { Down, Up, Enter, Wait };

struct KeysCase {
    const char* name;
    std::function<SearchListDialog&(PickerFixture&)> open;
    const char* typed;
    std::vector<Key> keys;
    std::function<std::string(PickerFixture&)> written;
    const char* expected;
    bool staysOpen;  // a phrase picker stays open for more
};

void Press(PickerFixture& fx, forms::Form& d, Key k) {
    switch (k) {
        case Key::Down:
            d.PressKey(forms::vbKeyDown);
            break;
        case Key::Up:
            d.PressKey(forms::vbKeyUp);
            break;
        case Key::Enter:
            d.PressKey(forms::vbKeyReturn);
            break;
        case Key::Wait:
            fx.kit.Advance(500);
            break;
    }
    // Pending work is run after each step, so a pick's unload and the caller's update are done
    // before the next key or the final check.
    fx.app().ProcessPending();
}

SearchListDialog& OpenBrands(PickerFixture& fx) {
    return fx.OpenWith<frm_marka_bul>("1", fx.intake);
}

SearchListDialog& OpenModels(PickerFixture& fx) {
    // This finder is opened from the record screen with code 7, so the pick is read from
    // record.Combo2.
    auto& d = fx.OpenWith<frm_model_bul>("7", fx.record);
    d.Text2.SetText("BEKO");  // its list comes half a second later
    return d;
}

std::string Brand(PickerFixture& fx) {
    return fx.intake.Combo3.Text();
}

// Sorted, the brands read ARÇELİK, BEKO, SAMSUNG, SONY. After "s", Down enters the list at SAMSUNG
// and a second Down moves to SONY; a third Down stays on the last row, and Up returns to SAMSUNG.
const KeysCase kCases[] = {
    {"brand: the keys before the list came",
     OpenBrands,
     "sa",
     {Key::Down, Key::Enter},
     Brand,
     "SAMSUNG",
     false},
    {"brand: Enter in the box on the only row",
     OpenBrands,
     "so",
     {Key::Wait, Key::Enter},
     Brand,
     "SONY",
     false},
    {"brand: Down into the list and on",
     OpenBrands,
     "s",
     {Key::Wait, Key::Down, Key::Down, Key::Enter},
     Brand,
     "SONY",
     false},
    {"brand: at the list's end and back",
     OpenBrands,
     "s",
     {Key::Down, Key::Down, Key::Down, Key::Up, Key::Enter},
     Brand,
     "SAMSUNG",
     false},
    {"brand: Enter at once picks the first", OpenBrands, "", {Key::Enter}, Brand, "ARÇELİK", false},
    {"model: typed before its list",
     OpenModels,
     "d",
     {Key::Enter},
     [](PickerFixture& fx) { return fx.record.Combo2.Text(); },
     "DIN 48",
     false},
    {"device type",
     [](PickerFixture& fx) -> SearchListDialog& {
         return fx.OpenWith<frm_cihturu_bul>("1", fx.intake);
     },
     "b",
     {Key::Down, Key::Enter},
     [](PickerFixture& fx) { return fx.intake.Combo4.Text(); },
     "BULAŞIK MAKİNESİ",
     false},
    {"complaint",
     [](PickerFixture& fx) -> SearchListDialog& {
         return fx.OpenPicker<frm_sikayet_ekle>(fx.intake);
     },
     "ses",
     {Key::Down, Key::Enter},
     [](PickerFixture& fx) { return fx.intake.Text8.Text(); },
     "SES YOK",
     true},
};

TEST(PickersKeys, TypeDownAndEnterPickAsTheDoubleClickDoes) {
    for (const KeysCase& c : kCases) {
        SCOPED_TRACE(c.name);
        PickerFixture fx;
        fx.AddListEntries("3", {"SONY", "ARÇELİK", "BEKO", "SAMSUNG"});
        fx.AddListEntries("6", {"BULAŞIK MAKİNESİ", "ÇAMAŞIR MAKİNESİ"});
        // List 17 feeds the complaint phrase picker, whose pick goes into the intake's Text8.
        fx.AddListEntries("17", {"SES YOK", "GÖRÜNTÜ YOK"});
        fx.folder.Exec(
            "INSERT INTO Model (Marka, Model) VALUES ('BEKO', 'WMB 71'), ('BEKO', 'DIN 48');");
        SearchListDialog& d = c.open(fx);
        // A picker that picks is gone after the last key: it is looked for by its name.
        const std::string name = d.Name();
        // The search box has focus from the start, so typing goes straight into it.
        EXPECT_EQ(d.ActiveControl(), &d.Text10);
        fx.kit.Type(d.Text10, c.typed);
        for (Key k : c.keys) Press(fx, d, k);

        EXPECT_EQ(c.written(fx), c.expected);
        // ASSERT stops this case here, because the checks below read the dialog d, which must
        // still be loaded.
        ASSERT_EQ(fx.app().FindForm(name) != nullptr, c.staysOpen);
        if (c.staysOpen) {
            EXPECT_EQ(Entries(d.Grid1), std::vector<std::string>{}) << "the phrase leaves the list";
            EXPECT_EQ(d.Text10.Text(), "SES");
        }
    }
}

TEST(PickersKeys, TabGoesFromTheSearchIntoTheListAndEmptyListsPickNothing) {
    PickerFixture fx;
    fx.AddListEntries("3", {"BEKO"});
    auto& d = fx.OpenWith<frm_marka_bul>("1", fx.intake);
    // The tab order runs from the search box to the grid and then to Command2.
    fx.kit.Tab(d);
    EXPECT_EQ(d.ActiveControl(), &d.Grid1);
    fx.kit.Tab(d);
    EXPECT_EQ(d.ActiveControl(), &d.Command2);

    // Nothing matches: Down stays in the box, Enter picks nothing and the finder stays open.
    d.Text10.SetFocus();
    fx.kit.Type(d.Text10, "x");
    // With no row matching "x", Down has nowhere to go and the focus stays in the search box.
    d.PressKey(forms::vbKeyDown);
    EXPECT_EQ(d.ActiveControl(), &d.Text10);
    d.PressKey(forms::vbKeyReturn);
    fx.app().ProcessPending();
    EXPECT_TRUE(fx.app().IsLoaded<frm_marka_bul>());
    EXPECT_EQ(fx.intake.Combo3.Text(), "");
    // The typed "x" is upper-cased and kept, and nothing is written into the caller's brand box.
    EXPECT_EQ(d.Text10.Text(), "X");
}

}  // namespace
}  // namespace kavorin::intake::pickers_test
