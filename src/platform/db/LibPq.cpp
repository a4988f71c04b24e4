/*
 * Opens the client library by name and fills a LibPq with one pointer per listed function; Pq()
 * builds that table once, in a function-local static, at its first call.
 */
#include "platform/db/LibPq.h"

#include <string>

#include "platform/LazyLibrary.h"
#include "platform/db/DbError.h"

namespace kavorin::db {

LibPq LoadLibPq(const char* soname) {
    try {
        const platform::LazyLibrary lib(soname);
        LibPq api;
#define KAVORIN_LIBPQ_RESOLVE(name) api.name = lib.Function<decltype(::name)>(#name);
        KAVORIN_LIBPQ_FUNCTIONS(KAVORIN_LIBPQ_RESOLVE)
#undef KAVORIN_LIBPQ_RESOLVE
        return api;
    } catch (const PlatformError& e) {
        // Any PlatformError from opening or resolving becomes a lost connection, its description
        // kept in the message.
        throw DbError(DbErrorCode::ConnectionLost,
                      "Veri tabanı sunucusuna bağlanılamadı: bu bilgisayarda PostgreSQL istemci "
                      "kitaplığı yok ya da açılamadı (" +
                          e.Description() + "). Kitaplığı kurun (Debian'da libpq5 paketi).");
    }
}

const LibPq& Pq() {
    static const LibPq api = LoadLibPq(KAVORIN_LIBPQ);
    return api;
}

}  // namespace kavorin::db
