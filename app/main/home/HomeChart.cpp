#include "HomeChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QLocale>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Month names read across while twelve fit side by side; in a narrow panel they stand
// upright, rather than being cut to "A..." and "...".
void fitMonthCaptions(QBarCategoryAxis* axis, qreal plotWidth)
{
    const QFontMetricsF metrics(axis->labelsFont());
    qreal widest = 0;
    for (const QString& caption : axis->categories())
        widest = std::max(widest, metrics.horizontalAdvance(caption));
    const bool across = plotWidth >= axis->count() * (widest + 2 * metrics.averageCharWidth());
    const int angle = across ? 0 : -90;
    if (axis->labelsAngle() != angle)
        axis->setLabelsAngle(angle);
}

} // namespace

HomeChart::HomeChart(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("chrMonths"));
    setMinimumHeight(220);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void HomeChart::showMonths(const QList<HomeFigures::Month>& months)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    m_captions.clear();
    for (const HomeFigures::Month& month : months)
        m_captions << english.toString(month.first, QStringLiteral("MMM"));

    auto* invoiced = new QBarSet(QStringLiteral("Invoiced"));
    auto* received = new QBarSet(QStringLiteral("Received"));
    double largest = 0;
    for (const HomeFigures::Month& month : months) {
        invoiced->append(month.invoiced);
        received->append(month.received);
        largest = std::max({largest, month.invoiced, month.received});
    }
    auto* series = new QBarSeries;
    series->append(invoiced);
    series->append(received);

    auto* chart = new QChart;
    chart->addSeries(series);
    if (!months.isEmpty())
        chart->setTitle(QStringLiteral("%1 to %2").arg(english.toString(months.first().first, QStringLiteral("MMMM yyyy")),
                                                      english.toString(months.last().first, QStringLiteral("MMMM yyyy"))));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);
    auto* axisX = new QBarCategoryAxis;
    axisX->append(m_captions);
    // Small enough for twelve months side by side in a narrow panel.
    QFont labels = axisX->labelsFont();
    labels.setPointSizeF(labels.pointSizeF() * 0.85);
    axisX->setLabelsFont(labels);
    chart->addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);
    connect(chart, &QChart::plotAreaChanged, axisX,
            [axisX](const QRectF& plotArea) { fitMonthCaptions(axisX, plotArea.width()); });
    auto* axisY = new QValueAxis;
    axisY->setRange(0, largest > 0 ? largest * 1.1 : 100);
    axisY->setLabelFormat(QStringLiteral("$%.0f"));
    axisY->applyNiceNumbers();
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);

    if (!m_view) {
        m_view = new QChartView(this);
        m_view->setRenderHint(QPainter::Antialiasing);
        layout()->addWidget(m_view);
    }
    QChart* previous = m_view->chart();
    m_view->setChart(chart);
    delete previous;
    m_invoiced = invoiced;
    m_received = received;
}

QList<double> HomeChart::invoiced() const
{
    QList<double> values;
    for (int i = 0; m_invoiced && i < m_invoiced->count(); ++i)
        values << m_invoiced->at(i);
    return values;
}

QList<double> HomeChart::received() const
{
    QList<double> values;
    for (int i = 0; m_received && i < m_received->count(); ++i)
        values << m_received->at(i);
    return values;
}
