#include "ScriptedMessageBoxes.h"
#include "ShellFixtures.h"
#include "TestDatabase.h"

#include "db/Connection.h"
#include "dllRuro.h"
#include "main/frmMain.h"
#include "main/home/HomeChart.h"
#include "main/home/HomeFigures.h"
#include "main/home/HomeView.h"
#include "reports/data/DataReport.h"
#include "shell/StoreCall.h"
#include "shell/modGlobal.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

// The main window's home view: its figures on a small set of records, and what it
// does in the main window.
class tst_HomeView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void figuresOfASmallBusiness();
    void linksOpenTheirWindows_data();
    void linksOpenTheirWindows();
    void hiddenWhileAChildIsMaximised();
    void readsAgainWhenRecordsChange();
    void monthNamesStandUprightWhenNarrow_data();
    void monthNamesStandUprightWhenNarrow();

private:
    std::unique_ptr<frmMain> shownMainWindow();

    std::unique_ptr<ProcessEndRecorder> m_end;
    std::unique_ptr<ScriptedMessageBoxes> m_boxes;
    std::unique_ptr<TestDatabase> m_db;
    QString m_startDirectory;
};

void tst_HomeView::init()
{
    m_end = std::make_unique<ProcessEndRecorder>();
    m_boxes = std::make_unique<ScriptedMessageBoxes>();
    m_db = std::make_unique<TestDatabase>();
    modGlobal::setProgramFolder(m_db->folder());
    // As start-up leaves it: the reports read the database relative to it.
    m_startDirectory = QDir::currentPath();
    QDir::setCurrent(m_db->folder());
}

void tst_HomeView::cleanup()
{
    reports::dataReport().release();
    QDir::setCurrent(m_startDirectory);
    m_end.reset();
    m_boxes.reset();
    m_db.reset();
}

std::unique_ptr<frmMain> tst_HomeView::shownMainWindow()
{
    auto window = std::make_unique<frmMain>();
    window->MDIForm_Load();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

void tst_HomeView::figuresOfASmallBusiness()
{
    // Wednesday, March 18, 2026, in weeks from Monday.
    const QDate today(2026, 3, 18);
    m_db->exec(QStringLiteral(
        "INSERT INTO tblMain (RuroID, Company, StartDate, Schedule, AcctBalance) VALUES "
        "('L-1', 'Oak Hill', '3/4/2026', 'Weekly', 100), "    // due today; 40 of it older than its invoice
        "('L-2', 'Elm Yard', '3/20/2026', 'Daily', 0), "      // Friday to Sunday
        "('L-3', 'Bay Farm', '3/16/2026', 'Other', -20), "    // in credit, never due
        "('L-4', 'Pine Court', '1/31/2026', 'Monthly', 250)")); // the 31st, next week
    m_db->exec(QStringLiteral(
        "INSERT INTO tblEquip (EquipID, Schedule, DateNextMaint) VALUES ('M-1', 'Monthly', '2/16/2026'), "
        "('M-2', 'Other', '3/25/2026')"));
    m_db->exec(QStringLiteral(
        "INSERT INTO tblInvoice (InvoiceID, RuroID, CurrentCharge, InvoiceDate, DueDate, VoidDate) VALUES "
        "('I-1', 'L-4', 200, '1/5/2026', '1/15/2026', NULL), "        // 62 days past due
        "('I-2', 'L-4', 50, '3/1/2026', '3/11/2026 4:05:00 PM', NULL), " // 7 days
        "('I-3', 'L-1', 60, '3/9/2026', '3/19/2026', NULL), "         // not due yet
        "('I-4', 'L-4', 999, '3/2/2026', '3/12/2026', '2026-03-03'), " // void
        "('I-5', 'L-2', 70, '4/1/2025', '4/11/2025', NULL), "         // the chart's first month
        "('I-6', 'L-2', 80, '3/31/2025', '4/10/2025', NULL)"));       // before it
    m_db->exec(QStringLiteral(
        "INSERT INTO tblPayment (PaymentID, RuroID, PaymentDate, Amount, Method, VoidDate) VALUES "
        "('P-1', 'L-1', '2026-03-02', 25, 'Cash', NULL), ('P-2', 'L-4', '2026-02-10', 40, 'Check', NULL), "
        "('P-3', 'L-1', '2026-03-03', 500, 'Cash', '2026-03-04'), ('P-4', 'L-9', '2026-03-10', 15, 'Card', NULL)"));
    m_db->exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) "
        "INSERT INTO tblPayment (PaymentID, RuroID, PaymentDate, Amount, Method) "
        "SELECT 'P-' || (10 + i), 'L-2', '2025-06-' || CASE WHEN i < 10 THEN '0' ELSE '' END || i, 5, 'Other' FROM n"));

    ruro::Connection db;
    db.setConnectionString(QStringLiteral("Data Source=") + m_db->databasePath());
    db.open();
    const HomeFigures figures = readHomeFigures(db, today, Qt::Monday);
    db.close();

    QCOMPARE(figures.weekFirst, QDate(2026, 3, 16));
    QCOMPARE(figures.due.services, 4);
    QCOMPARE(figures.due.maintenance, 1);
    QCOMPARE(figures.receivable, 350.0);
    // 200 of Pine Court's, and the 40 of Oak Hill's that no invoice explains.
    QCOMPARE(figures.overThirtyDays, 240.0);

    QStringList payments;
    for (const HomeFigures::Payment& payment : figures.lastPayments)
        payments << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(payment.date.toString(Qt::ISODate), payment.ruroId, payment.company)
                        .arg(payment.amount)
                        .arg(payment.method);
    QCOMPARE(payments.size(), HomeFigures::PaymentCount);
    QCOMPARE(payments.mid(0, 4), (QStringList{"2026-03-10 L-9  15 Card", "2026-03-02 L-1 Oak Hill 25 Cash",
                                              "2026-02-10 L-4 Pine Court 40 Check",
                                              "2025-06-10 L-2 Elm Yard 5 Other"}));

    QList<double> invoiced, received;
    for (const HomeFigures::Month& month : figures.months) {
        invoiced << month.invoiced;
        received << month.received;
    }
    QCOMPARE(figures.months.first().first, QDate(2025, 4, 1));
    QCOMPARE(figures.months.last().first, QDate(2026, 3, 1));
    QCOMPARE(invoiced, (QList<double>{70, 0, 0, 0, 0, 0, 0, 0, 0, 200, 0, 110}));
    QCOMPARE(received, (QList<double>{0, 0, 50, 0, 0, 0, 0, 0, 0, 0, 40, 40}));
}

