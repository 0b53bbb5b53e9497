#pragma once

#include <QDateTime>
#include <QStringList>

// Value arrays as the forms build them, for the store's write operations.
namespace fixtures {

inline QStringList account(const QString& id, const QString& company = QStringLiteral("Pine's Yard"))
{
    return {id,          QStringLiteral("Last"), QStringLiteral("First"), company,
            QStringLiteral("4 Elm St"), QStringLiteral("Town"), QStringLiteral("ST"), QStringLiteral("12345"),
            QStringLiteral("555-0100"), QStringLiteral("YES"), QStringLiteral("NO"), QStringLiteral("NO"),
            QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("NO"),
            QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("First Last"),
            QStringLiteral("Back yard"), QStringLiteral("Weekly")};
}

inline QStringList owner()
{
    return {QStringLiteral("Last"),     QStringLiteral("First"), QStringLiteral("Yard Care"),
            QStringLiteral("4 Elm St"), QStringLiteral("Town"),  QStringLiteral("ST"),
            QStringLiteral("ZIP"),      QStringLiteral("First Last"), QStringLiteral("O-1"),
            QStringLiteral("555-0199")};
}

// The profile edit form's array for UpdateOwner: the phone is element 8.
inline QStringList ownerUpdate()
{
    QStringList text = owner();
    text[8] = text.takeLast();
    return text;
}

inline QStringList equipment(const QString& id)
{
    return {id, QStringLiteral("Rake"), QStringLiteral("Acme"), QStringLiteral("R2"), QStringLiteral("SN-77"),
            QStringLiteral("Red"), QStringLiteral("Monthly"), QString()};
}

inline QStringList invoice(const QString& id, const QString& account)
{
    return {id, QStringLiteral("Oak Hill"), QStringLiteral("9 Bay Rd"), QStringLiteral("Town"), QStringLiteral("ST"),
            QStringLiteral("ZIP"), account, QString()};
}

inline QDateTime day(int year, int month, int dayOfMonth)
{
    return QDateTime(QDate(year, month, dayOfMonth), QTime(0, 0));
}

} // namespace fixtures
