#include "platform/db/DataControl.h"

#include "platform/db/Recordset.h"

namespace kavorin::db {

void DataControl::Refresh() {
    result_.Clear();
    if (!source_.empty()) {
        Recordset rs(db_, source_);
        result_ = ResultModel::FromRecordset(rs);
    }
    if (onRefresh_) onRefresh_();
}

}  // namespace kavorin::db
