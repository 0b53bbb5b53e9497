#pragma once

#include "RouteWeek.h"

#include "shell/BaseForm.h"
#include "shell/RecordsChanged.h"

#include <QDate>

class QDateEdit;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace reports { class ReportPreview; }

// Reports, Service Due: the week's route as its route sheet, ready to print or save:
// which accounts are due on which day, and which equipment needs its maintenance. The
// current week at first; any other through the week picker. The sheet follows the
// records as they change.
class frmServiceDue : public BaseForm
{
    Q_OBJECT

public:
    explicit frmServiceDue(QWidget* parent = nullptr);

    void Form_Load();

    QSize sizeHint() const override { return {1000, 720}; }

    QLabel* Label1;
    // Any day of the week to show; it moves to the week's first day.
    QDateEdit* datBox;
    QPushButton* cmdPrevious;
    QPushButton* cmdThisWeek;
    QPushButton* cmdNext;
    QPushButton* cmdExit;
    // What the week holds: services, maintenance, accounts with no fixed schedule.
    QLabel* lblWeek;

    const route::Week& week() const { return m_week; }
    reports::ReportPreview* sheet() const { return m_sheet; }

    // Shows the week that holds `day`; false, after telling the user, when the records
    // could not be read, and the week shown stays.
    bool showWeek(const QDate& day);

public slots:
    void cmdPrevious_Click();
    void cmdThisWeek_Click();
    void cmdNext_Click();
    void cmdExit_Click();

private:
    void datBox_Change();
    void recordsChanged(RecordKinds kinds);

    QVBoxLayout* m_layout;
    reports::ReportPreview* m_sheet = nullptr;
    route::Week m_week;
    bool m_reloadPending = false;
};
