#pragma once

#include <QString>

// A program folder whose ruro/ruro.mow holds made-up but plausible records: the
// company profile, `accounts` customer accounts (some past due, some in credit),
// `equipment` pieces of equipment and one invoice, I-1, for the first account.
// Rows are written straight into the database, as fast as SQLite takes them.
void createSampleDatabase(const QString& folder, int accounts, int equipment);

// The accounts of a sample database as CSV with the account list's columns, for
// programs that take their rows from a file.
void writeAccountsCsv(const QString& folder, const QString& csvPath);
