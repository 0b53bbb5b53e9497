#pragma once

#include <QMetaType>
#include <QString>

// The ways a database file is found broken: what a failing disk, a crash during a copy
// or a file from elsewhere leave behind.
enum class Damage {
    Garbage,          // bytes that are no database at all
    Truncated,        // the first half of a database
    ZeroLength,       // an empty file
    OverwrittenPages, // two pages of its accounts overwritten
    OtherDatabase,    // a sound SQLite database without Sodwick's tables
};

Q_DECLARE_METATYPE(Damage)

// Fills the database at path with enough accounts to span many pages, then damages it.
void damageDatabase(const QString& path, Damage damage);
