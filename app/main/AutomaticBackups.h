#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The daily backups taken when the program closes, kept in one folder as
// auto-YYYY-MM-DD.mow beside the copies taken before a restore (before-restore-...mow),
// which are never deleted automatically.
namespace AutomaticBackups {

inline constexpr int Kept = 10;
inline constexpr int DaysBeforeNotice = 7;

QString fileNameFor(const QDate& day);

// Backs up database into folder unless a backup of that day is already there, then
// deletes the oldest automatic backups beyond Kept. False when today's backup was
// already taken. Throws ruro::Error when the folder or the copy cannot be written.
bool takeDaily(const QString& database, const QString& folder, const QDate& today);

void deleteOldest(const QString& folder);

// When the newest backup was made: the newest .mow file in folder, or lastKnown (a
// backup saved elsewhere), whichever is later; nothing when there is neither.
std::optional<QDateTime> newestBackup(const QString& folder, const QDateTime& lastKnown);

// The status bar's notice when the newest backup is more than DaysBeforeNotice days
// old, or there is none; empty when the backups are recent.
QString staleNotice(const std::optional<QDateTime>& newest, const QDateTime& now);

} // namespace AutomaticBackups
