#pragma once

#include "RecordSet.h"
#include "reports/data/CommandRows.h"

#include <QString>

// Rows of the database written as CSV files for spreadsheets: a header of readable
// column names, money as plain numbers (1234.56), dates in ISO form (2026-03-15).
namespace reports {

enum class ExportTable { Accounts, Equipment, Invoices };

// The readable name of a column of the tables or the report commands; a column this
// does not know keeps its own name.
QString columnTitle(const QString& column);

// Writes the rows to path, replacing the file only once it is written in full.
// Throws ruro::Error saying why when it cannot be written.
void writeCsv(const RecordSet& rows, const QString& path);

// A report's rows in the order the report shows them (group after group).
void writeCsv(const CommandRows& rows, const QString& path);

// Reads one table of the database file at databasePath and writes it to csvPath.
// Throws ruro::Error.
void exportTable(const QString& databasePath, ExportTable table, const QString& csvPath);

} // namespace reports
