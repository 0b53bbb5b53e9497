#pragma once

#include "shell/BaseForm.h"

#include <QDate>

class QDateEdit;
class QLabel;
class QPushButton;
class QTreeView;
class RecordList;

// Reports, Customer Statement...: the accounts, from which the picked one's statement
// for the chosen period (the last 90 days unless changed) opens in the preview; or the
// statements of every account with a balance, saved as one PDF.
class frmCustomerStatement : public BaseForm
{
    Q_OBJECT

public:
    explicit frmCustomerStatement(QWidget* parent = nullptr);

    void Form_Load();

    // Cascading gives child windows their size hint: room for every list column.
    QSize sizeHint() const override { return {820, 480}; }

    // Asks where, then saves the statement of every account with a balance over the
    // period into one PDF file and tells how many it holds. Reports, Statements for
    // All Accounts with a Balance... does the same over the last 90 days.
    static void saveAllStatements(QWidget* parent, const QDate& from, const QDate& to);

    QLabel* Label1;
    QTreeView* lvLawns;
    QLabel* lblFrom;
    QLabel* lblTo;
    QDateEdit* datFrom;
    QDateEdit* datTo;
    QPushButton* cmdPreview;
    QPushButton* cmdAll;
    QPushButton* cmdExit;

    RecordList* lawns() const { return m_lawns; }

public slots:
    void cmdPreview_Click();
    void cmdAll_Click();
    void cmdExit_Click();

private:
    // False, after telling the operator, when the period ends before it starts.
    bool periodIsValid();

    RecordList* m_lawns;
};
