// Why a connection to the server failed, in the words the start-up shows.

#include <gtest/gtest.h>

#include "platform/db/DbError.h"
#include "platform/db/LibPq.h"
#include "platform/db/PgConnect.h"

namespace kavorin::db {
namespace {

TEST(PgConnectFailure, EachReasonHasItsTurkishSentence) {
    struct Case {
        std::string libpq;
        bool needsPassword;
        std::string starts;
    };
    const Case cases[] = {
        // The server's refusals by their SQLSTATE, whatever language the server speaks.
        {"connection to server at \"10.0.0.9\", port 5432 failed: FATAL:  28P01: password "
         "authentication failed for user \"kavorin\"",
         false, "Sunucu parolayı kabul etmedi"},
        {"connection to server at \"10.0.0.9\", port 5432 failed: ÖLÜMCÜL (FATAL):  28P01: "
         "\"kavorin\" kullanıcısı için şifre doğrulaması başarısız oldu",
         false, "Sunucu parolayı kabul etmedi"},
        {"FATAL:  28000: no pg_hba.conf entry for host \"10.0.0.7\", user \"kavorin\"", false,
         "Sunucu bu kullanıcıyla ya da bu bilgisayardan bağlanmaya izin vermiyor"},
        {"FATAL:  3D000: database \"kavorin\" does not exist", false,
         "Sunucuda bu adla bir veri tabanı yok"},
        {"FATAL:  57P03: the database system is starting up", false,
         "Sunucu şu an açılıyor ya da kapanıyor"},
        {"FATAL:  53300: sorry, too many clients already", false, "Sunucu dolu"},
        // libpq's own failures, by its words.
        {"connection to server at \"10.0.0.9\", port 5432 failed: fe_sendauth: no password "
         "supplied",
         true, "Sunucu parola istiyor, ama parola bulunamadı"},
        {"connection to server at \"10.0.0.9\", port 5432 failed: Connection refused\n\tIs the "
         "server running on that host and accepting TCP/IP connections?",
         false, "Sunucuya ulaşılamadı: sunucu bilgisayarında"},
        {"could not translate host name \"sunucu\" to address: Name or service not known", false,
         "Sunucunun adı bulunamadı"},
        {"connection to server at \"10.0.0.9\", port 5432 failed: No route to host", false,
         "Sunucuya ağ üzerinden ulaşılamıyor"},
        {"connection to server at \"10.0.0.9\", port 5432 failed: timeout expired", false,
         "Sunucu zamanında yanıt vermedi"},
        {"SSL error: certificate verify failed", false, "Sunucuyla güvenli bağlantı (SSL)"},
        // Anything else is told in libpq's words.
        {"FATAL:  XX000: something new\n", false, "Sunucunun yanıtı: FATAL:  XX000: something new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.libpq);
        const std::string text = ConnectFailureReason(c.libpq, c.needsPassword, false);
        EXPECT_TRUE(text.starts_with(c.starts)) << text;
    }
    EXPECT_TRUE(ConnectFailureReason("", false, true).starts_with("Sunucu zamanında yanıt"));
}

// A workstation without the client library (opened with the first connection) is told why it
// cannot connect, as a connection failure.
TEST(PgConnectFailure, MissingClientLibraryIsTold) {
    try {
        LoadLibPq("libkavorin-yok.so.5");
        FAIL() << "a missing library was loaded";
    } catch (const DbError& e) {
        EXPECT_EQ(e.Number(), static_cast<int>(DbErrorCode::ConnectionLost));
        EXPECT_TRUE(e.Description().starts_with(
            "Veri tabanı sunucusuna bağlanılamadı: bu bilgisayarda PostgreSQL istemci kitaplığı"))
            << e.Description();
        EXPECT_NE(e.Description().find("libkavorin-yok.so.5"), std::string::npos);
    }
}

}  // namespace
}  // namespace kavorin::db
