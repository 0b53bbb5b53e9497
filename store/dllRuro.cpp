/*
 * Runs every operation of the record store over one shared connection to ruro/ruro.mow under the
 * library's folder, with error.log kept in that folder. create only builds the connection string;
 * each operation then opens the connection, runs inside a transaction and closes it again, so
 * nothing stays open between calls. runFrame and the query helpers share one failure path: it sets
 * m_lastFailure from the error number, rolls back and closes, writes error.log and shows a
 * critical box. The helpers differ only in where a failure goes: to a box, to error.log alone, or
 * to the caller.
 */
#include "dllRuro.h"

#include "ErrorLog.h"
#include "MessageBox.h"
#include "db/Connection.h"

#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>
#include <sqlite3.h>
#include <optional>

using ruro::Connection;
using ruro::Error;

namespace {

const QString AppTitle = QStringLiteral("Sodwick");
const QString CrLf = QStringLiteral("\r\n");

// dladdr on the address of this very function yields the file of the library or program that holds
// it; an empty result makes create fail with error 76.
QString libraryFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&libraryFolder), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

// Closes a connection that an operation leaves open on an unexpected exception.
class ConnectionGuard
{
public:
    // Does not own the connection and accepts null; on the normal paths the operation has closed
    // the connection already, so the destructor finds it closed and does nothing.
    explicit ConnectionGuard(Connection* connection)
        : m_connection(connection)
    {
    }
    ~ConnectionGuard()
    {
        if (m_connection && m_connection->isOpen())
            m_connection->close();
    }
    ConnectionGuard(const ConnectionGuard&) = delete;
    ConnectionGuard& operator=(const ConnectionGuard&) = delete;

private:
    Connection* m_connection;
};

QString logTitle(int indent)
{
    return QString(indent, QLatin1Char(' ')) + QStringLiteral("Sodwick - Error Log");
}

// The caller's text carries its own spacing: " Error: " with number 76 gives the date and time,
// two spaces, then "Error: 76".
QString dateLine(const QString& errorText, qint32 number)
{
    return ruro::errorlog::dateAndTime(QDateTime::currentDateTime()) + QLatin1Char(' ') + errorText
        + QString::number(number);
}

} // namespace

dllRuro::dllRuro()
    : m_folder(libraryFolder())
{
    create();
}

dllRuro::dllRuro(const QString& folder)
    : m_folder(folder)
{
    create();
}

dllRuro::~dllRuro()
{
    if (conDataBase)
        conDataBase->clearErrors();
}

// The file is not opened here, only named: with m_folder /opt/app, Data Source becomes
// /opt/app/ruro/ruro.mow. On an Error the connection is dropped, so every later call to
// connection() throws ObjectNotSet instead of working on a half-made object.
void dllRuro::create()
{
    try {
        if (m_folder.isEmpty())
            throw Error(76, QStringLiteral("Path not found: the folder of the record store is unknown."));
        strConnect = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;User ID=;");
        strConnect += QStringLiteral("Data Source=") + m_folder;
        strConnect += QStringLiteral("/ruro/ruro.mow;");
        strConnect += QStringLiteral("Persist Security Info=False;");
        conDataBase = std::make_shared<Connection>();
        conDataBase->setConnectionString(strConnect);
        conDataBase->clearErrors();
    } catch (const Error& error) {
        if (conDataBase)
            conDataBase->clearErrors();
        conDataBase.reset();
        // Logged before the box, so that the box can say when the log could not be.
        const QString logProblem = writeCreationLog(error);
        ruro::messageBox(QStringLiteral("The database cannot be found!  If the database has been ") + CrLf
                             + QStringLiteral("moved it must be relocated back to the original folder! ")
                             + ruro::errorlog::notLoggedNote(logProblem),
                         ruro::MessageStyle::Critical, AppTitle);
    }
}

