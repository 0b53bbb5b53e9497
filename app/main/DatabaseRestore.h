#pragma once

#include "db/Backup.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

// Restore Database... and `sodwick restore`: a backup file is checked before anything
// changes, the database in use is backed up, and the backup is copied page by page
// into the database in use, never over it.
namespace DatabaseRestore {

// What a backup holds, for the operator to recognise it before confirming.
struct Contents
{
    int accounts = 0;
    int equipment = 0;
    int invoices = 0;
    QDate newestInvoice; // null when there is no invoice with a readable date
};

// A backup file found fit to restore: a Sodwick database of this build's version or an
// older one, whose pages SQLite finds sound. One of an older version is brought up to
// date on a temporary copy, which lives as long as this object. The file itself is
// not changed, except that opening it rolls back a journal that a crash left beside
// it, as any opening would.
class Candidate
{
public:
    // Throws ruro::Error, in words for the operator, when the file is not fit: not a
    // database, not Sodwick's, damaged, or made by a newer Sodwick.
    explicit Candidate(const QString& file);

    const QString& file() const { return m_file; }
    // What is copied into the database: the file, or its up-to-date copy.
    const QString& source() const { return m_source; }
    int fileVersion() const { return m_fileVersion; }
    const Contents& contents() const { return m_contents; }

private:
    QString m_file;
    QString m_source;
    int m_fileVersion = 0;
    Contents m_contents;
    QTemporaryDir m_scratch;
};

// The contents in a few lines: "12 customer accounts", ... with the newest invoice.
QString describe(const Contents& contents);

// "before-restore-2026-03-15 1430.mow"
QString beforeRestoreName(const QDateTime& moment);

// Backs the live database up into backupFolder under beforeRestoreName, then copies
// the candidate into it. Returns the backup's path. Throws ruro::Error; a failure at
// any step leaves the live database as it was.
QString restore(const Candidate& candidate, const QString& liveDatabase, const QString& backupFolder,
                const ruro::CopyOptions& options = {});

} // namespace DatabaseRestore
