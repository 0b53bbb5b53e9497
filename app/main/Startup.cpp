/*
 * Runs the program's start-up in order. It sets the program folder and help file, takes the
 * running-copy lock, finds and checks the database, builds and loads the main window, loads the
 * company name, plays the splash and shows the main window. Main returns Ended at the first step
 * that stops start-up, and Running only when the main window has been shown. Each step after the
 * lock runs through trapped, which hands a ruro::Error or std::bad_alloc to startupErrorHandler.
 * That handler passes over errors 53 and 75, and logs and shows any other, after which Main shuts
 * down through stopAfterError.
 */
#include "Startup.h"

#include "ErrorLog.h"
#include "MessageBox.h"
#include "db/DatabaseCheck.h"
#include "db/EngineChoice.h"
#include "db/Migrations.h"
#include "shell/ProgramTitle.h"
#include "shell/WaitCursor.h"
#include "RunningCopyLock.h"
#include "frmMain.h"
#include "frmSplash.h"
#include "shell/modGlobal.h"
#include "profile/frmAddOwner.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLockFile>

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString ProcedureLabel = QStringLiteral("SubMain Load Procedure");

// "Error:" joined to the number as it prints with a sign place: "Error: 91", "Error:-3".
QString errorItem(qint32 number)
{
    return QStringLiteral("Error:") + (number >= 0 ? QStringLiteral(" ") : QString()) + QString::number(number);
}

} // namespace

Startup::Startup(const QString& programFolder)
    : m_folder(programFolder)
{
}

Startup::~Startup() = default;

Startup::Outcome Startup::Main()
{
    WaitCursor wait;
    modGlobal::setProgramFolder(m_folder);
    modGlobal::HelpFile = modGlobal::programPath(QStringLiteral("/help/sodwick.hlp"));
    QGuiApplication::clipboard()->clear();
    // The lock is owned by the Attempt returned here and would be released when Main returns,
    // unless it is moved out below.
    RunningCopyLock::Attempt lock = RunningCopyLock::take(m_folder);
    switch (lock.outcome) {
    case RunningCopyLock::Outcome::Taken:
        // Moved into modGlobal so the lock stays held for as long as the program runs.
        modGlobal::RunningCopyLock = std::move(lock.lock);
        break;
    case RunningCopyLock::Outcome::HeldByAnotherCopy:
        // The busy cursor is put back before each message, so the operator is not shown a wait
        // cursor while reading it.
        wait.restore();
        ruro::messageBox(ProgramTitle::Title + QStringLiteral(" is already running on this computer! "),
                         ruro::MessageStyle::Exclamation, ProgramTitle::Title);
        modGlobal::EndProcess();
        return Outcome::Ended;
    case RunningCopyLock::Outcome::CannotBeMade:
        // Without the lock a second copy could run at the same time: do not start.
        wait.restore();
        ruro::messageBox(ProgramTitle::Title + QStringLiteral(" cannot start: it cannot make its lock file in the folder")
                             + CrLf + QDir::toNativeSeparators(m_folder) + CrLf + CrLf + QStringLiteral("The reason: ")
                             + lock.reason + QLatin1Char('.') + CrLf + CrLf
                             + QStringLiteral("Free some space on the disk, or make the folder writable, then start ")
                             + ProgramTitle::Title + QStringLiteral(" again."),
                         ruro::MessageStyle::Critical, ProgramTitle::Title);
        modGlobal::EndProcess();
        return Outcome::Ended;
    }

    // found starts true for the same reason usable does below: when the handler passes over an
    // error, the step counts as done.
    bool found = true;
    if (!trapped([&] { found = FindDatabase(); }))
        return stopAfterError();
    if (!found) {
        wait.restore();
        ruro::messageBox(QStringLiteral("Database Not Found.") + CrLf + CrLf
                             + QStringLiteral("The database must reside in the folder where it was originally installed."),
                         ruro::MessageStyle::Critical, QStringLiteral(" ERROR - DATABASE NOT FOUND"));
        modGlobal::ShutDown();
        return Outcome::Ended;
    }
    // An error passed over by the handler counts as a usable file: the store then meets
    // the problem when it opens the file.
    bool usable = true;
    if (!trapped([&] { usable = CheckDatabase(); }))
        return stopAfterError();
    if (!usable) {
        modGlobal::ShutDown();
        return Outcome::Ended;
    }

    // The main window is kept in m_main so it outlives Main; LoadCompanyName and playSplash run
    // only after MDIForm_Load succeeds.
    if (!trapped([this] {
            m_main = std::make_unique<frmMain>();
            m_main->MDIForm_Load();
        }))
        return stopAfterError();
    if (!trapped([this] { LoadCompanyName(); }))
        return stopAfterError();
    // Checked after the company name is loaded; if the process has been ended by then, start-up
    // stops with no splash and no message.
    if (modGlobal::ProcessEnded())
        return Outcome::Ended;
    if (!trapped([this] { playSplash(); }))
        return stopAfterError();
    if (!trapped([this] { m_main->show(); }))
        return stopAfterError();
    return Outcome::Running;
}

