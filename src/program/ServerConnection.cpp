/*
 * Reads and writes a data folder's server settings file, holding both directions to the one rule
 * set in SettingFault. Reading skips blank lines and '#' lines, parses each other line as
 * key=value, and appends each accepted setting to a conninfo string. Any fault throws DbError
 * naming the file and, when reading, the line. Writing builds the whole text first, writes it to a
 * ".yeni" draft that is fsynced and closed, and PutInPlace renames the draft over the real file.
 * The destructor removes a draft that was never placed.
 */
#include "program/ServerConnection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/db/DbError.h"

namespace kavorin::program {
namespace {

namespace fs = std::filesystem;

// The libpq settings a workstation may give; the password is not one of them.
constexpr std::array<std::string_view, 10> kAllowedKeys = {
    "host",        "port",    "dbname", "user",     "sslmode",
    "sslrootcert", "sslcert", "sslkey", "passfile", "connect_timeout"};

// Gives an empty view for an all-blank string; otherwise drops spaces, tabs, CR and LF from both
// ends.
std::string_view Trim(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

[[noreturn]] void Refuse(const fs::path& file, std::string text) {
    throw db::DbError(db::DbErrorCode::NotOpen, file.string() + ": " + std::move(text));
}

// A file without a setting would connect with libpq's defaults (this computer, the system
// user's name for user and database): refused, not taken for a server.
constexpr std::string_view kNoSettings =
    "dosya boş: sunucunun ayarları (host=, port=, dbname=, user=) yazılmamış.";

// What is wrong with one setting (nothing when it is right); `seen` holds the keys before it.
std::optional<std::string> SettingFault(std::string_view key, std::string_view value,
                                        const std::vector<std::string>& seen) {
    // A line without '=' arrives here with an empty key, as does one like "=x".
    if (key.empty()) return "\"ayar=değer\" biçiminde değil";
    if (key == "password")
        return "parola bu dosyaya yazılmaz; parola, yalnızca kullanıcısının okuyabildiği parola "
               "dosyasında (~/.pgpass ya da passfile= ile verilen dosya) durur";
    if (std::find(kAllowedKeys.begin(), kAllowedKeys.end(), key) == kAllowedKeys.end())
        return "bilinmeyen ayar \"" + std::string(key) + "\"";
    // Only allowed keys reach seen, each at most once, so it holds at most ten entries.
    if (std::find(seen.begin(), seen.end(), key) != seen.end())
        return "\"" + std::string(key) + "\" ayarı iki kez verilmiş";
    if (value.empty()) return "\"" + std::string(key) + "\" ayarının değeri boş";
    // A newline inside a value would split it across lines of the written file; on reading, a
    // stray CR inside a value is refused too.
    if (value.find_first_of("\r\n") != std::string_view::npos)
        return "\"" + std::string(key) + "\" ayarının değeri birden çok satır";
    return std::nullopt;
}

}  // namespace

std::optional<ServerConnection> ReadServerConnection(const fs::path& dataFolder) {
    const fs::path file = dataFolder / kServerFileName;
    std::error_code ec;
    // A failure while checking also counts as absent, because exists with an error_code returns
    // false on error.
    if (!fs::exists(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in || fs::is_directory(file, ec)) Refuse(file, "dosya okunamadı");
    ServerConnection server;
    std::vector<std::string> seen;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string_view text = line;
        // The UTF-8 byte order mark is stripped from the first line only.
        if (number == 1 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
        text = Trim(text);
        if (text.empty() || text.front() == '#') continue;
        const auto eq = text.find('=');
        // Only the first '=' splits the line, and both sides are trimmed: "host = a = b" gives key
        // "host" and value "a = b".
        const std::string_view key = eq == std::string_view::npos ? "" : Trim(text.substr(0, eq));
        const std::string_view value =
            eq == std::string_view::npos ? "" : Trim(text.substr(eq + 1));
        if (auto fault = SettingFault(key, value, seen))
            Refuse(file, "satır " + std::to_string(number) + ": " + *fault + ".");
        seen.emplace_back(key);
        db::AppendConnSetting(server.conninfo, key, value);
    }
    // bad() reports a read error; reaching end of file is the loop's normal exit.
    if (in.bad()) Refuse(file, "dosya okunamadı");
    if (seen.empty()) Refuse(file, std::string(kNoSettings));
    return server;
}

ServerFileDraft::ServerFileDraft(const fs::path& dataFolder,
                                 const std::vector<std::pair<std::string, std::string>>& settings)
    : file_(dataFolder / kServerFileName), draft_(file_.string() + ".yeni") {
    std::string text =
        "# Veri tabanı sunucusu (parola bu dosyaya yazılmaz: ~/.pgpass ya da passfile=)\n";
    if (settings.empty()) Refuse(file_, std::string(kNoSettings));
    std::vector<std::string> seen;
    for (const auto& [key, value] : settings) {
        if (auto fault = SettingFault(key, value, seen)) Refuse(file_, *fault + ".");
        seen.push_back(key);
        text += key + "=" + value + "\n";
    }
    ::unlink(draft_.c_str());
    const int fd = ::open(draft_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0640);
    // fchmod sets 0640 exactly, since the mode given to open is narrowed by the umask.
    bool written = fd >= 0 && ::fchmod(fd, 0640) == 0;
    // Short writes continue from where they stopped and EINTR retries; a write of zero bytes or
    // another error ends as a failure.
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += static_cast<std::size_t>(n);
    }
    written = written && ::fsync(fd) == 0;
    // close runs whenever open succeeded, even after a failed write, and its own failure also
    // counts.
    if (fd >= 0) written = ::close(fd) == 0 && written;
    if (!written) Failed();
}

ServerFileDraft::~ServerFileDraft() {
    // A draft dropped before PutInPlace is deleted, so no ".yeni" file outlives an unfinished
    // switch.
    if (!placed_) ::unlink(draft_.c_str());
}

void ServerFileDraft::PutInPlace() {
    // On one filesystem rename replaces the old file in a single step, so a reader sees either the
    // old file or the whole new one.
    if (::rename(draft_.c_str(), file_.c_str()) != 0) Failed();
    placed_ = true;
}

void ServerFileDraft::Failed() const {
    // errno is captured before unlink, which may change it.
    const std::string why = std::strerror(errno);
    ::unlink(draft_.c_str());
    Refuse(file_, "dosya yazılamadı (" + why + ").");
}

void WriteServerConnection(const fs::path& dataFolder,
                           const std::vector<std::pair<std::string, std::string>>& settings) {
    // A temporary draft, placed at once: the same checks and writing, with no separate switch
    // step.
    ServerFileDraft(dataFolder, settings).PutInPlace();
}

db::PgConnectionFile ServerSchema(const ServerConnection& server, std::string_view schema) {
    return db::PgConnectionFile{server.conninfo, std::string(schema)};
}

}  // namespace kavorin::program
