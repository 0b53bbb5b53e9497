#include "TestDatabase.h"

#include "db/Migrations.h"
#include "db/PostgresDialect.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {
struct DatabaseCloser
{
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;

DatabaseHandle openDatabase(const QString& path, int flags)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        throw std::runtime_error("cannot open test database");
    }
    return DatabaseHandle(db);
}

QString serverFolder()
{
    return qEnvironmentVariable("SODWICK_TEST_POSTGRES");
}

struct ServerConnectionCloser
{
    void operator()(PGconn* connection) const { PQfinish(connection); }
};
using ServerConnection = std::unique_ptr<PGconn, ServerConnectionCloser>;
struct ResultClearer
{
    void operator()(PGresult* result) const { PQclear(result); }
};
using ServerResult = std::unique_ptr<PGresult, ResultClearer>;

QString serverConninfo(const QString& database)
{
    return QStringLiteral("host=%1 dbname=%2 user=postgres").arg(serverFolder(), database);
}

ServerConnection connectToServer(const QString& database)
{
    ServerConnection connection(PQconnectdb(serverConninfo(database).toUtf8().constData()));
    if (PQstatus(connection.get()) != CONNECTION_OK)
        throw std::runtime_error(std::string("cannot reach the test server: ") + PQerrorMessage(connection.get()));
    PQsetNoticeProcessor(connection.get(), [](void*, const char*) {}, nullptr);
    return connection;
}

// The test's own statements are written for SQLite, as the store's are, and read the
// same way on the server.
ServerResult runOnServer(const QString& database, const QString& sql)
{
    const ServerConnection connection = connectToServer(database);
    ServerResult result(PQexec(connection.get(), ruro::postgres::translate(sql).text.toUtf8().constData()));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(std::string(PQresultErrorMessage(result.get())) + " in " + sql.toStdString());
    return result;
}

QVariant serverValue(const PGresult* result, int row, int column)
{
    if (PQgetisnull(result, row, column))
        return {};
    const QString text = QString::fromUtf8(PQgetvalue(result, row, column));
    switch (PQftype(result, column)) {
    case 16: // boolean
        return qlonglong(text == QLatin1String("t"));
    case 20: // bigint, int, smallint
    case 21:
    case 23:
        return text.toLongLong();
    case 700: // real, double precision, numeric
    case 701:
    case 1700:
        return text.toDouble();
    default:
        return text;
    }
}

QVariant fileValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_NULL:
        return {};
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                 sqlite3_column_bytes(statement, column));
    }
}

void run(sqlite3* db, const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error(text + " in " + sql.toStdString());
    }
}
}

TestDatabase::TestDatabase(Schema schema)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("ruro"));
    if (onServer()) {
        static QAtomicInt made;
        m_serverDatabase = QStringLiteral("test_%1_%2").arg(QCoreApplication::applicationPid()).arg(made.fetchAndAddRelaxed(1));
        runOnServer(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(m_serverDatabase));
        QFile settings(m_dir.filePath(QStringLiteral("ruro/database.ini")));
        if (!settings.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write database.ini");
        settings.write(QStringLiteral("[database]\nengine=postgresql\nconninfo=%1\n")
                           .arg(serverConninfo(m_serverDatabase))
                           .toUtf8());
    }
    // Made as the shipped database is: version 1, then every migration step.
    if (schema == Schema::Made)
        ruro::migrations::createDatabase(databasePath());
}

QString TestDatabase::conninfo() const
{
    return m_serverDatabase.isEmpty() ? QString() : serverConninfo(m_serverDatabase);
}

TestDatabase::~TestDatabase()
{
    if (m_serverDatabase.isEmpty())
        return;
    try {
        runOnServer(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(m_serverDatabase));
    } catch (const std::exception& error) {
        qWarning("The test database %s stays on the test server: %s", qPrintable(m_serverDatabase), error.what());
    }
}

bool TestDatabase::onServer()
{
    return !serverFolder().isEmpty();
}

QString TestDatabase::databasePath() const
{
    return m_dir.filePath(QStringLiteral("ruro/ruro.mow"));
}

QString TestDatabase::errorLogPath() const
{
    return m_dir.filePath(QStringLiteral("error.log"));
}

QByteArray TestDatabase::errorLog() const
{
    QFile file(errorLogPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestDatabase::exec(const QString& sql) const
{
    if (!m_serverDatabase.isEmpty()) {
        runOnServer(m_serverDatabase, sql);
        return;
    }
    const auto db = openDatabase(databasePath(), SQLITE_OPEN_READWRITE);
    run(db.get(), sql);
}

QList<QVariantList> TestDatabase::rows(const QString& sql) const
{
    QList<QVariantList> rows;
    if (!m_serverDatabase.isEmpty()) {
        const ServerResult result = runOnServer(m_serverDatabase, sql);
        for (int row = 0; row < PQntuples(result.get()); ++row) {
            QVariantList values;
            for (int column = 0; column < PQnfields(result.get()); ++column)
                values << serverValue(result.get(), row, column);
            rows << values;
        }
        return rows;
    }
    // Read-write, so that a journal left by a killed writer is rolled back first.
    const auto db = openDatabase(databasePath(), SQLITE_OPEN_READWRITE);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db.get()));
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QVariantList values;
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            values << fileValue(statement, column);
        rows << values;
    }
    sqlite3_finalize(statement);
    return rows;
}

QVariant TestDatabase::scalar(const QString& sql) const
{
    const QList<QVariantList> found = rows(sql);
    return found.isEmpty() || found.first().isEmpty() ? QVariant() : found.first().first();
}

QString TestDatabase::text(const QString& sql) const
{
    QStringList lines;
    for (const QVariantList& row : rows(sql)) {
        QStringList values;
        for (const QVariant& value : row) {
            values << (value.typeId() == QMetaType::Double
                           ? QString::number(value.toDouble(), 'g', 15)
                           : value.toString());
        }
        lines << values.join(QLatin1Char('|'));
    }
    return lines.join(QLatin1Char(' '));
}

void TestDatabase::refuse(const QString& event, const QString& table, const QString& condition) const
{
    if (m_serverDatabase.isEmpty()) {
        exec(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 %3 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(event, table, condition.isEmpty() ? QString() : QStringLiteral("WHEN ") + condition));
        return;
    }
    exec(QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS "
                        "$$ BEGIN RAISE EXCEPTION 'refused'; END $$;"
                        "CREATE TRIGGER refuse BEFORE %1 ON %2 FOR EACH ROW %3 EXECUTE FUNCTION refuse();")
             .arg(event, table, condition.isEmpty() ? QString() : QStringLiteral("WHEN (") + condition + QLatin1Char(')')));
}

// From the server's own database, which stays open to the test when its database
// refuses connections.
void TestDatabase::endSession(int backendPid) const
{
    runOnServer(QStringLiteral("postgres"), QStringLiteral("SELECT pg_terminate_backend(%1)").arg(backendPid));
}

void TestDatabase::setConnectionsAllowed(bool allowed) const
{
    runOnServer(QStringLiteral("postgres"), QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS %2")
                                                .arg(m_serverDatabase, allowed ? QStringLiteral("true")
                                                                               : QStringLiteral("false")));
}

int TestDatabase::count(const QString& table) const
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}
