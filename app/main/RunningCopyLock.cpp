#include "RunningCopyLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>

namespace RunningCopyLock {

namespace {

// True when the lock file says which process holds it. One that does not (empty or
// unreadable) was left by a copy that ended while writing it, on a full disk.
bool namesItsHolder(const QLockFile& lock)
{
    qint64 pid = 0;
    QString hostName;
    QString appName;
    return lock.getLockInfo(&pid, &hostName, &appName);
}

// Why no file can be made in the folder, in the system's words ("No space left on
// device", "Read-only file system", "Not a directory"): found by making one.
QString whyNoFileCanBeMade(const QString& folder)
{
    QFile probe(QDir(folder).filePath(QStringLiteral("sodwick.lock.%1").arg(QCoreApplication::applicationPid())));
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return probe.errorString();
    const bool written = probe.write(QByteArray(64, '\n')) == 64 && probe.flush();
    const QString reason = written ? QStringLiteral("the lock file could not be written") : probe.errorString();
    probe.close();
    probe.remove();
    return reason;
}

} // namespace

Attempt take(const QString& programFolder)
{
    Attempt attempt;
    attempt.lock = std::make_unique<QLockFile>(QDir(programFolder).filePath(QStringLiteral("sodwick.lock")));
    QLockFile& lock = *attempt.lock;
    // A copy may run for days: only a lock whose process is gone is stale.
    lock.setStaleLockTime(0);
    bool taken = lock.tryLock(0);
    if (!taken && lock.error() == QLockFile::LockFailedError && !namesItsHolder(lock)) {
        // A live copy keeps its lock file locked as long as it runs, so the file can be
        // removed only when no copy holds it.
        taken = lock.removeStaleLockFile() && lock.tryLock(0);
    }
    if (taken) {
        attempt.outcome = Outcome::Taken;
        return attempt;
    }
    attempt.outcome = lock.error() == QLockFile::LockFailedError ? Outcome::HeldByAnotherCopy : Outcome::CannotBeMade;
    attempt.lock.reset();
    if (attempt.outcome == Outcome::CannotBeMade)
        attempt.reason = whyNoFileCanBeMade(programFolder);
    return attempt;
}

} // namespace RunningCopyLock
