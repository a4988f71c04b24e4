// The record screen saving from several processes on one program folder: a process killed at any
// moment leaves a sound file in which every save is whole, and two workstations saving the same
// records lose no save (a refused save is told to its user, who keeps the input).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "program/RowChanges.h"
#include "record_support.h"
#include "support/RunEngineSql.h"
#include "support/SelfProcess.h"

namespace kavorin::record::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kRecords = 3;
constexpr double kTotal = 1000;
constexpr const char* kFirstName = "İLK";

// One workstation: the record screen of its own application on the test's program folder, with
// a connection of its own for the payments it books.
class Workstation {
  public:
    enum class Outcome { Saved, Refused, Wrong };
    struct Round {
        Outcome outcome = Outcome::Wrong;
        std::string before;  // the customer name the screen loaded
        std::string detail;  // what went wrong
    };

    explicit Workstation(const std::filesystem::path& dir) : db_(dir / "Data" / "PRODATA.mdb") {
        PrepareWorkstation(kit_, dir);
    }

    const db::Database& Db() const { return db_; }

    // Opens record `no`, books a payment of 1 when `pay` (as the payments dialog does, then the
    // screen sums the cash book), waits `think`, writes `token` into the customer name and the
    // case number and saves.
    Round Save(int no, const std::string& token, bool pay, std::chrono::microseconds think) {
        Round round;
        OpenRecordScreen(kit_.app, program::RecordNumber(no), "13");
        kit_.app.ProcessPending();
        kit_.Advance(5);
        Form7* f = kit_.app.IfLoaded<Form7>();
        if (!f || kit_.PendingMessages() != 0) return Fail(round, "the record did not open");
        round.before = f->Text2.Text();
        if (pay) {
            kavorin::testing::RunEngineSql(
                db_, "INSERT INTO Kasa (kasakayno, kasatutar, kasaislem) VALUES (" +
                         std::to_string(no) + ", 1, 'NSG');");
            f->PaymentsChanged();
            kit_.Advance(300);
        }
        if (think.count() > 0) std::this_thread::sleep_for(think);
        f->Text2.SetText(token);
        f->Text17.SetText(token);
        kit_.Click(f->Command1);
        const auto m = kit_.PopMessage();
        if (!m && !kit_.app.IsLoaded<Form7>()) {
            round.outcome = Outcome::Saved;
            return round;
        }
        if (m && m->text == program::kChangedElsewhere && kit_.PendingMessages() == 0 &&
            kit_.app.IsLoaded<Form7>() && f->Text2.Text() == token) {
            round.outcome = Outcome::Refused;
            f->Unload();
            kit_.app.ProcessPending();
            return round;
        }
        return Fail(round, m ? m->title + ": " + m->text : "the screen stayed open");
    }

  private:
    Round Fail(Round& round, std::string detail) {
        round.outcome = Outcome::Wrong;
        round.detail = std::move(detail);
        return round;
    }

    ScreenTestKit kit_;
    db::Database db_;
};

// Starts this test program again as a workstation of its own (a fresh process, sharing nothing
// with this one but the program folder): it runs Workstations.Station with `role` in the
// environment. The child's output is dropped.
pid_t StartStation(const std::string& role) {
    return kavorin::testing::StartSelf("KV_WORKSTATION", role, "Workstations.Station");
}

struct RecordState {
    std::string name, caseNo;
    long long changes = 0;
    double paid = 0, remaining = 0, booked = 0;
};

RecordState StateOf(const db::Database& db, int no) {
    const auto row = db.OpenRecordset("SELECT * FROM Kayit WHERE Kayitno=" + std::to_string(no));
    const auto sum =
        db.OpenRecordset("SELECT SUM(kasatutar) FROM Kasa WHERE kasakayno=" + std::to_string(no));
    return {row.Text("adsoy"),    row.Text("caseno"),  row.Integer("degsay"),
            row.Number("odenen"), row.Number("kalan"), sum.IsNull(0) ? 0 : sum.Number(0)};
}

TEST(Workstations, AProcessKilledWhileSavingLeavesEverySaveWhole) {
    ProgramFolder folder;
    AddSharedRecords(folder, kRecords, static_cast<long long>(kTotal));
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const std::filesystem::path ready = folder.Dir() / "hazir";
    // A server's first save on a new connection learns the columns first: a longer window.
    const unsigned killWindowUs = folder.Main().OnServer() ? 400000 : 40000;
    for (int round = 0; round < 30; ++round) {
        const pid_t pid =
            StartStation("crash " + folder.Dir().string() + " " + std::to_string(rng()));
        ASSERT_GT(pid, 0);
        // Killed at a random moment once it saves.
        const auto giveUp = std::chrono::steady_clock::now() + 10s;
        while (!std::filesystem::exists(ready) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(1ms);
        std::filesystem::remove(ready);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % killWindowUs));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the saving process stopped on its own (see its output): " << WEXITSTATUS(status);
    }

    const db::Database db(folder.MainDbPath());
    if (!db.OnServer()) EXPECT_EQ(db.OpenRecordset("PRAGMA integrity_check").Text(0), "ok");
    long long saves = 0;
    for (int no = 1; no <= kRecords; ++no) {
        SCOPED_TRACE("record " + std::to_string(no));
        const RecordState s = StateOf(db, no);
        saves += s.changes;
        // The fields of one save and its change count went in together.
        EXPECT_EQ(s.name, s.changes == 0 ? kFirstName : "K" + std::to_string(s.changes));
        EXPECT_EQ(s.caseNo, s.name);
        // A payment is booked before the record's amounts are summed again, so those booked by
        // a process killed in between are not in them yet; none is counted that is not booked.
        EXPECT_LE(s.paid, s.booked);
        EXPECT_DOUBLE_EQ(s.paid + s.remaining, kTotal);
    }
    EXPECT_GT(saves, 0);

    // The next save of each record takes the cash book as it is.
    Workstation user(folder.Dir());
    for (int no = 1; no <= kRecords; ++no) {
        ASSERT_EQ(user.Save(no, "SON", false, 0us).outcome, Workstation::Outcome::Saved);
        const RecordState s = StateOf(db, no);
        EXPECT_DOUBLE_EQ(s.paid, s.booked);
        EXPECT_DOUBLE_EQ(s.paid + s.remaining, kTotal);
    }
}

