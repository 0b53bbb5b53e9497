#include "CsvExport.h"

#include "shell/csv/CsvWriter.h"

#include "Error.h"
#include "Formats.h"
#include "db/Connection.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <vector>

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
    default:
        return {value.toString(), csv::CellKind::Text};
    }
}

// Reads a number of 1 to maxDigits digits at position; -1 when there is none.
int readNumber(QStringView text, qsizetype& position, int maxDigits)
{
    int value = 0;
    int digits = 0;
    while (position < text.size() && digits < maxDigits && text[position].isDigit()) {
        value = value * 10 + text[position].digitValue();
        ++position;
        ++digits;
    }
    return digits ? value : -1;
}

bool expect(QStringView text, qsizetype& position, QStringView what)
{
    if (!text.mid(position).startsWith(what, Qt::CaseInsensitive))
        return false;
    position += what.size();
    return true;
}

// A date as the database keeps it (M/d/yyyy, with h:mm:ss AP unless midnight) in ISO
// form, 2026-03-15 or 2026-03-16 14:05:09; a null string when the text is neither.
// Read by hand: going through QDateTime costs a time-zone look-up per cell, which
// made the dates most of an export's time.
QString isoDate(QStringView stored)
{
    qsizetype at = 0;
    const int month = readNumber(stored, at, 2);
    if (month < 0 || !expect(stored, at, u"/"))
        return {};
    const int day = readNumber(stored, at, 2);
    if (day < 0 || !expect(stored, at, u"/"))
        return {};
    const int year = readNumber(stored, at, 4);
    if (year < 0 || !QDate::isValid(year, month, day))
        return {};
    QString iso = QStringLiteral("%1-%2-%3")
                      .arg(year, 4, 10, QLatin1Char('0'))
                      .arg(month, 2, 10, QLatin1Char('0'))
                      .arg(day, 2, 10, QLatin1Char('0'));
    if (at == stored.size())
        return iso;

    if (!expect(stored, at, u" "))
        return {};
    int hour = readNumber(stored, at, 2);
    if (hour < 1 || hour > 12 || !expect(stored, at, u":"))
        return {};
    const int minute = readNumber(stored, at, 2);
    if (minute < 0 || minute > 59 || !expect(stored, at, u":"))
        return {};
    const int second = readNumber(stored, at, 2);
    if (second < 0 || second > 59 || !expect(stored, at, u" "))
        return {};
    const bool pm = expect(stored, at, u"PM");
    if (!pm && !expect(stored, at, u"AM"))
        return {};
    if (at != stored.size())
        return {};
    hour = hour % 12 + (pm ? 12 : 0);
    return iso
        + QStringLiteral(" %1:%2:%3")
              .arg(hour, 2, 10, QLatin1Char('0'))
              .arg(minute, 2, 10, QLatin1Char('0'))
              .arg(second, 2, 10, QLatin1Char('0'));
}

// The columns the record set reads as dates, known by their first value.
std::vector<bool> dateColumns(const RecordSet& rows)
{
    std::vector<bool> dates(size_t(rows.columnCount()), false);
    for (int column = 0; column < rows.columnCount(); ++column) {
        for (int row = 0; row < rows.recordCount(); ++row) {
            if (rows.isNullAt(row, column))
                continue;
            dates[size_t(column)] = rows.valueAt(row, column).typeId() == QMetaType::QDateTime;
            break;
        }
    }
    return dates;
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
    const std::vector<bool> dates = dateColumns(rows);
    QList<csv::Cell> cells(rows.columnCount());
    forEachRow([&](int row) {
        for (int column = 0; column < rows.columnCount(); ++column) {
            if (dates[size_t(column)] && !rows.isNullAt(row, column)) {
                const QString stored = rows.textAt(row, column);
                const QString iso = isoDate(stored);
                cells[column] = {iso.isNull() ? stored : iso, csv::CellKind::Text};
            } else {
                cells[column] = cellOf(rows.valueAt(row, column));
            }
        }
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
