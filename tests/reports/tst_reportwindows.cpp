/*
 * Qt Test cases for the report windows: showReport and showInvoiceReport placing previews in a
 * QMdiArea, the main window's Reports entries and invoice list, page navigation in ReportPreview,
 * and printing and saving to PDF. Each test builds a ReportFixture, puts rows into its database
 * with exec, and then checks the resulting windows, captions, the texts that allTexts collects
 * from a preview's report, and the message boxes recorded by ScriptedMessageBoxes. Print and save
 * dialogs are replaced through the PrintDialogs and FileDialogs presenter hooks, and each test
 * clears the hooks it installed before it ends. Tests that go through frmMain or the report data
 * end by resetting modGlobal::SharedRuro and calling releaseReportData, so the next test starts
 * without state from this one.
 */
#include "ReportFixture.h"
#include "ScriptedMessageBoxes.h"

#include "reports/ReportWindows.h"
#include "reports/preview/ReportPageView.h"
#include "reports/preview/ReportPreview.h"

#include "main/frmMain.h"
#include "reports/list/frmInvoiceList.h"
#include "shell/FileDialogs.h"
#include "shell/PrintDialogs.h"
#include "shell/RecordList.h"
#include "shell/modGlobal.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTreeView>
#include <QtTest>

using namespace reports;

// Registers ReportId with the meta-type system so it can be a QTest::addColumn type and be read
// back with QFETCH.
Q_DECLARE_METATYPE(reports::ReportId)

namespace {

// Company name passed to every show call; several tests check that it appears among the report's
// texts.
const QString Company = QStringLiteral("Greene Lawn & Garden");

// Gives null both for a null window and for a window whose widget is not a ReportPreview.
ReportPreview* previewOf(QMdiSubWindow* window)
{
    return window ? qobject_cast<ReportPreview*>(window->widget()) : nullptr;
}

// Runs an external tool with the default waitForFinished timeout and returns its standard output
// as UTF-8. It returns an empty string on timeout, on a failed start or on a nonzero exit code, so
// the text checks that follow then fail.
QString runTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished() || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class ReportWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a report, its expected window caption, the SQL for the first shown rows, the
    // SQL run before it is shown again, and the ID argument, which is empty except for the
    // invoice.
    void reportAgainReplacesItsWindowWithFreshRows_data()
    {
        QTest::addColumn<ReportId>("report");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("firstRow");
        QTest::addColumn<QString>("addedRow");
        QTest::addColumn<QString>("ID");
        // Row templates whose %1 is filled with an identifier. L-2 and M-2 are the identifiers the
        // second showing must contain.
        const QString account = QStringLiteral("INSERT INTO tblMain (RuroID, Company, PastDueAmount, Schedule) "
                                               "VALUES ('%1', 'Co', 5, 'Weekly')");
        const QString equipment = QStringLiteral("INSERT INTO tblEquip (EquipID, EquipType, Schedule) "
                                                 "VALUES ('%1', 'Mower', 'Daily')");
        // The invoice row always has InvoiceID I-1. Only its RuroID changes, from L-1 to L-2.
        const QString invoice = QStringLiteral("INSERT INTO tblInvoice (InvoiceID, RuroID) VALUES ('I-1', '%1')");
        QTest::newRow("rptAccounts") << ReportId::rptAccounts << "Account List - Sodwick" << account.arg("L-1")
                                     << account.arg("L-2") << "";
        QTest::newRow("rptPastDue") << ReportId::rptPastDue << "Past Due Accounts - Sodwick" << account.arg("L-1")
                                    << account.arg("L-2") << "";
        QTest::newRow("rptSchedule") << ReportId::rptSchedule << "Service Schedules Report - Sodwick"
                                     << account.arg("L-1") << account.arg("L-2") << "";
        QTest::newRow("rptMaintSchedule") << ReportId::rptMaintSchedule << "Equipment List - Sodwick"
                                          << equipment.arg("M-1") << equipment.arg("M-2") << "";
        QTest::newRow("rptScheduleMaint") << ReportId::rptScheduleMaint
                                          << "Equipment Maintenance Schedules Report - Sodwick"
                                          << equipment.arg("M-1") << equipment.arg("M-2") << "";
        // The same invoice identifier after the first invoice is gone and another took it.
        QTest::newRow("rptInvoice") << ReportId::rptInvoice << "Invoice - Sodwick" << invoice.arg("L-1")
                                    << "DELETE FROM tblInvoice; " + invoice.arg("L-2") << "I-1";
    }

