// The file Data/sunucu.conf that points the program at the workshop's server.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <random>

#include "platform/db/DbError.h"
#include "platform/db/LibPq.h"
#include "program/ServerConnection.h"

namespace kavorin::program {
namespace {

namespace fs = std::filesystem;
using db::Pq;

class ServerFile : public ::testing::Test {
  protected:
    ServerFile() {
        dir_ = fs::temp_directory_path() / ("kv_sunucu_" + std::to_string(std::random_device()()));
        fs::create_directories(dir_);
    }
    ~ServerFile() override { fs::remove_all(dir_); }

    void Write(const std::string& text) const {
        std::ofstream(dir_ / kServerFileName, std::ios::binary) << text;
    }
    // The settings libpq reads from a connection text.
    static std::map<std::string, std::string> Settings(const std::string& conninfo) {
        std::map<std::string, std::string> out;
        char* error = nullptr;
        PQconninfoOption* options = Pq().PQconninfoParse(conninfo.c_str(), &error);
        EXPECT_NE(options, nullptr) << (error ? error : "");
        Pq().PQfreemem(error);
        for (const PQconninfoOption* o = options; o && o->keyword; ++o)
            if (o->val) out[o->keyword] = o->val;
        Pq().PQconninfoFree(options);
        return out;
    }

    fs::path dir_;
};

TEST_F(ServerFile, AbsentMeansTheDataFiles) {
    EXPECT_FALSE(ReadServerConnection(dir_));
}

// A file without a setting is refused as empty, not taken as libpq's defaults (a server on this
// computer, the system user's name for the user and the database); so is a write of none.
TEST_F(ServerFile, AFileWithoutASettingIsRefusedAsEmpty) {
    for (const std::string text : {"", "\xEF\xBB\xBF\r\n", "# sunucu\n\n   \n# host=x\n"}) {
        SCOPED_TRACE(text);
        Write(text);
        try {
            ReadServerConnection(dir_);
            ADD_FAILURE() << "accepted";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.Description(), (dir_ / "sunucu.conf").string() +
                                           ": dosya boş: sunucunun ayarları (host=, port=, "
                                           "dbname=, user=) yazılmamış.");
        }
    }
    EXPECT_THROW(WriteServerConnection(dir_, {}), db::DbError);
}

TEST_F(ServerFile, EachSettingReachesLibpqAsWritten) {
    // A byte-order mark, comments, blanks and Windows line ends are the file's dress; a value
    // with a blank, a quote or a backslash stays one value and adds no setting of its own.
    Write(
        "\xEF\xBB\xBF# atölye sunucusu\r\n\r\n  host = 192.168.1.10 \r\nport=5432\n"
        "dbname=kavorin\nuser=a b' password='x\\\n  # passfile=/yok\nconnect_timeout=5\n");
    const auto server = ReadServerConnection(dir_);
    ASSERT_TRUE(server);
    const std::map<std::string, std::string> expected = {{"host", "192.168.1.10"},
                                                         {"port", "5432"},
                                                         {"dbname", "kavorin"},
                                                         {"user", "a b' password='x\\"},
                                                         {"connect_timeout", "5"}};
    EXPECT_EQ(Settings(server->conninfo), expected);

    const db::PgConnectionFile schema = ServerSchema(*server, kSmsSchema);
    EXPECT_EQ(schema.conninfo, server->conninfo);
    EXPECT_EQ(schema.schema, "smsdata");
}

TEST_F(ServerFile, AWrongLineIsRefusedNamingTheFileAndTheLine) {
    struct Case {
        std::string line;
        std::string told;
    };
    const std::vector<Case> cases = {
        {"host 192.168.1.10", "\"ayar=değer\" biçiminde değil"},
        {"=kavorin", "\"ayar=değer\" biçiminde değil"},
        {"password=Gizli123", "parola bu dosyaya yazılmaz"},
        {"options=-c search_path=x", "bilinmeyen ayar \"options\""},
        {"Host=x", "bilinmeyen ayar \"Host\""},
        {"host=", "\"host\" ayarının değeri boş"},
        {"dbname=kavorin", "\"dbname\" ayarı iki kez verilmiş"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Write("# sunucu\ndbname=kavorin\n" + c.line + "\n");
        try {
            ReadServerConnection(dir_);
            ADD_FAILURE() << "accepted";
        } catch (const db::DbError& e) {
            const std::string text = e.Description();
            EXPECT_NE(text.find((dir_ / "sunucu.conf").string()), std::string::npos) << text;
            EXPECT_NE(text.find("satır 3: " + c.told), std::string::npos) << text;
            EXPECT_EQ(text.find("Gizli123"), std::string::npos) << text;  // never the password
        }
    }
}

TEST_F(ServerFile, WrittenFileIsReadBackAndOnlyItsGroupMayReadIt) {
    const std::vector<std::pair<std::string, std::string>> settings = {
        {"host", "sunucu.atolye"}, {"dbname", "kavorin"}, {"user", "kavorin"}};
    Write("host=eski\n");
    WriteServerConnection(dir_, settings);
    const auto server = ReadServerConnection(dir_);
    ASSERT_TRUE(server);
    EXPECT_EQ(Settings(server->conninfo),
              (std::map<std::string, std::string>(settings.begin(), settings.end())));
    struct stat st {};
    ASSERT_EQ(::stat((dir_ / kServerFileName).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

    // A setting the reader would refuse is not written, and the file stays as it was.
    for (const auto& wrong : std::vector<std::pair<std::string, std::string>>{
             {"password", "Gizli123"}, {"host", "a\nuser=b"}, {"sslpassword", "x"}}) {
        SCOPED_TRACE(wrong.first);
        EXPECT_THROW(WriteServerConnection(dir_, {settings[0], wrong}), db::DbError);
        EXPECT_EQ(ReadServerConnection(dir_)->conninfo, server->conninfo);
    }
}

}  // namespace
}  // namespace kavorin::program
