// A cash entry and a dealer payment saved through their screens with the workstation cut off
// before each statement the save sends, on both engines. On the server the session is ended by
// the server while the workstation lives on: what the screen tells must be what the data holds
// (a save told as done, or done with its list not read again, is there whole; one told as not
// done left nothing; only one whose COMMIT went unanswered is told as not known). On a file the
// workstation's process is killed there: the file holds the save whole or not at all.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "cash/Form170.h"
#include "dealers/Form23.h"
#include "platform/db/DbError.h"
#include "platform/db/Internal.h"
#include "record/record_support.h"
#include "support/RunEngineSql.h"
#include "support/SelfProcess.h"
#include "support/StatementFaults.h"

namespace kavorin::shell {
namespace {

using forms::testing::ScreenTestKit;
using kavorin::testing::OnPostgres;
using kavorin::testing::ProgramFolder;
using kavorin::testing::SetStatementFault;

constexpr const char* kIncome = "KİRA GELİRİ";
constexpr const char* kDealer = "ARI TİCARET";

// What the two saves change: the cash book, the dealer payments, the records' paid amounts.
struct Books {
    long long cashRows = 0, payments = 0;
    double cash = 0, paid = 0;
    bool operator==(const Books&) const = default;
};

Books Read(const db::Database& db) {
    const auto number = [&](const std::string& sql) {
        const auto rs = db.OpenRecordset(sql);
        return rs.IsNull(0) ? 0.0 : rs.Number(0);
    };
    return {static_cast<long long>(number("SELECT COUNT(*) FROM Kasa")),
            static_cast<long long>(number("SELECT COUNT(*) FROM carihesap")),
            number("SELECT SUM(kasatutar) FROM Kasa"), number("SELECT SUM(odenen) FROM Kayit")};
}

std::string Text(const Books& b) {
    std::ostringstream out;
    out << b.cashRows << " kasa " << b.cash << ", " << b.payments << " cari, ödenen " << b.paid;
    return out.str();
}

// The saves: what each does to the books when it is done whole.
enum class Kind { CashEntry, DealerPayment };

Books Done(Books b, Kind kind, int amount) {
    ++b.cashRows;
    b.cash += amount;
    if (kind == Kind::DealerPayment) {
        ++b.payments;
        b.paid += amount;  // the dealer's one open record takes it all
    }
    return b;
}

// A workstation with the screen of a save open on the program folder at `dir`.
class Station {
  public:
    Station(const std::filesystem::path& dir, Kind kind) : kind_(kind) {
        record::testing::PrepareWorkstation(kit_, dir);
        program::Values(kit_.app).incomeTypes.Add(kIncome);
        if (kind == Kind::CashEntry) {
            cash_ = &kit_.Open<cash::Form170>();
            kit_.Advance(200);
        } else {
            payment_ = &kit_.Open<dealers::Form23>();
            kit_.Select(payment_->Combo1, kDealer);
        }
    }
    // The screen's connection, on which the save runs.
    const db::Database& Db() const { return cash_ ? cash_->Data2.database() : payment_->Data2; }
    // Types the amount and saves; then the list is read again.
    void Save(int amount) {
        if (cash_) {
            kit_.Select(cash_->Combo1, kIncome);
            kit_.Select(cash_->Combo2, "NAKIT ODEME");
            cash_->M1.SetText(std::to_string(amount));
            kit_.Click(cash_->Command1);
            kit_.Advance(200);
        } else {
            payment_->M2.SetText(std::to_string(amount));
            kit_.Click(payment_->Command1);
        }
    }
    std::string Amount() const { return cash_ ? cash_->M1.Text() : payment_->M2.Text(); }
    ScreenTestKit& Kit() { return kit_; }

