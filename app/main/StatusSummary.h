#pragma once

#include "shell/RecordsChanged.h"

#include <QObject>

class QLabel;
class QStatusBar;

// The main window's status bar figures: the company, the number of accounts, their
// total balance and total past due. Read with one aggregate query, again whenever
// accounts, invoices or the profile change.
class StatusSummary : public QObject
{
    Q_OBJECT

public:
    explicit StatusSummary(QStatusBar* bar);

    // Reads the figures now.
    void refresh();
    // Reads them once the status bar has painted: the window shows at once, the
    // figures a moment later.
    void refreshAfterPaint();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void recordsChanged(RecordKinds kinds);

    QStatusBar* m_bar;
    QLabel* m_company;
    QLabel* m_accounts;
    QLabel* m_balance;
    QLabel* m_pastDue;
    bool m_pending = false;
};
