#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

class QWidget;

// The Utils menu's backup, restore and export, and the backup taken when the program closes.
namespace DatabaseTasks {

// "Sodwick 2026-03-15 1430.mow"
QString defaultBackupName(const QDateTime& moment);

// Back Up Database...: asks where (and where the automatic backups go), copies with a
// progress bar for large files, and tells the file or why it failed.
void backUp(QWidget* parent);

// Export to CSV...: asks what and where, and tells the file or why it failed.
void exportCsv(QWidget* parent);

// Restore Database...: asks for a backup file, checks it, shows what it holds and asks
// to confirm; then lets closeWindows close every window (false: one stayed open, and
// nothing is done), backs the database in use up and copies the backup into it. True
// when the database was restored.
bool restore(QWidget* parent, const std::function<bool()>& closeWindows);

// At a normal close: today's automatic backup unless it was already taken. A failure
// is written to error.log and kept for tellFailedBackup; it never holds the closing up.
void backUpAtClose();

// At start-up: tells a failed automatic backup, once for a run of failures.
void tellFailedBackup();

// What the status bar says at start-up about the age of the newest backup; empty
// when it is recent.
QString backupNotice();

} // namespace DatabaseTasks
