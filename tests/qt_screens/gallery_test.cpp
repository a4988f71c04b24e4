// Every screen drawn in the Qt front end, offscreen: each screen registered in the shell's table
// of screens is rendered to build/screens/<Name>.png (to look at) and fails on what the layout
// check finds: controls that overlap or leave their window, a picture drawn over a control, a tab
// order that jumps between groups of choices.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/qt/ScreenRender.h"
#include "program/ScreenRegistry.h"
#include "shell/Form8.h"
#include "shell/Screens.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace {

using kavorin::forms::Form;
using kavorin::forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;

// Every screen of the program's table of screens that is built.
std::vector<std::string> Screens() {
    std::vector<std::string> names;
    for (const auto& row : kavorin::shell::ProgramScreens())
        if (row.load) names.emplace_back(row.name);
    return names;
}

class Gallery : public ::testing::TestWithParam<std::string> {};

TEST_P(Gallery, RendersWithoutLayoutProblems) {
    ScreenTestKit kit;
    ProgramFolder folder;
    folder.Install(kit.app);
    ProgramFolder::SignIn(kit.app, "AHMET");
    kavorin::shell::RegisterScreens(kit.app);
    kit.app.Screen<kavorin::shell::Form8>();
    Form& form = *kavorin::program::ScreenRegistry::Of(kit.app).Load(kit.app, GetParam());
    form.Show();
    kit.app.ProcessPending();
    const auto shot = kavorin::qt::RenderScreen(form);
    EXPECT_FALSE(shot.path.empty());
    EXPECT_TRUE(shot.problems.empty()) << kavorin::forms::Describe(shot.problems);
}

INSTANTIATE_TEST_SUITE_P(Screens, Gallery, ::testing::ValuesIn(Screens()),
                         [](const auto& info) { return info.param; });

}  // namespace
