#include "CsvExport.h"

#include "shell/csv/CsvWriter.h"

#include "Error.h"
#include "Formats.h"
#include "db/Connection.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

namespace reports {

namespace {

const QHash<QString, QString>& titles()
{
    static const QHash<QString, QString> map{
        {QStringLiteral("ID"), QStringLiteral("Record Number")},
        {QStringLiteral("RuroID"), QStringLiteral("Account ID")},
        {QStringLiteral("LName"), QStringLiteral("Last Name")},
        {QStringLiteral("FName"), QStringLiteral("First Name")},
        {QStringLiteral("Zip"), QStringLiteral("ZIP")},
        {QStringLiteral("Phone1"), QStringLiteral("Phone")},
        {QStringLiteral("StartDate"), QStringLiteral("Start Date")},
        {QStringLiteral("RuroName"), QStringLiteral("Account Name")},
        {QStringLiteral("ModDate"), QStringLiteral("Modified")},
        {QStringLiteral("AcctBalance"), QStringLiteral("Account Balance")},
        {QStringLiteral("PastDueAmount"), QStringLiteral("Past Due Amount")},
        {QStringLiteral("LastPayment"), QStringLiteral("Last Payment")},
        {QStringLiteral("UpToDate"), QStringLiteral("Up To Date")},
        {QStringLiteral("EquipID"), QStringLiteral("Equipment ID")},
        {QStringLiteral("EquipType"), QStringLiteral("Type")},
        {QStringLiteral("EquipBrand"), QStringLiteral("Brand")},
        {QStringLiteral("EquipModel"), QStringLiteral("Model")},
        {QStringLiteral("EquipSN"), QStringLiteral("Serial Number")},
        {QStringLiteral("EquipColor"), QStringLiteral("Color")},
        {QStringLiteral("EquipCost"), QStringLiteral("Cost")},
        {QStringLiteral("DateAccquired"), QStringLiteral("Date Acquired")},
        {QStringLiteral("DateNextMaint"), QStringLiteral("Next Maintenance")},
        {QStringLiteral("DateAdd"), QStringLiteral("Added")},
        {QStringLiteral("DateMod"), QStringLiteral("Modified")},
        {QStringLiteral("InvoiceID"), QStringLiteral("Invoice ID")},
        {QStringLiteral("CurrentCharge"), QStringLiteral("Current Charge")},
        {QStringLiteral("InvoiceAmount"), QStringLiteral("Invoice Amount")},
        {QStringLiteral("InvoiceDate"), QStringLiteral("Invoice Date")},
        {QStringLiteral("DueDate"), QStringLiteral("Due Date")},
        {QStringLiteral("AddDate"), QStringLiteral("Added")},
        {QStringLiteral("CompanyAddress"), QStringLiteral("Company Address")},
    };
    return map;
}

// Every column but the internal row number, in the table's order.
QString tableQuery(ExportTable table)
{
    switch (table) {
    case ExportTable::Accounts:
        return QStringLiteral(
            "SELECT RuroID, LName, FName, Company, Address, City, State, Zip, Phone1, Fee, Mow, Edge, Mulch, Rake, "
            "Vacuum, Spray, Fertilize, Blow, Water, Other, StartDate, RuroName, Notes, Schedule, ModDate, "
            "AcctBalance, PastDueAmount, LastPayment, UpToDate FROM tblMain ORDER BY ID");
    case ExportTable::Equipment:
        return QStringLiteral("SELECT EquipID, EquipType, EquipBrand, EquipModel, EquipSN, EquipColor, EquipCost, "
                              "Schedule, DateAccquired, DateNextMaint, DateAdd, DateMod, Notes FROM tblEquip ORDER BY ID");
    case ExportTable::Invoices:
        return QStringLiteral("SELECT InvoiceID, RuroID, Company, Address, City, State, Zip, CurrentCharge, "
                              "PastDueAmount, InvoiceAmount, InvoiceDate, DueDate, Notes, AddDate FROM tblInvoice "
                              "ORDER BY ID");
    }
    return {};
}

// Column names made unique for the header: a second "Company" becomes "Company (2)".
QStringList headerOf(const RecordSet& rows)
{
    QStringList header;
    for (const QString& column : rows.columnNames()) {
        const QString title = columnTitle(column);
        QString unique = title;
        for (int n = 2; header.contains(unique); ++n)
            unique = QStringLiteral("%1 (%2)").arg(title).arg(n);
        header.append(unique);
    }
    return header;
}

csv::Cell cellOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
        return {ruro::moneyText(value.toDouble()), csv::CellKind::Number};
    case QMetaType::LongLong:
        return {QString::number(value.toLongLong()), csv::CellKind::Number};
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        const bool midnight = moment.time() == QTime(0, 0);
        return {moment.toString(midnight ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                csv::CellKind::Text};
    }
    default:
        return {value.toString(), csv::CellKind::Text};
    }
}

template<class RowOrder>
void writeRows(const RecordSet& rows, const QString& path, RowOrder forEachRow)
{
    const QString what = QStringLiteral("The CSV file %1 could not be written.").arg(QDir::toNativeSeparators(path));
    // Writing is done under a temporary name and renamed over path: never over a
    // folder or a device.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile())
        throw ruro::Error(ruro::ErrorNumber::PathFileAccess, QStringLiteral("%1 (it is not a file)").arg(what));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ruro::Error(ruro::ErrorNumber::PathFileAccess, QStringLiteral("%1 (%2)").arg(what, file.errorString()));
    csv::Writer writer(file);
    writer.writeHeader(headerOf(rows));
    QList<csv::Cell> cells(rows.columnCount());
    forEachRow([&](int row) {
        for (int column = 0; column < rows.columnCount(); ++column)
            cells[column] = cellOf(rows.valueAt(row, column));
        writer.writeRecord(cells);
    });
    if (!writer.finish() || !file.commit())
        throw ruro::Error(ruro::ErrorNumber::PathFileAccess, QStringLiteral("%1 (%2)").arg(what, file.errorString()));
}

} // namespace

QString columnTitle(const QString& column)
{
    return titles().value(column, column);
}

void writeCsv(const RecordSet& rows, const QString& path)
{
    writeRows(rows, path, [&rows](const auto& write) {
        for (int row = 0; row < rows.recordCount(); ++row)
            write(row);
    });
}

void writeCsv(const CommandRows& rows, const QString& path)
{
    if (!rows.grouped) {
        writeCsv(*rows.rows, path);
        return;
    }
    writeRows(*rows.rows, path, [&rows](const auto& write) {
        for (const RowGroup& group : rows.groups) {
            for (const int row : group.rows)
                write(row);
        }
    });
}

void exportTable(const QString& databasePath, ExportTable table, const QString& csvPath)
{
    ruro::Connection connection;
    connection.setConnectionString(QStringLiteral("Data Source=%1;Mode=Read;").arg(databasePath));
    connection.open();
    const RecordSetPtr rows = connection.execute(tableQuery(table));
    connection.close();
    writeCsv(*rows, csvPath);
}

} // namespace reports
