#pragma once

#include "HomeFigures.h"

#include <QWidget>

class QBarSet;
class QChartView;

// The bar chart of the home view: the invoicing of each month against what came in.
class HomeChart : public QWidget
{
    Q_OBJECT

public:
    explicit HomeChart(QWidget* parent = nullptr);

    void showMonths(const QList<HomeFigures::Month>& months);

    // The bars as shown, oldest month first; empty before the first figures.
    QList<double> invoiced() const;
    QList<double> received() const;
    QStringList monthCaptions() const { return m_captions; }

private:
    // Made with the first figures, so that the main window's first paint does not wait for it.
    QChartView* m_view = nullptr;
    QBarSet* m_invoiced = nullptr;
    QBarSet* m_received = nullptr;
    QStringList m_captions;
};