    // Showing the same report twice must replace its window with a fresh one built from the
    // current rows, not reuse the old contents.
    void reportAgainReplacesItsWindowWithFreshRows()
    {
        QFETCH(ReportId, report);
        QFETCH(QString, caption);
        QFETCH(QString, firstRow);
        QFETCH(QString, addedRow);
        QFETCH(QString, ID);
        ReportFixture fixture;
        fixture.addOwner();
        fixture.db.exec(firstRow);
        QMdiArea area;

        // showReport returns the new subwindow, or null if the report could not be shown.
        QMdiSubWindow* first = showReport(area, report, Company, ID);
        QVERIFY(first);
        QCOMPARE(first->windowTitle(), caption);
        // The preview is named after the report's definition, which is how one report's window can
        // be told from another's.
        QCOMPARE(previewOf(first)->objectName(), reportDefinition(report)->name);
        QVERIFY(allTexts(previewOf(first)->report()).contains(Company));
        // The QPointer turns null once the old window is destroyed, so deletion can be checked
        // without touching a dangling pointer.
        const QPointer<QMdiSubWindow> replaced = first;

        fixture.db.exec(addedRow);
        QMdiSubWindow* second = showReport(area, report, Company, ID);
        // Runs pending deleteLater deletions now. Without it the replaced window would still exist
        // and the checks below would fail.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(replaced.isNull());
        QCOMPARE(area.subWindowList().size(), 1);
        QCOMPARE(reportWindow(area, report), second);
        const QStringList texts = allTexts(previewOf(second)->report());
        // L-2 is the added row for the account reports and, as the RuroID, for the invoice. M-2 is
        // the added row for the equipment reports. On failure every text is printed, joined by
        // '|'.
        QVERIFY2(texts.contains(QStringLiteral("L-2")) || texts.contains(QStringLiteral("M-2")),
                 qPrintable(texts.join(QLatin1Char('|'))));
    }

    // Two different reports must both stay in the area as separate windows. The area is sized and
    // shown so that cascaded windows get distinct positions.
    void reportsOfDifferentKindsShareTheAreaCascaded()
    {
        ReportFixture fixture;
        fixture.addAccount(QStringLiteral("L-1"), QStringLiteral("Co"), 25, 0, 5);
        QMdiArea area;
        // With a shown 1000 x 800 area, the second window's top-left corner must differ from the
        // first's.
        area.resize(1000, 800);
        area.show();
        QMdiSubWindow* accounts = showReport(area, ReportId::rptAccounts, Company);
        QMdiSubWindow* pastDue = showReport(area, ReportId::rptPastDue, Company);
        QCOMPARE(area.subWindowList().size(), 2);
        QVERIFY(accounts->geometry().topLeft() != pastDue->geometry().topLeft());
    }

    // With the working directory set to an empty temporary folder there is no database to read, so
    // showReport must return null and add no window.
    void failedCommandShowsNoWindow()
    {
        QTemporaryDir noDatabase;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(noDatabase.path());
        QMdiArea area;
        QVERIFY(!showReport(area, ReportId::rptAccounts, Company));
        QVERIFY(area.subWindowList().isEmpty());
        // Releases the report data before the working directory is restored.
        releaseReportData();
        QDir::setCurrent(previous);
    }

