#include "BackupSettings.h"

#include "shell/ProgramSettings.h"
#include "shell/modGlobal.h"

#include <QStandardPaths>

namespace BackupSettings {

namespace {
const QString LastFolderKey = QStringLiteral("Backup/LastFolder");
const QString AutomaticFolderKey = QStringLiteral("Backup/AutomaticFolder");
const QString LastBackupKey = QStringLiteral("Backup/LastBackup");
const QString UntoldFailureKey = QStringLiteral("Backup/UntoldFailure");
const QString FailureToldKey = QStringLiteral("Backup/FailureTold");
const QString LastExportFolderKey = QStringLiteral("Export/LastFolder");

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}
}

QString lastFolder()
{
    return programSettings()->value(LastFolderKey, documentsFolder()).toString();
}

void setLastFolder(const QString& folder)
{
    programSettings()->setValue(LastFolderKey, folder);
}

QString chosenAutomaticFolder()
{
    return programSettings()->value(AutomaticFolderKey).toString();
}

void setChosenAutomaticFolder(const QString& folder)
{
    programSettings()->setValue(AutomaticFolderKey, folder);
}

QString automaticFolder()
{
    const QString chosen = chosenAutomaticFolder();
    return chosen.isEmpty() ? modGlobal::programPath(QStringLiteral("/backups")) : chosen;
}

QDateTime lastBackup()
{
    return QDateTime::fromString(programSettings()->value(LastBackupKey).toString(), Qt::ISODate);
}

void setLastBackup(const QDateTime& moment)
{
    programSettings()->setValue(LastBackupKey, moment.toString(Qt::ISODate));
}

QString untoldFailure()
{
    return programSettings()->value(UntoldFailureKey).toString();
}

void setUntoldFailure(const QString& description)
{
    programSettings()->setValue(UntoldFailureKey, description);
}

bool failureTold()
{
    return programSettings()->value(FailureToldKey, false).toBool();
}

void setFailureTold(bool told)
{
    programSettings()->setValue(FailureToldKey, told);
}

QString lastExportFolder()
{
    return programSettings()->value(LastExportFolderKey, documentsFolder()).toString();
}

void setLastExportFolder(const QString& folder)
{
    programSettings()->setValue(LastExportFolderKey, folder);
}

} // namespace BackupSettings
