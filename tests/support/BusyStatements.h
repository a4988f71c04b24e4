#pragma once
// Reads of a screen failing as on a table that another session holds: every statement the
// database's connection sends that names one of the given words meets the engine's busy failure,
// while the guard lives.
//
//     const BusyStatements busy(program::OpenMainDb(kit.app), {"kasatutar"});
//     ... open the screen; its list read fails ...
//     EXPECT_EQ(message, BusyStatements::Told());

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DbError.h"
#include "platform/forms/Dialogs.h"
#include "support/StatementFaults.h"

namespace kavorin::testing {

class BusyStatements {
  public:
    static constexpr int kNumber = 5;

    BusyStatements(db::Database db, std::initializer_list<std::string_view> words)
        : db_(std::move(db)), words_(words.begin(), words.end()) {
        SetStatementFault(db_, [this](std::int64_t, std::string_view sql) {
            for (const std::string& word : words_)
                if (sql.find(word) != std::string_view::npos) throw db::DbError(kNumber, Text());
        });
    }
    ~BusyStatements() { SetStatementFault(db_, nullptr); }
    BusyStatements(const BusyStatements&) = delete;
    BusyStatements& operator=(const BusyStatements&) = delete;

    // The engine's words for the failure, and the message a screen shows of it.
    static std::string Text() { return db::EngineErrorText(kNumber, "", ""); }
    static std::string Told() { return forms::ErrorText(kNumber, Text()); }

  private:
    db::Database db_;
    std::vector<std::string> words_;
};

}  // namespace kavorin::testing