bool Startup::FindDatabase()
{
    WaitCursor wait;
    // Makes the program folder the working directory before the database is looked for.
    if (QDir::currentPath() != m_folder)
        QDir::setCurrent(m_folder);
    const QString path = QDir(m_folder).filePath(QStringLiteral("ruro/ruro.mow"));
    // Beside where the file would be, database.ini may name the server that holds the
    // records instead; the check that follows reaches it or says why it cannot.
    return ruro::databaseFound(path);
}

bool Startup::CheckDatabase()
{
    WaitCursor wait;
    const QString path = QDir(m_folder).filePath(QStringLiteral("ruro/ruro.mow"));
    const ruro::DatabaseCheck check = ruro::checkDatabaseFile(path);
    switch (check.verdict) {
    case ruro::DatabaseCheck::Verdict::Usable:
        // Migrations are applied only to a database judged usable; every other verdict leaves it
        // untouched.
        ruro::migrations::migrateFile(path);
        return true;
    case ruro::DatabaseCheck::Verdict::Damaged:
        wait.restore();
        refuseDatabase(QStringLiteral(" ERROR - DATABASE DAMAGED"),
                       QStringLiteral("The database is damaged, or it is not a Sodwick database:"),
                       QStringLiteral("Restore your latest backup of the database, then start ") + ProgramTitle::Title
                           + QStringLiteral(" again."),
                       check);
        return false;
    case ruro::DatabaseCheck::Verdict::Newer:
        wait.restore();
        refuseDatabase(QStringLiteral(" ERROR - DATABASE FROM A NEWER VERSION"),
                       QStringLiteral("The database was made by a newer version of ") + ProgramTitle::Title
                           + QLatin1Char(':'),
                       QStringLiteral("Use it with that version of ") + ProgramTitle::Title + QLatin1Char('.'), check);
        return false;
    case ruro::DatabaseCheck::Verdict::Empty:
        // A station set up before the records were moved to the server, or a server
        // named by mistake: the records come from the computer that has them.
        wait.restore();
        refuseDatabase(QStringLiteral(" ERROR - NO RECORDS ON THE SERVER"),
                       QStringLiteral("The server named in %1 holds no %2 records yet:")
                           .arg(QDir::toNativeSeparators(QStringLiteral("ruro/database.ini")), ProgramTitle::Title),
                       QStringLiteral("Fill it from the computer whose %1 holds the records: there, choose Utils, "
                                      "Copy Records to a Server..., or run")
                               .arg(ProgramTitle::Title)
                           + CrLf + QStringLiteral("    sodwick copy-to-server \"%1\"").arg(ruro::engineChoiceFor(path).conninfo)
                           + CrLf + QStringLiteral("Then start %1 here again.").arg(ProgramTitle::Title),
                       check);
        return false;
    }
    // Reached only by a verdict that the switch does not list, and that verdict counts as
    // unusable.
    return false;
}

