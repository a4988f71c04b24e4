#include "shell/MainDatabase.h"

#include "common/Utf8.h"
#include "shell/Form8.h"

namespace kavorin::shell {

std::string MainDbPath(forms::App& app) {
    return std::string(common::TrimBlanks(app.Screen<Form8>().Text1.Text()));
}

db::Database OpenMainDb(forms::App& app) {
    return db::Database(MainDbPath(app));
}

}  // namespace kavorin::shell
