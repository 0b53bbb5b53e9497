#pragma once

#include <QString>
#include <QStringList>

namespace reports {

// Rewrites a report query into SQLite's dialect, keeping what it means:
// - "&" joins texts and takes a null operand for an empty text; its operands are
//   single terms (names, literals, parameters, calls, parenthesised expressions);
// - a double-quoted text is a literal, a name in square brackets is a name;
// - each "?" takes the next parameter, written as a quoted literal;
// - a table-qualified column in the outer select list keeps its plain name, or its
//   qualified name when another column of the list has the same plain name.
// Throws ruro::Error when the parameters do not match the placeholders.
QString toSqliteDialect(const QString& query, const QStringList& parameters);

} // namespace reports
