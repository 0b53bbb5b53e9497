#include "ScriptedMessageBoxes.h"
#include "ShellFixtures.h"
#include "TestDatabase.h"

#include "MessageBox.h"
#include "profile/frmEditOwner.h"
#include "main/HelpWindow.h"
#include "shell/MessageBoxes.h"
#include "shell/WaitCursor.h"
#include "main/frmAbout.h"
#include "main/frmMain.h"
#include "main/frmSplash.h"
#include "shell/RecordsChanged.h"
#include "shell/modGlobal.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using ChildForm = frmMain::ChildForm;
using Report = frmMain::Report;

class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuTree_data();
    void menuTree();
    void guardWarnsWhenNothingToWorkOn_data();
    void guardWarnsWhenNothingToWorkOn();
    void guardPassesAndOpens_data();
    void guardPassesAndOpens();
    void editOwnerOpensFilledChildWindow();
    void guardSaysWhenRecordsCannotBeRead_data();
    void guardSaysWhenRecordsCannotBeRead();
    void closingEndsThroughShutDown_data();
    void closingEndsThroughShutDown();
    void closingAsksAboutChangedForms_data();
    void closingAsksAboutChangedForms();
    void tiling_data();
    void tiling();
    void arrangingKeepsEveryWindowWhole_data();
    void arrangingKeepsEveryWindowWhole();
    void childTitlesAndTheWindowList();
    void closeAndCloseAll();
    void escapeClosesAskingAboutChanges_data();
    void escapeClosesAskingAboutChanges();
    void f1OpensTheActiveFormsTopic_data();
    void f1OpensTheActiveFormsTopic();
    void firstRunOpensCentredAtNinetyPercent();
    void placementIsRemembered_data();
    void placementIsRemembered();
    void statusBarFigures();
    void aboutWindow();
    void splashWindow();
    void helpOpensAtContentsWithEveryEntry();
    void messageBoxStyles_data();
    void messageBoxStyles();
    void messageBoxRestoresPointerAndNamesUntitled();

private:
    std::unique_ptr<frmMain> makeMainWindow();

    std::unique_ptr<ProcessEndRecorder> m_end;
    std::unique_ptr<ScriptedMessageBoxes> m_boxes;
    std::unique_ptr<TestDatabase> m_db;
};

void tst_MainWindow::init()
{
    m_end = std::make_unique<ProcessEndRecorder>();
    m_boxes = std::make_unique<ScriptedMessageBoxes>();
    m_db = std::make_unique<TestDatabase>();
    modGlobal::setProgramFolder(m_db->folder());
}

void tst_MainWindow::cleanup()
{
    m_end.reset();
    m_boxes.reset();
    m_db.reset();
}

std::unique_ptr<frmMain> tst_MainWindow::makeMainWindow()
{
    auto window = std::make_unique<frmMain>();
    window->MDIForm_Load();
    window->show();
    return window;
}

void tst_MainWindow::menuTree_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("entries"); // name=caption

    QTest::newRow("Add") << 0 << "mnuAdd" << "&Add"
                         << QStringList{"mnuAddRuro=Add New Customer Account",
                                        "mnuAddNewInvoice=Add and Print New Invoice",
                                        "mnuAddInvoiceMany=Invoice Many Accounts...",
                                        "mnuAddPaymentReceived=Add Payment Received",
                                        "mnuAddEquipmentMaintenance=Add New Equipment", "mnuAddExit=e&Xit"};
    QTest::newRow("Edit") << 1 << "mnuEdit" << "&Edit"
                          << QStringList{"mnuEditAccount=Edit Account", "mnuEditEquipment=Edit Equipment Record",
                                         "mnuEditOwner=Edit Company Profile"};
    QTest::newRow("Utils") << 2 << "mnuUtils" << "&Utils"
                           << QStringList{"mnuUtilsDeleteAccount=Delete Customer Accounts",
                                          "mnuUtilsDeleteInvoice=Delete Invoices",
                                          "mnuUtilsVoidPayment=Void Payment", "mnuUtilsVoidInvoice=Void Invoice",
                                          "mnuUtilsDeleteMaintenance=Delete Equipment and Maintenance Record",
                                          "mnuUtilsBackUpDatabase=Back Up Database...",
                                          "mnuUtilsRestoreDatabase=Restore Database...",
                                          "mnuUtilsExportCsv=Export to CSV...",
                                          "mnuUtilsImportAccounts=Import Accounts from CSV...",
                                          "mnuUtilsCopyToServer=Copy Records to a Server..."};
    QTest::newRow("Reports") << 3 << "mnuReportS" << "&Reports"
                             << QStringList{"mnuReportsAccountReport=Customer Account Report",
                                            "mnuReportsPastDueAccounts=Past Due Accounts",
                                            "mnuReportSchedule=Ruro Service Schedules",
                                            "mnuReportMaintenance=Equipment Inventory List Report",
                                            "mnuReportMaintenanceSchedules=Equipment Maintenance Schedules",
                                            "mnuReportsInvoices=Invoices...",
                                            "mnuReportsCustomerStatement=Customer Statement...",
                                            "mnuReportsAllStatements=Statements for All Accounts with a Balance...",
                                            "mnuReportsReceivablesAging=Receivables Aging",
                                            "mnuReportsServiceDue=Service Due"};
    QTest::newRow("Window") << 4 << "mnuWindow" << "&Window"
                            << QStringList{"mnuWindowCascade=Cascade", "mnuWindowV=Tile Vertically",
                                           "mnuWindowH=Tile Horizontally", "mnuWindowArrangeIcons=Arrange Icons",
                                           "mnuWindowClose=Close", "mnuWindowCloseAll=Close All"};
    QTest::newRow("Help") << 5 << "mnuHelp" << "Help"
                          << QStringList{"mnuHelpShowHelp=Sodwick Help", "mnuHelpCheckUpdates=Check For Updates",
                                         "mnuHelpAbout=About Sodwick"};
}

