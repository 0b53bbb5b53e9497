#include "Backup.h"

#include "../Error.h"
#include "Connection.h"
#include "EngineChoice.h"
#include "Migrations.h"
#include "RecordCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>
#include <sqlite3.h>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace ruro {

namespace {

struct DatabaseCloser
{
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;

// A pause between two tries while another connection holds a lock on the source.
constexpr int BusyPauseMs = 10;

[[noreturn]] void failWith(sqlite3* db, const QString& what)
{
    const int code = db ? sqlite3_extended_errcode(db) : SQLITE_ERROR;
    const QString reason = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
    throw Error(errorNumberForSqlite(code), QStringLiteral("%1 (%2)").arg(what, reason));
}

[[noreturn]] void failWithFile(const QString& what, const QString& reason)
{
    throw Error(ErrorNumber::PathFileAccess, QStringLiteral("%1 (%2)").arg(what, reason));
}

DatabaseHandle openDatabase(const QString& path, int flags, const QString& what)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags, nullptr);
    DatabaseHandle db(raw);
    if (rc != SQLITE_OK)
        failWith(db.get(), what);
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), Connection::busyTimeout());
    return db;
}

int pageCount(sqlite3* db, const QString& what)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &raw, nullptr) != SQLITE_OK)
        failWith(db, what);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    if (sqlite3_step(raw) != SQLITE_ROW)
        failWith(db, what);
    return sqlite3_column_int(raw, 0);
}

[[noreturn]] void stopCopy(sqlite3_backup* backup, const QString& what, const QString& reason)
{
    sqlite3_backup_finish(backup);
    throw Error(errorNumberForSqlite(SQLITE_INTERRUPT), QStringLiteral("%1 (%2)").arg(what, reason));
}

// Runs the online backup from source into destination's main database. The
// destination's write transaction lasts from the first step to the last, so stopping
// before SQLITE_DONE rolls the destination back to what it was.
void copyPages(sqlite3* source, sqlite3* destination, const CopyOptions& options, const QString& what)
{
    // A file of no pages (zero bytes) holds no database: copying it would empty the
    // destination.
    if (pageCount(source, what) == 0)
        throw Error(errorNumberForSqlite(SQLITE_NOTADB), QStringLiteral("%1 (the file holds no database)").arg(what));
    sqlite3_backup* backup = sqlite3_backup_init(destination, "main", source, "main");
    if (!backup)
        failWith(destination, what);

    int waitedMs = 0;
    for (;;) {
        const int rc = sqlite3_backup_step(backup, std::max(1, options.pagesPerStep));
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            // Another connection is writing; its transaction is short.
            if (waitedMs >= Connection::busyTimeout())
                stopCopy(backup, what, QStringLiteral("the database stayed locked by another connection"));
            sqlite3_sleep(BusyPauseMs);
            waitedMs += BusyPauseMs;
            continue;
        }
        if (rc != SQLITE_OK && rc != SQLITE_DONE) {
            sqlite3_backup_finish(backup);
            throw Error(errorNumberForSqlite(rc), QStringLiteral("%1 (%2)").arg(what, QString::fromUtf8(sqlite3_errstr(rc))));
        }
        waitedMs = 0;
        const int total = sqlite3_backup_pagecount(backup);
        const int copied = total - sqlite3_backup_remaining(backup);
        if (options.progress && !options.progress(copied, total) && rc != SQLITE_DONE)
            stopCopy(backup, what, QStringLiteral("stopped before it was complete"));
        if (rc == SQLITE_DONE)
            break;
    }
    if (sqlite3_backup_finish(backup) != SQLITE_OK)
        failWith(destination, what);
}

QString integrityFindings(sqlite3* db, const QString& what)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check(20)", -1, &raw, nullptr) != SQLITE_OK)
        failWith(db, what);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    QStringList findings;
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW)
        findings.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0))));
    if (rc != SQLITE_DONE)
        failWith(db, what);
    return findings.join(QLatin1Char('\n'));
}

bool syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

// The file a backup is built in before it takes the target's name. Removed with its
// journal unless it was renamed into place.
class TemporaryCopy
{
public:
    explicit TemporaryCopy(const QString& target)
    {
        const QFileInfo info(target);
        QTemporaryFile file(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
        file.setAutoRemove(false);
        if (!file.open())
            failWithFile(QStringLiteral("The backup cannot be written to %1.").arg(QDir::toNativeSeparators(target)),
                         file.errorString());
        m_path = file.fileName();
    }
    ~TemporaryCopy()
    {
        if (m_path.isEmpty())
            return;
        QFile::remove(m_path);
        QFile::remove(m_path + QStringLiteral("-journal"));
    }
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;

    const QString& path() const { return m_path; }

    void renameTo(const QString& target)
    {
        const QString what = QStringLiteral("The backup cannot be written to %1.").arg(QDir::toNativeSeparators(target));
        if (!syncPath(m_path, O_RDONLY))
            failWithFile(what, QStringLiteral("the copy could not be synced to disk"));
        if (std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(target).constData()) != 0)
            failWithFile(what, qt_error_string(errno));
        m_path.clear();
        // The new name is durable only once the folder itself is synced.
        syncPath(QFileInfo(target).absolutePath(), O_RDONLY | O_DIRECTORY);
    }

private:
    QString m_path;
};

