// Charts: the rows of the model's chart as one series of columns, each under its label, drawn by
// Qt Charts.

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLocale>
#include <QValueAxis>

#include "platform/forms/Controls.h"
#include "platform/qt/ControlViews.h"
#include "platform/qt/Looks.h"

namespace kavorin::qt {
namespace {

class ChartView : public ControlView {
  public:
    ChartView(forms::Control& c, ViewHost& host)
        : ControlView(c, host, {.releaseClick = true}),
          chart_(new QChart()),
          // Made with its chart, the view owns it and makes no chart of its own.
          view_(new QChartView(chart_, host.Client())) {
        chart_->legend()->hide();
        chart_->setMargins(QMargins(4, 4, 4, 4));
        chart_->setBackgroundRoundness(0);
        // Numbers on the axis with the program's regional separators.
        chart_->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        chart_->setLocalizeNumbers(true);
        view_->setRenderHint(QPainter::Antialiasing);
        SetWidget(view_);
    }

  protected:
    void Apply() override {
        const auto& model = static_cast<const forms::Chart&>(*Control());
        chart_->removeAllSeries();
        for (QAbstractAxis* axis : chart_->axes()) {
            chart_->removeAxis(axis);
            delete axis;
        }
        chart_->setTitle(Q(model.Title()));
        auto* set = new QBarSet(Q(model.SeriesLabel()));
        set->setColor(QColor(70, 110, 180));
        QStringList labels;
        for (const auto& row : model.Rows()) {
            *set << row.value;
            labels << Q(row.label);
        }
        auto* series = new QBarSeries();
        series->append(set);
        chart_->addSeries(series);
        QFont font = ToQFont(model.Font());
        auto* categories = new QBarCategoryAxis();
        categories->append(labels);
        categories->setLabelsFont(font);
        chart_->addAxis(categories, Qt::AlignBottom);
        series->attachAxis(categories);
        auto* values = new QValueAxis();
        const forms::Chart::Scale scale = model.ValueScale();
        values->setRange(0, scale.top > 0 ? scale.top : 1);
        if (scale.steps > 0) {
            // Counts: whole steps, written without decimals.
            values->setTickCount(scale.steps + 1);
            values->setMinorTickCount(0);
            values->setLabelFormat(QStringLiteral("%.0f"));
        } else {
            values->applyNiceNumbers();
        }
        values->setLabelsFont(font);
        chart_->addAxis(values, Qt::AlignLeft);
        series->attachAxis(values);
    }

  private:
    QChart* chart_;
    QChartView* view_;
};

}  // namespace

std::unique_ptr<ControlView> MakeChartView(forms::Control& c, ViewHost& host) {
    return std::make_unique<ChartView>(c, host);
}

}  // namespace kavorin::qt
