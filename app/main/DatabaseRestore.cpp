#include "DatabaseRestore.h"

#include "Error.h"
#include "Formats.h"
#include "db/Connection.h"
#include "db/DatabaseCheck.h"
#include "db/Migrations.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace DatabaseRestore {

namespace {

const QString CrLf = QStringLiteral("\r\n");

[[noreturn]] void refuse(const QString& file, const QString& why, const ruro::DatabaseCheck& check)
{
    throw ruro::Error(check.number ? check.number : ruro::ErrorNumber::UnrecognizedDatabase,
                      QStringLiteral("The file %1 cannot be restored: %2").arg(QDir::toNativeSeparators(file), why)
                          + CrLf + CrLf + check.description + CrLf + CrLf + QStringLiteral("Nothing was changed."));
}

// Checks every page and every index: a backup is restored once, and a damaged one
// must never replace a sound database.
void requireUsable(const QString& file, const QString& checked)
{
    const ruro::DatabaseCheck check = ruro::checkDatabaseFile(checked, ruro::CheckDepth::Complete);
    switch (check.verdict) {
    case ruro::DatabaseCheck::Verdict::Usable:
        return;
    case ruro::DatabaseCheck::Verdict::Newer:
        refuse(file, QStringLiteral("it was made by a newer version of Sodwick."), check);
    case ruro::DatabaseCheck::Verdict::Damaged:
    case ruro::DatabaseCheck::Verdict::Empty:
        refuse(file, QStringLiteral("it is damaged, or it is not a Sodwick database."), check);
    }
}

int countOf(ruro::Connection& db, const char* table)
{
    return db.execute(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)))->valueAt(0, 0).toInt();
}

Contents readContents(const QString& path)
{
    ruro::Connection db;
    db.setConnectionString(QStringLiteral("Data Source=%1;Mode=Read;").arg(path));
    db.open();
    Contents contents;
    contents.accounts = countOf(db, "tblMain");
    contents.equipment = countOf(db, "tblEquip");
    contents.invoices = countOf(db, "tblInvoice");
    // The dates are M/d/yyyy texts, which do not sort as dates: each is read.
    const RecordSetPtr dates = db.execute(QStringLiteral("SELECT DISTINCT InvoiceDate FROM tblInvoice"));
    for (int row = 0; row < dates->recordCount(); ++row) {
        const QDate date = ruro::parseDateText(dates->textAt(row, 0)).date();
        if (date.isValid() && (contents.newestInvoice.isNull() || date > contents.newestInvoice))
            contents.newestInvoice = date;
    }
    db.close();
    return contents;
}

QString counted(int count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(QLocale::c().toString(count), QLatin1String(count == 1 ? one : many));
}

} // namespace

Candidate::Candidate(const QString& file)
    : m_file(QFileInfo(file).absoluteFilePath())
    , m_source(m_file)
{
    if (!QFileInfo(m_file).isFile())
        throw ruro::Error(ruro::ErrorNumber::PathFileAccess,
                          QStringLiteral("The file %1 does not exist. Nothing was changed.")
                              .arg(QDir::toNativeSeparators(m_file)));
    requireUsable(m_file, m_file);
    m_fileVersion = ruro::migrations::fileVersion(m_file);
    if (m_fileVersion < ruro::migrations::newestVersion()) {
        if (!m_scratch.isValid())
            throw ruro::Error(ruro::ErrorNumber::PathFileAccess,
                              QStringLiteral("No temporary copy of %1 can be made to bring it up to date. Nothing was "
                                             "changed.")
                                  .arg(QDir::toNativeSeparators(m_file)));
        m_source = m_scratch.filePath(QStringLiteral("restore.mow"));
        ruro::backupDatabase(m_file, m_source);
        ruro::migrations::migrateFile(m_source);
    }
    m_contents = readContents(m_source);
}

QString describe(const Contents& contents)
{
    QString text = counted(contents.accounts, "customer account", "customer accounts") + CrLf
        + counted(contents.equipment, "equipment record", "equipment records") + CrLf
        + counted(contents.invoices, "invoice", "invoices");
    if (contents.newestInvoice.isValid())
        text += QStringLiteral(", the newest of ") + ruro::shortDateText(contents.newestInvoice);
    return text;
}

QString beforeRestoreName(const QDateTime& moment)
{
    return QStringLiteral("before-restore-%1.mow").arg(moment.toString(QStringLiteral("yyyy-MM-dd HHmm")));
}

QString restore(const Candidate& candidate, const QString& liveDatabase, const QString& backupFolder,
                const ruro::CopyOptions& options)
{
    const QDir folder(backupFolder);
    if (!folder.mkpath(QStringLiteral(".")))
        throw ruro::Error(ruro::ErrorNumber::PathFileAccess,
                          QStringLiteral("The backup folder %1 cannot be made. Nothing was changed.")
                              .arg(QDir::toNativeSeparators(backupFolder)));
    // A second restore within the same minute keeps the first one's copy.
    QString before = folder.filePath(beforeRestoreName(QDateTime::currentDateTime()));
    for (int n = 2; QFileInfo::exists(before); ++n)
        before = folder.filePath(beforeRestoreName(QDateTime::currentDateTime()).replace(
            QStringLiteral(".mow"), QStringLiteral(" (%1).mow").arg(n)));
    ruro::backupDatabase(liveDatabase, before);
    ruro::restoreDatabase(candidate.source(), liveDatabase, options);
    return before;
}

} // namespace DatabaseRestore
