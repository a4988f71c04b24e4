#pragma once
// A throw-away PostgreSQL cluster of a test suite's own, for what the run's cluster (which serves
// every other test at the same time) must not suffer: a restart, a changed pg_hba.conf. Made by
// scripts/pg-test-cluster.sh in a folder of its own, listening on a unix socket there; stopped
// and removed with its owner.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TestEngine.h"

namespace kavorin::testing {

class OwnCluster {
  public:
    explicit OwnCluster(const std::string& tag)
        : dir_("/tmp/kv_" + tag + "_" + std::to_string(::getpid())) {
        started_ = Shell(Script() + " start " + dir_.string()) == 0;
    }
    ~OwnCluster() {
        if (started_) Shell(Script() + " stop " + dir_.string());
    }
    OwnCluster(const OwnCluster&) = delete;
    OwnCluster& operator=(const OwnCluster&) = delete;

    bool Started() const { return started_; }
    const std::filesystem::path& Dir() const { return dir_; }
    // libpq's connection text to a database of the cluster, as its superuser.
    std::string Conninfo(const std::string& dbname = "postgres") const {
        return "host=" + dir_.string() + " user=kavorin dbname=" + dbname;
    }
    // A fast restart: the server ends every session, rolling back what is not committed.
    void Restart() const { ASSERT_EQ(Shell(Control() + " -m fast -w -t 60 restart"), 0); }
    // The server reads its configuration files again (pg_hba.conf).
    void Reload() const { ASSERT_EQ(Shell(Control() + " reload"), 0); }
    // Restarted to take connections over TCP as well, on `address` (port 5432), from the
    // computers of `network` ("10.1.2.0/24") without a password.
    void Listen(const std::string& address, const std::string& network) const {
        ASSERT_EQ(Shell("echo 'host all all " + network + " trust' | tee -a " +
                        (dir_ / "data" / "pg_hba.conf").string()),
                  0);
        ASSERT_EQ(Shell(Control() + " -m fast -w -t 60 -o \"-c listen_addresses=" + address +
                        " -k " + dir_.string() + "\" restart"),
                  0);
    }
    // Every process of the server stopped where it stands (SIGSTOP), as a server that no longer
    // answers: its computer still takes what is sent; and let go on again (SIGCONT).
    void Pause() const { ASSERT_EQ(Shell(Signal("STOP")), 0); }
    void Resume() const { ASSERT_EQ(Shell(Signal("CONT")), 0); }

    static int Shell(const std::string& command) {
        return std::system((command + " >/dev/null 2>&1").c_str());
    }

  private:
    static std::string Script() {
        return (SourceRoot() / "scripts" / "pg-test-cluster.sh").string();
    }
    static std::string ServerPrograms() {
        std::string bin;
        for (const auto& e : std::filesystem::directory_iterator("/usr/lib/postgresql"))
            if (std::filesystem::exists(e.path() / "bin" / "pg_ctl") &&
                (bin.empty() || e.path().string() > bin))
                bin = e.path().string();
        return bin + "/bin";
    }
    std::string Control() const {
        const std::string owner = ::geteuid() == 0 ? "runuser -u postgres -- " : "";
        return owner + ServerPrograms() + "/pg_ctl -D " + dir_.string() + "/data -l " +
               dir_.string() + "/server.log";
    }

    // The server's first process, then its children (one that ends meanwhile is none to stop).
    std::string Signal(const std::string& name) const {
        const std::string pid = "$(head -n 1 " + (dir_ / "data" / "postmaster.pid").string() + ")";
        return "kill -" + name + " " + pid + " && { kill -" + name + " $(pgrep -P " + pid +
               ") || true; }";
    }

    std::filesystem::path dir_;
    bool started_ = false;
};

}  // namespace kavorin::testing