    // The Reports menu entries of the main window: the guard's warning when there is
    // nothing to report, the report's window otherwise.
    void menuEntries_data()
    {
        // entry is the objectName of the QAction. rows is the SQL put into the database before the
        // action runs. warning is the expected message box text, or empty when the report window
        // should open.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<ReportId>("report");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("warning");
        const QString noAccounts = QStringLiteral("No Account records were found! ");
        const QString noEquipment = QStringLiteral("No Equipment records were found! ");
        const QString squareAccount = QStringLiteral("INSERT INTO tblMain (RuroID, PastDueAmount) VALUES ('L-1', 0)");
        const QString creditAccount = QStringLiteral("INSERT INTO tblMain (RuroID, PastDueAmount) VALUES ('L-1', -4)");
        const QString equipment = QStringLiteral("INSERT INTO tblEquip (EquipID, Schedule) VALUES ('M-1', 'Daily')");
        // An equipment row alone still counts as no accounts for the account reports.
        QTest::newRow("accounts, none") << "mnuReportsAccountReport" << ReportId::rptAccounts << equipment << noAccounts;
        QTest::newRow("accounts") << "mnuReportsAccountReport" << ReportId::rptAccounts << squareAccount << "";
        QTest::newRow("schedules, none") << "mnuReportSchedule" << ReportId::rptSchedule << equipment << noAccounts;
        QTest::newRow("schedules") << "mnuReportSchedule" << ReportId::rptSchedule << squareAccount << "";
        // An account owing 0 must give the past-due warning. One at -4 (in credit) must open the
        // window without a warning.
        QTest::newRow("past due, none owing") << "mnuReportsPastDueAccounts" << ReportId::rptPastDue << squareAccount
                                              << "No Past Due Accounts were found! ";
        QTest::newRow("past due, only in credit")
            << "mnuReportsPastDueAccounts" << ReportId::rptPastDue << creditAccount << "";
        // An account row alone still counts as no equipment for the equipment reports.
        QTest::newRow("equipment list, none")
            << "mnuReportMaintenance" << ReportId::rptMaintSchedule << squareAccount << noEquipment;
        QTest::newRow("equipment list") << "mnuReportMaintenance" << ReportId::rptMaintSchedule << equipment << "";
        QTest::newRow("maintenance schedules, none")
            << "mnuReportMaintenanceSchedules" << ReportId::rptScheduleMaint << squareAccount << noEquipment;
        QTest::newRow("maintenance schedules")
            << "mnuReportMaintenanceSchedules" << ReportId::rptScheduleMaint << equipment << "";
    }

    // Triggers a Reports action on a loaded main window and checks that exactly one outcome
    // happens: a warning box or the report's window.
    void menuEntries()
    {
        QFETCH(QString, entry);
        QFETCH(ReportId, report);
        QFETCH(QString, rows);
        QFETCH(QString, warning);
        ReportFixture fixture;
        fixture.db.exec(rows);
        // Records the message boxes that are shown. The checks below read their text, style and
        // title through shown().
        ScriptedMessageBoxes boxes;
        // The program folder points at the fixture's database folder so the main window reads the
        // test database.
        modGlobal::setProgramFolder(fixture.db.folder());
        modGlobal::CompanyName = Company;
        frmMain main;
        main.MDIForm_Load();

        main.findChild<QAction*>(entry)->trigger();

        // The action must leave no shared recordset behind, whichever way it went.
        QVERIFY(!modGlobal::rsShared);
        QMdiArea& area = *main.mdiArea();
        if (warning.isEmpty()) {
            QVERIFY(boxes.shown().isEmpty());
            QVERIFY(reportWindow(area, report));
        } else {
            // A warning case must show exactly one box and open no window at all.
            QCOMPARE(boxes.shown().size(), 1);
            QCOMPARE(boxes.shown().at(0).text, warning);
            QCOMPARE(boxes.shown().at(0).style, 48);
            QCOMPARE(boxes.shown().at(0).title, QStringLiteral("Sodwick"));
            QVERIFY(area.subWindowList().isEmpty());
        }
        modGlobal::SharedRuro.reset();
        releaseReportData();
    }

    // goToPage and currentPage count from 0 while the spin box counts from 1. goToPage(2) shows 3
    // in the box, and setting the box to 2 makes page 1 current.
    void pageNavigationFollowsTheView()
    {
        ReportFixture fixture;
        // 40 accounts give a report with more than one page, so page 2 exists.
        fixture.addAccounts(40);
        ReportPreview preview(fixture.layout(ReportId::rptAccounts));
        preview.resize(900, 700);
        preview.show();
        // Takes the first QSpinBox under the preview as its page box.
        auto* pageBox = preview.findChild<QSpinBox*>();

        preview.pageView()->goToPage(2);
        QCOMPARE(preview.pageView()->currentPage(), 2);
        QCOMPARE(pageBox->value(), 3);
        pageBox->setValue(2);
        QCOMPARE(preview.pageView()->currentPage(), 1);
        // Changing the zoom must keep the current page at 1.
        preview.pageView()->setZoom(2.0);
        QCOMPARE(preview.pageView()->currentPage(), 1);
    }