// Every operation reaches the connection through here, so a failed create surfaces as an Error
// inside the operation's own failure path.
Connection& dllRuro::connection()
{
    if (!conDataBase)
        throw Error(ruro::ErrorNumber::ObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
    return *conDataBase;
}

// prepare runs inside the try before the connection opens, so its errors take the same failure
// path. A false from the work rolls back and returns false with m_lastFailure still None, which
// tells a declined operation from a failed one.
bool dllRuro::runFrame(const Operation& operation, const Prepare& prepare)
{
    m_lastFailure = ruro::Failure::None;
    ConnectionGuard guard(conDataBase.get());
    try {
        const Work work = prepare();
        Connection& db = connection();
        db.open();
        // On the file engine any lock other than Deferred begins IMMEDIATE, so the write lock is
        // held before the work reads anything.
        db.beginTrans(ruro::TransactionLock::Write);
        const bool commit = work(db);
        if (commit)
            db.commitTrans();
        else
            db.rollbackTrans();
        db.close();
        return commit;
    } catch (const Error& error) {
        failurePath(operation, error);
        return false;
    }
}

// The transaction is ended before the modal box is shown, so the box never keeps the database
// locked while it waits. An operation without a logLabel is not written to error.log.
void dllRuro::failurePath(const Operation& operation, const Error& error)
{
    switch (error.number()) {
    case ruro::ErrorNumber::RecordDeleted:
        m_lastFailure = ruro::Failure::NotFound;
        break;
    case ruro::ErrorNumber::RecordChanged:
        m_lastFailure = ruro::Failure::Changed;
        break;
    default:
        m_lastFailure = ruro::Failure::Failed;
        break;
    }
    endConnectionQuietly();
    const QString logProblem = operation.logLabel ? writeLog(operation, error) : QString();

    strFunction = QString::fromLatin1(operation.name);
    ruro::messageBox(QStringLiteral("ERROR # ") + QString::number(error.number()) + CrLf + CrLf
                         + error.description() + CrLf + QStringLiteral("In the Dynamic Link Library") + CrLf
                         + QStringLiteral("Function: ") + strFunction + ruro::errorlog::notLoggedNote(logProblem),
                     ruro::MessageStyle::Critical, AppTitle);
    if (conDataBase)
        conDataBase->clearErrors();
}

// A failing rollback is swallowed because the close that follows ends the transaction regardless,
// and the original error is the one to report.
void dllRuro::endConnectionQuietly()
{
    if (!conDataBase || !conDataBase->isOpen())
        return;
    try {
        conDataBase->rollbackTrans();
    } catch (const Error&) {
        // Kept in the connection's errors; the close below ends the transaction anyway.
    }
    conDataBase->close();
}

QString dllRuro::writeLog(const Operation& operation, const Error& error)
{
    using namespace ruro::errorlog;
    const QString label = QString::fromLatin1(operation.logLabel);
    const QString path = QDir(m_folder).filePath(QStringLiteral("error.log"));
    // A log that does not exist yet gets " Error: " with a leading space, and an existing one gets
    // "Error: ", keeping the layout that earlier entries used.
    const bool isNew = !QFileInfo::exists(path);
    const QStringList banner{hyphenRule(), logTitle(operation.titleIndent), hyphenRule()};
    const QStringList entry{blankRule(),
                            dateLine(isNew ? QStringLiteral(" Error: ") : QStringLiteral("Error: "), error.number()),
                            label,
                            hyphenRule(),
                            error.description(),
                            hyphenRule()};
    return appendOrExplain(path, banner, entry);
}

// An existing log gets a "% Error Information %" line and no banner; a new one starts with a
// banner whose title is indented 14. Either entry ends with a 33-hyphen rule.
QString dllRuro::writeCreationLog(const Error& error)
{
    using namespace ruro::errorlog;
    const QString label = QStringLiteral("Initialize Database Connection");
    const QString path = QDir(m_folder).filePath(QStringLiteral("error.log"));
    const QString shortRule = rule(QLatin1Char('-'), 33);
    if (QFileInfo::exists(path)) {
        return appendOrExplain(path, {},
                               {blankRule(), QStringLiteral("% Error Information %"),
                                dateLine(QStringLiteral("Error: "), error.number()), label, hyphenRule(),
                                error.description(), shortRule});
    }
    return appendOrExplain(path, {hyphenRule(), logTitle(14), hyphenRule()},
                           {blankRule(), dateLine(QStringLiteral(" Error: "), error.number()), label, hyphenRule(),
                            error.description(), shortRule});
}

bool dllRuro::confirmedDelete(const QString& question)
{
    const int answer = ruro::messageBox(question + CrLf + CrLf + QStringLiteral("Once deleted it can't be recovered!"),
                                        ruro::MessageStyle::Question, QStringLiteral("** WARNING **"));
    // Any answer other than No counts as consent.
    return answer != ruro::MessageAnswer::No;
}

// The delete runs first and the question is asked while the write transaction is still open, so a
// No rolls it back. Asking only after requireChangedRow means a missing record raises
// RecordDeleted rather than a question.
bool dllRuro::deleteWhere(const Operation& operation, const QString& statement, const QString& question)
{
    return runFrame(operation, [&]() -> Work {
        return [&](Connection& db) {
            db.execute(statement);
            // Asking to delete what is not there would report a deletion that never was.
            requireChangedRow(db);
            return confirmedDelete(question);
        };
    });
}

void dllRuro::requireChangedRow(Connection& db)
{
    // changes() counts the rows touched by the last statement only.
    if (db.changes() == 0) {
        throw Error(ruro::ErrorNumber::RecordDeleted,
                    QStringLiteral("The record was not found: it may have been deleted in another window. "
                                   "Nothing was changed."));
    }
}

// Captures by value because the returned work runs after the caller's strings may be gone. With a
// version given, zero changed rows while exists still finds the record means the version differs,
// which gives RecordChanged. Otherwise zero changed rows gives RecordDeleted.
dllRuro::Work dllRuro::updateOfRecord(const QString& update, bool versionGiven, const QString& exists)
{
    return [update, versionGiven, exists](Connection& db) {
        db.execute(update);
        if (db.changes() == 0 && versionGiven && db.execute(exists)->recordCount() > 0) {
            throw Error(ruro::ErrorNumber::RecordChanged,
                        QStringLiteral("The record was changed in another window or on another computer after "
                                       "it was read. Nothing was changed; reload it to see the changes."));
        }
        requireChangedRow(db);
        return true;
    };
}

// The savepoint undoes only a failed insert and keeps the transaction's earlier work. A unique
// conflict draws a fresh identifier: prefix "A" with seq 41 gives "A42". Any other error, or a
// conflict on the fifth attempt, is rethrown. The identifier is passed by reference, so the caller
// ends up with the one that was stored.
void dllRuro::insertWithDrawnIdentifier(Connection& db, QString& identifier, const IdentifierSequence& sequence,
                                        const InsertFor& insert)
{
    constexpr int Attempts = 5;
    const QString savepoint = QStringLiteral("new_identifier");
    for (int attempt = 1;; ++attempt) {
        db.savepoint(savepoint);
        try {
            db.execute(insert(identifier));
            db.releaseSavepoint(savepoint);
            return;
        } catch (const Error& error) {
            if (error.number() != ruro::errorNumberForSqlite(SQLITE_CONSTRAINT_UNIQUE) || attempt == Attempts)
                throw;
        }
        db.rollbackToSavepoint(savepoint);
        db.releaseSavepoint(savepoint);
        // Clears the conflict that was caught, so it is not reported later as if the insert had
        // failed.
        db.clearErrors();
        identifier = QLatin1String(sequence.prefix) + QString::number(largestHeld(db, sequence.table) + 1);
    }
}

qint64 dllRuro::largestHeld(Connection& db, const char* table)
{
    // The sequence's row is held from here to the end of the transaction, so that no
    // other station takes the numbers after it before this transaction's inserts (on a
    // file the transaction's write lock holds it already).
    db.execute(QStringLiteral("UPDATE sqlite_sequence SET seq = seq WHERE name = '%1'").arg(QLatin1String(table)));
    const RecordSetPtr drawn =
        db.execute(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = '%1'").arg(QLatin1String(table)));
    // A table without a row in sqlite_sequence counts as 0, so the next identifier is the prefix
    // with 1.
    return drawn && drawn->recordCount() > 0 ? drawn->valueAt(0, 0).toLongLong() : 0;
}

void dllRuro::keepPagesInMemory(Connection& db)
{
    // In SQLite a negative cache_size is in KiB, so -65536 keeps up to 64 MiB of pages.
    db.execute(QStringLiteral("PRAGMA cache_size = -65536;"));
}

// Leaves the connection closed with no errors kept; does nothing when create failed.
void dllRuro::recoverConnection()
{
    if (!conDataBase)
        return;
    conDataBase->clearErrors();
    if (conDataBase->isOpen())
        conDataBase->close();
}

// A failure goes through failurePath and shows a box; the result is then null.
RecordSetPtr dllRuro::identifierQuery(const Operation& operation, const QString& statement)
{
    m_lastFailure = ruro::Failure::None;
    ConnectionGuard guard(conDataBase.get());
    RecordSetPtr result;
    try {
        Connection& db = connection();
        db.open();
        db.beginTrans();
        result = db.execute(statement);
        db.commitTrans();
        db.close();
    } catch (const Error& error) {
        failurePath(operation, error);
    }
    return result;
}

RecordSetPtr dllRuro::queryIgnoringFailures(const Operation& operation, const QString& statement)
{
    // These queries show nothing: each failing step is skipped, and a failed statement
    // leaves the caller without a record set. The first failure is logged, so that a
    // damaged or unreadable database never passes for an empty list.
    m_lastFailure = ruro::Failure::None;
    ConnectionGuard guard(conDataBase.get());
    RecordSetPtr result;
    std::optional<Error> firstFailure;
    const auto step = [&firstFailure](const auto& action) {
        try {
            action();
        } catch (const Error& error) {
            if (!firstFailure)
                firstFailure = error;
        }
    };
    // When create failed, connection() throws, step records that as the first failure, and the
    // block below is skipped.
    step([this] { connection(); });
    if (Connection* db = conDataBase.get()) {
        step([db] { db->open(); });
        step([db] { db->beginTrans(); });
        step([&] { result = db->execute(statement); });
        step([db] { db->commitTrans(); });
        step([db] { db->close(); });
        // Errors are cleared every time, because the first failure has already been captured for
        // the log.
        db->clearErrors();
    }
    if (firstFailure) {
        m_lastFailure = ruro::Failure::Failed;
        const QString logProblem = writeLog(operation, *firstFailure);
        if (!logProblem.isEmpty())
            qWarning("%s failed (%s), and error.log could not be written: %s", operation.name,
                     qPrintable(firstFailure->description()), qPrintable(logProblem));
    }
    return result;
}

RecordSetPtr dllRuro::queryOrThrow(const QString& statement)
{
    // The failure goes to the caller, but never with the connection left open and a
    // transaction pending: the guard rolls back and closes first.
    ConnectionGuard guard(conDataBase.get());
    Connection& db = connection();
    db.open();
    db.beginTrans();
    RecordSetPtr result = db.execute(statement);
    db.commitTrans();
    db.close();
    // Reached only on success; when a step throws, the errors stay in the connection for the
    // caller to read.
    db.clearErrors();
    return result;
}