void tst_MainWindow::menuTree()
{
    QFETCH(int, position);
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QStringList, entries);

    frmMain window;
    const QList<QAction*> topLevel = window.menuBar()->actions();
    QCOMPARE(topLevel.size(), 6);
    QMenu* shown = topLevel[position]->menu();
    QVERIFY(shown);
    QCOMPARE(shown->objectName(), menu);
    QCOMPARE(shown->title(), caption);

    // Entries with a separator between every two neighbours, and nothing else.
    const QList<QAction*> actions = shown->actions();
    QCOMPARE(actions.size(), entries.size() * 2 - 1);
    for (int i = 0; i < actions.size(); ++i) {
        QCOMPARE(actions[i]->isSeparator(), i % 2 == 1);
        if (i % 2 == 0) {
            const QStringList entry = entries[i / 2].split(QLatin1Char('='));
            QCOMPARE(actions[i]->objectName(), entry[0]);
            QCOMPARE(actions[i]->text(), entry[1]);
        }
    }
}

void tst_MainWindow::guardWarnsWhenNothingToWorkOn_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("arrange");
    QTest::addColumn<QString>("message");

    const QString empty;
    QTest::newRow("invoice") << "mnuAddNewInvoice" << empty << "No Account records were found! ";
    QTest::newRow("many invoices") << "mnuAddInvoiceMany" << empty << "No Account records were found! ";
    QTest::newRow("payment") << "mnuAddPaymentReceived" << empty << "No Account records were found! ";
    QTest::newRow("edit account") << "mnuEditAccount" << empty << "No Account record was found to edit! ";
    QTest::newRow("edit equipment") << "mnuEditEquipment" << empty << "No Equipment records were found to edit! ";
    QTest::newRow("edit owner") << "mnuEditOwner" << empty << "No Owner record was found to edit! ";
    QTest::newRow("delete account") << "mnuUtilsDeleteAccount" << empty << "No Account records were found to delete! ";
    QTest::newRow("delete invoice") << "mnuUtilsDeleteInvoice" << empty << "No Invoices were found to delete! ";
    QTest::newRow("delete equipment") << "mnuUtilsDeleteMaintenance" << empty
                                      << "No Maintenance records were found to delete! ";
    QTest::newRow("account report") << "mnuReportsAccountReport" << empty << "No Account records were found! ";
    QTest::newRow("past due report") << "mnuReportsPastDueAccounts" << empty << "No Past Due Accounts were found! ";
    QTest::newRow("past due, none owing")
        << "mnuReportsPastDueAccounts"
        << "INSERT INTO tblMain (RuroID, Company, PastDueAmount) VALUES ('L-1', 'Paid Up', 0);"
        << "No Past Due Accounts were found! ";
    QTest::newRow("schedule report") << "mnuReportSchedule" << empty << "No Account records were found! ";
    QTest::newRow("inventory report") << "mnuReportMaintenance" << empty << "No Equipment records were found! ";
    QTest::newRow("maintenance report") << "mnuReportMaintenanceSchedules" << empty
                                        << "No Equipment records were found! ";
    QTest::newRow("invoices list") << "mnuReportsInvoices" << empty << "No Invoices were found! ";
    QTest::newRow("void payment") << "mnuUtilsVoidPayment" << empty << "No Payments were found to void! ";
    QTest::newRow("void payment, every payment void")
        << "mnuUtilsVoidPayment" << "INSERT INTO tblPayment (PaymentID, VoidDate) VALUES ('P-1', '2026-12-01');"
        << "No Payments were found to void! ";
    QTest::newRow("void invoice, every invoice void")
        << "mnuUtilsVoidInvoice" << "INSERT INTO tblInvoice (InvoiceID, VoidDate) VALUES ('I-1', '2026-12-01');"
        << "No Invoices were found to void! ";
    QTest::newRow("customer statement") << "mnuReportsCustomerStatement" << empty << "No Account records were found! ";
    QTest::newRow("receivables aging") << "mnuReportsReceivablesAging" << empty << "No Account records were found! ";
}