    // Saves a 40-account list to PDF and reads it back with the poppler tools, which gives the
    // page count, the page size and the text.
    void savedPdfHoldsEveryPage()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        // Skips rather than fails where the tools are not on the PATH.
        if (pdftotext.isEmpty() || pdfinfo.isEmpty())
            QSKIP("poppler-utils is not installed");
        ReportFixture fixture;
        fixture.addAccounts(40);
        ReportPreview preview(fixture.layout(ReportId::rptAccounts));
        const QString path = fixture.db.folder() + QStringLiteral("/accounts.pdf");

        QVERIFY(preview.saveAsPdf(path));

        const QString info = runTool(pdfinfo, {path});
        // 40 accounts must take exactly 3 pages. The \n stops a larger count such as 30 from
        // matching.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))), qPrintable(info));
        // 792 x 612 points is 11 x 8.5 inches at 72 points per inch, a landscape page.
        QVERIFY(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+792 x 612 pts"))));
        const QString text = runTool(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
        // Company, title, column header, the last of the 40 accounts, a currency-formatted amount
        // and the total label must all be in the text.
        for (const char* expected : {"Greene Lawn & Garden", "Account List", "Customer / Company", "L-40", "$1,234.50",
                                     "Total Accounts"})
            QVERIFY2(text.contains(QLatin1String(expected)), expected);
        // \s+ allows for the spacing that -layout output can put between words.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Page\\s+1\\s+of\\s+3"))));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Page\\s+3\\s+of\\s+3"))));
    }

    // Ctrl+P and Ctrl+Shift+S on the page view must reach the print and save dialogs, while plain
    // Ctrl+S must not open the save dialog.
    void previewKeysPrintAndSaveThroughTheirDialogs()
    {
        ReportFixture fixture;
        fixture.addAccounts(40);
        QMdiArea area;
        area.resize(1000, 800);
        area.show();
        // The area must be exposed and active before focus can land on a widget inside it.
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        QMdiSubWindow* window = showReport(area, ReportId::rptAccounts, Company);
        ReportPreview* preview = previewOf(window);
        // A report that opens has the keys, with nothing clicked first.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(preview->pageView()));
        QList<std::pair<int, int>> printAsked;
        // Records the page range asked for and returns false, so nothing is sent to a printer.
        PrintDialogs::setPrintPresenter([&](QPrinter&, QWidget*, int first, int last) {
            printAsked.append({first, last});
            return false;
        });
        QStringList saveAsked;
        const QString pdf = fixture.db.folder() + QStringLiteral("/keys.pdf");
        // Records the dialog caption and answers with a fixed path, so the save writes keys.pdf.
        FileDialogs::setSaveFilePresenter([&](QWidget*, const QString& caption, const QString&, const QString&) {
            saveAsked.append(caption);
            return pdf;
        });

        // Ctrl+P must ask for pages 1 to the last page. Plain Ctrl+S is checked right after to
        // have opened no save dialog.
        QTest::keyClick(preview->pageView(), Qt::Key_P, Qt::ControlModifier);
        QTest::keyClick(preview->pageView(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(saveAsked.isEmpty());
        QTest::keyClick(preview->pageView(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);

        // The hooks are cleared before the comparisons, so a failing check does not leave them
        // installed for later tests.
        PrintDialogs::setPrintPresenter({});
        FileDialogs::setSaveFilePresenter({});
        QCOMPARE(printAsked, (QList<std::pair<int, int>>{{1, preview->report().pageCount()}}));
        QCOMPARE(saveAsked, QStringList{QStringLiteral("Save as PDF")});
        // A nonempty file proves that Ctrl+Shift+S went on to write the PDF.
        QVERIFY(QFileInfo(pdf).size() > 0);
    }

    // The stored InvoiceLayout is matched ignoring case ("modern" gives the modern report). An
    // unknown value such as "Fancy" falls back to the classic report.
    void invoiceShowsInTheChosenLayoutAndReplacesTheOther_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<ReportId>("report");
        QTest::newRow("Classic") << "Classic" << ReportId::rptInvoice;
        QTest::newRow("Modern") << "Modern" << ReportId::rptInvoiceModern;
        QTest::newRow("in other letters") << "modern" << ReportId::rptInvoiceModern;
        QTest::newRow("unknown") << "Fancy" << ReportId::rptInvoice;
    }

    // Opens I-1 in the stored layout and I-2 in the other layout, then I-1 again in the stored
    // layout. A single window of the expected report must be left, showing I-1's customer and not
    // I-2's.
    void invoiceShowsInTheChosenLayoutAndReplacesTheOther()
    {
        QFETCH(QString, stored);
        QFETCH(ReportId, report);
        ReportFixture fixture;
        fixture.addOwner();
        fixture.db.exec(QStringLiteral("INSERT INTO tblInvoice (InvoiceID, Company, RuroID) VALUES ('I-1', 'Oak Hill', "
                                       "'L-1'), ('I-2', 'Lee Co', 'L-2')"));
        fixture.db.exec(QStringLiteral("UPDATE tblOwner SET InvoiceLayout = '%1'").arg(stored));
        QMdiArea area;
        QVERIFY(showInvoiceReport(area, QStringLiteral("I-1"), Company));
        fixture.db.exec(QStringLiteral("UPDATE tblOwner SET InvoiceLayout = '%1'")
                            .arg(report == ReportId::rptInvoice ? QStringLiteral("Modern") : QStringLiteral("Classic")));
        QVERIFY(showInvoiceReport(area, QStringLiteral("I-2"), Company));
        fixture.db.exec(QStringLiteral("UPDATE tblOwner SET InvoiceLayout = '%1'").arg(stored));

        QMdiSubWindow* shown = showInvoiceReport(area, QStringLiteral("I-1"), Company);
        // Runs the pending deletions of replaced windows before they are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(area.subWindowList().size(), 1);
        QCOMPARE(reportWindow(area, report), shown);
        // Both layouts share the same caption.
        QCOMPARE(shown->windowTitle(), QStringLiteral("Invoice - Sodwick"));
        const QStringList texts = allTexts(previewOf(shown)->report());
        QVERIFY(texts.contains(QStringLiteral("Oak Hill")) && !texts.contains(QStringLiteral("Lee Co")));
    }

    // Reports, Invoices...: every invoice newest first; any of them opens in the
    // preview in the chosen layout while the list stays open for the next.
    void invoiceListOpensAnyInvoice()
    {
        // The list is ordered by InvoiceDate, newest first. As text the IDs would sort I-10, I-11,
        // I-9, so the expected I-10, I-9, I-11 shows the order comes from the dates.
        ReportFixture fixture;
        fixture.addOwner();
        fixture.db.exec(QStringLiteral("INSERT INTO tblInvoice (InvoiceID, Company, RuroID, InvoiceAmount, InvoiceDate) "
                                       "VALUES ('I-9', 'Oak Hill', 'L-1', 65.5, '3/1/2025'), "
                                       "('I-10', 'Lee Co', 'L-2', 40, '6/2/2025'), "
                                       "('I-11', 'Pine Yard', 'L-3', 25, '1/15/2024')"));
        ScriptedMessageBoxes boxes;
        modGlobal::setProgramFolder(fixture.db.folder());
        modGlobal::CompanyName = Company;
        frmMain main;
        main.MDIForm_Load();
        main.resize(1200, 900);
        // The main window is shown so the list's rows have on-screen rectangles that mouse clicks
        // can hit.
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        main.findChild<QAction*>(QStringLiteral("mnuReportsInvoices"))->trigger();
        auto* list = main.findChild<frmInvoiceList*>();
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QStringLiteral("Invoices - Sodwick"));
        RecordList& invoices = *list->invoices();
        QCOMPARE(invoices.rowCount(), 3);
        QCOMPARE((QStringList{invoices.text(0, 0), invoices.text(1, 0), invoices.text(2, 0)}),
                 (QStringList{"I-10", "I-9", "I-11"}));
        // Column 6 holds the amount with two decimals: I-9 in row 1 has 65.5, shown as "65.50".
        QCOMPARE(invoices.text(1, 6), QStringLiteral("65.50"));
        // Open with no row picked must warn and open nothing. The one subwindow counted is the
        // invoice list itself.
        list->cmdOpen->click(); // nothing picked yet
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].text, QStringLiteral("Pick the invoice to open from the list. "));
        QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
        boxes.clear();

        // Clicks the centre of row 1 to pick I-9.
        const QRect second = invoices.view()->visualRect(invoices.view()->model()->index(1, 0));
        QTest::mouseClick(invoices.view()->viewport(), Qt::LeftButton, {}, second.center());
        list->cmdOpen->click();

        // With the owner's layout as the fixture left it, the picked invoice opens in the classic
        // report.
        QMdiSubWindow* classic = reportWindow(*main.mdiArea(), ReportId::rptInvoice);
        QVERIFY(classic);
        QVERIFY(allTexts(previewOf(classic)->report()).contains(QStringLiteral("Oak Hill")));
        QCOMPARE(classic->widget()->property("helpTopic").toString(), QStringLiteral("invoicelayouts"));
        QVERIFY(boxes.shown().isEmpty());

        // The layout is read again on each open, so this change applies to the next invoice opened
        // from the list.
        fixture.db.exec(QStringLiteral("UPDATE tblOwner SET InvoiceLayout = 'Modern'"));
        const QRect first = invoices.view()->visualRect(invoices.view()->model()->index(0, 0));
        // A double click arrives as a click followed by the double click.
        QTest::mouseClick(invoices.view()->viewport(), Qt::LeftButton, {}, first.center());
        QTest::mouseDClick(invoices.view()->viewport(), Qt::LeftButton, {}, first.center());
        // Runs the pending deletion of the classic window that the modern one replaces.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(!reportWindow(*main.mdiArea(), ReportId::rptInvoice));
        QMdiSubWindow* modern = reportWindow(*main.mdiArea(), ReportId::rptInvoiceModern);
        QVERIFY(modern);
        QVERIFY(allTexts(previewOf(modern)->report()).contains(QStringLiteral("Lee Co")));
        // The list must still be open after an invoice has been opened from it.
        QVERIFY(main.findChild<frmInvoiceList*>());
        QVERIFY(boxes.shown().isEmpty());
        modGlobal::SharedRuro.reset();
        releaseReportData();
    }

