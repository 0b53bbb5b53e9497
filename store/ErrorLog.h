#pragma once

#include "RuroExport.h"

#include <QDateTime>
#include <QStringList>

namespace ruro::errorlog {

// "%" + count fill characters + "%": the rules that frame every entry.
RURO_EXPORT QString rule(QChar fill, int count);
RURO_EXPORT QString blankRule();  // 51 blanks
RURO_EXPORT QString hyphenRule(); // 51 hyphens

// The date and time items of an entry's date line.
RURO_EXPORT QString dateAndTime(const QDateTime& moment);

// Appends the entry's lines, each ending in CR LF. A file that does not exist yet is
// created and gets the banner lines first. The file is closed and flushed to disk
// before returning, so the entry is complete whatever happens next. Throws
// ruro::Error (path/file access error) when the file cannot be written.
RURO_EXPORT void append(const QString& path, const QStringList& bannerWhenNew, const QStringList& entry);

// The same for a caller that goes on to tell the failure it was logging: returns why
// the entry could not be written, or an empty text, and never throws.
RURO_EXPORT QString appendOrExplain(const QString& path, const QStringList& bannerWhenNew,
                                    const QStringList& entry);

// What a failure's message box adds when its entry could not be written, so that a
// log that cannot be written never hides a failure; empty when there was no problem.
RURO_EXPORT QString notLoggedNote(const QString& problem);

} // namespace ruro::errorlog
