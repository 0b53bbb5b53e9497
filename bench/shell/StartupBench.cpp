// Start-up to the main window's first paint, for Sodwick and for a bare Qt program
// with the same frame (QMainWindow, QMdiArea, the same menu bar).
//
//   bench_shell_startup prepare FOLDER ROWS   a program folder: profile + ROWS accounts
//   bench_shell_startup sodwick FOLDER        Sodwick's start-up on that folder
//   bench_shell_startup home FOLDER           the same, to the home view's first paint
//                                             and then to its figures on screen
//   bench_shell_startup bare                  the bare program
//
// The runs print "first-paint-ns <CLOCK_REALTIME>" and "in-process-ms <main to paint>"
// and end at once; startup_bench.sh launches them and adds the time before main().
// The home run prints the same for the home view's first paint, then
// "figures-ns" and "figures-in-process-ms" once its figures are painted. It finds the
// view by name only, so that this file builds against a revision without one.
#include "db/Connection.h"
#include "db/Migrations.h"
#include "shell/MessageBoxes.h"
#include "main/Startup.h"
#include "main/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

QElapsedTimer sinceMain;

// Reports the first paint of any widget of the watched window, then ends the process.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget* window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->window() == m_window)
                report();
        }
        return false;
    }

private:
    static void report()
    {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::printf("first-paint-ns %lld\nin-process-ms %.2f\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec,
                    sinceMain.nsecsElapsed() / 1e6);
        std::fflush(stdout);
        std::_Exit(0);
    }
    QWidget* m_window;
};

// The home view's first paint, then the first paint that shows its figures: the
// services label no longer waiting.
class HomeViewPaint : public QObject
{
public:
    HomeViewPaint() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        if (!m_painted && widget->objectName() == QLatin1String("HomeView")) {
            m_painted = true;
            print("first-paint-ns", "in-process-ms");
        }
        auto* label = qobject_cast<QLabel*>(watched);
        if (m_painted && label && label->objectName() == QLatin1String("lblServices")
            && label->text() != QLatin1String("...")) {
            print("figures-ns", "figures-in-process-ms");
            std::_Exit(0);
        }
        return false;
    }

private:
    static void print(const char* clock, const char* inProcess)
    {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::printf("%s %lld\n%s %.2f\n", clock, (long long)now.tv_sec * 1000000000LL + now.tv_nsec, inProcess,
                    sinceMain.nsecsElapsed() / 1e6);
        std::fflush(stdout);
    }
    bool m_painted = false;
};

int prepare(const QString& folder, int rows)
{
    QDir(folder).mkpath(QStringLiteral("ruro"));
    const QString database = QDir(folder).filePath(QStringLiteral("ruro/ruro.mow"));
    QFile::remove(database);
    ruro::migrations::createDatabase(database);
    ruro::Connection db;
    db.setConnectionString(QStringLiteral("Data Source=") + database + QLatin1Char(';'));
    db.open();
    db.beginTrans();
    db.execute(QStringLiteral("INSERT INTO tblOwner (OwnerID,LName,FName,Company,Address,City,State,Zip,FullName,Phone)"
                              " VALUES ('O-1','Reed','Dana','Greenway Lawn Care','4 Elm St','Springfield','IL',"
                              "'62701','Dana Reed','217-555-0199')"));
    db.execute(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                   "INSERT INTO tblMain (RuroID,LName,FName,Company,Address,City,State,Zip,Phone1,Fee,Mow,Edge,"
                   "Schedule,StartDate,AcctBalance,PastDueAmount,Notes) SELECT 'L-' || i, 'Last' || i, 'First', "
                   "'Company ' || i, i || ' Elm Street', 'Springfield', 'IL', '62701', '217-555-0100', 25 + i % 40, "
                   "'YES', 'NO', 'Weekly', '3/5/2007', i % 300, i % 7, 'Back gate, mind the dog' FROM n")
                   .arg(rows));
    // Two invoices an account over the last year, and where payments are kept, one
    // payment: what the home view reads.
    // Dates as the store writes them: M/d/yyyy.
    const auto shortDate = [](const char* modifier) {
        return QStringLiteral("(CAST(strftime('%m', 'now', %1) AS INTEGER) || '/' || CAST(strftime('%d', 'now', %1) "
                              "AS INTEGER) || '/' || strftime('%Y', 'now', %1))")
            .arg(QLatin1String(modifier));
    };
    db.execute(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                   "INSERT INTO tblInvoice (InvoiceID,RuroID,Company,CurrentCharge,PastDueAmount,InvoiceAmount,"
                   "InvoiceDate,DueDate) SELECT 'I-' || i, 'L-' || ((i + 1) / 2), 'Company ' || ((i + 1) / 2), 30, 0, "
                   "30, %2, %3 FROM n")
                   .arg(2 * rows)
                   .arg(shortDate("'-' || (i % 360) || ' days'"), shortDate("'-' || (i % 360 - 10) || ' days'")));
    if (db.execute(QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'tblPayment'"))->recordCount() > 0) {
        db.execute(QStringLiteral(
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO tblPayment (PaymentID,RuroID,PaymentDate,Amount,Method) SELECT 'P-' || i, "
                       "'L-' || i, date('now', '-' || (i % 360) || ' days'), 30, 'Check' FROM n")
                       .arg(rows));
    }
    db.commitTrans();
    db.close();
    return 0;
}

