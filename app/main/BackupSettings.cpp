#include "BackupSettings.h"

#include "shell/modGlobal.h"

#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace BackupSettings {

namespace {
const QString LastFolderKey = QStringLiteral("Backup/LastFolder");
const QString AutomaticFolderKey = QStringLiteral("Backup/AutomaticFolder");
const QString LastBackupKey = QStringLiteral("Backup/LastBackup");
const QString UntoldFailureKey = QStringLiteral("Backup/UntoldFailure");
const QString FailureToldKey = QStringLiteral("Backup/FailureTold");
const QString LastExportFolderKey = QStringLiteral("Export/LastFolder");

// Beside the program, as the database is: the choices belong to this installation.
std::unique_ptr<QSettings> settings()
{
    return std::make_unique<QSettings>(modGlobal::programPath(QStringLiteral("/sodwick.ini")), QSettings::IniFormat);
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}
}

QString lastFolder()
{
    return settings()->value(LastFolderKey, documentsFolder()).toString();
}

void setLastFolder(const QString& folder)
{
    settings()->setValue(LastFolderKey, folder);
}

QString chosenAutomaticFolder()
{
    return settings()->value(AutomaticFolderKey).toString();
}

void setChosenAutomaticFolder(const QString& folder)
{
    settings()->setValue(AutomaticFolderKey, folder);
}

QString automaticFolder()
{
    const QString chosen = chosenAutomaticFolder();
    return chosen.isEmpty() ? modGlobal::programPath(QStringLiteral("/backups")) : chosen;
}

QDateTime lastBackup()
{
    return QDateTime::fromString(settings()->value(LastBackupKey).toString(), Qt::ISODate);
}

void setLastBackup(const QDateTime& moment)
{
    settings()->setValue(LastBackupKey, moment.toString(Qt::ISODate));
}

QString untoldFailure()
{
    return settings()->value(UntoldFailureKey).toString();
}

void setUntoldFailure(const QString& description)
{
    settings()->setValue(UntoldFailureKey, description);
}

bool failureTold()
{
    return settings()->value(FailureToldKey, false).toBool();
}

void setFailureTold(bool told)
{
    settings()->setValue(FailureToldKey, told);
}

QString lastExportFolder()
{
    return settings()->value(LastExportFolderKey, documentsFolder()).toString();
}

void setLastExportFolder(const QString& folder)
{
    settings()->setValue(LastExportFolderKey, folder);
}

} // namespace BackupSettings