    void pdfIsOfferedUnderTheInvoicesNameInTheLastFolder_data()
    {
        // customer is the invoice's Company value. name is the file name the save dialog must
        // suggest.
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Oak Hill" << "Invoice I-12 Oak Hill.pdf";
        QTest::newRow("apostrophe and ampersand") << "O'Neil & Sons" << "Invoice I-12 O'Neil & Sons.pdf";
        // Characters that file names refuse become separators. As the expected name shows, "A/B
        // Lawns: \"Best\"?" gives "A B Lawns Best" with no doubled or trailing spaces.
        QTest::newRow("characters files refuse") << "A/B Lawns: \"Best\"?" << "Invoice I-12 A B Lawns Best.pdf";
        // A trailing dot is dropped: "Acme Inc." gives "Acme Inc".
        QTest::newRow("trailing dot") << "Acme Inc." << "Invoice I-12 Acme Inc.pdf";
        // With no customer the name is just the invoice ID.
        QTest::newRow("no customer") << "" << "Invoice I-12.pdf";
    }

    void pdfIsOfferedUnderTheInvoicesNameInTheLastFolder()
    {
        QFETCH(QString, customer);
        QFETCH(QString, name);
        ReportFixture fixture;
        fixture.addOwner();
        // Doubles each apostrophe so a name such as O'Neil stays a valid SQL string literal.
        fixture.db.exec(QStringLiteral("INSERT INTO tblInvoice (InvoiceID, Company, RuroID) VALUES ('I-12', '%1', 'L-1')")
                            .arg(QString(customer).replace(QLatin1Char('\''), QStringLiteral("''"))));
        modGlobal::setProgramFolder(fixture.db.folder());
        QTemporaryDir chosen;
        QStringList offered;
        // Records the suggested path and answers with a file of the same name in the temporary
        // folder, which makes that folder the last one used.
        FileDialogs::setSaveFilePresenter([&](QWidget*, const QString&, const QString& suggested, const QString&) {
            offered << suggested;
            return QDir(chosen.path()).filePath(QFileInfo(suggested).fileName());
        });
        QMdiArea area;
        ReportPreview* preview = previewOf(showInvoiceReport(area, QStringLiteral("I-12"), Company));
        QVERIFY(preview);

        // Two saves in a row: the second suggestion must point into the folder the first save went
        // to.
        preview->saveAs();
        preview->saveAs();

        FileDialogs::setSaveFilePresenter({});
        QCOMPARE(offered.size(), 2);
        QCOMPARE(QFileInfo(offered[0]).fileName(), name);
        // The second time in the folder the first went to, also after a restart.
        QCOMPARE(offered[1], QDir(chosen.path()).filePath(name));
        // The folder is kept in sodwick.ini in the program folder under Reports/LastPdfFolder,
        // which is what carries it across a restart.
        QCOMPARE(QSettings(fixture.db.folder() + QStringLiteral("/sodwick.ini"), QSettings::IniFormat)
                     .value(QStringLiteral("Reports/LastPdfFolder"))
                     .toString(),
                 chosen.path());
        QVERIFY(QFile::exists(QDir(chosen.path()).filePath(name)));
        releaseReportData();
    }

