#include "platform/forms/DataGridSource.h"

#include "platform/db/DbError.h"

namespace kavorin::forms {

std::shared_ptr<GridSource> BindToData(FlexGrid& grid, db::DataControl& data) {
    auto source = std::make_shared<DataGridSource>(data);
    grid.BindTo(source);
    data.SetOnRefresh([&grid] { grid.Refresh(); });
    return source;
}

void ReleaseBoundData(FlexGrid& grid, db::DataControl& data) {
    grid.Unbind();
    data.SetDatabase(db::Database());
    data.SetRecordSource("");
    try {
        data.Refresh();
    } catch (const db::DbError&) {
    }
}

}  // namespace kavorin::forms
