#pragma once

#include "Error.h"
#include "Formats.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Helpers for building the record store's statement texts.
namespace ruro::statement {

// An array element the operation reads; a short array fails the operation like any
// other error inside its frame.
template <typename T>
T& element(QList<T>& values, int index)
{
    if (index < 0 || index >= values.size())
        throw Error(ErrorNumber::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return values[index];
}

// Text placed in a statement unchanged: the caller supplies it from fixed choices.
inline QString quoted(const QString& text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// One "Column = 'value'," piece of an UPDATE statement's SET list.
inline QString assignQuoted(const char* column, const QString& value)
{
    return QLatin1String(column) + QStringLiteral(" = ") + quoted(value) + QLatin1Char(',');
}

inline QString money(double value)
{
    return moneyText(value);
}

inline QString date(const QDateTime& value)
{
    return dateText(value);
}

inline QString now()
{
    return dateText(QDateTime::currentDateTime());
}

// Doubles every apostrophe and removes every null character in the caller's text,
// and returns it without leading and trailing blanks.
QString clean(QString& text);

} // namespace ruro::statement
