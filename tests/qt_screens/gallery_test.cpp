// Every screen drawn in the Qt front end, offscreen: each is rendered to build/screens/<Name>.png
// (to look at) and fails on controls that overlap or leave their window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "intake/FinderDialog.h"
#include "intake/Form1.h"
#include "intake/Form65.h"
#include "intake/PhrasePicker.h"
#include "intake/frmkargobilgi.h"
#include "platform/qt/ScreenRender.h"
#include "record/Form7.h"
#include "record/Form53.h"
#include "record/Form74.h"
#include "record/Form78.h"
#include "record/Form79.h"
#include "record_ledgers/Form32.h"
#include "record_ledgers/Form33.h"
#include "record_ledgers/Form34.h"
#include "record_ledgers/Form75.h"
#include "record_ledgers/Form37.h"
#include "record_ledgers/Form71.h"
#include "record_ledgers/Form72.h"
#include "record_ledgers/Form76.h"
#include "record_ledgers/frmgelresim.h"
#include "record_ledgers/frmresim.h"
#include "shell/Form8.h"
#include "shell/Form90.h"
#include "shell/frmhak.h"
#include "shell/frmlogosec.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace {

using kavorin::forms::Form;
using kavorin::forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;

struct ScreenCase {
    const char* name;
    std::function<Form&(kavorin::forms::App&)> open;
};

template <class F>
ScreenCase Case(const char* name) {
    return {name, [](kavorin::forms::App& app) -> Form& { return app.Screen<F>(); }};
}

std::vector<ScreenCase> Screens() {
    using namespace kavorin;
    return {
        Case<shell::Form90>("Form90"),
        Case<shell::Form8>("Form8"),
        Case<shell::frmlogosec>("frmlogosec"),
        Case<shell::frmhak>("frmhak"),
        Case<intake::Form1>("Form1"),
        Case<intake::frm_cihturu_bul>("frm_cihturu_bul"),
        Case<intake::frm_marka_bul>("frm_marka_bul"),
        Case<intake::frm_model_bul>("frm_model_bul"),
        Case<intake::frm_satfirma_bul>("frm_satfirma_bul"),
        Case<intake::frm_sikayet_ekle>("frm_sikayet_ekle"),
        Case<intake::frm_aksesuar_ekle>("frm_aksesuar_ekle"),
        Case<intake::frm_hasar_ekle>("frm_hasar_ekle"),
        Case<intake::frm_yapislem_ekle>("frm_yapislem_ekle"),
        Case<intake::frmkargobilgi>("frmkargobilgi"),
        Case<intake::Form65>("Form65"),
        Case<record::Form7>("Form7"),
        Case<record::Form74>("Form74"),
        Case<record::Form78>("Form78"),
        Case<record::Form79>("Form79"),
        Case<record::Form53>("Form53"),
        Case<record_ledgers::Form32>("Form32"),
        Case<record_ledgers::Form33>("Form33"),
        Case<record_ledgers::Form34>("Form34"),
        Case<record_ledgers::Form75>("Form75"),
        Case<record_ledgers::Form76>("Form76"),
        Case<record_ledgers::Form37>("Form37"),
        Case<record_ledgers::Form71>("Form71"),
        Case<record_ledgers::Form72>("Form72"),
        Case<record_ledgers::frmresim>("frmresim"),
        Case<record_ledgers::frmgelresim>("frmgelresim"),
    };
}

class Gallery : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(Gallery, RendersWithoutLayoutProblems) {
    ScreenTestKit kit;
    ProgramFolder folder;
    folder.Install(kit.app);
    ProgramFolder::SignIn(kit.app, "AHMET");
    kit.app.Screen<kavorin::shell::Form8>();  // the cache the screens read
    Form& form = GetParam().open(kit.app);
    form.Show();
    kit.app.ProcessPending();
    const auto shot = kavorin::qt::RenderScreen(form);
    EXPECT_FALSE(shot.path.empty());
    EXPECT_TRUE(shot.problems.empty()) << kavorin::forms::Describe(shot.problems);
}

INSTANTIATE_TEST_SUITE_P(Screens, Gallery, ::testing::ValuesIn(Screens()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
