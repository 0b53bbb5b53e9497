#include "reports/ReportWindows.h"
#include "shell/MessageBoxes.h"
#include "main/CommandLine.h"
#include "main/Startup.h"
#include "shell/modGlobal.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    if (CommandLine::wanted(argc, argv)) {
        CommandLine::choosePlatform();
        QApplication app(argc, argv);
        return CommandLine::run(QCoreApplication::arguments());
    }
    QApplication app(argc, argv);
    // The program ends only through ShutDown, never because a window was the last.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QCoreApplication::applicationDirPath() + QStringLiteral("/images/screen.bmp")));
    MessageBoxes::install();
    modGlobal::setReportDataRelease(reports::releaseReportData);
    Startup startup(QCoreApplication::applicationDirPath());
    if (startup.Main() != Startup::Outcome::Running)
        return 0;
    return QApplication::exec();
}
