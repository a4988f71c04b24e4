#pragma once
// The cells of a flex grid for a table view: the fixed rows are the header (GridHeader draws
// them), the others the table's rows.

#include <QAbstractTableModel>

namespace kavorin::forms {
class FlexGrid;
}

namespace kavorin::qt {

class GridModel : public QAbstractTableModel {
  public:
    GridModel(forms::FlexGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(&grid) {}
    void Detach();
    void Reload();
    // The grid's fixed rows, which the header shows.
    int HeaderRows() const;
    const forms::FlexGrid* Grid() const { return grid_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

  private:
    forms::FlexGrid* grid_;
};

}  // namespace kavorin::qt
