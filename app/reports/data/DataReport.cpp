/*
 * Keeps the report data environment: a lazily opened connection and one slot of detached rows per
 * report command, indexed by the command's enum value. execute clears a slot before running its
 * command, so a throw leaves that slot closed. run sends either the whole command text or, for a
 * grouping command, only its inner query through the dialect rewrite, and then groups the rows
 * itself. The statement, balance and aging reads use the same connection, and release empties
 * every slot before closing it.
 */
#include "DataReport.h"

#include "QueryDialect.h"
#include "ShapeCommand.h"

namespace reports {

namespace {
size_t slot(ReportCommand command)
{
    // The enum value is the array index, so every command must be below ReportCommandCount.
    return size_t(command);
}
}

const QString DataReport::ConnectionText = QStringLiteral(
    "PROVIDER=MSDataShape;DATA PROVIDER=MICROSOFT.JET.OLEDB.4.0;Data Source=Ruro\\ruro.mow;Persist Security Info=False;");

DataReport::DataReport()
{
    conReport.setConnectionString(ConnectionText);
}

void DataReport::execute(ReportCommand command, const QString& ID)
{
    // Cleared first, so a failure in run leaves isOpen false instead of keeping the previous rows.
    m_recordSets[slot(command)].reset();
    if (!conReport.isOpen())
        conReport.open();
    // Only the invoice commands get a parameter. Any other command text that holds a placeholder
    // makes the dialect rewrite throw ParameterMissing.
    const QStringList parameters = takesInvoiceId(command) ? QStringList{ID} : QStringList{};
    m_recordSets[slot(command)] = run(command, parameters);
}

CommandRowsPtr DataReport::run(ReportCommand command, const QStringList& parameters)
{
    const QString text = commandText(command);
    auto result = std::make_shared<CommandRows>();
    const std::optional<ShapeCommand> shape = parseShapeCommand(text);
    result->rows = conReport.execute(toSqliteDialect(shape ? shape->innerQuery : text, parameters));
    // A null result means the query gave no record set at all; it is reported as the closed-object
    // error.
    if (!result->rows)
        throw ruro::Error(ruro::ErrorNumber::ObjectClosed,
                          QStringLiteral("Operation is not allowed when the object is closed."));
    if (shape) {
        // A grouping command's rows come from its inner query alone. The parent rows are built
        // here from the named column, which must appear in that query's result.
        const int column = result->rows->columnIndex(shape->byColumn);
        if (column < 0)
            throw ruro::Error(ruro::ErrorNumber::ItemNotFound,
                              QStringLiteral("Column %1 of the grouping cannot be found.").arg(shape->byColumn));
        result->grouped = true;
        result->groups = groupRows(*result->rows, column);
    }
    return result;
}

QString DataReport::storedInvoiceLayout()
{
    if (!conReport.isOpen())
        conReport.open();
    // Every column, since a file older than the choice, which the command line reads as
    // it is, has none to name. With several profile rows the last one wins, as on the
    // profile form.
    const RecordSetPtr owner = conReport.execute(QStringLiteral("SELECT * FROM tblOwner;"));
    const int column = owner ? owner->columnIndex(QStringLiteral("InvoiceLayout")) : -1;
    // A missing InvoiceLayout column or an empty owner table gives an empty text.
    if (column < 0 || owner->recordCount() == 0)
        return {};
    return owner->valueAt(owner->recordCount() - 1, column).toString();
}

ruro::Connection& DataReport::opened()
{
    if (!conReport.isOpen())
        conReport.open();
    return conReport;
}

ruro::statements::CustomerStatement DataReport::customerStatement(const QString& ruroId, const QDate& from,
                                                                  const QDate& to)
{
    return ruro::statements::readStatement(opened(), ruroId, from, to);
}

QStringList DataReport::accountsWithBalance()
{
    return ruro::statements::accountsWithBalance(opened());
}

std::vector<ruro::receivables::AccountAging> DataReport::receivablesAging(const QDate& asOf)
{
    return ruro::receivables::ageAccounts(opened(), asOf);
}

bool DataReport::isOpen(ReportCommand command) const
{
    return m_recordSets[slot(command)] != nullptr;
}

void DataReport::close(ReportCommand command)
{
    m_recordSets[slot(command)].reset();
}

CommandRowsPtr DataReport::recordSet(ReportCommand command) const
{
    return m_recordSets[slot(command)];
}

void DataReport::release()
{
    for (CommandRowsPtr& recordSet : m_recordSets)
        recordSet.reset();
    if (conReport.isOpen())
        conReport.close();
}

DataReport& dataReport()
{
    // Constructed on the first call and shared by every caller after that.
    static DataReport environment;
    return environment;
}

} // namespace reports