void tst_MainWindow::guardWarnsWhenNothingToWorkOn()
{
    QFETCH(QString, entry);
    QFETCH(QString, arrange);
    QFETCH(QString, message);
    if (!arrange.isEmpty())
        m_db->exec(arrange);

    auto window = makeMainWindow();
    bool opened = false;
    for (auto form : {ChildForm::AddInvoice, ChildForm::AddPayment, ChildForm::EditAccount, ChildForm::EditEquipment,
                      ChildForm::DeleteAccount, ChildForm::DeleteInvoice, ChildForm::DeleteEquipment,
                      ChildForm::InvoiceList, ChildForm::VoidPayment, ChildForm::VoidInvoice,
                      ChildForm::CustomerStatement, ChildForm::InvoiceMany}) {
        window->setFormFactory(form, [&opened] {
            opened = true;
            return new QWidget;
        });
    }
    for (auto report : {Report::Accounts, Report::PastDue, Report::Schedule, Report::Maintenance,
                        Report::MaintenanceSchedules, Report::ReceivablesAging})
        window->setReportOpener(report, [&opened](frmMain&) { opened = true; });

    window->findChild<QAction*>(entry)->trigger();

    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown()[0].text, message);
    QCOMPARE(m_boxes->shown()[0].style, 48);
    QCOMPARE(m_boxes->shown()[0].title, QStringLiteral("Sodwick"));
    QVERIFY(!opened);
    QVERIFY(window->mdiArea()->subWindowList().isEmpty());
    QVERIFY(!modGlobal::rsShared);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_MainWindow::guardPassesAndOpens_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("arrange");
    QTest::addColumn<int>("form");   // -1: a report
    QTest::addColumn<int>("report"); // -1: a form

    const QString account = QStringLiteral("INSERT INTO tblMain (RuroID, Company, PastDueAmount) "
                                           "VALUES ('L-1', 'Owing', -5);");
    const QString equipment = QStringLiteral("INSERT INTO tblEquip (EquipID) VALUES ('M-1');");
    QTest::newRow("new account, empty database") << "mnuAddRuro" << QString() << int(ChildForm::AddAccount) << -1;
    QTest::newRow("new equipment, empty database")
        << "mnuAddEquipmentMaintenance" << QString() << int(ChildForm::AddEquipment) << -1;
    QTest::newRow("invoice") << "mnuAddNewInvoice" << account << int(ChildForm::AddInvoice) << -1;
    QTest::newRow("many invoices") << "mnuAddInvoiceMany" << account << int(ChildForm::InvoiceMany) << -1;
    QTest::newRow("service due, empty database")
        << "mnuReportsServiceDue" << QString() << int(ChildForm::ServiceDue) << -1;
    QTest::newRow("edit equipment") << "mnuEditEquipment" << equipment << int(ChildForm::EditEquipment) << -1;
    QTest::newRow("delete invoice") << "mnuUtilsDeleteInvoice"
                                    << "INSERT INTO tblInvoice (InvoiceID) VALUES ('I-1');"
                                    << int(ChildForm::DeleteInvoice) << -1;
    QTest::newRow("invoices list") << "mnuReportsInvoices" << "INSERT INTO tblInvoice (InvoiceID) VALUES ('I-1');"
                                   << int(ChildForm::InvoiceList) << -1;
    QTest::newRow("past due below zero") << "mnuReportsPastDueAccounts" << account << -1 << int(Report::PastDue);
    QTest::newRow("maintenance report") << "mnuReportMaintenanceSchedules" << equipment << -1
                                        << int(Report::MaintenanceSchedules);
    QTest::newRow("void payment") << "mnuUtilsVoidPayment"
                                  << "INSERT INTO tblPayment (PaymentID) VALUES ('P-1');"
                                  << int(ChildForm::VoidPayment) << -1;
    QTest::newRow("void invoice") << "mnuUtilsVoidInvoice"
                                  << "INSERT INTO tblInvoice (InvoiceID) VALUES ('I-1');"
                                  << int(ChildForm::VoidInvoice) << -1;
    QTest::newRow("customer statement") << "mnuReportsCustomerStatement" << account
                                        << int(ChildForm::CustomerStatement) << -1;
    QTest::newRow("receivables aging") << "mnuReportsReceivablesAging" << account << -1
                                       << int(Report::ReceivablesAging);
}

void tst_MainWindow::guardPassesAndOpens()
{
    QFETCH(QString, entry);
    QFETCH(QString, arrange);
    QFETCH(int, form);
    QFETCH(int, report);
    if (!arrange.isEmpty())
        m_db->exec(arrange);

    auto window = makeMainWindow();
    int reportsOpened = 0;
    if (form >= 0) {
        window->setFormFactory(ChildForm(form), [] {
            auto* child = new QWidget;
            child->setObjectName(QStringLiteral("child"));
            return child;
        });
    } else {
        window->setReportOpener(Report(report), [&reportsOpened](frmMain&) { ++reportsOpened; });
    }
    auto* earlier = new QWidget;
    window->openChild(earlier);

    window->findChild<QAction*>(entry)->trigger();

    QVERIFY(m_boxes->shown().isEmpty());
    QVERIFY(!modGlobal::rsShared);
    QVERIFY(!QGuiApplication::overrideCursor());
    if (form < 0) {
        QCOMPARE(reportsOpened, 1);
        return;
    }
    const QList<QMdiSubWindow*> children = window->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    QCOMPARE(children.size(), 2);
    QCOMPARE(children[1]->widget()->objectName(), QStringLiteral("child"));
    // Cascaded: each child window below and to the right of the one before.
    QVERIFY(children[1]->x() > children[0]->x());
    QVERIFY(children[1]->y() > children[0]->y());
}

