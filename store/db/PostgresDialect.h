#pragma once

#include "../RuroExport.h"

#include <QHash>
#include <QString>

// The statements of the record store are written for SQLite. These rewrite what
// PostgreSQL would read otherwise, leaving literals, quoted names and comments alone:
// - [name] is a quoted name: "name";
// - TEXT COLLATE NOCASE is citext, the case-blind text type; COLLATE NOCASE elsewhere
//   goes, since the columns it would apply to ignore case already;
// - REAL is double precision (PostgreSQL's real is single precision);
// - PRAGMA user_version reads and writes the version table; quick_check and
//   integrity_check answer ok, since the server keeps its own pages sound; any other
//   PRAGMA tunes SQLite alone and becomes an empty statement;
// - rowid = last_insert_rowid() names the row that the connection inserted last, by its
//   place in the table (ctid), which the connection keeps from each INSERT;
// - a SELECT of one table's rows that gives them no order reads them in the order of
//   their ID, as SQLite reads them in rowid order (ORDER BY ID is added).
// sqlite_sequence, TOTAL() and the DATETIME type exist on the server under the same
// names (schema.postgresql.sql), so their texts need no rewriting.
namespace ruro::postgres {

struct Translation
{
    QString text;
    // An INSERT: the connection asks for the place of the rows it inserts.
    bool insert = false;
};

// lastInserted: the ctid of the row inserted last, as the server writes it ("(0,1)"),
// or empty.
RURO_EXPORT Translation translate(const QString& statement, const QString& lastInserted = QString());

// True for a text with no statement in it: blanks, semicolons and comments.
RURO_EXPORT bool isEmptyStatement(const QString& statement);

// True when the parameters first appear as $1, $2... in order.
RURO_EXPORT bool parametersInOrder(const QString& statement);

// The names in the statement (words, quoted and bracketed names) by their lower case,
// with the spelling of their first appearance: the server reports unquoted names in
// lower case, and the caller reads them back as written.
QHash<QString, QString> namesByLowerCase(const QString& statement);

// The spelling of a table or column of the newest schema, given in lower case as the
// server reports it; the name itself when the schema has no such name.
QString schemaSpelling(const QString& lowerCase);

} // namespace ruro::postgres
