#include "Startup.h"

#include "ErrorLog.h"
#include "MessageBox.h"
#include "shell/ProgramTitle.h"
#include "shell/WaitCursor.h"
#include "frmMain.h"
#include "frmSplash.h"
#include "shell/modGlobal.h"
#include "profile/frmAddOwner.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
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
    if (anotherCopyRunning()) {
        wait.restore();
        ruro::messageBox(ProgramTitle::Title + QStringLiteral(" is already running on this computer! "),
                         ruro::MessageStyle::Exclamation, ProgramTitle::Title);
        modGlobal::EndProcess();
        return Outcome::Ended;
    }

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

    if (!trapped([this] {
            m_main = std::make_unique<frmMain>();
            m_main->MDIForm_Load();
        }))
        return stopAfterError();
    if (!trapped([this] { LoadCompanyName(); }))
        return stopAfterError();
    if (modGlobal::ProcessEnded())
        return Outcome::Ended;
    if (!trapped([this] { playSplash(); }))
        return stopAfterError();
    if (!trapped([this] { m_main->show(); }))
        return stopAfterError();
    return Outcome::Running;
}

bool Startup::anotherCopyRunning()
{
    auto lock = std::make_unique<QLockFile>(QDir(m_folder).filePath(QStringLiteral("sodwick.lock")));
    // A copy may run for days: only a lock whose process is gone is stale.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        modGlobal::RunningCopyLock = std::move(lock);
        return false;
    }
    // A folder where no lock can be made does not stop the program.
    return lock->error() == QLockFile::LockFailedError;
}

bool Startup::FindDatabase()
{
    WaitCursor wait;
    if (QDir::currentPath() != m_folder)
        QDir::setCurrent(m_folder);
    return QFileInfo(QDir(m_folder).filePath(QStringLiteral("ruro/ruro.mow"))).isFile();
}

void Startup::LoadCompanyName()
{
    modGlobal::QueryShared(&dllRuro::LoadOwner);
    RecordSet* owner = modGlobal::rsShared.get();
    if (owner && owner->bof() && owner->eof()) {
        WaitCursor::restoreAll();
        m_entryForm = std::make_unique<frmAddOwner>();
        m_entryForm->Form_Load();
        m_entryForm->showModal();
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
        return startupErrorHandler(error.number(), error.description());
    } catch (const std::bad_alloc&) {
        return startupErrorHandler(7, QStringLiteral("Out of memory"));
    }
}

bool Startup::startupErrorHandler(qint32 number, const QString& description)
{
    if (number == 53 || number == 75) {
        WaitCursor::restoreAll();
        return true;
    }
    {
        using namespace ruro::errorlog;
        WaitCursor wait;
        const QStringList banner{hyphenRule(), QString(11, QLatin1Char(' ')) + QStringLiteral("Sodwick - Error Log"),
                                 hyphenRule()};
        const QStringList entry{blankRule(),
                                dateAndTime(QDateTime::currentDateTime()) + QLatin1Char(' ') + errorItem(number),
                                ProcedureLabel,
                                QStringLiteral("---"),
                                description,
                                hyphenRule()};
        try {
            append(modGlobal::programPath(QStringLiteral("/error.log")), banner, entry);
        } catch (const ruro::Error&) {
            // The message below still tells the error.
        }
    }
    ruro::messageBox(QStringLiteral("ERROR #") + QString::number(number) + CrLf + CrLf + description + CrLf
                         + QStringLiteral("In the: ModMain code module") + CrLf + QStringLiteral("Procedure: ")
                         + ProcedureLabel,
                     ruro::MessageStyle::Critical, ProgramTitle::Title);
    return false;
}

Startup::Outcome Startup::stopAfterError()
{
    // Nothing is on screen once start-up stops: end the program rather than leave an
    // invisible process behind.
    modGlobal::ShutDown();
    return Outcome::Ended;
}
