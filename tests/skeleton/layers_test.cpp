// The folders of src/ build on each other in one direction only: every include of a source file
// stays within the folders its library links (build/layers.txt, written by the build from the
// libraries' links), and no two libraries build on each other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Layers = std::map<std::string, std::set<std::string>>;

fs::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? fs::path(value) : fs::path();
}

// folder -> the folders its sources may include.
Layers ReadLayers() {
    Layers layers;
    std::ifstream in(FromEnvironment("KAVORIN_BUILD_DIR") / "layers.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string folder, allowed;
        words >> folder;
        while (words >> allowed) layers[folder].insert(allowed);
    }
    return layers;
}

TEST(Layers, EveryIncludeStaysInItsLibraryOrTheLibrariesItLinks) {
    const Layers layers = ReadLayers();
    ASSERT_FALSE(layers.empty());
    ASSERT_TRUE(layers.contains("program"));
    const fs::path src = FromEnvironment("KAVORIN_SOURCE_DIR") / "src";
    ASSERT_TRUE(fs::is_directory(src));
    const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string folder =
            entry.path().parent_path().lexically_relative(src).generic_string();
        const auto own = layers.find(folder);
        if (own == layers.end()) continue;  // src/ itself
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = fs::path(m[1].str()).parent_path().generic_string();
            if (!layers.contains(target)) continue;  // not a folder of src/
            ++checked;
            EXPECT_TRUE(own->second.contains(target))
                << entry.path().lexically_relative(src).generic_string() << " includes "
                << m[1].str() << ", above its own layer";
        }
    }
    EXPECT_GT(checked, 0);
}

TEST(Layers, NoTwoLibrariesBuildOnEachOther) {
    const Layers layers = ReadLayers();
    for (const auto& [folder, allowed] : layers) {
        for (const std::string& other : allowed) {
            if (other == folder) continue;
            const auto back = layers.find(other);
            ASSERT_NE(back, layers.end()) << other;
            // Folders of one library (the platform's) reach each other and nothing else does.
            if (back->second.contains(folder))
                EXPECT_EQ(back->second, allowed) << folder << " and " << other << " form a loop";
        }
    }
}

}  // namespace
