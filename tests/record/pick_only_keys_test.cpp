// Fields that take no typing (set from their list, a pick dialog, a click or the calendar): a word
// typed into one lands nowhere, and Enter still moves on.

#include <functional>
#include <string>
#include <vector>

#include "intake/Form1.h"
#include "record/Form79.h"
#include "record_support.h"

namespace kavorin::record::testing {
namespace {

// Every text box and list of the screen with its text.
std::vector<std::pair<const forms::Control*, std::string>> Texts(const forms::Form& f) {
    std::vector<std::pair<const forms::Control*, std::string>> texts;
    for (const forms::Control* c : f.Controls()) {
        if (const auto* box = dynamic_cast<const forms::TextBox*>(c))
            texts.emplace_back(c, box->Text());
        else if (const auto* list = dynamic_cast<const forms::ComboBox*>(c))
            texts.emplace_back(c, list->Text());
    }
    return texts;
}

// The record screen's surroundings, with an intake record to open.
class PickOnlyFixture : public RecordTest {
  public:
    using RecordTest::Open;
    ScreenTestKit& Kit() { return kit; }
    int record = AddRecord();
    int onSiteRecord = AddRecord("gseveservis=1");
};

struct PickOnlyCase {
    const char* name;
    // Opens the screen and gives the field.
    std::function<forms::Control&(PickOnlyFixture&)> open;
};

class PickOnlyKeys : public PickOnlyFixture, public ::testing::WithParamInterface<PickOnlyCase> {};

template <class Field>
PickOnlyCase OnRecord(const char* name, Field Form7::*field, bool onSite = false) {
    return {name, [field, onSite](PickOnlyFixture& t) -> forms::Control& {
                return t.Open(onSite ? t.onSiteRecord : t.record).*field;
            }};
}

const PickOnlyCase kCases[] = {
    OnRecord("record_brand", &Form7::Combo3),
    OnRecord("record_device_type", &Form7::Combo4),
    OnRecord("record_status", &Form7::Combo8),
    OnRecord("record_technician", &Form7::Combo9),
    OnRecord("record_repair_result", &Form7::Combo11),
    OnRecord("record_on_site_region", &Form7::Combo12, true),
    OnRecord("record_on_site_date", &Form7::Text5, true),
    {"outside_service_centre",
     [](PickOnlyFixture& t) -> forms::Control& {
         ScreenTestKit& kit = t.Kit();
         Form7& f = t.Open(t.record);
         Form79& d = kit.app.Screen<Form79>();
         d.TakeHandOver(
             {f, {f, &Form7::Combo10}, {f, &Form7::Text42}, {f, &Form7::Text43}, {f, &Form7::M10}});
         d.Show();
         kit.app.ProcessPending();
         return d.Combo10;
     }},
    {"intake_arrival_date",
     [](PickOnlyFixture& t) -> forms::Control& {
         intake::Form1& f = t.Kit().Open<intake::Form1>();
         t.Kit().Advance(100);
         return f.Text21;
     }},
};

TEST_P(PickOnlyKeys, TypedWordLandsNowhereAndEnterMovesOn) {
    forms::Control& field = GetParam().open(*this);
    forms::Form& screen = field.Owner();
    const auto before = Texts(screen);

    ASSERT_TRUE(kit.Key(field, U'A'));
    EXPECT_EQ(screen.ActiveControl(), &field);
    // The next key goes where the focus is, as a keyboard sends it.
    forms::Control* focus = screen.ActiveControl() ? screen.ActiveControl() : &field;
    kit.Key(*focus, U'B');
    EXPECT_EQ(Texts(screen), before);

    ASSERT_TRUE(kit.Enter(field));
    EXPECT_NE(screen.ActiveControl(), &field);
}

INSTANTIATE_TEST_SUITE_P(Fields, PickOnlyKeys, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavorin::record::testing
