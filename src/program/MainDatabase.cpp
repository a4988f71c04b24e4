#include "program/MainDatabase.h"

#include <map>
#include <memory>
#include <optional>

#include "common/Utf8.h"
#include "platform/forms/App.h"

namespace kavorin::program {
namespace {

// The open connections of one application object, by path (or by schema, on the server that
// the start-up chose); closed with it.
class DataConnections {
  public:
    db::Database Get(const std::string& path, std::string_view schema) {
        const std::string key = server_ ? std::string(schema) : path;
        auto it = open_.find(key);
        if (it == open_.end())
            it = open_
                     .emplace(key, server_ ? db::Database(ServerSchema(*server_, schema))
                                           : db::Database(path))
                     .first;
        return it->second;
    }
    void UseServer(ServerConnection server) {
        server_ = std::move(server);
        open_.clear();
    }
    const ServerConnection* Server() const { return server_ ? &*server_ : nullptr; }

  private:
    std::optional<ServerConnection> server_;
    std::map<std::string, db::Database> open_;
};

DataConnections& Connections(const forms::App& app) {
    auto* connections = app.FindService<DataConnections>();
    if (!connections) {
        // The connections are a cache of the application object, which is never itself const:
        // a screen that only holds a const reference still shares them.
        auto& owner = const_cast<forms::App&>(app);
        owner.SetService(std::make_unique<DataConnections>());
        connections = &owner.Service<DataConnections>();
    }
    return *connections;
}

}  // namespace

std::string MainDbPath(const forms::App& app) {
    return common::Trimmed(app.Globals().gMainDbPath);
}

db::Database OpenMainDb(const forms::App& app) {
    return Connections(app).Get(MainDbPath(app), kMainSchema);
}

db::Database OpenSmsDb(const forms::App& app) {
    return Connections(app).Get(common::Trimmed(app.Globals().gSmsDbPath), kSmsSchema);
}

db::Database MainDbOrFailure(const forms::App& app) {
    try {
        return OpenMainDb(app);
    } catch (const db::DbError& e) {
        return db::Database::NotOpened(e);
    }
}

db::Database SmsDbOrFailure(const forms::App& app) {
    try {
        return OpenSmsDb(app);
    } catch (const db::DbError& e) {
        return db::Database::NotOpened(e);
    }
}

void UseServer(const forms::App& app, ServerConnection server) {
    Connections(app).UseServer(std::move(server));
}

const ServerConnection* DataServer(const forms::App& app) {
    const auto* connections = app.FindService<DataConnections>();
    return connections ? connections->Server() : nullptr;
}

}  // namespace kavorin::program
