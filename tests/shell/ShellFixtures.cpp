#include "ShellFixtures.h"

#include "db/Connection.h"
#include "shell/WaitCursor.h"
#include "main/frmSplash.h"
#include "shell/modGlobal.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLockFile>
#include <QTimer>
#include <QWidget>

ProcessEndRecorder::ProcessEndRecorder()
{
    resetProgramState();
    modGlobal::setProcessEnd([] {});
    modGlobal::setReportDataRelease([this] { m_reportDataReleased = true; });
}

ProcessEndRecorder::~ProcessEndRecorder()
{
    modGlobal::setReportDataRelease({});
    resetProgramState();
    // Left installed: a test process must never end through the program's ShutDown.
    modGlobal::setProcessEnd([] {});
}

bool ProcessEndRecorder::ended() const
{
    return modGlobal::ProcessEnded();
}

void ProcessEndRecorder::resetProgramState()
{
    modGlobal::SharedRuro.reset();
    modGlobal::rsShared.reset();
    modGlobal::RunningCopyLock.reset();
    modGlobal::CompanyName.clear();
    modGlobal::HelpFile.clear();
    WaitCursor::restoreAll();
}

ShownWindows::ShownWindows()
{
    qApp->installEventFilter(this);
}

ShownWindows::~ShownWindows()
{
    qApp->removeEventFilter(this);
}

bool ShownWindows::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow() && !widget->objectName().isEmpty()) {
            m_names.append(widget->objectName());
            if (auto* splash = qobject_cast<frmSplash*>(widget))
                m_splashUser = splash->lblUser->text();
        }
    }
    return QObject::eventFilter(watched, event);
}

void whenVisible(const QString& name, std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, name, action] {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            if (window->objectName() == name && window->isVisible()) {
                timer->stop();
                timer->deleteLater();
                action(window);
                return;
            }
        }
    });
    timer->start();
}

RecordSetPtr query(const QString& folder, const QString& statement)
{
    ruro::Connection connection;
    connection.setConnectionString(QStringLiteral("Data Source=") + QDir(folder).filePath(QStringLiteral("ruro/ruro.mow"))
                                   + QLatin1Char(';'));
    connection.open();
    RecordSetPtr records = connection.execute(statement);
    connection.close();
    return records;
}

QString profileInsert(const QString& company)
{
    return QStringLiteral("INSERT INTO tblOwner (OwnerID,LName,FName,Company,Address,City,State,Zip,FullName,Phone) "
                          "VALUES ('O-1','Reed','Dana','%1','4 Elm St','Springfield','IL','62701','Dana Reed',"
                          "'217-555-0199');")
        .arg(QString(company).replace(QLatin1Char('\''), QStringLiteral("''")));
}
