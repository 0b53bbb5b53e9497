#pragma once

#include <QDateTime>
#include <QString>

// What the backups and exports remember between runs, in sodwick.ini in the program
// folder.
namespace BackupSettings {

// The folder of the last backup saved through the dialog; the Documents folder the
// first time.
QString lastFolder();
void setLastFolder(const QString& folder);

// The folder chosen for the automatic backups; empty when none was chosen.
QString chosenAutomaticFolder();
void setChosenAutomaticFolder(const QString& folder);
// The chosen folder, or backups/ in the program folder.
QString automaticFolder();

// When a backup through the dialog or the command line last succeeded.
QDateTime lastBackup();
void setLastBackup(const QDateTime& moment);

// A failed automatic backup waiting to be told at the next start; empty when none.
QString untoldFailure();
void setUntoldFailure(const QString& description);
// Whether a failure since the last successful automatic backup was told already, so
// that a folder that stays unreachable is told once, not after every closing.
bool failureTold();
void setFailureTold(bool told);

// The folder the last CSV export went to.
QString lastExportFolder();
void setLastExportFolder(const QString& folder);

} // namespace BackupSettings
