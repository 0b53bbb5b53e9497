#pragma once

#include "RecordSet.h"
#include "dllRuro.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// Customer accounts read from a CSV file: its columns mapped to the account's fields,
// every row put through the account forms' checks, duplicates found, and the accounts
// made ready for the record store's AddRuros. Nothing here shows a window.
namespace AccountImport {

// What a column of the file can fill, in the order the mapping shows them.
enum Target : int {
    LastName,
    FirstName,
    Company,
    Address,
    City,
    State,
    PostalCode,
    Telephone,
    Fee,
    Schedule,
    StartDate,
    FirstService, // Mow, then Edge ... Other in the services' order
    Notes = FirstService + 10,
    AcctBalance,
    PastDueAmount,
    TargetCount
};

QString targetCaption(int target);
// A column the accounts cannot do without (the forms' required fields).
bool isRequired(int target);

// A row that is not imported, with why.
struct Problem
{
    int line = 0;          // where the row starts in the file, from 1
    QString reason;
    QStringList values;    // the row's fields as read; empty when unreadable
};

struct SourceFile
{
    struct Row
    {
        int line;
        QStringList values;
    };
    QStringList header;
    QList<Row> rows;
    QList<Problem> unreadable; // rows of the wrong column count, an unterminated quote
};

// Told while reading or checking: how far, out of how much.
using Progress = std::function<void(qint64 done, qint64 total)>;

// Reads the whole file. Throws ruro::Error when it cannot be read or holds no header.
SourceFile read(const QString& path, const Progress& progress = {});

// For each target, the index of the file's column that fills it, or -1.
using Mapping = std::array<int, TargetCount>;

// Columns matched to targets by name: the export's titles, the table's column names
// and the forms' captions, ignoring case, blanks and punctuation.
Mapping automaticMapping(const QStringList& header);

// The required targets that no column fills, by caption.
QStringList unmappedRequired(const Mapping& mapping);

// One row's values as the mapping picks them, trimmed as the forms trim.
QStringList mappedValues(const SourceFile::Row& row, const Mapping& mapping);

// Why the row cannot become an account; empty when it passes every check.
QString rowProblem(const SourceFile::Row& row, const Mapping& mapping);

// Accounts already in the database, known by name and address.
QSet<QString> existingKeys(const RecordSet& accounts);

struct Plan
{
    QList<dllRuro::NewAccount> accounts; // element 0 is left for AddRuros to draw
    QList<int> lines;                    // each account's line in the file
    QList<Problem> rejected;             // unreadable rows, then failed checks, by line
    QList<Problem> duplicates;           // left out (empty when imported anyway)
};

// Checks every row: what to import and what to report.
Plan plan(const SourceFile& file, const Mapping& mapping, const QSet<QString>& existing, bool importDuplicates,
          const Progress& progress = {});

// Writes the rows with their line and reason in front of the file's own columns, so
// that they can be corrected and imported again. Throws ruro::Error.
void writeProblems(const QList<Problem>& problems, const QStringList& header, const QString& path);

} // namespace AccountImport