void tst_MainWindow::editOwnerOpensFilledChildWindow()
{
    m_db->exec(profileInsert());
    m_db->exec(QStringLiteral("UPDATE tblOwner SET Phone = NULL;"));
    auto window = makeMainWindow();

    window->findChild<QAction*>(QStringLiteral("mnuEditOwner"))->trigger();

    const QList<QMdiSubWindow*> children = window->mdiArea()->subWindowList();
    QCOMPARE(children.size(), 1);
    auto* form = qobject_cast<frmEditOwner*>(children[0]->widget());
    QVERIFY(form);
    QCOMPARE(children[0]->windowTitle(), QStringLiteral("Edit Company Profile - Sodwick"));
    const QStringList expected{"Reed", "Dana", "Greenway Lawn Care", "4 Elm St", "Springfield", "IL", "62701", ""};
    for (int k = 0; k < expected.size(); ++k)
        QCOMPARE(form->txtBox[k]->text(), expected[k]);
    QVERIFY(m_boxes->shown().isEmpty());

    // Exit closes the child window only.
    form->cmdExit->click();
    QTRY_VERIFY(window->mdiArea()->subWindowList().isEmpty());
    QVERIFY(!m_end->ended());
}

void tst_MainWindow::guardSaysWhenRecordsCannotBeRead_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("edit account") << "mnuEditAccount";
    QTest::newRow("payment") << "mnuAddPaymentReceived";
    QTest::newRow("delete invoice") << "mnuUtilsDeleteInvoice";
    QTest::newRow("account report") << "mnuReportsAccountReport";
}

void tst_MainWindow::guardSaysWhenRecordsCannotBeRead()
{
    QFETCH(QString, entry);
    auto window = makeMainWindow();
    bool opened = false;
    for (auto form : {ChildForm::AddPayment, ChildForm::EditAccount, ChildForm::DeleteInvoice})
        window->setFormFactory(form, [&opened] {
            opened = true;
            return new QWidget;
        });
    window->setReportOpener(Report::Accounts, [&opened](frmMain&) { opened = true; });
    // A file that is no database any more, or a server's database that is gone.
    QFile file(TestDatabase::onServer() ? QDir(m_db->folder()).filePath(QStringLiteral("ruro/database.ini"))
                                        : m_db->databasePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(TestDatabase::onServer() ? "[database]\nengine=postgresql\nconninfo="
                       + QString(m_db->conninfo()).replace(QStringLiteral("dbname="), QStringLiteral("dbname=gone_")).toUtf8()
                                        : QByteArray(4096, 'x'));
    file.close();

    window->findChild<QAction*>(entry)->trigger();

    // Not "nothing found": the records are there, but could not be read.
    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown()[0].text, QStringLiteral("The records could not be read! Nothing was opened: try again. "));
    QCOMPARE(m_boxes->shown()[0].style, 16);
    QVERIFY(!opened);
    QVERIFY(!m_end->ended());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_MainWindow::closingEndsThroughShutDown_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("e&Xit") << true;
    QTest::newRow("close box") << false;
}

void tst_MainWindow::closingEndsThroughShutDown()
{
    QFETCH(bool, byMenu);
    auto window = makeMainWindow();
    QVERIFY(modGlobal::SharedRuro);

    if (byMenu)
        window->findChild<QAction*>(QStringLiteral("mnuAddExit"))->trigger();
    else
        window->close();

    QVERIFY(m_end->ended());
    QVERIFY(m_end->reportDataReleased());
    QVERIFY(!modGlobal::SharedRuro);
    QCOMPARE(QDir::currentPath(), QDir(m_db->folder()).canonicalPath());
}

void tst_MainWindow::closingAsksAboutChangedForms_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ended");
    QTest::newRow("Discard: the program ends") << 7 << true;
    QTest::newRow("Cancel: the program and the typing stay") << 2 << false;
}

void tst_MainWindow::closingAsksAboutChangedForms()
{
    QFETCH(int, answer);
    QFETCH(bool, ended);
    m_db->exec(profileInsert());
    auto window = makeMainWindow();
    window->findChild<QAction*>(QStringLiteral("mnuEditOwner"))->trigger();
    auto* profile = window->findChild<frmEditOwner*>();
    QVERIFY(profile);
    profile->txtBox[2]->setText(QStringLiteral("Typed, not saved"));
    m_boxes->answerNext(answer);

    window->close();

    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown()[0].style, 35);
    QCOMPARE(m_end->ended(), ended);
    if (!ended)
        QCOMPARE(profile->txtBox[2]->text(), QStringLiteral("Typed, not saved"));
}

