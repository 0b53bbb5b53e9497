#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

// A program folder of its own for one test: ruro/ruro.mow created at the newest
// schema version, as the shipped database is, and room for error.log beside it.
class TestDatabase
{
public:
    TestDatabase();

    QString folder() const { return m_dir.path(); }
    QString databasePath() const;
    QString errorLogPath() const;
    QByteArray errorLog() const;

    // Direct access that bypasses the record store, to arrange and inspect rows.
    void exec(const QString& sql) const;
    QVariant scalar(const QString& sql) const;
    int count(const QString& table) const;

private:
    QTemporaryDir m_dir;
};
