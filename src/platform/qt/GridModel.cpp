/*
 * Presents a flex grid's cells to a Qt table view with the fixed rows left out, so view row 0 is
 * the grid's first non-fixed row, and data() adds HeaderRows back to reach the grid's row. Detach
 * and Reload both reset the model, so the view drops what it cached and asks again. After Detach
 * every count is 0 and every query answers empty. Colours that the grid leaves to the system come
 * back empty, so the view's own palette shows.
 */
#include "platform/qt/GridModel.h"

#include <QFont>

#include <algorithm>

#include "platform/forms/FlexGrid.h"
#include "platform/qt/Looks.h"

namespace kavorin::qt {

void GridModel::Detach() {
    // grid_ is cleared inside the reset, so when the view asks again it already finds no rows and
    // no columns.
    beginResetModel();
    grid_ = nullptr;
    endResetModel();
}

void GridModel::Reload() {
    beginResetModel();
    endResetModel();
}

int GridModel::HeaderRows() const {
    // The min keeps rowCount from going negative: FixedRows 2 with Rows 1 gives 1 header row and 0
    // table rows.
    return grid_ ? std::min(grid_->FixedRows(), grid_->Rows()) : 0;
}

int GridModel::rowCount(const QModelIndex& parent) const {
    if (!grid_ || parent.isValid()) return 0;
    return grid_->Rows() - HeaderRows();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    if (!grid_ || parent.isValid()) return 0;
    return grid_->Cols();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!grid_ || !index.isValid()) return {};
    // With 1 header row, view row 0 reads grid row 1.
    const int r = index.row() + HeaderRows();
    const int c = index.column();
    if (r >= grid_->Rows() || c >= grid_->Cols()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return Q(grid_->TextMatrix(r, c));
        case Qt::BackgroundRole: {
            const forms::Color back = grid_->CellBackColorAt(r, c);
            // Only the default window background is left to the view; any other colour, system
            // ones included, goes through ToQColor.
            if (forms::IsSystemColor(back) && back == forms::vbWindowBackground) return {};
            return ToQColor(back);
        }
        case Qt::ForegroundRole: {
            const forms::Color fore = grid_->CellForeColorAt(r, c);
            // Every system foreground colour is left to the view's palette.
            if (forms::IsSystemColor(fore)) return {};
            return ToQColor(fore);
        }
        case Qt::FontRole: {
            QFont f = ToQFont(grid_->Font());
            f.setBold(grid_->CellBoldAt(r, c));
            return f;
        }
        case Qt::TextAlignmentRole: {
            int a = grid_->CellAlignmentAt(r, c);
            // A negative cell alignment means the cell sets none, so the column's alignment
            // applies.
            if (a < 0)
                a = r < grid_->FixedRows() ? grid_->FixedAlignment(c) : grid_->ColAlignment(c);
            return static_cast<int>(GridAlignment(a, Q(grid_->TextMatrix(r, c))));
        }
        case Qt::ToolTipRole:
            return grid_->ToolTipText().empty() ? QVariant() : QVariant(Q(grid_->ToolTipText()));
        default:
            return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation o, int role) const {
    if (!grid_ || o != Qt::Horizontal || !HeaderRows() || section >= grid_->Cols()) return {};
    // Only the first fixed row's text is given here, and vertical headers get nothing.
    if (role == Qt::DisplayRole) return Q(grid_->TextMatrix(0, section));
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(GridAlignment(grid_->FixedAlignment(section), QString()));
    if (role == Qt::FontRole) return ToQFont(grid_->Font());
    return {};
}

}  // namespace kavorin::qt
