#pragma once
// Moving the data folder of a program folder onto the workshop's database server, as the command
//
//   kavorin --sunucuya-tasi host=SUNUCU dbname=kavorin user=kavorin [port=5432 ...]
//
// runs it, without a window: the data files brought to the program's version (each copied into
// Yedekler first), held so that no other program opens them meanwhile, every stored value checked
// against the server's column, the rows copied with their keys in one transaction, the counts and
// totals compared, the files renamed (PRODATA.mdb -> PRODATA.mdb.sunucuya-tasindi) so that nobody
// writes into them again, and Data/sunucu.conf written with the given settings. Any failure
// changes nothing: neither on the server nor in the folder.

#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace kavorin::db {
class StatementWatch;
}

namespace kavorin::program {

// The command-line option of the move.
inline constexpr std::string_view kMoveToServerOption = "--sunucuya-tasi";
// What a moved data file's name ends with.
inline constexpr std::string_view kMovedSuffix = ".sunucuya-tasindi";

// Moves the data folder of `programDir` onto the server that `settings` name (the settings of
// Data/sunucu.conf, "key=value" each), telling its steps on `out` and why it failed on `err`,
// in Turkish. Gives the program's exit code: 0 when the data is on the server, else not 0.
// `watch` (the tests', db/StatementWatch.h; the program gives none) is told of every statement
// the move sends the server.
int MoveToServer(const std::filesystem::path& programDir, std::span<const std::string> settings,
                 std::ostream& out, std::ostream& err, db::StatementWatch* watch = nullptr);

}  // namespace kavorin::program
