#pragma once

#include "../RuroExport.h"

#include <QObject>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>

#include <memory>

struct pg_conn;

namespace ruro {

// Hears which kinds of record other stations change on the server that holds the
// records. The server's tables tell the channel ruro_changed the kind ("Accounts",
// "Equipment", "Invoices", "Owner", "Payments") when a transaction that changed them
// commits, once per kind (schema.postgresql.sql). What this process's own connections
// changed is passed over: the program knows of it already.
//
// It listens on a connection of its own, watched by the event loop, so it never holds
// anything up; a connection that cannot be made or is lost is tried again every few
// seconds without a word to the operator, with one entry in error.log. Once it is
// back, every kind counts as changed, since what was sent meanwhile never arrived.
// For records in a file it does nothing: one computer has no other stations.
class RURO_EXPORT ServerChanges : public QObject
{
    Q_OBJECT

public:
    // For the database at the path (ruro/ruro.mow, or the server database.ini beside it
    // names); error.log is beside its folder, as the record store's. Throws
    // ruro::Error when database.ini cannot be used.
    explicit ServerChanges(const QString& databasePath, QObject* parent = nullptr);
    ~ServerChanges() override;
    ServerChanges(const ServerChanges&) = delete;
    ServerChanges& operator=(const ServerChanges&) = delete;

    // Every kind the server reports.
    static QStringList everyKind();

    bool isListening() const { return m_backendPid != 0; }
    // The server process that listens, 0 while none does.
    int backendPid() const { return m_backendPid; }

signals:
    // Kinds that other stations changed, each named once.
    void recordsChanged(const QStringList& kinds);
    // It listens from now on: at first, and again after a lost connection.
    void listening();

private:
    struct Closer
    {
        void operator()(pg_conn* connection) const;
    };

    void startConnecting();
    void continueConnecting();
    void startListening();
    void readNotifications();
    // Waits for the connection's socket to be ready for one of the notifiers.
    void waitFor(QSocketNotifier& notifier);
    void stopWatching();
    void lose(const QString& reason);
    void logLoss(const QString& why);

    QString m_conninfo;
    QString m_errorLogPath;
    std::unique_ptr<pg_conn, Closer> m_conn;
    QSocketNotifier m_readable{QSocketNotifier::Read};
    QSocketNotifier m_writable{QSocketNotifier::Write};
    QTimer m_retry;      // the next attempt after a failed one
    QTimer m_slowAttempt; // an attempt that has taken too long is given up
    int m_backendPid = 0;
    bool m_listenedBefore = false;
    bool m_lossLogged = false;
};

} // namespace ruro
