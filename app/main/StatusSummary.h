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

private:
    void recordsChanged(RecordKinds kinds);

    QLabel* m_company;
    QLabel* m_accounts;
    QLabel* m_balance;
    QLabel* m_pastDue;
    bool m_pending = false;
};