void tst_HomeView::linksOpenTheirWindows_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("window");
    QTest::newRow("services this week") << "cmdServiceDue" << "frmServiceDue";
    QTest::newRow("equipment due") << "cmdMaintenanceDue" << "frmServiceDue";
    QTest::newRow("owed by customers") << "cmdAging" << "rptReceivablesAging";
}

void tst_HomeView::linksOpenTheirWindows()
{
    QFETCH(QString, link);
    QFETCH(QString, window);
    m_db->exec(QStringLiteral("INSERT INTO tblMain (RuroID, Company, AcctBalance) VALUES ('L-1', 'Oak Hill', 40)"));
    const std::unique_ptr<frmMain> main = shownMainWindow();
    QVERIFY(main);
    HomeView* home = main->homeView();
    QVERIFY(home && home->isVisible());
    QTRY_VERIFY(home->figures().has_value());

    home->findChild<QPushButton*>(link)->click();

    const QList<QMdiSubWindow*> children = main->mdiArea()->subWindowList();
    QCOMPARE(children.size(), 1);
    QCOMPARE(children[0]->widget()->objectName(), window);
    QVERIFY(m_boxes->shown().isEmpty());
}

void tst_HomeView::hiddenWhileAChildIsMaximised()
{
    const std::unique_ptr<frmMain> window = shownMainWindow();
    QVERIFY(window);
    HomeView* home = window->homeView();
    QCOMPARE(home->geometry(), window->mdiArea()->viewport()->rect());
    window->mnuReportsServiceDue_Click();
    QMdiSubWindow* child = window->mdiArea()->subWindowList().value(0);
    QVERIFY(child);
    QVERIFY(home->isVisible());

    child->showMaximized();
    QVERIFY(!home->isVisible());
    child->showNormal();
    QVERIFY(home->isVisible());
    child->showMaximized();
    child->close();
    QTRY_VERIFY(home->isVisible());
}

void tst_HomeView::readsAgainWhenRecordsChange()
{
    m_db->exec(profileInsert());
    const std::unique_ptr<frmMain> window = shownMainWindow();
    QVERIFY(window);
    HomeView* home = window->homeView();
    QTRY_VERIFY(home->figures().has_value());
    QCOMPARE(home->lblServices->text(), QStringLiteral("0"));
    QSignalSpy shown(home, &HomeView::figuresShown);

    // A daily account that started a week ago is due every day of this week.
    QStringList account{QStringLiteral("L-1"), QStringLiteral("Last"), QStringLiteral("First"), QStringLiteral("Oak Hill"),
                        QStringLiteral("9 Bay Rd"), QStringLiteral("Town"), QStringLiteral("ST"), QStringLiteral("12345"),
                        QStringLiteral("555-0100")};
    for (int k = 0; k < 10; ++k)
        account << QStringLiteral("NO");
    account << QStringLiteral("First Last") << QString() << QStringLiteral("Daily");
    double fee = 30;
    QDateTime start = QDate::currentDate().addDays(-7).startOfDay();
    QVERIFY(StoreCall::write(RecordKind::Accounts, [&](dllRuro& store) { return store.AddRuro(account, fee, start); }));

    QVERIFY(shown.wait());
    QCOMPARE(home->lblServices->text(), QStringLiteral("7"));
}

void tst_HomeView::monthNamesStandUprightWhenNarrow_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<qreal>("angle");
    QTest::newRow("wide: across") << 900 << qreal(0);
    QTest::newRow("narrow: upright, never cut") << 300 << qreal(-90);
}

void tst_HomeView::monthNamesStandUprightWhenNarrow()
{
    QFETCH(int, width);
    QFETCH(qreal, angle);
    QList<HomeFigures::Month> months;
    for (int k = 0; k < 12; ++k)
        months.append({QDate(2026, 1 + k, 1), 100.0 * k, 50.0 * k});
    HomeChart chart;
    chart.showMonths(months);
    chart.resize(width, 400);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));

    auto* view = chart.findChild<QChartView*>();
    QVERIFY(view);
    auto* axis = qobject_cast<QBarCategoryAxis*>(view->chart()->axes(Qt::Horizontal).value(0));
    QVERIFY(axis);
    QTRY_COMPARE(axis->labelsAngle(), angle);
    QCOMPARE(axis->categories().first(), QStringLiteral("Jan"));
}

QTEST_MAIN(tst_HomeView)
#include "tst_HomeView.moc"
