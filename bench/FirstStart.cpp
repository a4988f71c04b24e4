/*
 * Times the first start on an old file. Each run copies the version-0 file and upgrades the copy
 * with the main file's schema steps, while a progress sink stamps the time of every report. The
 * run then removes the backups and, unless asked to keep it, the copy. FirstStart takes the
 * medians over the runs and turns them into three measured lines, two of which carry aims.
 */
#include "FirstStart.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "Performance.h"
#include "Timing.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/SchemaSteps.h"

namespace kavorin::bench {
namespace {

// kLines[0] is also the text that NamesFirstStart matches --only against.
constexpr const char* kLines[] = {"first start on a version-0 file: the window",
                                  "  its backup (a copy of the pages)", "  the whole upgrade"};

struct Times {
    double window = 0, backup = 0, whole = 0;
};

// The copy is overwritten and the backup folder emptied before each run, so every run upgrades the
// same version-0 file from the start.
Times Once(const FirstStartSettings& s) {
    const std::filesystem::path copy = s.data / "kv_first_start.mdb";
    const std::filesystem::path backups = s.data / "kv_first_start_backups";
    std::filesystem::remove_all(backups);
    std::filesystem::copy_file(s.oldFile, copy, std::filesystem::copy_options::overwrite_existing);
    struct Told : db::UpgradeProgress {
        bool dump = false;
        Clock::time_point start = Clock::now();
        std::optional<double> first, steps;
        std::string last;
        void Report(std::string_view what, double) override {
            const double at = Ms(Clock::now() - start);
            if (dump && what != last)
                std::printf("    %9.0f ms: %.*s\n", at, static_cast<int>(what.size()), what.data());
            last = what;
            if (!first) first = at;
            // Only the first report, and the first report whose text contains "getiriliyor", are
            // stamped. The dump prints a line only when the text changes.
            if (!steps && what.find("getiriliyor") != std::string_view::npos) steps = at;
        }
    } told;
    told.dump = s.dump;
    {
        const db::Database d(copy);
        db::UpgradeSchema(d, db::MainFileSteps(), backups, &told);
    }
    // For example, a first report at 120 ms and the "getiriliyor" report at 900 ms give window 120
    // and backup 780. The whole time runs from the sink's construction to now.
    const Times times{told.first.value_or(0), told.steps.value_or(0) - told.first.value_or(0),
                      Ms(Clock::now() - told.start)};
    std::filesystem::remove_all(backups);
    if (!s.keep)
        for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(copy.string() + end);
    if (s.dump)
        std::printf("    whole: %.0f ms, load average %s\n", times.whole, LoadText().c_str());
    return times;
}

}  // namespace

std::vector<Measured> FirstStart(const FirstStartSettings& settings) {
    std::vector<double> window, backup, whole;
    for (int i = 0; i < settings.runs; ++i) {
        const Times t = Once(settings);
        window.push_back(t.window);
        backup.push_back(t.backup);
        whole.push_back(t.whole);
    }
    RunSettings run;
    run.rows = settings.rows;
    const auto line = [&run](const char* what, double ms, double aim) {
        Measured m;
        m.what = what;
        m.layer = ms;
        if (aim > 0) {
            m.aim = AimText(Aim{aim}, false);
            m.verdict = Verdict(Aim{aim}, m, run);
        }
        return m;
    };
    // Aims of 500 and 90000 ms. The backup line's aim is 0, which leaves its aim text and verdict
    // unset.
    return {line(kLines[0], Median(window), 500), line(kLines[1], Median(backup), 0),
            line(kLines[2], Median(whole), 90000)};
}

bool NamesFirstStart(const std::string& only) {
    return !only.empty() && std::string_view(kLines[0]).starts_with(only);
}

}  // namespace kavorin::bench