// The server's records into a new file of the newest schema, all read in one view of
// the server however its stations write meanwhile, so that the backup of a server is a
// file like any other.
void backupServer(const QString& conninfo, const QString& target, const QString& what)
{
    TemporaryCopy copy(target);
    try {
        Connection server;
        server.setConnectionString(QStringLiteral("Server=%1;Mode=Read;").arg(conninfo));
        server.open();
        server.beginTrans();
        server.execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ;"));
        Connection file;
        file.setConnectionString(QStringLiteral("Data Source=%1;").arg(copy.path()));
        file.open();
        file.beginTrans();
        migrations::createSchema(file);
        copyRecords(server, file, what);
        file.commitTrans();
        file.close();
        server.rollbackTrans();
        server.close();
    } catch (const Error& error) {
        throw Error(error.number(), QStringLiteral("%1 (%2)").arg(what, error.description()));
    }
    // The emptied journal of the copy's last commit goes with the copy's temporary name.
    QFile::remove(copy.path() + QStringLiteral("-journal"));
    const QString findings = integrityCheck(copy.path());
    if (findings != QLatin1String("ok"))
        throw Error(errorNumberForSqlite(SQLITE_CORRUPT),
                    QStringLiteral("%1 (the copy failed its integrity check: %2)").arg(what, findings));
    copy.renameTo(target);
}

} // namespace

void backupDatabase(const QString& source, const QString& target, const CopyOptions& options)
{
    const QString what = QStringLiteral("The database %1 could not be backed up to %2.")
                             .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(target));
    // Read-write, so that a journal left by a writer that died is rolled back first.
    // Renaming over a folder or a device would not make a backup of it.
    const QFileInfo existing(target);
    if (existing.exists() && !existing.isFile())
        failWithFile(what, QStringLiteral("the target is not a file"));
    if (const EngineChoice choice = engineChoiceFor(source); choice.kind == EngineChoice::Kind::Postgres) {
        backupServer(choice.conninfo, target, what);
        return;
    }
    const DatabaseHandle from = openDatabase(source, SQLITE_OPEN_READWRITE, what);
    TemporaryCopy copy(target);
    // Readable by whoever may read the database, not only by its owner.
    QFile::setPermissions(copy.path(), QFileInfo(source).permissions());
    {
        const DatabaseHandle to = openDatabase(copy.path(), SQLITE_OPEN_READWRITE, what);
        // The copy is a scratch file until it is renamed, and it is synced before that:
        // it needs no journal and no syncs of its own. A larger cache speeds up the check.
        if (sqlite3_exec(to.get(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-32768;",
                         nullptr, nullptr, nullptr)
            != SQLITE_OK)
            failWith(to.get(), what);
        copyPages(from.get(), to.get(), options, what);
        const QString findings = integrityFindings(to.get(), what);
        if (findings != QLatin1String("ok"))
            throw Error(errorNumberForSqlite(SQLITE_CORRUPT),
                        QStringLiteral("%1 (the copy failed its integrity check: %2)").arg(what, findings));
    }
    copy.renameTo(target);
}

QString integrityCheck(const QString& path)
{
    const QString what = QStringLiteral("%1 cannot be checked.").arg(QDir::toNativeSeparators(path));
    const DatabaseHandle db = openDatabase(path, SQLITE_OPEN_READONLY, what);
    return integrityFindings(db.get(), what);
}

void restoreDatabase(const QString& backupFile, const QString& liveDatabase, const CopyOptions& options)
{
    const QString what = QStringLiteral("%1 could not be restored into %2.")
                             .arg(QDir::toNativeSeparators(backupFile), QDir::toNativeSeparators(liveDatabase));
    if (engineChoiceFor(liveDatabase).kind == EngineChoice::Kind::Postgres) {
        throw Error(ErrorNumber::PathFileAccess,
                    QStringLiteral("%1 (the records are on the server that %2 names, and a backup is not restored "
                                   "onto a server; nothing was changed)")
                        .arg(what, QDir::toNativeSeparators(engineSettingsPath(liveDatabase))));
    }
    const DatabaseHandle from = openDatabase(backupFile, SQLITE_OPEN_READONLY, what);
    const DatabaseHandle to = openDatabase(liveDatabase, SQLITE_OPEN_READWRITE, what);
    copyPages(from.get(), to.get(), options, what);
}

} // namespace ruro