  private:
    ScreenTestKit kit_;
    Kind kind_;
    cash::Form170* cash_ = nullptr;
    dealers::Form23* payment_ = nullptr;
};

class KilledConnection : public ::testing::TestWithParam<Kind> {
  protected:
    KilledConnection() {
        folder.Exec("INSERT INTO Kayit (Gelyer, adsoy, Geltar, toplam, odenen, kalan) VALUES ('" +
                    std::string(kDealer) + "', 'İLK', '2024-03-14', 1000000, 0, 1000000);");
    }
    ProgramFolder folder;
};

// The server's number of the session a connection is, asked again once when the connection
// was lost since (the asking tells the loss and opens it again).
std::string SessionOf(const db::Database& db) {
    for (int i = 0;; ++i) {
        try {
            const auto q = db.connection()->engine->Prepare("SELECT pg_backend_pid()");
            q->Next();
            return std::to_string(q->Integer(0));
        } catch (const db::DbError&) {
            if (i > 0) throw;
        }
    }
}

// Ends a session from another connection, and waits until the server has ended it.
void EndSession(const db::Database& admin, const std::string& pid) {
    kavorin::testing::RunEngineSql(admin, "SELECT pg_terminate_backend(" + pid + ")");
    for (int i = 0; i < 500; ++i) {
        const auto q = admin.connection()->engine->Prepare(
            "SELECT count(*) FROM pg_stat_activity WHERE pid = " + pid);
        if (q->Next() && q->Integer(0) == 0) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST_P(KilledConnection, TheScreenTellsWhatTheDataHolds) {
    if (!OnPostgres()) GTEST_SKIP() << "a file's workstation has no connection of its own to lose";
    const Kind kind = GetParam();
    Station station(folder.Dir(), kind);
    ScreenTestKit& kit = station.Kit();
    int unknown = 0, notRead = 0;
    for (int at = 1;; ++at) {
        SCOPED_TRACE("the session ended before statement " + std::to_string(at));
        const int amount = at;
        const Books before = Read(folder.Main());
        const std::string pid = SessionOf(station.Db());
        bool met = false;
        SetStatementFault(station.Db(), [&](std::int64_t n, std::string_view) {
            if (n != at) return;
            met = true;
            EndSession(folder.Main(), pid);
        });
        station.Save(amount);
        SetStatementFault(station.Db(), nullptr);
        const Books after = Read(folder.Main());
        const Books done = Done(before, kind, amount);
        const auto m = kit.PopMessage();
        EXPECT_EQ(kit.PendingMessages(), 0u);
        const std::string told = m ? m->text : "";
        if (!m) {
            EXPECT_EQ(Text(after), Text(done)) << "saved without a word";
            EXPECT_EQ(station.Amount(), "");
        } else if (told.starts_with("Kayıt yapıldı; ancak liste yenilenemedi.")) {
            ++notRead;
            EXPECT_EQ(Text(after), Text(done)) << told;
        } else if (told.find("Hata No  :3152") != std::string::npos) {
            ++unknown;
            EXPECT_TRUE(after == before || after == done) << Text(after);
        } else {
            EXPECT_EQ(Text(after), Text(before)) << told;
            EXPECT_EQ(station.Amount(), std::to_string(amount));
        }
        if (!met) break;  // the save sent fewer statements: every one was met
    }
    EXPECT_EQ(unknown, 1);  // the COMMIT
    if (kind == Kind::DealerPayment) EXPECT_GT(notRead, 0);
}

// The file: the workstation's process killed before each statement of the save (a station of
// its own, KilledConnection.Station).
TEST_P(KilledConnection, AKilledWorkstationLeavesTheSaveWholeOrNotAtAll) {
    if (OnPostgres()) GTEST_SKIP() << "the server's sessions are ended in the test above";
    const Kind kind = GetParam();
    for (int at = 1;; ++at) {
        SCOPED_TRACE("killed before statement " + std::to_string(at));
        const Books before = Read(folder.Main());
        const pid_t pid = kavorin::testing::StartSelf("KV_KILLED_STATION",
                                                      folder.Dir().string() + " " +
                                                          std::to_string(static_cast<int>(kind)) +
                                                          " " + std::to_string(at),
                                                      "*KilledConnection.Station*");
        ASSERT_GT(pid, 0);
        int status = 0;
        waitpid(pid, &status, 0);
        const Books after = Read(folder.Main());
        if (WIFEXITED(status)) {  // the save ended before the statement: done whole
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(Text(after), Text(Done(before, kind, at)));
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        EXPECT_TRUE(after == before || after == Done(before, kind, at)) << Text(after);
    }
}

// One killed workstation (AKilledWorkstationLeavesTheSaveWholeOrNotAtAll): "<folder> <kind>
// <statement>".
TEST_P(KilledConnection, Station) {
    const char* role = std::getenv("KV_KILLED_STATION");
    if (!role) GTEST_SKIP() << "started by the test of a killed workstation only";
    std::istringstream args(role);
    std::string dir;
    int kind = 0, at = 0;
    args >> dir >> kind >> at;
    if (static_cast<Kind>(kind) != GetParam()) GTEST_SKIP();
    Station station(dir, GetParam());
    SetStatementFault(station.Db(), [&](std::int64_t n, std::string_view) {
        if (n == at) std::raise(SIGKILL);
    });
    station.Save(at);
}

INSTANTIATE_TEST_SUITE_P(Saves, KilledConnection,
                         ::testing::Values(Kind::CashEntry, Kind::DealerPayment),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             return info.param == Kind::CashEntry ? "CashEntry" : "DealerPayment";
                         });

}  // namespace
}  // namespace kavorin::shell
