// Flex grids: a table view over the grid's cells.

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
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

// The fixed rows of a grid, above its scrolling rows: each a band of header cells, and in a
// merged row neighbouring cells of equal text drawn as one cell across their columns.
class GridHeader : public QHeaderView {
  public:
    GridHeader(const GridModel& model, QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent), model_(model) {
        setSectionsClickable(true);
    }

    // One band per fixed row, each as high as the header of one row.
    int BandHeight() const { return QHeaderView::sizeHint().height(); }
    void FitBands() { setMinimumHeight(std::max(1, model_.HeaderRows()) * BandHeight()); }

  protected:
    void paintSection(QPainter* p, const QRect& rect, int logical) const override {
        const forms::FlexGrid* grid = model_.Grid();
        const int rows = model_.HeaderRows();
        if (!grid || rows == 0 || logical >= grid->Cols()) return;
        if (rows == 1 && !grid->MergeRow(0)) {
            QHeaderView::paintSection(p, rect, logical);
            return;
        }
        const int band = rect.height() / rows;
        for (int r = 0; r < rows; ++r) {
            QRect cell(rect.left(), rect.top() + r * band, rect.width(),
                       r + 1 == rows ? rect.height() - r * band : band);
            int alignOf = logical;
            if (grid->MergeRow(r)) {
                // Every section of a run draws the whole run, aligned as its first column: the
                // same picture, whichever of them is repainted.
                const auto [first, last] = Run(*grid, r, logical);
                cell.setLeft(sectionViewportPosition(first));
                cell.setRight(sectionViewportPosition(last) + sectionSize(last) - 1);
                alignOf = first;
            }
            PaintCell(p, cell, Q(grid->TextMatrix(r, logical)), grid->FixedAlignment(alignOf));
        }
    }

  private:
    // The columns, first and last, that show the cell of a merged row as one: its visible
    // neighbours with the same text.
    std::pair<int, int> Run(const forms::FlexGrid& grid, int row, int logical) const {
        const std::string_view text = grid.TextMatrix(row, logical);
        auto neighbour = [&](int visual, int step) {
            for (int v = visual + step; v >= 0 && v < count(); v += step) {
                const int l = logicalIndex(v);
                if (isSectionHidden(l)) continue;
                return grid.TextMatrix(row, l) == text ? v : -1;
            }
            return -1;
        };
        int first = visualIndex(logical);
        int last = first;
        for (int v = neighbour(first, -1); v >= 0; v = neighbour(v, -1)) first = v;
        for (int v = neighbour(last, +1); v >= 0; v = neighbour(v, +1)) last = v;
        return {logicalIndex(first), logicalIndex(last)};
    }

    void PaintCell(QPainter* p, const QRect& cell, const QString& text, int align) const {
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = cell;
        opt.text = text;
        opt.textAlignment = GridAlignment(align, text);
        opt.position = QStyleOptionHeader::Middle;
        opt.state |= QStyle::State_Raised;
        p->save();
        p->setFont(font());
        style()->drawControl(QStyle::CE_Header, &opt, p, this);
        p->restore();
    }

    const GridModel& model_;
};

class FlexGridView : public ControlView {
  public:
    FlexGridView(forms::Control& c, ViewHost& host)
        : ControlView(c, host),
          grid_(static_cast<forms::FlexGrid&>(c)),
          table_(new QTableView(host.Client())),
          model_(new GridModel(grid_, table_)),
          header_(new GridHeader(*model_, table_)) {
        table_->setHorizontalHeader(header_);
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
        if (e->type() == QEvent::Resize && Control()) TellShownRows();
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
        header_->FitBands();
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
        table_->verticalScrollBar()->setValue(std::max(0, grid_.TopRow() - hr));
        if (grid_.Row() >= hr && grid_.Row() - hr < model_->rowCount()) {
            const QModelIndex current = model_->index(grid_.Row() - hr, grid_.Col());
            table_->setCurrentIndex(current);
            // A row the keys or the screen moved to is brought into the window, which tells the
            // grid its new top row (Wire). The keys keep the row in sight in the grid already, by
            // the rows the window told it (TellShownRows); a screen may set any row. Scrolling
            // away from the current row leaves it where it is.
            if (grid_.Row() != shownRow_) table_->scrollTo(current);
        }
        shownRow_ = grid_.Row();
        TellShownRows();
        SetColors(table_, grid_, true);
    }

  private:
    // Tells the grid how many of its rows the window shows whole, which its keys page by: a
    // measure of the window, set as the window finds it (the grid draws nothing for it).
    void TellShownRows() {
        const QHeaderView* rows = table_->verticalHeader();
        const int rowHeight = rows->count() > 0 ? rows->sectionSize(0) : rows->defaultSectionSize();
        grid_.SetShownRows(std::max(1, table_->viewport()->height() / std::max(1, rowHeight)));
    }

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
        // The window's top row reaches the grid after the change that moved it: the user's
        // scroll, or the window's own bringing of the current row into sight while it applies
        // the screen (a dispatch it would set aside then). The grid takes the top row the window
        // shows by then.
        QObject::connect(
            table_->verticalScrollBar(), &QScrollBar::valueChanged, table_,
            [this, g, m] {
                const int top = table_->verticalScrollBar()->value() + m->HeaderRows();
                Run([g, top] { g->SetTopRow(top); });
            },
            Qt::QueuedConnection);
    }

    forms::FlexGrid& grid_;
    QTableView* table_;
    GridModel* model_;
    GridHeader* header_;
    // The content the view shows (the grid's content revision at the last reload).
    std::uint64_t content_ = 0;
    // The grid's current row when the view last showed it.
    int shownRow_ = -1;
};

}  // namespace

std::unique_ptr<ControlView> MakeFlexGridView(forms::Control& c, ViewHost& host) {
    return std::make_unique<FlexGridView>(c, host);
}

}  // namespace kavorin::qt
