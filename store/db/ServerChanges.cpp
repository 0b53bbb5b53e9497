#include "ServerChanges.h"

#include "../ErrorLog.h"
#include "Connection.h"
#include "EngineChoice.h"
#include "PostgresEngine.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace ruro {

namespace {

// A lost connection is tried again at once, as a server that ended it on purpose is
// there for the next; while it cannot be made, every few seconds.
constexpr int RetryMs = 5000;
// libpq leaves an attempt driven by the event loop to run as long as it takes; one to a
// computer that is switched off would never end.
constexpr int AttemptMs = 15000;

const char* const Channel = "ruro_changed";

QString trimmedMessage(const PGconn* connection)
{
    return QString::fromUtf8(PQerrorMessage(connection)).trimmed();
}

// What the server says while no statement runs (the end of the connection) is read
// from the connection once it is gone.
void ignoreNotice(void*, const char*)
{
}

} // namespace

void ServerChanges::Closer::operator()(pg_conn* connection) const
{
    PQfinish(connection);
}

ServerChanges::ServerChanges(const QString& databasePath, QObject* parent)
    : QObject(parent)
    , m_errorLogPath(QFileInfo(QFileInfo(databasePath).absolutePath()).dir().filePath(QStringLiteral("error.log")))
{
    const EngineChoice engine = engineChoiceFor(databasePath);
    if (engine.kind != EngineChoice::Kind::Postgres)
        return;
    m_conninfo = engine.conninfo;
    connect(&m_readable, &QSocketNotifier::activated, this, [this] {
        if (isListening())
            readNotifications();
        else
            continueConnecting();
    });
    connect(&m_writable, &QSocketNotifier::activated, this, &ServerChanges::continueConnecting);
    m_retry.setSingleShot(true);
    m_retry.setInterval(RetryMs);
    connect(&m_retry, &QTimer::timeout, this, &ServerChanges::startConnecting);
    m_slowAttempt.setSingleShot(true);
    m_slowAttempt.setInterval(AttemptMs);
    connect(&m_slowAttempt, &QTimer::timeout, this, [this] {
        lose(QStringLiteral("The database server did not answer within %1 seconds.").arg(AttemptMs / 1000));
    });
    startConnecting();
}

ServerChanges::~ServerChanges()
{
    // The notifiers let go of the socket before libpq closes it.
    stopWatching();
}

QStringList ServerChanges::everyKind()
{
    return {QStringLiteral("Accounts"), QStringLiteral("Equipment"), QStringLiteral("Invoices"),
            QStringLiteral("Owner"), QStringLiteral("Payments")};
}

void ServerChanges::startConnecting()
{
    // A dead server behind a network that no longer answers is noticed within a minute
    // or two, not after the system's two hours; the station's own connection string
    // may say otherwise, since it comes after.
    const char* const keywords[] = {"keepalives_idle", "keepalives_interval", "keepalives_count", "dbname", nullptr};
    const QByteArray conninfo = m_conninfo.toUtf8();
    const char* const values[] = {"60", "10", "6", conninfo.constData(), nullptr};
    m_conn.reset(PQconnectStartParams(keywords, values, 1));
    if (!m_conn) {
        lose(QStringLiteral("Out of memory"));
        return;
    }
    if (PQstatus(m_conn.get()) == CONNECTION_BAD) {
        lose(trimmedMessage(m_conn.get()));
        return;
    }
    PQsetNoticeProcessor(m_conn.get(), ignoreNotice, nullptr);
    m_slowAttempt.start();
    // libpq's way: before the first poll, wait as if it had asked to write.
    waitFor(m_writable);
}

void ServerChanges::continueConnecting()
{
    stopWatching();
    switch (PQconnectPoll(m_conn.get())) {
    case PGRES_POLLING_READING:
        waitFor(m_readable);
        break;
    case PGRES_POLLING_WRITING:
        waitFor(m_writable);
        break;
    case PGRES_POLLING_OK:
        m_slowAttempt.stop();
        startListening();
        break;
    default:
        lose(trimmedMessage(m_conn.get()));
        break;
    }
}

void ServerChanges::startListening()
{
    // The connection has just answered: its one statement is over at once.
    const std::unique_ptr<PGresult, void (*)(PGresult*)> result(
        PQexec(m_conn.get(), (QByteArrayLiteral("LISTEN ") + Channel).constData()), PQclear);
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
        lose(trimmedMessage(m_conn.get()));
        return;
    }
    m_backendPid = PQbackendPID(m_conn.get());
    m_lossLogged = false;
    emit listening();
    if (m_listenedBefore)
        emit recordsChanged(everyKind());
    m_listenedBefore = true;
    waitFor(m_readable);
    // What arrived with the answer to LISTEN is read already, and the socket would not
    // tell of it.
    if (m_conn)
        readNotifications();
}

void ServerChanges::readNotifications()
{
    const bool read = PQconsumeInput(m_conn.get()) == 1;
    QStringList kinds;
    while (PGnotify* notification = PQnotifies(m_conn.get())) {
        const QString kind = QString::fromUtf8(notification->extra);
        if (!PostgresEngine::isOwnSession(notification->be_pid) && !kinds.contains(kind))
            kinds << kind;
        PQfreemem(notification);
    }
    if (!kinds.isEmpty())
        emit recordsChanged(kinds);
    if (!read || PQstatus(m_conn.get()) == CONNECTION_BAD)
        lose(trimmedMessage(m_conn.get()));
}

void ServerChanges::waitFor(QSocketNotifier& notifier)
{
    const int socket = PQsocket(m_conn.get());
    if (socket < 0) {
        lose(trimmedMessage(m_conn.get()));
        return;
    }
    notifier.setSocket(socket);
    notifier.setEnabled(true);
}

void ServerChanges::stopWatching()
{
    m_readable.setEnabled(false);
    m_writable.setEnabled(false);
}

void ServerChanges::lose(const QString& reason)
{
    const bool wasListening = isListening();
    stopWatching();
    m_slowAttempt.stop();
    m_conn.reset();
    m_backendPid = 0;
    if (!m_lossLogged) {
        logLoss((wasListening ? QStringLiteral("The connection to the database server was lost: ")
                              : QStringLiteral("Could not connect to the database server: "))
                + reason);
        m_lossLogged = true;
    }
    m_retry.start(wasListening ? 0 : RetryMs);
}

void ServerChanges::logLoss(const QString& why)
{
    using namespace errorlog;
    const QStringList banner{hyphenRule(), QString(11, QLatin1Char(' ')) + QStringLiteral("Sodwick - Error Log"),
                             hyphenRule()};
    const QStringList entry{
        blankRule(),
        dateAndTime(QDateTime::currentDateTime()) + QStringLiteral(" Error: ")
            + QString::number(errorNumberForSqlite(SQLITE_CANTOPEN)),
        QStringLiteral("Hearing other stations' changes"),
        hyphenRule(),
        why + QStringLiteral(" Lists follow other stations' changes again once it is back."),
        hyphenRule()};
    const QString problem = appendOrExplain(m_errorLogPath, banner, entry);
    if (!problem.isEmpty())
        qWarning("Other stations' changes are not heard (%s), and error.log cannot say so: %s", qPrintable(why),
                 qPrintable(problem));
}

} // namespace ruro