void tst_MainWindow::tiling_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("sideBySide");
    QTest::newRow("Tile Vertically") << "mnuWindowV" << true;
    QTest::newRow("Tile Horizontally") << "mnuWindowH" << false;
}

void tst_MainWindow::tiling()
{
    QFETCH(QString, entry);
    QFETCH(bool, sideBySide);
    auto window = makeMainWindow();
    for (int i = 0; i < 3; ++i)
        window->openChild(new QWidget);

    window->findChild<QAction*>(entry)->trigger();

    const QSize area = window->mdiArea()->viewport()->size();
    const QList<QMdiSubWindow*> children = window->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    int edge = 0;
    for (QMdiSubWindow* child : children) {
        const QRect frame = child->geometry();
        if (sideBySide) {
            QCOMPARE(frame.x(), edge);
            QCOMPARE(frame.y(), 0);
            QCOMPARE(frame.height(), area.height());
            edge = frame.right() + 1;
        } else {
            QCOMPARE(frame.y(), edge);
            QCOMPARE(frame.x(), 0);
            QCOMPARE(frame.width(), area.width());
            edge = frame.bottom() + 1;
        }
    }
    QCOMPARE(edge, sideBySide ? area.width() : area.height());
}

namespace {

// A child of a given minimum size, as a form's layout gives it.
QWidget* childAtLeast(QSize minimum, const QString& title)
{
    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    auto* content = new QWidget(form);
    content->setMinimumSize(minimum);
    layout->addWidget(content);
    form->setWindowTitle(title);
    return form;
}

} // namespace

void tst_MainWindow::arrangingKeepsEveryWindowWhole_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("Cascade") << "mnuWindowCascade";
    QTest::newRow("Tile Vertically") << "mnuWindowV";
    QTest::newRow("Tile Horizontally") << "mnuWindowH";
}

void tst_MainWindow::arrangingKeepsEveryWindowWhole()
{
    QFETCH(QString, entry);
    auto window = makeMainWindow();
    window->resize(1000, 700);
    // Three forms whose minimum sizes do not fit side by side nor one above the other.
    const QList<QSize> minimums{{500, 420}, {450, 380}, {400, 300}};
    for (int i = 0; i < minimums.size(); ++i)
        window->openChild(childAtLeast(minimums[i], QStringLiteral("Form %1").arg(i)));
    QCoreApplication::processEvents();

    window->findChild<QAction*>(entry)->trigger();
    QCoreApplication::processEvents();

    const QList<QMdiSubWindow*> children = window->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* child : children) {
        const QSize inner = child->widget()->size();
        const QSize wanted = child->widget()->minimumSizeHint();
        QVERIFY2(inner.width() >= wanted.width() && inner.height() >= wanted.height(), qPrintable(child->windowTitle()));
    }
    if (entry == QLatin1String("mnuWindowCascade")) {
        // Every window fits in the area, since each one's minimum does.
        const QRect area = window->mdiArea()->viewport()->rect();
        for (QMdiSubWindow* child : children)
            QVERIFY2(area.contains(child->geometry()), qPrintable(child->windowTitle()));
        return;
    }
    for (int i = 0; i < children.size(); ++i) {
        for (int j = i + 1; j < children.size(); ++j)
            QVERIFY(!children[i]->geometry().intersects(children[j]->geometry()));
    }
    // What does not fit is reached by scrolling.
    const QScrollBar* scroll = entry == QLatin1String("mnuWindowV") ? window->mdiArea()->horizontalScrollBar()
                                                                     : window->mdiArea()->verticalScrollBar();
    QVERIFY(scroll->maximum() > 0);
}

void tst_MainWindow::childTitlesAndTheWindowList()
{
    m_db->exec(profileInsert());
    auto window = makeMainWindow();
    window->findChild<QAction*>(QStringLiteral("mnuEditOwner"))->trigger();
    window->openChild(childAtLeast({100, 100}, QStringLiteral("Second & Last")));
    QMdiArea* area = window->mdiArea();
    const QList<QMdiSubWindow*> children = area->subWindowList(QMdiArea::CreationOrder);
    QCOMPARE(children[0]->windowTitle(), QStringLiteral("Edit Company Profile - Sodwick"));
    area->setActiveSubWindow(children[0]);

    auto* menu = window->findChild<QMenu*>(QStringLiteral("mnuWindow"));
    emit menu->aboutToShow();

    QStringList listed;
    QList<QAction*> entries;
    const auto actions = menu->actions();
    for (QAction* action : actions) {
        if (action->objectName().startsWith(QLatin1String("mnuWindowList_"))) {
            listed.append(action->text() + (action->isChecked() ? QStringLiteral(" (checked)") : QString()));
            entries.append(action);
        }
    }
    QCOMPARE(listed, (QStringList{QStringLiteral("&1 Edit Company Profile - Sodwick (checked)"),
                                  QStringLiteral("&2 Second && Last")}));
    // Under the arrange entries and Close, Close All, after a separator.
    const qsizetype first = actions.indexOf(entries[0]);
    QVERIFY(actions[first - 1]->isSeparator());
    QCOMPARE(actions[first - 2]->objectName(), QStringLiteral("mnuWindowCloseAll"));

    entries[1]->trigger();
    QCOMPARE(area->activeSubWindow(), children[1]);
    emit menu->aboutToShow();
    int listedAgain = 0;
    for (QAction* action : menu->actions()) {
        if (action->objectName().startsWith(QLatin1String("mnuWindowList_"))) {
            ++listedAgain;
            QCOMPARE(action->isChecked(), action->objectName() == QLatin1String("mnuWindowList_2"));
        }
    }
    QCOMPARE(listedAgain, 2);
}

