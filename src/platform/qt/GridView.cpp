// Flex grids: a table view over the grid's cells.

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>

#include <algorithm>

#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/qt/ControlViews.h"
#include "platform/qt/GridModel.h"
#include "platform/qt/Looks.h"

namespace kavorin::qt {
namespace {

class FlexGridView : public ControlView {
  public:
    FlexGridView(forms::Control& c, ViewHost& host)
        : ControlView(c, host),
          grid_(static_cast<forms::FlexGrid&>(c)),
          table_(new QTableView(host.Client())),
          model_(new GridModel(grid_, table_)) {
        table_->setModel(model_);
        table_->verticalHeader()->hide();
        table_->verticalHeader()->setDefaultSectionSize(TwipsToPx(forms::kGridDefaultRowHeight));
        table_->horizontalHeader()->setHighlightSections(false);
        table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table_->setSelectionMode(QAbstractItemView::SingleSelection);
        table_->setWordWrap(false);
        host.Watch(table_->viewport());
        SetWidget(table_);
        Wire();
    }
    bool TakesTyping() const override { return true; }
    void Detach() override {
        model_->Detach();
        ControlView::Detach();
    }
    // The wheel goes to the screen, which scrolls the grid under the pointer itself.
    bool Event(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Wheel || !Control()) return ControlView::Event(watched, e);
        auto* we = static_cast<QWheelEvent*>(e);
        const QPoint at =
            static_cast<QWidget*>(watched)->mapTo(Host().Client(), we->position().toPoint());
        int keys = 0;
        if (we->buttons() & Qt::LeftButton) keys |= 1;
        if (we->buttons() & Qt::RightButton) keys |= 2;
        if (we->modifiers() & Qt::ShiftModifier) keys |= 4;
        if (we->modifiers() & Qt::ControlModifier) keys |= 8;
        if (we->buttons() & Qt::MiddleButton) keys |= 16;
        const int rotation = we->angleDelta().y();
        const int x = PxToTwips(at.x());
        const int y = PxToTwips(at.y());
        forms::Form* form = &grid_.Owner();
        Host().Dispatch([form, keys, rotation, x, y] { form->MouseWheel(keys, rotation, x, y); });
        return true;
    }

  protected:
    void Apply() override {
        if (!grid_.Redraw()) return;
        // A reset loses the view's pressed cell (and so a double click): only on new content.
        if (content_ != grid_.ContentRevision()) {
            content_ = grid_.ContentRevision();
            model_->Reload();
        }
        table_->horizontalHeader()->setVisible(model_->HeaderRows() > 0);
        for (int col = 0; col < grid_.Cols(); ++col) {
            const int tw = grid_.ColWidth(col);
            table_->setColumnHidden(col, tw == 0);
            if (tw != 0)
                table_->setColumnWidth(col, TwipsToPx(tw < 0 ? forms::kGridDefaultColWidth : tw));
        }
        table_->setSelectionBehavior(grid_.SelectionMode() == forms::GridSelection::ByRow
                                         ? QAbstractItemView::SelectRows
                                         : QAbstractItemView::SelectItems);
        const int hr = model_->HeaderRows();
        if (grid_.Row() >= hr && grid_.Row() - hr < model_->rowCount())
            table_->setCurrentIndex(model_->index(grid_.Row() - hr, grid_.Col()));
        table_->verticalScrollBar()->setValue(std::max(0, grid_.TopRow() - hr));
        SetColors(table_, grid_, true);
    }

  private:
    void Wire() {
        forms::FlexGrid* g = &grid_;
        GridModel* m = model_;
        QObject::connect(table_, &QTableView::clicked, table_, [this, g, m](const QModelIndex& i) {
            const int r = i.row() + m->HeaderRows();
            Run([g, r, col = i.column()] { g->UserClickCell(r, col); });
        });
        QObject::connect(table_, &QTableView::doubleClicked, table_,
                         [this, g, m](const QModelIndex& i) {
                             const int r = i.row() + m->HeaderRows();
                             Run([g, r, col = i.column()] {
                                 if (g->Row() != r || g->MouseRow() != r) g->UserClickCell(r, col);
                                 g->SetMouseCell(r, col);
                                 if (g->AcceptsInput() && g->DblClick) g->DblClick();
                             });
                         });
        QObject::connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, table_,
                         [this, g](int col) { Run([g, col] { g->UserClickCell(0, col); }); });
        QObject::connect(table_->verticalScrollBar(), &QScrollBar::valueChanged, table_,
                         [this, g, m](int value) {
                             Run([g, value, m] { g->SetTopRow(value + m->HeaderRows()); });
                         });
    }

    forms::FlexGrid& grid_;
    QTableView* table_;
    GridModel* model_;
    // The content the view shows (the grid's content revision at the last reload).
    std::uint64_t content_ = 0;
};

}  // namespace

std::unique_ptr<ControlView> MakeFlexGridView(forms::Control& c, ViewHost& host) {
    return std::make_unique<FlexGridView>(c, host);
}

}  // namespace kavorin::qt
