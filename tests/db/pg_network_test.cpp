// A network that goes silent under a workstation (a cable pulled: nothing answers, nothing is
// refused), made for real: a network namespace joined to the computer by a pair of virtual
// cables, the server of a cluster of the test's own on one end, the program's connections on the
// other, and the cable taken down. Needs root and the system's `ip`; skipped without them.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "db/OwnCluster.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LibPq.h"
#include "platform/db/PgConnect.h"
#include "platform/db/PgEngine.h"
#include "platform/db/Transaction.h"
#include "support/RunEngineSql.h"
#include "support/TestEngine.h"

namespace kavorin::db {
namespace {

using Clock = std::chrono::steady_clock;
using testing::OwnCluster;

// A network namespace with a virtual cable to this one: the server's end 10.65.N.1 here, the
// workstation's end 10.65.N.2 there.
class NetworkCut {
  public:
    NetworkCut()
        : name_("kvn" + std::to_string(::getpid() % 100000)),
          net_("10.65." + std::to_string(::getpid() % 250 + 1)) {
        const std::string ns = "ip netns exec " + name_ + " ";
        ready_ = OwnCluster::Shell("ip netns add " + name_ + " && ip link add " + name_ +
                                   "a type veth peer name " + name_ + "b && ip link set " + name_ +
                                   "b netns " + name_ + " && ip addr add " + net_ + ".1/24 dev " +
                                   name_ + "a && ip link set " + name_ + "a up && " + ns +
                                   "ip addr add " + net_ + ".2/24 dev " + name_ + "b && " + ns +
                                   "ip link set " + name_ + "b up") == 0;
    }
    ~NetworkCut() { OwnCluster::Shell("ip link del " + name_ + "a; ip netns del " + name_); }
    NetworkCut(const NetworkCut&) = delete;
    NetworkCut& operator=(const NetworkCut&) = delete;

    bool Ready() const { return ready_; }
    std::string ServerAddress() const { return net_ + ".1"; }
    std::string Network() const { return net_ + ".0/24"; }
    // The cable taken down at the server's end: what the workstation sends is lost, unanswered.
    void Cut() const { ASSERT_EQ(OwnCluster::Shell("ip link set " + name_ + "a down"), 0); }
    // Runs `work` on this thread in the workstation's namespace: the connections it opens go
    // over the cable.
    void Inside(const std::function<void()>& work) const {
        const int here = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        const int there = ::open(("/var/run/netns/" + name_).c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(here, 0);
        ASSERT_GE(there, 0);
        ASSERT_EQ(::setns(there, CLONE_NEWNET), 0);
        try {
            work();
        } catch (...) {
            ::setns(here, CLONE_NEWNET);
            ::close(here);
            ::close(there);
            throw;
        }
        ::setns(here, CLONE_NEWNET);
        ::close(here);
        ::close(there);
    }

  private:
    std::string name_;
    std::string net_;
    bool ready_ = false;
};

// The cable cut while the workstation waits: a connection the program opened tells the loss
// within about 30 s by the system's probes alone (what it sent stays unacknowledged), and a
// statement of the program's engine is given up within some 20 s, as not done.
TEST(PgNetwork, ASilentNetworkIsToldWithinHalfAMinute) {
    if (!testing::OnPostgres()) GTEST_SKIP() << "a file has no network";
    if (::geteuid() != 0) GTEST_SKIP() << "a network namespace needs root";
    const NetworkCut net;
    if (!net.Ready()) GTEST_SKIP() << "no network namespaces here (ip netns)";
    const OwnCluster cluster("pgnet");
    ASSERT_TRUE(cluster.Started());
    cluster.Listen(net.ServerAddress(), net.Network());
    const std::string conninfo =
        "host=" + net.ServerAddress() + " user=kavorin dbname=postgres connect_timeout=5";

    PgConn raw;
    std::optional<Database> db;
    net.Inside([&] {
        raw = ConnectToServer(conninfo);
        db.emplace(PgConnectionFile{conninfo, "public"});
        kavorin::testing::RunEngineSql(*db, "CREATE TABLE t (a integer)");
    });
    net.Cut();

    auto start = Clock::now();
    Pq().PQclear(Pq().PQexec(raw.get(), "SELECT 1"));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(40));
    EXPECT_EQ(Pq().PQstatus(raw.get()), CONNECTION_BAD);

    start = Clock::now();
    std::optional<DbError> failure;
    net.Inside([&] {
        try {
            Transaction tx(*db);
            kavorin::testing::RunEngineSql(*db, "INSERT INTO t VALUES (1)");
            tx.Commit();
        } catch (const DbError& e) {
            failure = e;
        }
    });
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(30));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), static_cast<int>(DbErrorCode::ConnectionLost));
}

}  // namespace
}  // namespace kavorin::db
