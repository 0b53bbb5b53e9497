#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QList>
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
    QList<QVariantList> rows(const QString& sql) const;
    QVariant scalar(const QString& sql) const;
    // The rows as text the same on both engines, for comparing many values at once:
    // values joined by '|', rows by ' ', amounts to 15 digits as SQLite writes them
    // (40, 35.5, and 40.3 for the sum 40.1 + 0.2).
    QString text(const QString& sql) const;
    int count(const QString& table) const;
    // On the server: ends a connection's server process, as an administrator would.
    void endSession(int backendPid) const;
    // On the server: new connections to the database are refused, or taken again.
    void setConnectionsAllowed(bool allowed) const;
    // Makes the database refuse every INSERT or UPDATE (`event`) of the table's rows,
    // or those that meet `condition` (NEW.Company = 'Refused'), so that a write fails.
    void refuse(const QString& event, const QString& table, const QString& condition = {}) const;

private:
    QTemporaryDir m_dir;
    QString m_serverDatabase;
};
