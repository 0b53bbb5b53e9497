#pragma once

#include "CommandRows.h"
#include "ReportCommand.h"

#include "db/Connection.h"
#include "ledger/Receivables.h"
#include "ledger/Statement.h"

#include <array>

namespace reports {

// The report data environment: one connection of its own and the named commands
// whose rows feed the reports. A command's rows are a detached snapshot, so the
// connection holds no lock between commands and the record store's writes never
// wait for a report on screen.
class DataReport
{
public:
    // Relative to the current directory, which start-up makes the program folder.
    static const QString ConnectionText;

    DataReport();
    DataReport(const DataReport&) = delete;
    DataReport& operator=(const DataReport&) = delete;

    ruro::Connection conReport;

    // Runs the command (the invoice commands take the invoice identifier as ID) and
    // keeps its rows as the command's record set, positioned on the first row. Opens
    // conReport on first use. Throws ruro::Error; the command's record set is then
    // closed.
    void execute(ReportCommand command, const QString& ID = QString());

    // The invoice layout the company profile chose, as stored; empty without a profile
    // or in a file older than the choice. Opens conReport; throws ruro::Error.
    QString storedInvoiceLayout();

    // The account's statement, the accounts with a balance (by customer name) and the
    // receivables aged on asOf, as the store works them out over conReport. Open it
    // when needed; throw ruro::Error.
    ruro::statements::CustomerStatement customerStatement(const QString& ruroId, const QDate& from, const QDate& to);
    QStringList accountsWithBalance();
    std::vector<ruro::receivables::AccountAging> receivablesAging(const QDate& asOf);

    bool isOpen(ReportCommand command) const;
    void close(ReportCommand command);
    // The command's record set; nullptr while it is closed.
    CommandRowsPtr recordSet(ReportCommand command) const;

    // Closes every record set and the connection.
    void release();

private:
    ruro::Connection& opened();
    CommandRowsPtr run(ReportCommand command, const QStringList& parameters);

    std::array<CommandRowsPtr, ReportCommandCount> m_recordSets;
};

// The program's one report data environment.
DataReport& dataReport();

} // namespace reports