    // A list report suggests its own title as the file name.
    void listReportIsOfferedUnderItsName()
    {
        ReportFixture fixture;
        fixture.addAccount(QStringLiteral("L-1"), QStringLiteral("Co"), 25, 0, 0);
        ReportPreview preview(fixture.layout(ReportId::rptAccounts));
        QString offered;
        // Answers with an empty string. Only the suggested name is checked.
        FileDialogs::setSaveFilePresenter([&](QWidget*, const QString&, const QString& suggested, const QString&) {
            offered = suggested;
            return QString();
        });
        preview.saveAs();
        FileDialogs::setSaveFilePresenter({});
        QCOMPARE(QFileInfo(offered).fileName(), QStringLiteral("Account List.pdf"));
    }

    // After a save from a preview inside the main window, the main window's status bar must be
    // visible and show "Saved " followed by the path in native separators, with no message box.
    void savedPdfIsToldInTheStatusBar()
    {
        ReportFixture fixture;
        fixture.addOwner();
        fixture.db.exec(QStringLiteral("INSERT INTO tblInvoice (InvoiceID, Company, RuroID) VALUES ('I-12', 'Oak Hill', "
                                       "'L-1')"));
        ScriptedMessageBoxes boxes;
        modGlobal::setProgramFolder(fixture.db.folder());
        frmMain main;
        main.MDIForm_Load();
        const QString path = fixture.db.folder() + QStringLiteral("/Invoice I-12 Oak Hill.pdf");
        // Answers every save dialog with the invoice's file path in the database folder.
        FileDialogs::setSaveFilePresenter([&](QWidget*, const QString&, const QString&, const QString&) { return path; });

        previewOf(showInvoiceReport(*main.mdiArea(), QStringLiteral("I-12"), Company))->saveAs();

        FileDialogs::setSaveFilePresenter({});
        QVERIFY(QFile::exists(path));
        QVERIFY(main.statusBar()->isVisibleTo(&main));
        QCOMPARE(main.statusBar()->currentMessage(), QStringLiteral("Saved ") + QDir::toNativeSeparators(path));
        QVERIFY(boxes.shown().isEmpty());
        modGlobal::SharedRuro.reset();
        releaseReportData();
    }

    // A path inside a folder that does not exist must make saveAsPdf return false and show one
    // error box whose text contains the path.
    void unwritablePdfIsReported()
    {
        ReportFixture fixture;
        fixture.addAccount(QStringLiteral("L-1"), QStringLiteral("Co"), 25, 0, 0);
        ScriptedMessageBoxes boxes;
        ReportPreview preview(fixture.layout(ReportId::rptAccounts));
        const QString path = fixture.db.folder() + QStringLiteral("/no such folder/accounts.pdf");

        QVERIFY(!preview.saveAsPdf(path));
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().at(0).style, 16);
        QVERIFY(boxes.shown().at(0).text.contains(path));
    }
};

// QTEST_MAIN builds the application object and runs every private slot. The moc include below is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(ReportWindowsTest)
#include "tst_reportwindows.moc"