void tst_MainWindow::closeAndCloseAll()
{
    m_db->exec(profileInsert());
    auto window = makeMainWindow();
    QMdiArea* area = window->mdiArea();
    window->findChild<QAction*>(QStringLiteral("mnuEditOwner"))->trigger();
    auto* profile = window->findChild<frmEditOwner*>();
    window->openChild(childAtLeast({100, 100}, QStringLiteral("Plain")));
    window->openChild(childAtLeast({100, 100}, QStringLiteral("Active")));
    area->setActiveSubWindow(area->subWindowList(QMdiArea::CreationOrder).last());
    QCOMPARE(window->findChild<QAction*>(QStringLiteral("mnuWindowClose"))->shortcut(),
             QKeySequence(Qt::CTRL | Qt::Key_F4));

    window->findChild<QAction*>(QStringLiteral("mnuWindowClose"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(area->subWindowList().size(), 2);

    // Close All asks about the changed form; Cancel keeps it, and only it.
    profile->txtBox[2]->setText(QStringLiteral("Typed, not saved"));
    m_boxes->answerNext(MessageBoxes::Cancel);
    window->findChild<QAction*>(QStringLiteral("mnuWindowCloseAll"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown()[0].style, 35);
    QCOMPARE(area->subWindowList().size(), 1);
    QCOMPARE(area->subWindowList()[0]->widget(), profile);
}

void tst_MainWindow::escapeClosesAskingAboutChanges_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("unchanged: closes without a word") << false << 0 << true;
    QTest::newRow("changed, Discard: closes") << true << 7 << true;
    QTest::newRow("changed, Cancel: stays with the typing") << true << 2 << false;
}

void tst_MainWindow::escapeClosesAskingAboutChanges()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    m_db->exec(profileInsert());
    auto window = makeMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->findChild<QAction*>(QStringLiteral("mnuEditOwner"))->trigger();
    auto* profile = window->findChild<frmEditOwner*>();
    profile->txtBox[3]->setFocus();
    if (changed) {
        QTest::keyClicks(profile->txtBox[3], QStringLiteral(" Apt 2"));
        m_boxes->answerNext(answer);
    }

    QTest::keyClick(profile->txtBox[3], Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(m_boxes->shown().size(), changed ? 1 : 0);
    QCOMPARE(window->mdiArea()->subWindowList().isEmpty(), closes);
    QVERIFY(!m_end->ended());
}

void tst_MainWindow::f1OpensTheActiveFormsTopic_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("topic");
    QTest::newRow("no window open") << "" << "contents";
    QTest::newRow("account entry") << "mnuAddRuro" << "addaccount";
    QTest::newRow("account edit") << "mnuEditAccount" << "editaccount";
    QTest::newRow("profile") << "mnuEditOwner" << "editprofile";
    QTest::newRow("equipment entry") << "mnuAddEquipmentMaintenance" << "addequipment";
    QTest::newRow("invoice") << "mnuAddNewInvoice" << "addinvoice";
    QTest::newRow("payment") << "mnuAddPaymentReceived" << "addpayment";
    QTest::newRow("invoice delete") << "mnuUtilsDeleteInvoice" << "deleteinvoice";
}

void tst_MainWindow::f1OpensTheActiveFormsTopic()
{
    QFETCH(QString, entry);
    QFETCH(QString, topic);
    modGlobal::HelpFile = QStringLiteral(SODWICK_HELP_FILE);
    m_db->exec(profileInsert());
    m_db->exec(QStringLiteral("INSERT INTO tblMain (RuroID, LName, FName, Company, RuroName, Schedule, Fee) "
                              "VALUES ('L-1', 'Reed', 'Dana', 'Reed Yard', 'Dana Reed', 'Weekly', 40);"));
    m_db->exec(QStringLiteral("INSERT INTO tblInvoice (InvoiceID, RuroID, Company, CurrentCharge, PastDueAmount, "
                              "InvoiceAmount, InvoiceDate) VALUES ('I-1', 'L-1', 'Reed Yard', 40, 0, 40, '1/2/2024');"));
    auto window = makeMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    if (!entry.isEmpty())
        window->findChild<QAction*>(entry)->trigger();
    QVERIFY(m_boxes->shown().isEmpty());
    QCOMPARE(window->activeHelpTopic(), topic);

    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_F1);

    HelpWindow* help = nullptr;
    for (QWidget* candidate : QApplication::topLevelWidgets()) {
        if (candidate->objectName() == QLatin1String("frmHelp") && candidate->isVisible())
            help = qobject_cast<HelpWindow*>(candidate);
    }
    QVERIFY(help);
    // The topic's heading is in the upper part of the help window.
    QFile source(QStringLiteral(SODWICK_HELP_FILE));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(source.readAll());
    const qsizetype anchor = html.indexOf(QStringLiteral("name=\"%1\"").arg(topic));
    QVERIFY(anchor >= 0);
    const QRegularExpression heading(QStringLiteral("<h[12]>([^<]+)</h[12]>"));
    const QString expected = heading.match(html, anchor).captured(1);
    QCoreApplication::processEvents();
    QTextCursor found = help->browser()->document()->find(expected, 0, QTextDocument::FindCaseSensitively);
    // The heading, not an entry of the contents with the same words.
    while (!found.isNull() && found.blockFormat().headingLevel() == 0)
        found = help->browser()->document()->find(expected, found, QTextDocument::FindCaseSensitively);
    QVERIFY2(!found.isNull(), qPrintable(expected));
    const int top = help->browser()->cursorRect(found).top();
    QVERIFY2(top >= 0 && top < help->browser()->viewport()->height() / 2, qPrintable(QString::number(top)));
    help->close();
}

