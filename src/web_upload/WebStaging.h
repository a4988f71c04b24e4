#pragma once
// The service records that wait for upload, in their sending form, and the sent mark.

#include <string>
#include <vector>

#include "web_upload/WebRequest.h"

namespace kavorin::db {
class Database;
}
namespace kavorin::program {
struct ProgramValues;
}

namespace kavorin::web_upload {

inline constexpr int kMaxRunRecords = 2000;

// Up to 2000 records flagged "E", lowest record numbers first, with the fee rule applied.
std::vector<WebRecordValues> StageWaitingRecords(const db::Database& db,
                                                 const program::ProgramValues& values);

// Marks the record as sent ("H") when it still holds the values that were sent: a record saved
// meanwhile keeps "E" and goes with the next run. False when nothing was marked.
bool MarkSent(const db::Database& db, const program::ProgramValues& values,
              const WebRecordValues& sent);

}  // namespace kavorin::web_upload
