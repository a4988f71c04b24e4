#pragma once

#include <functional>
#include <string>

#include "platform/db/Database.h"
#include "platform/db/NameSearch.h"
#include "platform/db/ResultModel.h"

namespace kavorin::db {

// The data control a list grid is bound to: a database, a record source (a Jet SELECT text, or a
// search: ListQuery) and the result of its last Refresh(). An empty record source releases the
// rows.
class DataControl {
  public:
    DataControl() = default;
    explicit DataControl(Database db) : db_(std::move(db)) {}

    void SetDatabase(Database db) { db_ = std::move(db); }
    const Database& database() const { return db_; }

    // The Jet text of the record source ("" for a search), and the record source itself.
    const std::string& RecordSource() const { return source_.Jet(); }
    const ListQuery& Query() const { return source_; }
    void SetRecordSource(ListQuery query) { source_ = std::move(query); }
    // Whether its lists are counted after their first rows are shown (ResultModel::Open).
    void SetCountAfter(CountAfter after) { after_ = after; }

    // Runs the record source and replaces the result (throws DbError on a failure, leaving the
    // result empty); then calls the refresh listener, if any.
    void Refresh();

    const ResultModel& Result() const { return result_; }
    // Called after every Refresh() (the bound grid fills itself from Result()).
    void SetOnRefresh(std::function<void()> listener) { onRefresh_ = std::move(listener); }

  private:
    Database db_;
    ListQuery source_;
    CountAfter after_ = CountAfter::No;
    ResultModel result_;
    std::function<void()> onRefresh_;
};

}  // namespace kavorin::db