void tst_MainWindow::firstRunOpensCentredAtNinetyPercent()
{
    auto window = makeMainWindow();
    const QRect screen = window->screen()->availableGeometry();
    QCOMPARE(window->size(), screen.size() * 0.9);
    QVERIFY(qAbs(window->geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(window->geometry().center().y() - screen.center().y()) <= 1);
}

void tst_MainWindow::placementIsRemembered_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::newRow("maximised") << true;
    QTest::newRow("moved and resized") << false;
}

void tst_MainWindow::placementIsRemembered()
{
    QFETCH(bool, maximised);
    const QRect placed(40, 30, 900, 640);
    {
        auto window = makeMainWindow();
        window->setGeometry(placed);
        if (maximised)
            window->showMaximized();
        QCoreApplication::processEvents();
        window->close();
    }
    frmMain again;
    again.MDIForm_Load();
    again.show();
    QCoreApplication::processEvents();
    QCOMPARE(again.isMaximized(), maximised);
    if (!maximised)
        QCOMPARE(again.geometry(), placed);
}

void tst_MainWindow::statusBarFigures()
{
    m_db->exec(profileInsert());
    modGlobal::CompanyName = QStringLiteral("Greenway Lawn Care");
    m_db->exec(QStringLiteral("INSERT INTO tblMain (RuroID, LName, Fee, AcctBalance, PastDueAmount) VALUES "
                              "('L-1', 'A', 40, 1200.5, 0), ('L-2', 'B', 40, 99.5, 25), ('L-3', 'C', 40, 0, 0);"));
    auto window = makeMainWindow();
    const auto text = [&window](const char* name) {
        return window->findChild<QLabel*>(QLatin1String(name))->text();
    };
    QTRY_COMPARE(text("lblAccountCount"), QStringLiteral("3 accounts"));
    QCOMPARE(text("lblCompany"), QStringLiteral("Greenway Lawn Care"));
    QCOMPARE(text("lblTotalBalance"), QStringLiteral("Balance $1,300.00"));
    QCOMPARE(text("lblTotalPastDue"), QStringLiteral("Past due $25.00"));

    // A write anywhere brings them up to date.
    m_db->exec(QStringLiteral("UPDATE tblMain SET PastDueAmount = 1000 WHERE RuroID = 'L-3';"));
    RecordsChanged::raise(RecordKind::Accounts);
    QTRY_COMPARE(text("lblTotalPastDue"), QStringLiteral("Past due $1,025.00"));
}

