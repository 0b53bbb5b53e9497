#include "AutomaticBackups.h"

#include "db/Backup.h"
#include "Error.h"

#include <QDir>
#include <QFileInfo>

namespace AutomaticBackups {

namespace {
const QString Prefix = QStringLiteral("auto-");
const QString Extension = QStringLiteral(".mow");

QStringList automaticBackupsNewestFirst(const QDir& folder)
{
    QStringList names = folder.entryList({Prefix + QStringLiteral("\?\?\?\?-\?\?-\?\?") + Extension}, QDir::Files);
    // The date in the name sorts them; a file's time may have been changed by copying.
    std::sort(names.begin(), names.end(), std::greater<>());
    return names;
}
}

QString fileNameFor(const QDate& day)
{
    return Prefix + day.toString(QStringLiteral("yyyy-MM-dd")) + Extension;
}

bool takeDaily(const QString& database, const QString& folder, const QDate& today)
{
    const QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        throw ruro::Error(ruro::ErrorNumber::PathFileAccess,
                          QStringLiteral("The backup folder %1 cannot be made.").arg(QDir::toNativeSeparators(folder)));
    const QString target = dir.filePath(fileNameFor(today));
    if (QFileInfo::exists(target))
        return false;
    ruro::backupDatabase(database, target);
    deleteOldest(folder);
    return true;
}

void deleteOldest(const QString& folder)
{
    const QDir dir(folder);
    const QStringList names = automaticBackupsNewestFirst(dir);
    for (qsizetype i = Kept; i < names.size(); ++i)
        QFile::remove(dir.filePath(names.at(i)));
}

std::optional<QDateTime> newestBackup(const QString& folder, const QDateTime& lastKnown)
{
    std::optional<QDateTime> newest;
    if (lastKnown.isValid())
        newest = lastKnown;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*") + Extension}, QDir::Files);
    for (const QFileInfo& file : files) {
        const QDateTime modified = file.lastModified();
        if (!newest || modified > *newest)
            newest = modified;
    }
    return newest;
}

QString staleNotice(const std::optional<QDateTime>& newest, const QDateTime& now)
{
    if (!newest)
        return QStringLiteral("No backup of the database was found. Use Utils, Back Up Database... to make one.");
    const qint64 days = newest->daysTo(now);
    if (days <= DaysBeforeNotice)
        return {};
    return QStringLiteral("The newest backup of the database is %1 days old. Use Utils, Back Up Database... to make "
                          "one.")
        .arg(days);
}

} // namespace AutomaticBackups
