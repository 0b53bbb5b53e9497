#pragma once

#include "HomeFigures.h"
#include "shell/RecordsChanged.h"

#include <QFutureWatcher>
#include <QWidget>

#include <optional>

class HomeChart;
class QLabel;
class QMdiArea;
class QPushButton;
class QTreeWidget;

// The main window's background while no child window is maximised: this week's
// services and equipment maintenance, what customers owe and how much of it is over
// 30 days, the last payments, and the months' invoicing against what came in.
//
// Its figures are read off the window thread, on a connection of their own, once the
// view has first been painted, and again whenever records change anywhere in the
// program; until they come, the view shows itself without them.
class HomeView : public QWidget
{
    Q_OBJECT

public:
    // Puts a home view under the area's child windows, filling the area.
    static HomeView* install(QMdiArea* area);

    explicit HomeView(QWidget* parent = nullptr);
    ~HomeView() override;

    // Reads the figures again: at once, or right after the reading under way.
    void refresh();
    const std::optional<HomeFigures>& figures() const { return m_figures; }

    QLabel* lblServices;
    QLabel* lblMaintenance;
    QLabel* lblReceivable;
    QLabel* lblOverThirtyDays;
    QLabel* lblStatus;
    QPushButton* cmdServiceDue;
    QPushButton* cmdMaintenanceDue;
    QPushButton* cmdAging;
    QTreeWidget* lvPayments;
    HomeChart* chart;

signals:
    void serviceDueRequested();
    void agingRequested();
    // New figures are on the view.
    void figuresShown();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Reading
    {
        std::optional<HomeFigures> figures;
        QString failure;
    };
    static Reading read(const QString& database, const QDate& today);
    void readingDone();
    void showFigures(const HomeFigures& figures);
    void recordsChanged(RecordKinds kinds);
    // Shown only while no child window of the area is maximised.
    void followChildren();

    QMdiArea* m_area = nullptr;
    QFutureWatcher<Reading> m_reading;
    std::optional<HomeFigures> m_figures;
    bool m_painted = false;
    bool m_readAgain = false;
};
