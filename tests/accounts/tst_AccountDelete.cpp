// The account delete form: its list, the three labels of the pick, the deletion.
#include "AccountFixtures.h"
#include "ScriptedMessageBoxes.h"
#include "ShellFixtures.h"
#include "TestDatabase.h"

#include "accounts/frmDeleteRuro.h"
#include "shell/modGlobal.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include <memory>

class tst_AccountDelete : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listAndPick();
    void nothingPickedDoesNothing();
    void deleteAnswers_data();
    void deleteAnswers();

private:
    std::unique_ptr<frmDeleteRuro> openForm();

    std::unique_ptr<ProcessEndRecorder> m_end;
    std::unique_ptr<ScriptedMessageBoxes> m_boxes;
    std::unique_ptr<TestDatabase> m_db;
};

void tst_AccountDelete::init()
{
    m_end = std::make_unique<ProcessEndRecorder>();
    m_boxes = std::make_unique<ScriptedMessageBoxes>();
    m_db = std::make_unique<TestDatabase>();
    modGlobal::setProgramFolder(m_db->folder());
    for (int n = 1; n <= 3; ++n) {
        AccountRow row;
        row.id = QStringLiteral("L-%1").arg(n);
        row.company = n == 2 ? QStringLiteral("Pine's Yard") : QStringLiteral("Ann Lee %1").arg(n);
        row.address = QStringLiteral("%1 Oak St").arg(n);
        row.city = QStringLiteral("City %1").arg(n);
        m_db->exec(accountInsert(row));
    }
}

void tst_AccountDelete::cleanup()
{
    m_end.reset();
    m_boxes.reset();
    m_db.reset();
}

std::unique_ptr<frmDeleteRuro> tst_AccountDelete::openForm()
{
    auto form = std::make_unique<frmDeleteRuro>();
    form->Form_Load();
    form->show();
    if (!QTest::qWaitForWindowActive(form.get()))
        return nullptr;
    return form;
}

void tst_AccountDelete::listAndPick()
{
    std::unique_ptr<frmDeleteRuro> form = openForm();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Delete Customer Account - Sodwick"));
    QCOMPARE(form->Label10->text(), QStringLiteral("Delete Customer Account"));
    QCOMPARE(QStringList({form->lblID->text(), form->Label8->text(), form->Label7->text()}),
             QStringList({"Acct ID", "Customer", "Address"}));
    QCOMPARE(QStringList({form->cmdDelete->text(), form->cmdClear->text(), form->cmdExit->text()}),
             QStringList({"&Delete", "&Clear", "e&Xit"}));
    QCOMPARE(focusChain(form.get(), form->lvLawns), QStringList({"lvLawns", "cmdExit", "cmdDelete", "cmdClear"}));

    const QAbstractItemModel* model = form->lvLawns->model();
    const QStringList headers{"Acct ID", "Customer", "Address", "City", "State", "Zip"};
    const QList<int> twips{1440, 2500, 2500, 2000, 1000, 1440};
    QCOMPARE(model->columnCount(), 6);
    for (int column = 0; column < 6; ++column) {
        QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), headers[column]);
        QCOMPARE(form->lvLawns->header()->sectionSize(column), twips[column] * form->lvLawns->logicalDpiX() / 1440);
        const Qt::Alignment expected = column == 0 ? Qt::AlignLeft : Qt::AlignHCenter;
        for (const QVariant& alignment : {model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole),
                                          model->index(0, column).data(Qt::TextAlignmentRole)})
            QCOMPARE(alignment.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, expected);
    }
    QStringList cells;
    for (int column = 0; column < 6; ++column)
        cells.append(model->index(1, column).data().toString());
    QCOMPARE(cells, QStringList({"L-2", "Pine's Yard", "2 Oak St", "City 2", "IL", "62704"}));
    for (QLabel* shown : std::as_const(form->lblData)) {
        QVERIFY(shown->text().isEmpty());
        QCOMPARE(shown->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }

    clickRow(form->lvLawns, 1);

    QCOMPARE(QStringList({form->lblData[0]->text(), form->lblData[1]->text(), form->lblData[2]->text()}),
             QStringList({"L-2", "Pine's Yard", "2 Oak St"}));
    QVERIFY(m_boxes->shown().isEmpty());
}

void tst_AccountDelete::nothingPickedDoesNothing()
{
    std::unique_ptr<frmDeleteRuro> form = openForm();
    QVERIFY(form);
    StatementRecorder statements;

    form->cmdDelete->click();
    QVERIFY(m_boxes->shown().isEmpty());
    QVERIFY(statements.statements().isEmpty());

    // Clear forgets the pick, and no row stays highlighted for it.
    clickRow(form->lvLawns, 2);
    form->cmdClear->click();
    for (QLabel* shown : std::as_const(form->lblData))
        QVERIFY(shown->text().isEmpty());
    QVERIFY(!form->lvLawns->selectionModel()->hasSelection());

    form->cmdDelete->click();
    QVERIFY(m_boxes->shown().isEmpty());
    QVERIFY(statements.statements().isEmpty());
    QCOMPARE(m_db->count(QStringLiteral("tblMain")), 3);
}

void tst_AccountDelete::deleteAnswers_data()
{
    QTest::addColumn<QList<int>>("answers"); // the store's confirmation, then the form's question
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("styles");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<bool>("open");

    const QString confirm = QStringLiteral("Delete this Account Record?\r\n\r\nOnce deleted it can't be recovered!");
    const QString another =
        QStringLiteral("Customer Account Record Deleted! \r\n\r\nDo you want to delete another Account? ");
    QTest::newRow("confirmation refused")
        << QList<int>{7} << QStringList{confirm, "Account Record was NOT Deleted! "} << QList<int>{292, 48}
        << QStringList{"** WARNING **", ""} << QStringList{"L-1", "L-2", "L-3"} << true;
    QTest::newRow("deleted, another one") << QList<int>{6, 6} << QStringList{confirm, another} << QList<int>{292, 292}
                                          << QStringList{"** WARNING **", "Record Deleted Successfully"}
                                          << QStringList{"L-1", "L-3"} << true;
    QTest::newRow("deleted, done") << QList<int>{6, 7} << QStringList{confirm, another} << QList<int>{292, 292}
                                   << QStringList{"** WARNING **", "Record Deleted Successfully"}
                                   << QStringList{"L-1", "L-3"} << false;
}

void tst_AccountDelete::deleteAnswers()
{
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, styles);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, remaining);
    QFETCH(bool, open);
    std::unique_ptr<frmDeleteRuro> form = openForm();
    QVERIFY(form);
    clickRow(form->lvLawns, 1);
    for (int answer : answers)
        m_boxes->answerNext(answer);

    form->cmdDelete->click();

    QCOMPARE(m_boxes->shown().size(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(m_boxes->shown()[i].text, texts[i]);
        QCOMPARE(m_boxes->shown()[i].style, styles[i]);
        QCOMPARE(m_boxes->shown()[i].title, titles[i]);
    }
    QCOMPARE(m_db->count(QStringLiteral("tblMain")), remaining.size());
    QCOMPARE(form->isVisible(), open);
    if (!open)
        return;
    QCOMPARE(shownIds(form->lvLawns), remaining);
    for (QLabel* shown : std::as_const(form->lblData))
        QVERIFY(shown->text().isEmpty());
    QVERIFY(!modGlobal::rsShared);
}

QTEST_MAIN(tst_AccountDelete)
#include "tst_AccountDelete.moc"
