#include "DatabaseTasks.h"

#include "AutomaticBackups.h"
#include "BackupSettings.h"
#include "CopyProgressBar.h"
#include "DataDialogs.h"
#include "DatabaseRestore.h"

#include "Error.h"
#include "ErrorLog.h"
#include "MessageBox.h"
#include "db/Backup.h"
#include "db/EngineChoice.h"
#include "shell/ProgramTitle.h"
#include "shell/WaitCursor.h"
#include "shell/FileDialogs.h"
#include "shell/modGlobal.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace DatabaseTasks {

namespace {

const QString CrLf = QStringLiteral("\r\n");

QString liveDatabase()
{
    return modGlobal::programPath(QStringLiteral("/ruro/ruro.mow"));
}

void logFailure(const QString& procedure, const ruro::Error& error)
{
    using namespace ruro::errorlog;
    const QStringList banner{hyphenRule(), QString(11, QLatin1Char(' ')) + QStringLiteral("Sodwick - Error Log"),
                             hyphenRule()};
    const QStringList entry{blankRule(),
                            dateAndTime(QDateTime::currentDateTime()) + QStringLiteral(" Error: ")
                                + QString::number(error.number()),
                            procedure,
                            QStringLiteral("---"),
                            error.description(),
                            hyphenRule()};
    try {
        append(modGlobal::programPath(QStringLiteral("/error.log")), banner, entry);
    } catch (const ruro::Error&) {
        // The message box still tells the failure.
    }
}

// The first suggestion is the Documents folder, which a fresh account may not have yet.
void makeDocumentsFolder(const QString& target)
{
    const QString folder = QFileInfo(target).absolutePath();
    if (folder == QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        QDir().mkpath(folder);
}

} // namespace

QString defaultBackupName(const QDateTime& moment)
{
    return QStringLiteral("Sodwick %1.mow").arg(moment.toString(QStringLiteral("yyyy-MM-dd HHmm")));
}

void backUp(QWidget* parent)
{
    const DataDialogs::BackupChoice suggested{
        QDir(BackupSettings::lastFolder()).filePath(defaultBackupName(QDateTime::currentDateTime())),
        BackupSettings::chosenAutomaticFolder()};
    const std::optional<DataDialogs::BackupChoice> choice = DataDialogs::chooseBackup(parent, suggested);
    if (!choice)
        return;
    BackupSettings::setChosenAutomaticFolder(choice->automaticFolder);

    const QString target = QFileInfo(choice->file).absoluteFilePath();
    makeDocumentsFolder(target);
    try {
        CopyProgressBar bar(parent, QObject::tr("Backing up the database..."), QObject::tr("Checking the backup..."));
        ruro::CopyOptions options;
        options.progress = bar.report();
        ruro::backupDatabase(liveDatabase(), target, options);
    } catch (const ruro::Error& error) {
        ruro::messageBox(QStringLiteral("The database was NOT backed up.") + CrLf + CrLf + error.description(),
                         ruro::MessageStyle::Critical, ProgramTitle::Title);
        return;
    }
    BackupSettings::setLastFolder(QFileInfo(target).absolutePath());
    BackupSettings::setLastBackup(QDateTime::currentDateTime());
    ruro::messageBox(QStringLiteral("The database was backed up to") + CrLf + CrLf + QDir::toNativeSeparators(target),
                     ruro::MessageStyle::Information, ProgramTitle::Title);
}

void exportCsv(QWidget* parent)
{
    const DataDialogs::ExportChoice suggested{
        reports::ExportTable::Accounts,
        QDir(BackupSettings::lastExportFolder())
            .filePath(DataDialogs::exportFileName(reports::ExportTable::Accounts, QDate::currentDate()))};
    const std::optional<DataDialogs::ExportChoice> choice = DataDialogs::chooseExport(parent, suggested);
    if (!choice)
        return;
    const QString target = QFileInfo(choice->file).absoluteFilePath();
    makeDocumentsFolder(target);
    try {
        WaitCursor wait;
        reports::exportTable(liveDatabase(), choice->table, target);
    } catch (const ruro::Error& error) {
        ruro::messageBox(QStringLiteral("Nothing was exported.") + CrLf + CrLf + error.description(),
                         ruro::MessageStyle::Critical, ProgramTitle::Title);
        return;
    }
    BackupSettings::setLastExportFolder(QFileInfo(target).absolutePath());
    ruro::messageBox(QStringLiteral("The records were exported to") + CrLf + CrLf + QDir::toNativeSeparators(target),
                     ruro::MessageStyle::Information, ProgramTitle::Title);
}

bool restore(QWidget* parent, const std::function<bool()>& closeWindows)
{
    const auto refused = [](const QString& why) {
        ruro::messageBox(QStringLiteral("The database was NOT restored.") + CrLf + CrLf + why,
                         ruro::MessageStyle::Critical, ProgramTitle::Title);
        return false;
    };
    // Told before a file is chosen: the operator would choose it for nothing.
    try {
        if (ruro::engineChoiceFor(liveDatabase()).kind == ruro::EngineChoice::Kind::Postgres) {
            return refused(QStringLiteral("The records are on the server that %1 names, and a backup is not "
                                          "restored onto a server. Nothing was changed.")
                               .arg(QDir::toNativeSeparators(ruro::engineSettingsPath(liveDatabase()))));
        }
    } catch (const ruro::Error& error) {
        return refused(error.description());
    }
    const QString file = FileDialogs::openFileName(parent, QObject::tr("Restore Database"), BackupSettings::lastFolder(),
                                                   QStringLiteral("Sodwick databases (*.mow);;All files (*)"));
    if (file.isEmpty())
        return false;
    std::optional<DatabaseRestore::Candidate> candidate;
    try {
        WaitCursor wait;
        candidate.emplace(file);
    } catch (const ruro::Error& error) {
        return refused(error.description());
    }

    const QString backupFolder = BackupSettings::automaticFolder();
    const QString question =
        QStringLiteral("Restore the database from") + CrLf + QDir::toNativeSeparators(candidate->file()) + CrLf + CrLf
        + QStringLiteral("It holds:") + CrLf + DatabaseRestore::describe(candidate->contents()) + CrLf + CrLf
        + QStringLiteral("The database in use now is first backed up into") + CrLf
        + QDir::toNativeSeparators(backupFolder) + CrLf
        + QStringLiteral("and then replaced by this one. Every open window is closed.") + CrLf + CrLf
        + QStringLiteral("Restore it?");
    if (ruro::messageBox(question, ruro::MessageStyle::Question, ProgramTitle::Title + QStringLiteral(" - Restore"))
        != ruro::MessageAnswer::Yes)
        return false;
    if (!closeWindows())
        return refused(QStringLiteral("A window stayed open. Close every window, then restore again."));

    QString before;
    try {
        CopyProgressBar bar(parent, QObject::tr("Restoring the database..."), QString());
        ruro::CopyOptions options;
        options.progress = bar.report();
        before = DatabaseRestore::restore(*candidate, liveDatabase(), backupFolder, options);
    } catch (const ruro::Error& error) {
        logFailure(QStringLiteral("Restore Database"), error);
        return refused(error.description() + CrLf + CrLf + QStringLiteral("The database in use is as it was."));
    }
    ruro::messageBox(QStringLiteral("The database was restored from") + CrLf + QDir::toNativeSeparators(candidate->file())
                         + CrLf + CrLf + QStringLiteral("The database as it was before is kept as") + CrLf
                         + QDir::toNativeSeparators(before),
                     ruro::MessageStyle::Information, ProgramTitle::Title);
    return true;
}

void backUpAtClose()
{
    // Nothing to keep when the program runs without its database. A station whose
    // records are on a server keeps a daily copy of them as a file all the same.
    if (modGlobal::ProgramFolder().isEmpty())
        return;
    try {
        if (!ruro::databaseFound(liveDatabase()))
            return;
        WaitCursor wait;
        AutomaticBackups::takeDaily(liveDatabase(), BackupSettings::automaticFolder(), QDate::currentDate());
        BackupSettings::setFailureTold(false);
        BackupSettings::setUntoldFailure(QString());
    } catch (const ruro::Error& error) {
        logFailure(QStringLiteral("Automatic Backup"), error);
        // Told at the next start: a box now would hold the closing up until answered.
        if (!BackupSettings::failureTold()) {
            BackupSettings::setUntoldFailure(error.description());
            BackupSettings::setFailureTold(true);
        }
    }
}

void tellFailedBackup()
{
    const QString failure = BackupSettings::untoldFailure();
    if (failure.isEmpty())
        return;
    BackupSettings::setUntoldFailure(QString());
    ruro::messageBox(QStringLiteral("The automatic backup when Sodwick last closed could not be written. The database "
                                    "itself is unchanged; error.log has the details.")
                         + CrLf + CrLf + failure,
                     ruro::MessageStyle::Exclamation, ProgramTitle::Title);
}

QString backupNotice()
{
    return AutomaticBackups::staleNotice(
        AutomaticBackups::newestBackup(BackupSettings::automaticFolder(), BackupSettings::lastBackup()),
        QDateTime::currentDateTime());
}

} // namespace DatabaseTasks
