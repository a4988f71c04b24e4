/*
 * Checks the desktop shell built by MakeDesktopShell, which reaches the system only through
 * injected hooks. A launcher starts programs, an opener starter runs xdg-open, a query starter
 * runs xdg-mime, and a scheduler places delayed calls. The fakes read a manual clock, and the
 * scheduler puts each call on the test kit's timers, so advancing the kit plays the shell's polls
 * in order on the test thread. Further tests run the real spawn hooks against /bin/sh to check
 * exit codes, captured output and that nothing blocks.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "platform/shell/Shell.h"
#include "support/ScreenTestKit.h"

namespace kavorin::shell {
namespace {

namespace fs = std::filesystem;

// A desktop opener played on the manual clock: it ends when the clock reaches `endsAt` (never
// without it), having opened the file or with `failure`.
class FakeOpener : public OpenerRun {
  public:
    // The clock and the dropped flag are held by reference, so both must outlive the opener. The
    // destructor sets the flag, which lets a test see that the shell released its run.
    FakeOpener(const forms::Clock& clock, std::optional<std::int64_t> endsAt,
               std::optional<Failure> failure, bool& dropped)
        : clock_(clock), endsAt_(endsAt), failure_(std::move(failure)), dropped_(dropped) {}
    ~FakeOpener() override { dropped_ = true; }
    // This returns nothing while there is no end time or the clock is still before it. From endsAt
    // on, every call gives the same end, where an empty failure means the file was opened.
    std::optional<OpenerEnd> Ended() override {
        if (!endsAt_ || clock_.Millis() < *endsAt_) return std::nullopt;
        return OpenerEnd{failure_};
    }

  private:
    const forms::Clock& clock_;
    std::optional<std::int64_t> endsAt_;
    std::optional<Failure> failure_;
    bool& dropped_;
};

// One list records every argv passed to either hook, so a test can count how many starts a call
// caused.
struct Launches {
    std::vector<std::vector<std::string>> argvs;
    Launcher launcher() {
        return [this](const std::vector<std::string>& argv) -> std::optional<Failure> {
            argvs.push_back(argv);
            return std::nullopt;
        };
    }
    // Openers that open at once.
    OpenerStarter opener() {
        return [this](const std::vector<std::string>& argv)
                   -> std::variant<Failure, std::unique_ptr<OpenerRun>> {
            argvs.push_back(argv);
            // An end time of 0 makes the opener report success at the first look, at any clock
            // time.
            return std::make_unique<FakeOpener>(clock, 0, std::nullopt, dropped);
        };
    }
    // The openers read this clock, and neither test that uses Launches advances it.
    forms::ManualClock clock;
    bool dropped = false;
};

// The test fails as soon as anything is scheduled, so tests using this hook also show that their
// calls left nothing to watch.
Scheduler NoScheduler() {
    return [](std::chrono::milliseconds, std::function<void()>) { FAIL() << "nothing to watch"; };
}

TEST(DesktopShell, OpensFilesAndWebAndMailAddressesThroughXdgOpen) {
    // The spaces and the " - " in the name check that a path travels as one argument.
    const fs::path file = fs::temp_directory_path() / "kavorin-shell-test RAPOR - 1.csv";
    std::ofstream(file) << "x";
    Launches launches;
    const auto shell = MakeDesktopShell(NoScheduler(), launches.launcher(), launches.opener());

    struct Case {
        std::string target;
        std::optional<int> failure;  // nothing: opened
    };
    // http and https in any letter case, mailto and an existing file are opened. The file:,
    // javascript: and ftp: schemes get kNoAssociation. A missing path, an empty target or a target
    // holding a newline gets kFileNotFound. No refused target launches anything.
    const Case cases[] = {
        {"http://example.com/a b?x=1;rm -rf /", std::nullopt},
        {"HTTPS://example.com", std::nullopt},
        {"mailto:servis@example.com", std::nullopt},
        {file.string(), std::nullopt},
        {"file:///etc/passwd", kNoAssociation},
        {"javascript:alert(1)", kNoAssociation},
        {"ftp://example.com", kNoAssociation},
        {"/yok/dosya.csv", kFileNotFound},
        {"", kFileNotFound},
        {"http://example.com/\nx", kFileNotFound},
    };
    for (const auto& c : cases) {
        const auto before = launches.argvs.size();
        const auto result = shell->Open(c.target);
        // Open returns the failure, or nothing on success, and only its number is compared here.
        EXPECT_EQ(result ? std::optional<int>(result->number) : std::nullopt, c.failure)
            << c.target;
        if (!c.failure) {
            ASSERT_EQ(launches.argvs.size(), before + 1) << c.target;
            // One argument, passed as it stands: no shell ever reads it.
            EXPECT_EQ(launches.argvs.back(), (std::vector<std::string>{"xdg-open", c.target}));
        } else {
            EXPECT_EQ(launches.argvs.size(), before) << c.target;
        }
    }
    fs::remove(file);
}

// Only an existing path with execute permission reaches the launcher. That is why just /bin/true
// is recorded at the end.
TEST(DesktopShell, StartsOnlyExecutablePrograms) {
    Launches launches;
    const auto shell = MakeDesktopShell(NoScheduler(), launches.launcher(), launches.opener());
    EXPECT_EQ(shell->Start("/bin/true"), std::nullopt);
    EXPECT_EQ(launches.argvs.at(0), (std::vector<std::string>{"/bin/true"}));
    EXPECT_EQ(shell->Start("/yok/beldaro_destek.exe")->number, kFileNotFound);
    const fs::path notProgram = fs::temp_directory_path() / "kavorin-shell-test.txt";
    std::ofstream(notProgram) << "x";
    // Replacing the permissions leaves only owner read and write, with no execute bit, which gives
    // kAccessDenied.
    fs::permissions(notProgram, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace);
    EXPECT_EQ(shell->Start(notProgram)->number, kAccessDenied);
    fs::remove(notProgram);
    EXPECT_EQ(launches.argvs.size(), 1u);
}

// SpawnLauncher starts a real process and reports a missing program as kFileNotFound instead of
// launching it.
TEST(SpawnLauncher, StartsAProcessOrReportsAMissingProgram) {
    const auto launch = SpawnLauncher();
    EXPECT_EQ(launch({"/bin/true"}), std::nullopt);
    const auto missing = launch({"/yok/program"});
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->number, kFileNotFound);
}

// Open never waits for the desktop's opener: it is looked at on the program's timers, and a
// failure it reports within the watch reaches the caller once, on the program's own thread.
TEST(DesktopShell, WatchesTheOpenerOnTheProgramsTimersAndTellsALateFailure) {
    const Failure noProgram{kNoAssociation, "Bu dosyayı açacak bir program bulunamadı"};
    // This is the watch length in milliseconds, against which the case times below are set.
    const std::int64_t watch = kOpenerWatch.count();
    struct Case {
        const char* name;
        bool starts = true;
        std::optional<std::int64_t> endsAt;  // nothing: runs on with the program it started
        bool fails = false;
        bool listens = true;
        std::optional<int> answered;         // the failure Open gives back
        std::optional<std::int64_t> toldAt;  // when the late failure is told, at the latest
    };
    // A failure at 5000 must be told by the next poll, 5000 plus kOpenerPoll. One at watch - 1
    // must be told by watch, and one after the watch is never told. A failure at time 0 comes back
    // from Open itself and is not told again. A start failure also comes back from Open, and with
    // no listener a late failure goes nowhere.
    const Case cases[] = {
        {"fails late", true, 5000, true, true, std::nullopt, 5000 + kOpenerPoll.count()},
        {"fails at the end of the watch", true, watch - 1, true, true, std::nullopt, watch},
        {"fails after the watch", true, watch + 1000, true, true, std::nullopt, std::nullopt},
        {"opens and runs on", true, std::nullopt, false, true, std::nullopt, std::nullopt},
        {"opens late", true, 3000, false, true, std::nullopt, std::nullopt},
        {"fails at once", true, 0, true, true, kNoAssociation, std::nullopt},
        {"does not start", false, std::nullopt, false, true, kFileNotFound, std::nullopt},
        {"fails late, nobody listens", true, 5000, true, false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forms::testing::ScreenTestKit kit;
        bool dropped = false;
        const OpenerStarter opener = [&](const std::vector<std::string>& argv)
            -> std::variant<Failure, std::unique_ptr<OpenerRun>> {
            EXPECT_EQ(argv, (std::vector<std::string>{"xdg-open", "https://example.com"}));
            if (!c.starts) return Failure{kFileNotFound, "Program başlatılamadı"};
            return std::make_unique<FakeOpener>(
                kit.clock, c.endsAt, c.fails ? std::optional(noProgram) : std::nullopt, dropped);
        };
        // Each delayed call becomes a timer on the kit's app, so kit.Advance runs the shell's
        // polls at their clock times.
        const auto shell = MakeDesktopShell(
            [&](std::chrono::milliseconds delay, std::function<void()> call) {
                kit.app.After(delay.count(), std::move(call));
            },
            SpawnLauncher(), opener);
        std::vector<std::pair<std::int64_t, Failure>> told;
        LateFailure listener;
        if (c.listens)
            listener = [&](const Failure& f) { told.emplace_back(kit.clock.Millis(), f); };

        const auto answer = shell->Open("https://example.com", listener);
        EXPECT_EQ(answer ? std::optional(answer->number) : std::nullopt, c.answered);
        // Advancing 5000 ms past the watch lets every case's polls and watch end have run.
        kit.Advance(watch + 5000);
        if (c.toldAt) {
            ASSERT_EQ(told.size(), 1u);
            // Every case with toldAt also has endsAt, so this dereference has a value.
            EXPECT_GE(told[0].first, *c.endsAt);
            EXPECT_LE(told[0].first, *c.toldAt);
            EXPECT_EQ(told[0].second, noProgram);
        } else {
            EXPECT_TRUE(told.empty());
        }
        // The watch has ended: nothing is left on the timers, the opener is let go.
        EXPECT_FALSE(kit.app.NextTimerDue().has_value());
        // An opener exists, and must have been released, only when it started.
        EXPECT_EQ(dropped, c.starts);
    }
}

// The real opener is a child process looked at without waiting: its failures in words, and one
// that runs on does not hold the caller.
TEST(SpawnOpener, StartsWithoutWaitingAndGivesTheOpenersFailureInWords) {
    // Each call starts a real child process.
    const auto start = SpawnOpener();
    // This polls Ended every 10 ms for up to 10 s. The second call must match the first, so the
    // run keeps its end once it has been collected.
    const auto endOf = [&](const char* script) -> std::optional<Failure> {
        auto started = start({"/bin/sh", "-c", script});
        auto& run = *std::get<std::unique_ptr<OpenerRun>>(started);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (const auto end = run.Ended()) {
                EXPECT_EQ(run.Ended()->failure, end->failure);  // asked again: the same end
                return end->failure;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ADD_FAILURE() << script << " did not end";
        return std::nullopt;
    };
    struct Case {
        const char* script;
        std::optional<Failure> failure;
    };
    // Exit code 0 means opened, and 2 maps to kFileNotFound. Codes 3 and 4 each have their own
    // kNoAssociation text, and any other code, such as 1, gets a text that names the code.
    for (const Case& c :
         {Case{"exit 0", std::nullopt},
          Case{"exit 3", Failure{kNoAssociation, "Bu dosyayı açacak bir program bulunamadı"}},
          Case{"exit 2", Failure{kFileNotFound, "Dosya bulunamadı"}},
          Case{"exit 4", Failure{kNoAssociation, "Dosyayı açacak program çalıştırılamadı"}},
          Case{"exit 1", Failure{kNoAssociation, "Dosya açılamadı (xdg-open çıkış kodu 1)"}}}) {
        EXPECT_EQ(endOf(c.script), c.failure) << c.script;
    }

    // Releasing a run of "sleep 3" must take well under 500 ms, so dropping a run does not wait
    // for its child.
    const auto began = std::chrono::steady_clock::now();
    {
        auto started = start({"/bin/sh", "-c", "sleep 3"});
        auto& run = *std::get<std::unique_ptr<OpenerRun>>(started);
        EXPECT_EQ(run.Ended(), std::nullopt);
    }  // let go while it runs
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(500));
    // A missing opener program fails when started, so the variant holds a Failure instead of a
    // run.
    EXPECT_EQ(std::get<Failure>(start({"/yok/xdg-open"})).number, kFileNotFound);
}

// A desktop question played on the manual clock: it answers `output` once the clock reaches
// `endsAt` (never without it).
class FakeQuery : public QueryRun {
  public:
    FakeQuery(const forms::Clock& clock, std::optional<std::int64_t> endsAt, std::string output)
        : clock_(clock), endsAt_(endsAt), output_(std::move(output)) {}
    // This answers the same way as FakeOpener::Ended. It gives nothing before endsAt, or at all
    // without it, and the same output on every call after that.
    std::optional<std::string> Output() override {
        if (!endsAt_ || clock_.Millis() < *endsAt_) return std::nullopt;
        return output_;
    }

  private:
    const forms::Clock& clock_;
    std::optional<std::int64_t> endsAt_;
    std::string output_;
};

// OpenFile asks the desktop for the program of the file's type on the program's timers and hands
// the file to the opener only when one is named; the caller is told once, when it is known.
TEST(DesktopShell, OpensAFileOnlyWithAProgramForItsTypeAndAnswersOnce) {
    const fs::path file = fs::temp_directory_path() / "kavorin-shell-test RAPOR - 2.xlsx";
    std::ofstream(file) << "x";
    const Failure noProgram{kNoAssociation, "Bu dosyayı açacak bir program bulunamadı"};
    struct Case {
        const char* name;
        fs::path target;
        bool queryStarts = true;
        std::optional<std::int64_t> answersAt;  // nothing: never
        std::string program;
        bool openerFails = false;
        std::optional<int> failure;  // nothing: opened
        std::int64_t toldBy = 0;     // at the latest
    };
    const std::int64_t poll = kQueryPoll.count();
    // A program name lets the opener run, and the answer comes by the poll after the query ends.
    // Empty output gives kNoAssociation, and so do a failing opener, a query that never answers
    // (by kQueryWatch) and a query that cannot start (at once). A missing file gives kFileNotFound
    // at once, without starting anything.
    const Case cases[] = {
        {"a program", file, true, 1000, "calc.desktop\n", false, std::nullopt, 1000 + poll},
        {"no program", file, true, 300, "\n", false, kNoAssociation, 300 + poll},
        {"the opener fails", file, true, 0, "calc.desktop", true, kNoAssociation, poll},
        {"no answer", file, true, std::nullopt, "", false, kNoAssociation, kQueryWatch.count()},
        {"no xdg-mime", file, false, 0, "", false, kNoAssociation, 0},
        {"no file", "/yok/RAPOR.xlsx", true, 0, "calc.desktop", false, kFileNotFound, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forms::testing::ScreenTestKit kit;
        bool dropped = false;
        std::vector<std::vector<std::string>> started;
        const OpenerStarter opener = [&](const std::vector<std::string>& argv)
            -> std::variant<Failure, std::unique_ptr<OpenerRun>> {
            started.push_back(argv);
            return std::make_unique<FakeOpener>(
                kit.clock, 0, c.openerFails ? std::optional(noProgram) : std::nullopt, dropped);
        };
        // Queries and openers share the started list, so started[0] is the xdg-mime query and
        // started[1] the opener.
        const QueryStarter query = [&](const std::vector<std::string>& argv)
            -> std::variant<Failure, std::unique_ptr<QueryRun>> {
            started.push_back(argv);
            if (!c.queryStarts) return Failure{kFileNotFound, "Program başlatılamadı"};
            return std::make_unique<FakeQuery>(kit.clock, c.answersAt, c.program);
        };
        auto shell = MakeDesktopShell(
            [&](std::chrono::milliseconds delay, std::function<void()> call) {
                kit.app.After(delay.count(), std::move(call));
            },
            SpawnLauncher(), opener, query);
        std::vector<std::pair<std::int64_t, std::optional<Failure>>> told;
        shell->OpenFile(c.target, kXlsxType, [&](const std::optional<Failure>& f) {
            told.emplace_back(kit.clock.Millis(), f);
        });
        // The shell is destroyed before the clock moves, so its pending timer calls must still
        // deliver the answer.
        shell.reset();  // the answer does not need the shell
        kit.Advance(kQueryWatch.count() + 1000);
        // Every case answers exactly once, and no timer is left after the answer.
        ASSERT_EQ(told.size(), 1u);
        EXPECT_LE(told[0].first, c.toldBy);
        EXPECT_EQ(told[0].second ? std::optional(told[0].second->number) : std::nullopt, c.failure);
        EXPECT_FALSE(kit.app.NextTimerDue().has_value());
        // For a missing file neither the query nor the opener is started.
        if (c.target != file) {
            EXPECT_TRUE(started.empty());
            continue;
        }
        ASSERT_FALSE(started.empty());
        EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-mime", "query", "default",
                                                        std::string(kXlsxType)}));
        // A program counts as named only when the query answered and its output contains
        // ".desktop". Only then is the opener started as the second process.
        const bool named = c.answersAt && c.program.find(".desktop") != std::string::npos;
        ASSERT_EQ(started.size(), named ? 2u : 1u);
        if (named) EXPECT_EQ(started[1], (std::vector<std::string>{"xdg-open", file.string()}));
    }
    fs::remove(file);
}

// The real question process: its standard output once it has ended, read without waiting.
TEST(SpawnQuery, GivesTheOutputOfTheProcessOnceItHasEnded) {
    // Only standard output is kept, so the "x" written to standard error is left out. While the
    // child is still sleeping, Output gives nothing.
    const auto start = SpawnQuery();
    auto started = start({"/bin/sh", "-c", "sleep 0.2; echo calc.desktop; echo x >&2"});
    auto& run = *std::get<std::unique_ptr<QueryRun>>(started);
    EXPECT_EQ(run.Output(), std::nullopt);
    std::optional<std::string> output;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!output && std::chrono::steady_clock::now() < deadline) {
        output = run.Output();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(output, "calc.desktop\n");
    // Asking again after the end gives the same output.
    EXPECT_EQ(run.Output(), output);
    // A missing query program fails when started, with kFileNotFound.
    EXPECT_EQ(std::get<Failure>(start({"/yok/xdg-mime"})).number, kFileNotFound);
}

}  // namespace
}  // namespace kavorin::shell
