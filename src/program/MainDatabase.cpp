#include "program/MainDatabase.h"

#include <map>
#include <memory>

#include "common/Utf8.h"
#include "platform/forms/App.h"

namespace kavorin::program {
namespace {

// The open connections of one application object, by path; closed with it.
class DataConnections {
  public:
    db::Database Get(const std::string& path) {
        auto it = open_.find(path);
        if (it == open_.end()) it = open_.emplace(path, db::Database(path)).first;
        return it->second;
    }

  private:
    std::map<std::string, db::Database> open_;
};

db::Database Shared(const forms::App& app, const std::string& path) {
    auto* connections = app.FindService<DataConnections>();
    if (!connections) {
        // The connections are a cache of the application object, which is never itself const:
        // a screen that only holds a const reference still shares them.
        auto& owner = const_cast<forms::App&>(app);
        owner.SetService(std::make_unique<DataConnections>());
        connections = &owner.Service<DataConnections>();
    }
    return connections->Get(path);
}

}  // namespace

std::string MainDbPath(const forms::App& app) {
    return common::Trimmed(app.Globals().gMainDbPath);
}

db::Database OpenMainDb(const forms::App& app) {
    return Shared(app, MainDbPath(app));
}

db::Database OpenSmsDb(const forms::App& app) {
    return Shared(app, common::Trimmed(app.Globals().gSmsDbPath));
}

}  // namespace kavorin::program
