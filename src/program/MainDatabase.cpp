#include "program/MainDatabase.h"

#include "common/Utf8.h"
#include "platform/forms/App.h"

namespace kavorin::program {

std::string MainDbPath(const forms::App& app) {
    return common::Trimmed(app.Globals().gMainDbPath);
}

db::Database OpenMainDb(const forms::App& app) {
    return db::Database(MainDbPath(app));
}

}  // namespace kavorin::program
