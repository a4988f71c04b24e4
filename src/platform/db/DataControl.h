#pragma once

#include <functional>
#include <string>

#include "platform/db/Database.h"
#include "platform/db/ResultModel.h"

namespace kavorin::db {

// The data control a list grid is bound to: a database, a record source (a Jet SELECT text) and
// the result of its last Refresh(). An empty record source releases the rows.
class DataControl {
  public:
    DataControl() = default;
    explicit DataControl(Database db) : db_(std::move(db)) {}

    void SetDatabase(Database db) { db_ = std::move(db); }
    const Database& database() const { return db_; }

    const std::string& RecordSource() const { return source_; }
    void SetRecordSource(std::string jetSelect) { source_ = std::move(jetSelect); }

    // Runs the record source and replaces the result (throws DbError on a failure, leaving the
    // result empty); then calls the refresh listener, if any.
    void Refresh();

    const ResultModel& Result() const { return result_; }
    // Called after every Refresh() (the bound grid fills itself from Result()).
    void SetOnRefresh(std::function<void()> listener) { onRefresh_ = std::move(listener); }

  private:
    Database db_;
    std::string source_;
    ResultModel result_;
    std::function<void()> onRefresh_;
};

}  // namespace kavorin::db
