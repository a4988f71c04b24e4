#pragma once
// The raw side of an action on a server: the statements the layer sent for it (the log of its
// connection's StatementTraffic), sent again by the server's own client as the layer sent them (a
// statement with its text parameters, or a text of statements), each over a plain connection of its
// own that stands for the layer's connection it went over, every value of every row read as text.

#include <map>
#include <string>
#include <vector>

#include "platform/db/LibPq.h"
#include "platform/db/StatementTraffic.h"

namespace kavorin::bench {

class ServerReplay {
  public:
    // `conninfo`: libpq's "key=value ..." of the server database.
    explicit ServerReplay(std::string conninfo);
    ~ServerReplay();
    ServerReplay(const ServerReplay&) = delete;
    ServerReplay& operator=(const ServerReplay&) = delete;

    // Sends the statements of a log, taken on a connection to `schema`; the length of the texts
    // read. A statement the server refuses is told once (a replay that fails is no measure).
    long Replay(const std::vector<db::SentStatement>& log, const std::string& schema);
    // Ends what a replay left open (a list's read-only transaction and its cursor), untimed.
    void Reset();

  private:
    PGconn* ConnectionFor(const void* layerConnection, const std::string& schema);

    std::string conninfo_;
    std::map<const void*, PGconn*> connections_;
    bool told_ = false;
};

}  // namespace kavorin::bench
