// The names of screens and the caller codes in the program's code: every one is a screen of the
// program's table of screens, and every screen class of the code is registered there with its
// class, so a misspelt name or a forgotten registration fails here instead of doing nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "program/ScreenRegistry.h"
#include "record/Callers.h"
#include "shell/MainRoutes.h"
#include "shell/Screens.h"
#include "support/ScreenTestKit.h"

namespace kavorin::shell {
namespace {

namespace fs = std::filesystem;

struct NameUse {
    std::string name;
    std::string where;  // file:line
};

// Every match of the pattern's first group in the sources of src/.
std::vector<NameUse> FindInSources(const std::regex& pattern) {
    const char* root = std::getenv("KAVORIN_SOURCE_DIR");
    const fs::path src = fs::path(root ? root : KAVORIN_SOURCE_DIR_FALLBACK) / "src";
    std::vector<NameUse> uses;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            if (line.find_first_not_of(' ') != std::string::npos &&
                line.compare(line.find_first_not_of(' '), 2, "//") == 0)
                continue;  // a comment
            for (std::sregex_iterator m(line.begin(), line.end(), pattern), end; m != end; ++m)
                uses.push_back(
                    {(*m)[1].str(), entry.path().lexically_relative(src).generic_string() + ":" +
                                        std::to_string(n)});
        }
    }
    return uses;
}

struct ScreenNames : ::testing::Test {
    forms::testing::ScreenTestKit kit;
    program::ScreenRegistry& registry = program::ScreenRegistry::Of(kit.app);
    ScreenNames() { RegisterScreens(kit.app); }
};

TEST_F(ScreenNames, EveryScreenNameInTheCodeIsAScreenOfTheProgram) {
    // A text that names a screen: "Form" and a number, or a name of the program's frm... forms;
    // a control's name ({*this, "frmkont"}) is not a screen's.
    const std::regex screenName(
        R"re("((?:Form\d+|frm\w+|faturafrm\d+|firmacarifrm\d+|asfayar\d+))")re");
    std::set<std::string> controls;
    for (const NameUse& use : FindInSources(std::regex(R"re(\{\*this, "(\w+)")re")))
        controls.insert(use.name);
    int checked = 0;
    for (const NameUse& use : FindInSources(screenName)) {
        if (controls.contains(use.name)) continue;
        ++checked;
        EXPECT_TRUE(registry.Knows(use.name)) << use.name << " at " << use.where;
    }
    EXPECT_GT(checked, 50);
}

TEST_F(ScreenNames, EveryScreenClassOfTheCodeIsRegisteredWithItsClass) {
    // A screen class gives its name to its base: Form(app, "Form7"), SpareLendDialog(app,
    // "Form34").
    const std::regex classScreen(R"re(\(app, "(\w+)")re");
    std::set<std::string> classes;
    for (const NameUse& use : FindInSources(classScreen)) {
        classes.insert(use.name);
        EXPECT_TRUE(registry.Built(use.name)) << use.name << " at " << use.where;
    }
    EXPECT_TRUE(classes.contains("Form75"));
    // And every registered class is one of them.
    for (const std::string& name : registry.Names())
        if (registry.Built(name)) EXPECT_TRUE(classes.contains(name)) << name;
}

TEST_F(ScreenNames, CallersAndRoutesNameScreensOfTheProgram) {
    for (const record::Caller& caller : record::Callers())
        EXPECT_TRUE(registry.Knows(caller.screen)) << caller.code;
    for (const Route& route : MainRoutes())
        if (!route.action) EXPECT_TRUE(registry.Knows(route.screen)) << route.name;
    // The caller codes the code opens the record screen with are in the table of callers.
    const std::regex callerCode(R"re(OpenRecordScreen\([^;]*,\s*"(\w+)"\))re");
    for (const NameUse& use : FindInSources(callerCode))
        EXPECT_TRUE(record::FindCaller(use.name)) << use.name << " at " << use.where;
}

}  // namespace
}  // namespace kavorin::shell
