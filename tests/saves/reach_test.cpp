// The sweep's reach, held against the program's code: every write of a row that the code asks
// for, every save it runs and every row a screen loads to save is reached by a row of the sweep,
// where the row's faults meet it. The sites are read from the sources (src/, below the platform):
// a write is a call of AddNew, Edit or Delete on a recordset, a save a call of RunSave, a load a
// call of LoadRow, each known by its file and line, as the data layer and the screens' save path
// tell a watch where they were called from (std::source_location). A new write, save or load is
// thereby a site of the code that no row reaches until a row is added for it; a site reached
// that the reading of the sources does not show fails too, so that no way of calling them is
// missed by the reading.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "SweepRuns.h"
#include "support/TestEngine.h"

namespace kavorin::saves {
namespace {

// The sites of one kind: site -> the text of its line.
using Sites = std::map<std::string, std::string>;

struct CodeSites {
    Sites writes, saves, loads;
    std::set<std::string> files;  // below src/
};

// The line without its comment (a `//` outside a quoted text).
std::string WithoutComment(const std::string& line) {
    bool quoted = false;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        if (line[i] == '\\') {
            ++i;
        } else if (line[i] == '"') {
            quoted = !quoted;
        } else if (!quoted && line[i] == '/' && line[i + 1] == '/') {
            return line.substr(0, i);
        }
    }
    return line;
}

CodeSites ReadCodeSites() {
    static const std::regex write(R"((\.|->)\s*(AddNew|Edit|Delete)\s*\()");
    static const std::regex save(R"(\bRunSave\s*\()");
    static const std::regex load(R"(\bLoadRow\s*\()");
    const std::filesystem::path src = kavorin::testing::SourceRoot() / "src";
    CodeSites code;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const std::filesystem::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h"))
            continue;
        const std::string file = path.lexically_relative(src).generic_string();
        if (file.starts_with("platform/")) continue;
        code.files.insert(file);
        std::ifstream in(path);
        std::string line;
        for (int no = 1; std::getline(in, line); ++no) {
            const std::string text = WithoutComment(line);
            const std::string site = file + ":" + std::to_string(no);
            if (std::regex_search(text, write)) code.writes[site] = line;
            if (std::regex_search(text, save)) code.saves[site] = line;
            if (std::regex_search(text, load)) code.loads[site] = line;
        }
    }
    return code;
}

std::string FileOf(const std::string& site) {
    return site.substr(0, site.rfind(':'));
}

// What of `code` no run reached, and what was reached in the program's files that the reading
// of the sources does not show.
std::string Unreached(const char* what, const Sites& code, const std::set<std::string>& reached,
                      const std::set<std::string>& files) {
    std::string out;
    for (const auto& [site, line] : code)
        if (!reached.count(site))
            out += std::string(what) + " that no row reaches: " + site + "  " + line + "\n";
    for (const std::string& site : reached)
        if (files.count(FileOf(site)) && !code.count(site))
            out += std::string(what) + " reached where the sources show none: " + site + "\n";
    return out;
}

TEST(SweepReach, EveryWriteSaveAndLoadOfTheProgramIsReachedByARow) {
    Reach reached;
    for (const auto rows : Tables().actions)
        for (const WriteAction& action : rows()) {
            const Outcome whole = RunAction(action, std::nullopt);
            reached.writes.insert(whole.reach.writes.begin(), whole.reach.writes.end());
            reached.saves.insert(whole.reach.saves.begin(), whole.reach.saves.end());
        }
    for (const auto rows : Tables().loads)
        for (const FailedLoad& load : rows()) {
            const Outcome read = RunLoad(load, std::nullopt);
            reached.loads.insert(read.reach.loads.begin(), read.reach.loads.end());
        }
    const CodeSites code = ReadCodeSites();
    ASSERT_FALSE(code.writes.empty() || code.saves.empty() || code.loads.empty());
    EXPECT_EQ(Unreached("a write of a row", code.writes, reached.writes, code.files) +
                  Unreached("a save", code.saves, reached.saves, code.files) +
                  Unreached("a load of a row to save", code.loads, reached.loads, code.files),
              "");
}

}  // namespace
}  // namespace kavorin::saves
