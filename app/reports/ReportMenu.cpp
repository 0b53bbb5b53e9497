/*
 * Runs the Reports menu's list reports behind a guard. A table pairs each report with a
 * record-store query, and the report is shown only when that query returns at least one row. The
 * query's rows go into the caller's shared record set and are dropped at once, before either the
 * warning or showReport runs. A scoped guard keeps the wait pointer on the main window for the
 * whole run.
 */
#include "ReportMenu.h"

#include "ReportWindows.h"

#include "MessageBox.h"
#include "dllRuro.h"
#include "shell/ProgramTitle.h"

#include <QMdiArea>
#include <algorithm>

namespace reports {

namespace {

// Sets the wait pointer on construction and unsets it on destruction; restore lets a caller clear
// it early.
class WaitPointerOn
{
public:
    explicit WaitPointerOn(QWidget* window) : m_window(window) { m_window->setCursor(Qt::WaitCursor); }
    ~WaitPointerOn() { restore(); }
    void restore() { m_window->unsetCursor(); }
    WaitPointerOn(const WaitPointerOn&) = delete;
    WaitPointerOn& operator=(const WaitPointerOn&) = delete;

private:
    QWidget* m_window;
};

bool hasRows(const RecordSetPtr& rows)
{
    // An open record set with no rows sits at both BOF and EOF; a null pointer also counts as
    // empty.
    return rows && !(rows->bof() && rows->eof());
}

} // namespace

const std::vector<ReportMenuEntry>& reportMenuEntries()
{
    static const QString noAccounts = QStringLiteral("No Account records were found! ");
    static const QString noEquipment = QStringLiteral("No Equipment records were found! ");
    // Built once, on the first call. The account and schedule reports share one guard query, and
    // the two maintenance reports share another.
    static const std::vector<ReportMenuEntry> entries{
        {QStringLiteral("mnuReportsAccountReport"), ReportId::rptAccounts, &dllRuro::RefreshLawns, noAccounts},
        {QStringLiteral("mnuReportsPastDueAccounts"), ReportId::rptPastDue, &dllRuro::RefreshPastDueAccounts,
         QStringLiteral("No Past Due Accounts were found! ")},
        {QStringLiteral("mnuReportSchedule"), ReportId::rptSchedule, &dllRuro::RefreshLawns, noAccounts},
        {QStringLiteral("mnuReportMaintenance"), ReportId::rptMaintSchedule, &dllRuro::RefreshMaintenance,
         noEquipment},
        {QStringLiteral("mnuReportMaintenanceSchedules"), ReportId::rptScheduleMaint, &dllRuro::RefreshMaintenance,
         noEquipment},
    };
    return entries;
}

void runReportMenuEntry(ReportId report, dllRuro& store, RecordSetPtr& rsShared, QMdiArea& area,
                        const QString& companyName)
{
    const auto& entries = reportMenuEntries();
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [report](const ReportMenuEntry& e) { return e.report == report; });
    // A report with no entry does nothing at all, not even the wait pointer.
    if (entry == entries.end())
        return;

    WaitPointerOn wait(area.window());
    rsShared = (store.*(entry->guardQuery))();
    const bool found = hasRows(rsShared);
    // Released before the warning or the report, so the guard's rows are not held while either is
    // on screen.
    rsShared.reset();
    if (!found) {
        // Cleared before the modal warning; the guard's destructor unsets it again on return.
        wait.restore();
        ruro::messageBox(entry->emptyMessage, ruro::MessageStyle::Exclamation, ProgramTitle::Title);
        return;
    }
    showReport(area, report, companyName);
}

} // namespace reports