void buildBareMenus(QMainWindow& window)
{
    const QList<std::pair<QString, QStringList>> menus{
        {QStringLiteral("&Add"),
         {"Add New Customer Account", "Add and Print New Invoice", "Add Payment Received", "Add New Equipment",
          "e&Xit"}},
        {QStringLiteral("&Edit"), {"Edit Account", "Edit Equipment Record", "EditCompany Profile"}},
        {QStringLiteral("&Utils"),
         {"Delete Customer Accounts", "Delete Invoices", "Delete Equipment and Maintenance Record"}},
        {QStringLiteral("&Reports"),
         {"Customer Account Report", "Past Due Accounts", "Ruro Service Schedules", "Equipment Inventory List Report",
          "Equipment Maintenance Schedules"}},
        {QStringLiteral("&Window"), {"Cascade", "Tile Vertically", "Tile Horizontally", "Arrange Icons"}},
        {QStringLiteral("Help"), {"Sodwick Help", "Check For Updates", "About Sodwick"}},
    };
    for (const auto& [title, entries] : menus) {
        QMenu* menu = window.menuBar()->addMenu(title);
        for (int i = 0; i < entries.size(); ++i) {
            if (i > 0)
                menu->addSeparator();
            menu->addAction(entries[i]);
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    sinceMain.start();
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("prepare") && argc > 3)
        return prepare(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));

    QApplication app(argc, argv);
    if (mode == QLatin1String("bare")) {
        QMainWindow window;
        window.setCentralWidget(new QMdiArea);
        buildBareMenus(window);
        window.resize(1000, 700);
        window.setWindowTitle(QStringLiteral("Sodwick  -  2.0"));
        FirstPaint watch(&window);
        window.show();
        return QApplication::exec();
    }
    if (mode == QLatin1String("home") && argc > 2) {
        QApplication::setQuitOnLastWindowClosed(false);
        MessageBoxes::install();
        Startup startup(QString::fromLocal8Bit(argv[2]));
        HomeViewPaint watch;
        if (startup.Main() != Startup::Outcome::Running)
            return 1;
        return QApplication::exec();
    }
    if (mode == QLatin1String("sodwick") && argc > 2) {
        QApplication::setQuitOnLastWindowClosed(false);
        MessageBoxes::install();
        Startup startup(QString::fromLocal8Bit(argv[2]));
        // The main window is made inside Main(); watch every window and keep the one
        // that turns out to be it.
        struct MainWindowPaint : QObject
        {
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (event->type() == QEvent::Show && qobject_cast<frmMain*>(watched) && !watch)
                    watch = std::make_unique<FirstPaint>(static_cast<QWidget*>(watched));
                return false;
            }
            std::unique_ptr<FirstPaint> watch;
        } mainWindow;
        app.installEventFilter(&mainWindow);
        if (startup.Main() != Startup::Outcome::Running)
            return 1;
        return QApplication::exec();
    }
    std::fprintf(stderr, "usage: %s prepare FOLDER ROWS | sodwick FOLDER | home FOLDER | bare\n", argv[0]);
    return 2;
}