void Startup::refuseDatabase(const QString& title, const QString& what, const QString& todo,
                             const ruro::DatabaseCheck& check)
{
    // A non-empty check.server means the records are on a server, so the server is named in place
    // of the file path.
    const bool onServer = !check.server.isEmpty();
    const QString place =
        onServer ? check.server : QDir::toNativeSeparators(QDir(m_folder).filePath(QStringLiteral("ruro/ruro.mow")));
    // The log entry and the message carry the same words. Whatever appendOrExplain returns goes to
    // notLoggedNote, which adds its text to the end of the message.
    const QString logProblem =
        writeStartupLog(check.number, what + QLatin1Char(' ') + place + QStringLiteral(": ") + check.description);
    ruro::messageBox(what + CrLf + place + CrLf + check.description + CrLf + CrLf + ProgramTitle::Title
                         + (onServer ? QStringLiteral(" has left the server's database as it is. ")
                                     : QStringLiteral(" has left the file as it is. "))
                         + todo + ruro::errorlog::notLoggedNote(logProblem),
                     ruro::MessageStyle::Critical, title);
}

void Startup::LoadCompanyName()
{
    modGlobal::QueryShared(&dllRuro::LoadOwner);
    RecordSet* owner = modGlobal::rsShared.get();
    // A recordset that is at both its beginning and its end holds no owner row. The owner entry
    // form is then shown modally, and CompanyName is not set here. When there is no recordset at
    // all, the company name is skipped.
    if (owner && owner->bof() && owner->eof()) {
        WaitCursor::restoreAll();
        m_entryForm = std::make_unique<frmAddOwner>();
        m_entryForm->Form_Load();
        m_entryForm->showModal();
        // The shared recordset is closed on both paths, after the entry form has closed.
        modGlobal::CloseSharedRecordset();
        return;
    }
    if (owner)
        modGlobal::CompanyName = owner->value(QStringLiteral("Company")).toString();
    modGlobal::CloseSharedRecordset();
    WaitCursor::restoreAll();
}

void Startup::playSplash()
{
    // The splash is made, loaded and destroyed within this call, its destruction under a wait
    // cursor.
    auto splash = std::make_unique<frmSplash>();
    splash->Form_Load();
    WaitCursor wait;
    splash.reset();
}

bool Startup::trapped(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const ruro::Error& error) {
        // Only ruro::Error and std::bad_alloc are turned into the handler's result; bad_alloc is
        // given number 7 with the description "Out of memory". Any other exception leaves Main
        // uncaught.
        return startupErrorHandler(error.number(), error.description());
    } catch (const std::bad_alloc&) {
        return startupErrorHandler(7, QStringLiteral("Out of memory"));
    }
}

bool Startup::startupErrorHandler(qint32 number, const QString& description)
{
    // These two numbers count as passed over: true comes back, so the step counts as done, and
    // nothing is logged or shown.
    if (number == 53 || number == 75) {
        WaitCursor::restoreAll();
        return true;
    }
    const QString logProblem = writeStartupLog(number, description);
    ruro::messageBox(QStringLiteral("ERROR #") + QString::number(number) + CrLf + CrLf + description + CrLf
                         + QStringLiteral("In the: ModMain code module") + CrLf + QStringLiteral("Procedure: ")
                         + ProcedureLabel + ruro::errorlog::notLoggedNote(logProblem),
                     ruro::MessageStyle::Critical, ProgramTitle::Title);
    return false;
}

QString Startup::writeStartupLog(qint32 number, const QString& description)
{
    using namespace ruro::errorlog;
    WaitCursor wait;
    // The banner, a hyphen rule, a title line indented by 11 spaces and another rule, is handed to
    // appendOrExplain with the entry. Its return is what the callers pass to notLoggedNote.
    const QStringList banner{hyphenRule(), QString(11, QLatin1Char(' ')) + QStringLiteral("Sodwick - Error Log"),
                             hyphenRule()};
    const QStringList entry{blankRule(),
                            dateAndTime(QDateTime::currentDateTime()) + QLatin1Char(' ') + errorItem(number),
                            ProcedureLabel,
                            QStringLiteral("---"),
                            description,
                            hyphenRule()};
    return appendOrExplain(modGlobal::programPath(QStringLiteral("/error.log")), banner, entry);
}

Startup::Outcome Startup::stopAfterError()
{
    // Nothing is on screen once start-up stops: end the program rather than leave an
    // invisible process behind.
    modGlobal::ShutDown();
    return Outcome::Ended;
}
