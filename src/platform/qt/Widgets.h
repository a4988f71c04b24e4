#pragma once
// Widgets of the front end that draw a control of the model themselves.

#include <QAbstractTableModel>
#include <QWidget>

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"

namespace kavorin::forms {
class FlexGrid;
}

namespace kavorin::qt {

// The client area of a window: background colour and picture (drawn at its own size).
class ClientArea : public QWidget {
  public:
    ClientArea(forms::Form& form, QWidget* parent) : QWidget(parent), form_(&form) {}
    void Detach() { form_ = nullptr; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    forms::Form* form_;
};

// Picture boxes, images, status bars and charts.
class PaintBox : public QWidget {
  public:
    PaintBox(forms::Control& c, QWidget* parent) : QWidget(parent), control_(&c) {}
    void Detach() { control_ = nullptr; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    forms::Control* control_;
};

// The cells of a flex grid for a table view: row 0 (when fixed) is the header.
class GridModel : public QAbstractTableModel {
  public:
    GridModel(forms::FlexGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(&grid) {}
    void Detach();
    void Reload();
    int HeaderRows() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

  private:
    forms::FlexGrid* grid_;
};

}  // namespace kavorin::qt
