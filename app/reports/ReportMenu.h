#pragma once

#include "reports/definitions/ReportId.h"

#include "RecordSet.h"

#include <QString>

class QMdiArea;
class dllRuro;

namespace reports {

// A Reports menu entry: the record-store query that tells whether there is anything
// to report, and the warning shown when there is not.
struct ReportMenuEntry
{
    QString entryName;
    ReportId report;
    RecordSetPtr (dllRuro::*guardQuery)();
    QString emptyMessage;
};

// The five list reports in menu order.
const std::vector<ReportMenuEntry>& reportMenuEntries();

// A Reports menu handler: the guard query through rsShared, released whatever the
// outcome; with no rows the entry's warning (exclamation, program title) and nothing
// else; otherwise the report replaced by a fresh one. The main window shows the wait
// pointer while the store and the report command work.
void runReportMenuEntry(ReportId report, dllRuro& store, RecordSetPtr& rsShared, QMdiArea& area,
                        const QString& companyName);

} // namespace reports