// The rounds of one workstation as it noted them: "<record> <S|R> <before> <token>".
struct Noted {
    int record;
    bool saved;
    std::string before, token;
};

std::vector<Noted> ReadNotes(const std::filesystem::path& file) {
    std::vector<Noted> notes;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        Noted n;
        char kind = 0;
        fields >> n.record >> kind >> n.before >> n.token;
        n.saved = kind == 'S';
        notes.push_back(n);
    }
    return notes;
}

TEST(Workstations, TwoSavingTheSameRecordsLoseNoSave) {
    ProgramFolder folder;
    AddSharedRecords(folder, kRecords, static_cast<long long>(kTotal));
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::vector<std::filesystem::path> logs;
    std::vector<pid_t> pids;
    for (int station = 1; station <= 2; ++station) {
        logs.push_back(folder.Dir() / ("istasyon" + std::to_string(station) + ".txt"));
        pids.push_back(StartStation("pair " + folder.Dir().string() + " " + std::to_string(seed) +
                                    " " + std::to_string(station) + " " + logs.back().string()));
        ASSERT_GT(pids.back(), 0);
    }
    for (const pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "a workstation failed";
    }
    for (const auto& log : logs) {
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);)
            EXPECT_EQ(line.find(" W "), std::string::npos) << log.filename() << ": " << line;
    }

    // Per record, each save started from the name the save before it wrote: two saves from the
    // same state would mean one overwrote the other unseen.
    std::map<int, std::map<std::string, std::string>> next;
    std::map<int, int> saved;
    int refused = 0;
    for (const auto& log : logs) {
        for (const Noted& n : ReadNotes(log)) {
            if (!n.saved) {
                ++refused;
                continue;
            }
            ++saved[n.record];
            EXPECT_TRUE(next[n.record].emplace(n.before, n.token).second)
                << "two saves of record " << n.record << " started from " << n.before;
        }
    }
    EXPECT_GT(refused, 0);  // the two workstations did meet
    const db::Database& db = folder.Main();
    for (int no = 1; no <= kRecords; ++no) {
        SCOPED_TRACE("record " + std::to_string(no));
        std::string name = kFirstName;
        int steps = 0;
        for (auto it = next[no].find(name); it != next[no].end(); it = next[no].find(name)) {
            name = it->second;
            ++steps;
        }
        EXPECT_EQ(steps, saved[no]);
        const RecordState s = StateOf(db, no);
        EXPECT_EQ(s.name, name);
        EXPECT_EQ(s.caseNo, name);
        EXPECT_EQ(s.changes, saved[no]);
        EXPECT_DOUBLE_EQ(s.paid, s.booked);
        EXPECT_DOUBLE_EQ(s.paid + s.remaining, kTotal);
    }
}

// One workstation's loop, in a process of its own (StartStation). "crash <folder> <seed>": saves
// until it is killed, each save's token telling the change count it brings the record to (it is
// the only writer). "pair <folder> <seed> <station> <log>": saves for two seconds and notes every
// round in the log; a round that goes wrong is noted and fails the process.
TEST(Workstations, Station) {
    const char* role = std::getenv("KV_WORKSTATION");
    if (!role) GTEST_SKIP() << "started by the workstation tests only";
    std::istringstream args(role);
    std::string kind, dir;
    unsigned seed = 0;
    args >> kind >> dir >> seed;
    Workstation ws(dir);
    std::mt19937 r(seed);
    if (kind == "crash") {
        // Ready once its first save is in: on a busy computer that first save alone may take
        // longer than the time it is given before the kill.
        for (bool first = true;; first = false) {
            const int no = static_cast<int>(r() % kRecords) + 1;
            const long long next = StateOf(ws.Db(), no).changes + 1;
            const auto round = ws.Save(no, "K" + std::to_string(next), r() % 2 == 0, 0us);
            ASSERT_EQ(round.outcome, Workstation::Outcome::Saved) << round.detail;
            if (first) std::ofstream(std::filesystem::path(dir) / "hazir").close();
        }
    }
    int station = 0;
    std::string log;
    args >> station >> log;
    r.seed(seed + station);
    std::ofstream out(log);
    const auto end = std::chrono::steady_clock::now() + 2s;
    for (int i = 1; std::chrono::steady_clock::now() < end; ++i) {
        const int no = static_cast<int>(r() % kRecords) + 1;
        const std::string token = "P" + std::to_string(station) + "-" + std::to_string(i);
        const auto round = ws.Save(no, token, r() % 3 == 0, std::chrono::microseconds(r() % 3000));
        if (round.outcome == Workstation::Outcome::Wrong) {
            out << no << " W " << round.detail << std::endl;
            FAIL() << round.detail;
        }
        out << no << (round.outcome == Workstation::Outcome::Saved ? " S " : " R ") << round.before
            << " " << token << std::endl;
    }
}

}  // namespace
}  // namespace kavorin::record::testing
