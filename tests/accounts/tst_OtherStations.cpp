// Lists following what other stations on the server change, as the listener reports it.
#include "AccountFixtures.h"
#include "ScriptedMessageBoxes.h"
#include "ShellFixtures.h"
#include "TestDatabase.h"

#include "accounts/frmDeleteRuro.h"
#include "accounts/frmEditRuro.h"
#include "db/ServerChanges.h"
#include "main/OtherStationChanges.h"
#include "shell/RecordsChanged.h"
#include "shell/modGlobal.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

const QString ReadAccounts = QStringLiteral("SELECT * FROM tblMain;"); // the edit form's list

AccountRow secondAccount()
{
    AccountRow row;
    row.id = QStringLiteral("L-2");
    row.last = QStringLiteral("Reyes");
    return row;
}

} // namespace

class tst_OtherStations : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void burstOfReportsReloadsOnce_data();
    void burstOfReportsReloadsOnce();
    void listInBackgroundReloadsWhenActivated();

private:
    std::unique_ptr<ProcessEndRecorder> m_end;
    std::unique_ptr<ScriptedMessageBoxes> m_boxes;
    std::unique_ptr<TestDatabase> m_db;
};

void tst_OtherStations::init()
{
    m_end = std::make_unique<ProcessEndRecorder>();
    m_boxes = std::make_unique<ScriptedMessageBoxes>();
    m_db = std::make_unique<TestDatabase>();
    modGlobal::setProgramFolder(m_db->folder());
    m_db->exec(accountInsert({}));
}

void tst_OtherStations::cleanup()
{
    m_end.reset();
    m_boxes.reset();
    m_db.reset();
}

void tst_OtherStations::burstOfReportsReloadsOnce_data()
{
    QTest::addColumn<QStringList>("reports"); // one kind each, one after the other
    QTest::addColumn<int>("reloads");
    QTest::newRow("accounts, three times") << QStringList(3, QStringLiteral("Accounts")) << 1;
    QTest::newRow("accounts among other kinds")
        << QStringList{QStringLiteral("Equipment"), QStringLiteral("Accounts"), QStringLiteral("Invoices")} << 1;
    QTest::newRow("other kinds only") << QStringList{QStringLiteral("Equipment"), QStringLiteral("Payments")} << 0;
    QTest::newRow("a kind of a newer program") << QStringList{QStringLiteral("Mowers")} << 1;
}

void tst_OtherStations::burstOfReportsReloadsOnce()
{
    QFETCH(QStringList, reports);
    QFETCH(int, reloads);
    frmEditRuro form;
    form.Form_Load();
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    OtherStationChanges changes(m_db->databasePath());
    QSignalSpy told(&RecordsChanged::instance(), &RecordsChanged::changed);
    StatementRecorder statements;

    // Another station adds an account, and more news of its saves comes at once.
    m_db->exec(accountInsert(secondAccount()));
    for (const QString& kind : reports)
        emit changes.listener()->recordsChanged({kind});

    QTRY_COMPARE(told.count(), 1);
    QCOMPARE(told[0][1].value<RecordsChanged::Origin>(), RecordsChanged::Origin::OtherStation);
    // Time for a second telling, and for the list's reload.
    QTest::qWait(2 * OtherStationChanges::BurstMs);
    QCOMPARE(told.count(), 1);
    QCOMPARE(statements.statements().count(ReadAccounts), reloads);
    QCOMPARE(shownIds(form.lvLawns).size(), 1 + reloads);
}

void tst_OtherStations::listInBackgroundReloadsWhenActivated()
{
    QMdiArea area;
    auto* edit = new frmEditRuro;
    edit->Form_Load();
    QMdiSubWindow* editFrame = area.addSubWindow(edit);
    editFrame->show();
    auto* remove = new frmDeleteRuro;
    remove->Form_Load();
    QMdiSubWindow* removeFrame = area.addSubWindow(remove);
    removeFrame->show();
    area.show();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    area.setActiveSubWindow(removeFrame);
    OtherStationChanges changes(m_db->databasePath());
    StatementRecorder statements;

    m_db->exec(accountInsert(secondAccount()));
    emit changes.listener()->recordsChanged({QStringLiteral("Accounts")});

    // The window worked in follows at once; the one behind it when it comes forward.
    const QStringList both{QStringLiteral("L-1"), QStringLiteral("L-2")};
    QTRY_COMPARE(shownIds(remove->lvLawns), both);
    QCOMPARE(shownIds(edit->lvLawns), QStringList{QStringLiteral("L-1")});
    QCOMPARE(statements.statements().count(ReadAccounts), 0);

    area.setActiveSubWindow(editFrame);
    QTRY_COMPARE(shownIds(edit->lvLawns), both);
    // What was heard is read once.
    area.setActiveSubWindow(removeFrame);
    area.setActiveSubWindow(editFrame);
    QCoreApplication::processEvents();
    QCOMPARE(statements.statements().count(ReadAccounts), 1);
}

QTEST_MAIN(tst_OtherStations)
#include "tst_OtherStations.moc"
