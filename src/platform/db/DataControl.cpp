/*
 * Reruns the record source, clearing the old result first so that a throwing Open leaves it empty.
 */
#include "platform/db/DataControl.h"

#include "platform/db/Recordset.h"

namespace kavorin::db {

void DataControl::Refresh() {
    result_.Clear();
    if (!source_.Empty()) result_ = ResultModel::Open(db_, source_, after_);
    if (onRefresh_) onRefresh_();
}

}  // namespace kavorin::db
