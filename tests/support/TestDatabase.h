#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

// A program folder of its own for one test: ruro/ruro.mow created at the newest
// schema version, as the shipped database is, and room for error.log beside it.
// When the run has a test server (SODWICK_TEST_POSTGRES names its socket folder), the
// records are instead on a database of their own there, named by ruro/database.ini,
// which lasts as long as this.
class TestDatabase
{
public:
    // None: on the server, an empty database with no tables yet.
    enum class Schema { Made, None };
    explicit TestDatabase(Schema schema = Schema::Made);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // True when this run's records are on the test server.
    static bool onServer();

    QString folder() const { return m_dir.path(); }
    // The libpq connection string of the database on the server; empty for a file.
    QString conninfo() const;
    QString databasePath() const;
    QString errorLogPath() const;
    QByteArray errorLog() const;

    // Direct access that bypasses the record store, to arrange and inspect rows.
    void exec(const QString& sql) const;
    QVariant scalar(const QString& sql) const;
    int count(const QString& table) const;

private:
    QTemporaryDir m_dir;
    QString m_serverDatabase;
};