void tst_MainWindow::aboutWindow()
{
    QDir(m_db->folder()).mkpath(QStringLiteral("text"));
    QFile text(m_db->folder() + QStringLiteral("/text/About.rtf"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("<p>Keeps the <b>lawn</b> records.</p>");
    text.close();

    frmAbout about;
    about.Form_Load();
    QCOMPARE(about.windowTitle(), QStringLiteral("About Sodwick"));
    QCOMPARE(about.lblVersion->text(), QStringLiteral("v2.0"));
    QCOMPARE(about.rtBox->toPlainText(), QStringLiteral("Keeps the lawn records."));
    QCOMPARE(about.cmdSysInfo->text(), QStringLiteral("&System Info..."));

    about.cmdSysInfo->click();
    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown()[0].text, QStringLiteral("System Information Is Unavailable At This Time"));
    QCOMPARE(m_boxes->shown()[0].style, 0);
    QCOMPARE(m_boxes->shown()[0].title, QStringLiteral("Sodwick"));
}

void tst_MainWindow::splashWindow()
{
    // No images/screen.bmp in this program folder: the splash shows all the same.
    modGlobal::CompanyName = QStringLiteral("Greenway Lawn Care");
    frmSplash splash;
    QVERIFY(!splash.proBar->isVisibleTo(&splash));

    splash.Form_Load();

    QVERIFY(splash.isVisible());
    QVERIFY(splash.proBar->isVisible());
    QCOMPARE(splash.proBar->maximum(), 16);
    QCOMPARE(splash.proBar->value(), 16);
    QCOMPARE(splash.lblVersion->text(), QStringLiteral("2.0"));
    QCOMPARE(splash.lblUser->text(), QStringLiteral("Greenway Lawn Care"));
    QCOMPARE(splash.lblProductName->text(), QStringLiteral("Sodwick"));
    QVERIFY(splash.Image1->pixmap().isNull());
    QVERIFY(m_boxes->shown().isEmpty());
    QVERIFY(!QFile::exists(m_db->errorLogPath()));
}

void tst_MainWindow::helpOpensAtContentsWithEveryEntry()
{
    modGlobal::HelpFile = QStringLiteral(SODWICK_HELP_FILE);
    auto window = makeMainWindow();
    window->findChild<QAction*>(QStringLiteral("mnuHelpShowHelp"))->trigger();

    HelpWindow* help = nullptr;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* candidate : windows) {
        if (candidate->objectName() == QLatin1String("frmHelp") && candidate->isVisible())
            help = qobject_cast<HelpWindow*>(candidate);
    }
    QVERIFY(help);
    const QString text = help->browser()->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("Sodwick Help")));

    // A topic for every menu entry, and every link of the contents leads to one.
    const auto squeeze = [](QString s) { return s.remove(QLatin1Char('&')).remove(QLatin1Char(' ')).toLower(); };
    const QString squeezedHelp = squeeze(text);
    const auto actions = window->findChildren<QAction*>();
    for (QAction* action : actions) {
        if (action->isSeparator() || action->menu() || !action->objectName().startsWith(QLatin1String("mnu")))
            continue;
        QVERIFY2(squeezedHelp.contains(squeeze(action->text())), qPrintable(action->text()));
    }
    QFile source(QStringLiteral(SODWICK_HELP_FILE));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(source.readAll());
    const QRegularExpression link(QStringLiteral("href=\"#(\\w+)\""));
    for (auto match = link.globalMatch(html); match.hasNext();) {
        const QString anchor = match.next().captured(1);
        QVERIFY2(html.contains(QStringLiteral("name=\"%1\"").arg(anchor)), qPrintable(anchor));
    }
    help->close();
}

void tst_MainWindow::messageBoxStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");

    QTest::newRow("0 OK") << 0 << int(QMessageBox::NoIcon) << int(QMessageBox::Ok) << int(QMessageBox::Ok);
    QTest::newRow("16 critical") << 16 << int(QMessageBox::Critical) << int(QMessageBox::Ok) << int(QMessageBox::Ok);
    QTest::newRow("48 exclamation") << 48 << int(QMessageBox::Warning) << int(QMessageBox::Ok)
                                    << int(QMessageBox::Ok);
    QTest::newRow("64 information") << 64 << int(QMessageBox::Information) << int(QMessageBox::Ok)
                                    << int(QMessageBox::Ok);
    QTest::newRow("292 question") << 292 << int(QMessageBox::Question) << int(QMessageBox::Yes | QMessageBox::No)
                                  << int(QMessageBox::No);
    QTest::newRow("35 leaving changes") << 35 << int(QMessageBox::Question)
                                        << int(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel)
                                        << int(QMessageBox::Save);
}

void tst_MainWindow::messageBoxStyles()
{
    QFETCH(int, style);
    QFETCH(int, icon);
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);

    QMessageBox box;
    MessageBoxes::configure(box, QStringLiteral("First\r\nSecond "), style, QStringLiteral(" ERROR"));
    QCOMPARE(int(box.icon()), icon);
    QCOMPARE(int(box.standardButtons()), buttons);
    QCOMPARE(int(box.standardButton(box.defaultButton())), defaultButton);
    QCOMPARE(box.text(), QStringLiteral("First\nSecond "));
    QCOMPARE(box.windowTitle(), QStringLiteral(" ERROR"));
}

void tst_MainWindow::messageBoxRestoresPointerAndNamesUntitled()
{
    struct Seen
    {
        QString title;
        bool waitPointer;
    };
    QList<Seen> seen;
    MessageBoxes::install([&seen](const QString&, int, const QString& title) {
        seen.append({title, QGuiApplication::overrideCursor() != nullptr});
        return ruro::MessageAnswer::Ok;
    });
    {
        WaitCursor wait;
        ruro::messageBox(QStringLiteral("Last Name is missing! "), ruro::MessageStyle::Critical, QString());
        ruro::messageBox(QStringLiteral("Saved"), ruro::MessageStyle::Exclamation, QStringLiteral("Record Saved"));
    }
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0].title, QStringLiteral("Sodwick"));
    QCOMPARE(seen[1].title, QStringLiteral("Record Saved"));
    QVERIFY(!seen[0].waitPointer);
    QVERIFY(!seen[1].waitPointer);
    QVERIFY(!QGuiApplication::overrideCursor());
    ruro::setMessageBoxHandler({});
}

QTEST_MAIN(tst_MainWindow)
#include "tst_MainWindow.moc"
