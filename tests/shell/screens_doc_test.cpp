// docs/SCREENS.md, the table of every screen, is written from the program itself: the table of
// screens gives the screens and their classes, each screen loaded gives its caption, the main
// screen's routes and menus give the menu paths and buttons, and the code of the screens gives
// which screen opens which. The test writes the table again and fails when the file differs;
// KAVORIN_WRITE_SCREENS_DOC=1 makes it write the file instead.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "program/ScreenRegistry.h"
#include "shell/Form8.h"
#include "shell/MainRoutes.h"
#include "shell/Screens.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::shell {
namespace {

namespace fs = std::filesystem;

// Set as the program's title before any screen loads, so a caption that copies the title comes out
// equal to this mark and Markdown can write it as "(the program's title)".
constexpr std::string_view kTitleMark = "<program title>";

// What the code cannot show: the screens that no other screen opens.
const std::map<std::string, std::string, std::less<>> kStartedBy = {
    {"Form90", "the program, when it starts"},
    {"frmwebkaydet", "the main screen's minute clock, when the web module's period has passed"},
    {"frmguncelleme", "`Form90`, while it brings an older data file up to date"},
    {"frmsunucu", "`Form90`, while it reaches the database server that `Data/sunucu.conf` names"},
};

fs::path SourceDir() {
    const char* root = std::getenv("KAVORIN_SOURCE_DIR");
    return fs::path(root ? root : KAVORIN_SOURCE_DIR_FALLBACK);
}

std::string ReadFile(const fs::path& path) {
    // Binary mode keeps line endings byte for byte for the comparison. A file that cannot be
    // opened gives an empty string rather than an exception, so the test then fails on the
    // difference.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// "kavorin::dealers::Form23" of a screen object.
std::string ClassOf(const forms::Form& form) {
    // A status of 0 means the demangling worked; on any other status the mangled name is returned.
    // The buffer comes from malloc, hence std::free as the deleter.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(form).name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? name.get() : typeid(form).name();
}

// "kavorin::dealers::Form23" gives "Form23"; a name with no "::" comes back whole.
std::string Unqualified(const std::string& name) {
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Makes text fit one Markdown table cell. Each run of spaces, CR and LF becomes one space, blanks
// at either end are dropped, and '|' is escaped. For example, "  A\n  B |C " gives "A B \|C".
std::string Cell(std::string text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == ' ') {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        if (c == '|') out += '\\';
        out += c;
    }
    return out;
}

// Drops access-key marks, so "&Dosya" reads "Dosya".
std::string WithoutAmpersand(std::string caption) {
    std::erase(caption, '&');
    return caption;
}

// One row of the table. The openers keep the order they were added in, and AddOpener keeps
// duplicates out.
struct Screen {
    std::string name;
    std::string qualifiedClass;  // "" when not built
    std::string caption;
    std::vector<std::string> openers;
};

class ScreenTable {
  public:
    // The order matters. The folder and the sign-in come before any screen loads, and the title
    // mark is set before registration. classToName_ is filled before the code scan, ReadClassBases
    // runs before OwnersOf needs DerivesFrom, and kStartedBy is appended last.
    ScreenTable() {
        folder_.Install(kit_.app);
        kavorin::testing::ProgramFolder::SignIn(kit_.app, "AHMET");
        kit_.app.Globals().gAppTitle = std::string(kTitleMark);
        RegisterScreens(kit_.app);
        // The main screen is loaded so that AddRoutes can find each route's control by its name.
        main_ = &kit_.app.Screen<Form8>();
        for (const ScreenRow& row : ProgramScreens()) {
            Screen s{std::string(row.name), {}, {}, {}};
            // A row with no load function keeps an empty class and is written as "(not built)".
            if (row.load) {
                forms::Form& form = row.load(kit_.app);
                s.qualifiedClass = ClassOf(form);
                s.caption = form.Caption();
                classToName_[Unqualified(s.qualifiedClass)] = s.name;
            }
            screens_.push_back(std::move(s));
        }
        ReadClassBases();
        AddRoutes();
        AddOpenersFromCode();
        for (Screen& s : screens_)
            if (const auto it = kStartedBy.find(s.name); it != kStartedBy.end())
                s.openers.push_back(it->second);
    }

    std::string Markdown() const {
        std::string md =
            "# Screens\n\n"
            "Every screen of the program: its registered name, its class and folder, the caption "
            "of its window and what opens it (a menu path or a button of the main screen, or "
            "another screen).\n\n"
            "Written by the test `ScreensDoc.IsCurrent` (tests/shell/screens_doc_test.cpp) from "
            "the table of screens (src/shell/Screens.cpp), the main screen's routes "
            "(src/shell/MainRoutes.cpp) and the screens' own code. After a change, write it again "
            "with `KAVORIN_WRITE_SCREENS_DOC=1 build/tests/test_shell "
            "--gtest_filter=ScreensDoc.*`.\n\n"
            "| Screen | Class | Folder | Window caption | Opened by |\n"
            "|---|---|---|---|---|\n";
        // One Markdown row per screen, in the order of the table of screens.
        for (const Screen& s : screens_) {
            std::string cls = "(not built)";
            std::string folder = "";
            if (!s.qualifiedClass.empty()) {
                std::string q = s.qualifiedClass;
                // Strips the 9 characters of "kavorin::". The folder is the first namespace left:
                // "kavorin::dealers::Form23" gives `dealers::Form23` in folder src/dealers. A
                // class directly in kavorin gets no folder.
                if (q.rfind("kavorin::", 0) == 0) q = q.substr(9);
                cls = "`" + q + "`";
                const auto colon = q.find("::");
                folder = colon == std::string::npos ? "" : "src/" + q.substr(0, colon);
            }
            // A caption that is empty or just the screen's name is taken as one set by whatever
            // opens the screen.
            std::string caption = s.caption == kTitleMark ? "(the program's title)"
                                  : s.caption.empty() || s.caption == s.name
                                      ? "(given by its opener)"
                                      : s.caption;
            if (s.qualifiedClass.empty()) caption = "";
            std::string openers;
            for (const std::string& o : s.openers) openers += (openers.empty() ? "" : "; ") + o;
            if (openers.empty()) openers = "nothing";
            md += "| " + s.name + " | " + cls + " | " + folder + " | " + Cell(caption) + " | " +
                  Cell(openers) + " |\n";
        }
        return md;
    }

  private:
    // True only for an exact match with a registered screen name.
    bool Registered(const std::string& name) const {
        for (const Screen& s : screens_)
            if (s.name == name) return true;
        return false;
    }
    Screen* Find(const std::string& name) {
        for (Screen& s : screens_)
            if (s.name == name) return &s;
        return nullptr;
    }
    // Openers for unknown screens are ignored, and the same opener text is never added twice.
    void AddOpener(const std::string& screen, const std::string& opener) {
        Screen* s = Find(screen);
        if (!s) return;
        for (const std::string& o : s->openers)
            if (o == opener) return;
        s->openers.push_back(opener);
    }

    void AddRoutes() {
        // Routes without a screen are skipped. A control that is neither a Menu nor a
        // CommandButton is skipped too, including one not found, since dynamic_cast of a null
        // pointer gives null.
        for (const Route& r : MainRoutes()) {
            if (r.screen.empty()) continue;
            forms::Control* c = main_->FindControl(r.name);
            std::string opener;
            if (auto* menu = dynamic_cast<forms::Menu*>(c)) {
                std::string path = WithoutAmpersand(menu->Caption());
                // Prepends each parent's caption, so the path reads from the top: "Dosya › Yedek ›
                // Al".
                for (forms::Menu* m = menu->Parent(); m; m = m->Parent())
                    path = WithoutAmpersand(m->Caption()) + " › " + path;
                opener = "menu " + path;
            } else if (auto* button = dynamic_cast<forms::CommandButton*>(c)) {
                // A counter shows its count before or after its words ("Teknik Serviste - 0").
                static const std::regex count(R"(^\d+ - (.*)$|^(.*) - \d+$)");
                // Cell runs first, so a caption written over several lines is matched as one.
                const std::string caption = Cell(button->Caption());
                std::smatch m;
                if (std::regex_match(caption, m, count))
                    opener = "main screen counter \"" + (m[1].matched ? m[1] : m[2]).str() + "\"";
                else
                    opener = "main screen button \"" + caption + "\"";
            } else {
                continue;
            }
            if (!r.title.empty()) opener += " (" + std::string(r.title) + ")";
            AddOpener(std::string(r.screen), opener);
        }
    }

    // Which class derives from which, from the class heads of src/.
    void ReadClassBases() {
        // Captures a class name and its base clause up to '{'. Forward declarations fail because
        // the clause may hold no ';' or '{'. Only public bases are recorded, stored unqualified.
        const std::regex head(R"(class\s+(\w+)\s*(?:final\s*)?:([^{;]*)\{)");
        const std::regex base(R"(public\s+([\w:]+))");
        for (const auto& entry : fs::recursive_directory_iterator(SourceDir() / "src")) {
            if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
            const std::string text = ReadFile(entry.path());
            for (std::sregex_iterator m(text.begin(), text.end(), head), end; m != end; ++m) {
                const std::string clause = (*m)[2].str();
                for (std::sregex_iterator b(clause.begin(), clause.end(), base); b != end; ++b)
                    bases_[(*m)[1].str()].insert(Unqualified((*b)[1].str()));
            }
        }
    }
    // Depth-first walk over bases_. The seen set stops repeated visits through shared bases. The
    // class itself never counts as its own base, and a class with no parsed head gives false.
    bool DerivesFrom(const std::string& cls, const std::string& base) const {
        std::vector<std::string> todo{cls};
        std::set<std::string> seen;
        while (!todo.empty()) {
            const std::string c = todo.back();
            todo.pop_back();
            if (!seen.insert(c).second) continue;
            const auto it = bases_.find(c);
            if (it == bases_.end()) continue;
            for (const std::string& b : it->second) {
                if (b == base) return true;
                todo.push_back(b);
            }
        }
        return false;
    }

    // The screens whose code a source file holds: the screen of its name (Form7_Buttons.cpp and
    // Form1Choices.cpp are Form7's and Form1's), or every screen built on the class of its name
    // (DeviceList.cpp serves every device list).
    std::vector<std::string> OwnersOf(const std::string& stem) const {
        // The exact name wins. Otherwise the longest screen name that prefixes the stem and is
        // followed by '_' or a capital letter is taken. "Form1Choices" gives Form1; "Form12" does
        // not give Form1. The index stays in range because an exact match has already returned.
        if (Registered(stem)) return {stem};
        std::string best;
        for (const Screen& s : screens_) {
            if (s.name.size() > best.size() && stem.rfind(s.name, 0) == 0 &&
                (stem[s.name.size()] == '_' ||
                 std::isupper(static_cast<unsigned char>(stem[s.name.size()]))))
                best = s.name;
        }
        if (!best.empty()) return {best};
        // The fallback takes every built screen whose class derives from the class named by the
        // stem. An empty result makes AddOpenersFromCode skip the file.
        std::vector<std::string> owners;
        for (const Screen& s : screens_)
            if (!s.qualifiedClass.empty() && DerivesFrom(Unqualified(s.qualifiedClass), stem))
                owners.push_back(s.name);
        return owners;
    }

    void AddOpenersFromCode() {
        // literal matches any quoted word. shown matches Screen<ns::Class>().Show() and captures
        // the last class name.
        const std::regex literal(R"re("(\w+)")re");
        const std::regex shown(R"(Screen<(?:\w+::)*(\w+)>\(\)\.Show\(\))");
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(SourceDir() / "src"))
            if (entry.is_regular_file() && entry.path().extension() == ".cpp")
                files.push_back(entry.path());
        // Sorting gives a fixed scan order whatever the directory listing order.
        std::sort(files.begin(), files.end());
        std::map<std::string, std::set<std::string>> opens;  // screen -> the screens opening it
        for (const fs::path& file : files) {
            const std::string rel = file.lexically_relative(SourceDir() / "src").generic_string();
            // These two files name screens as the table and the routes, which are read above, not
            // as openers.
            if (rel == "shell/Screens.cpp" || rel == "shell/MainRoutes.cpp") continue;
            const std::vector<std::string> owners = OwnersOf(file.stem().string());
            if (owners.empty()) continue;
            std::ifstream in(file);
            std::string line;
            std::set<std::string> opened;
            while (std::getline(in, line)) {
                const auto first = line.find_first_not_of(' ');
                // Skips blank lines and lines whose first non-space is "//"; only spaces count as
                // indent, and trailing comments are still scanned.
                if (first == std::string::npos || line.compare(first, 2, "//") == 0) continue;
                for (std::sregex_iterator m(line.begin(), line.end(), literal), end; m != end;
                     ++m) {
                    const std::string name = (*m)[1].str();
                    const std::string before =
                        line.substr(0, static_cast<std::size_t>(m->position()));
                    // A screen's own name given to its base: Form(app, "Form7").
                    if (before.size() >= 6 && before.compare(before.size() - 6, 6, "(app, ") == 0)
                        continue;
                    if (Registered(name)) opened.insert(name);
                }
                // Any call to OpenRecordScreen counts as opening Form7.
                if (line.find("OpenRecordScreen(") != std::string::npos) opened.insert("Form7");
                for (std::sregex_iterator m(line.begin(), line.end(), shown), end; m != end; ++m)
                    if (const auto it = classToName_.find((*m)[1].str()); it != classToName_.end())
                        opened.insert(it->second);
            }
            // Every owner of the file opens every screen it names, except itself.
            for (const std::string& screen : opened)
                for (const std::string& owner : owners)
                    if (owner != screen) opens[screen].insert(owner);
        }
        // The openers in the order of the table of screens.
        for (const auto& [screen, openers] : opens)
            for (const Screen& s : screens_)
                if (openers.contains(s.name)) AddOpener(screen, "`" + s.name + "`");
    }

    forms::testing::ScreenTestKit kit_;
    kavorin::testing::ProgramFolder folder_;
    Form8* main_ = nullptr;
    std::vector<Screen> screens_;
    // Unqualified class name to registered screen name, used to resolve Screen<...>().Show()
    // matches.
    std::map<std::string, std::string> classToName_;
    // Class name to the unqualified names of its public bases, as read from the headers.
    std::map<std::string, std::set<std::string>> bases_;
};

TEST(ScreensDoc, IsCurrent) {
    const std::string md = ScreenTable().Markdown();
    const fs::path doc = SourceDir() / "docs" / "SCREENS.md";
    // Any value of the variable, even an empty one, writes the file instead of comparing it.
    if (std::getenv("KAVORIN_WRITE_SCREENS_DOC")) {
        fs::create_directories(doc.parent_path());
        // Binary mode writes exactly the bytes that ReadFile later compares.
        std::ofstream(doc, std::ios::binary) << md;
        return;
    }
    EXPECT_EQ(ReadFile(doc), md)
        << "docs/SCREENS.md is out of date; write it again with KAVORIN_WRITE_SCREENS_DOC=1 "
           "build/tests/test_shell --gtest_filter=ScreensDoc.*";
}

}  // namespace
}  // namespace kavorin::shell
