// The filter above every list: words in any order, in any shown column, ignoring case,
// accents and punctuation inside words; the count; Escape; and the picked record when
// the filter hides it.
#include "ScriptedMessageBoxes.h"
#include "ShellFixtures.h"
#include "TestDatabase.h"

#include "accounts/frmEditRuro.h"
#include "shell/FilterText.h"
#include "shell/ListFilterBar.h"
#include "shell/MessageBoxes.h"
#include "shell/RecordList.h"
#include "shell/modGlobal.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTreeView>
#include <QtTest>

#include <memory>

class tst_ListFilter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void folding_data();
    void folding();
    void keepsRowsHoldingEveryWord_data();
    void keepsRowsHoldingEveryWord();
    void takingLettersBackWidensAgain();
    void boxSitsAboveTheListAndCtrlFReachesIt();
    void escapeEmptiesTheBoxFirst();
    void hiddenPickStaysLoadedWithNothingHighlighted();
    void sortingKeepsTheFilter();

private:
    QStringList shownIds() const;
    void openForm();

    std::unique_ptr<ProcessEndRecorder> m_end;
    std::unique_ptr<ScriptedMessageBoxes> m_boxes;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<frmEditRuro> m_form;
};

void tst_ListFilter::init()
{
    m_end = std::make_unique<ProcessEndRecorder>();
    m_boxes = std::make_unique<ScriptedMessageBoxes>();
    m_db = std::make_unique<TestDatabase>();
    modGlobal::setProgramFolder(m_db->folder());
    struct Row
    {
        const char* id;
        const char* last;
        const char* first;
        const char* company;
        const char* city;
        double fee;
    };
    // Oneida sits beside O'Neil, and 95.00 is no part of 1,200.00.
    const Row rows[] = {
        {"L-1", "O''Neil", "Pat", "Oak Hill Lawns", "Springfield", 1200},
        {"L-2", "Adams", "Zoë", "Adams Yard", "Shelbyville", 40},
        {"L-3", "Oneida", "Sam", "Hill Top", "Springfield", 35.5},
        {"L-4", "Smith", "Zoe", "Smith Turf", "Capital City", 95},
    };
    for (const Row& row : rows) {
        m_db->exec(QStringLiteral("INSERT INTO tblMain (RuroID, LName, FName, Company, City, RuroName, Schedule, Fee, "
                                  "PastDueAmount, AcctBalance) VALUES ('%1', '%2', '%3', '%4', '%5', '%3 %2', "
                                  "'Weekly', %6, 0, 0);")
                       .arg(QString::fromLatin1(row.id), QString::fromUtf8(row.last), QString::fromUtf8(row.first),
                            QString::fromLatin1(row.company), QString::fromLatin1(row.city))
                       .arg(row.fee));
    }
}

void tst_ListFilter::cleanup()
{
    m_form.reset();
    m_end.reset();
    m_boxes.reset();
    m_db.reset();
}

void tst_ListFilter::openForm()
{
    m_form = std::make_unique<frmEditRuro>();
    m_form->Form_Load();
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

QStringList tst_ListFilter::shownIds() const
{
    const QAbstractItemModel* model = m_form->lvLawns->model();
    QStringList ids;
    for (int row = 0; row < model->rowCount(); ++row)
        ids.append(model->index(row, 0).data().toString());
    ids.sort();
    return ids;
}

void tst_ListFilter::folding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("folded");
    QTest::newRow("case and apostrophe") << "O'Neil" << QByteArray("oneil");
    QTest::newRow("curly apostrophe") << QString::fromUtf8("O’Neil") << QByteArray("oneil");
    QTest::newRow("diaeresis") << QString::fromUtf8("Zoë") << QByteArray("zoe");
    QTest::newRow("accents in a sentence") << QString::fromUtf8("Crème Brûlée Café") << QByteArray("creme brulee cafe");
    QTest::newRow("amount") << "$1,200.00" << QByteArray("$120000");
    QTest::newRow("date") << "3/15/2026" << QByteArray("3152026");
    QTest::newRow("blanks") << "  Oak \t Hill " << QByteArray("oak hill ");
}

void tst_ListFilter::folding()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, folded);
    QCOMPARE(FilterText::folded(text), folded);
}

void tst_ListFilter::keepsRowsHoldingEveryWord_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("count");
    const QStringList all{"L-1", "L-2", "L-3", "L-4"};
    QTest::newRow("nothing") << "" << all << "4 of 4";
    QTest::newRow("only blanks and punctuation") << " ' - " << all << "4 of 4";
    QTest::newRow("apostrophe left out") << "oneil" << QStringList{"L-1"} << "1 of 4";
    QTest::newRow("apostrophe typed") << "O'Neil" << QStringList{"L-1"} << "1 of 4";
    QTest::newRow("accent left out") << "zoe" << QStringList{"L-2", "L-4"} << "2 of 4";
    QTest::newRow("accent typed, upper case") << QString::fromUtf8("ZOË") << QStringList{"L-2", "L-4"} << "2 of 4";
    QTest::newRow("amount without its comma") << "1200" << QStringList{"L-1"} << "1 of 4";
    QTest::newRow("amount as shown") << "1,200.00" << QStringList{"L-1"} << "1 of 4";
    QTest::newRow("cents") << "35.50" << QStringList{"L-3"} << "1 of 4";
    QTest::newRow("two words, two columns") << "hill springfield" << QStringList{"L-1", "L-3"} << "2 of 4";
    QTest::newRow("the same words the other way round") << "Springfield  HILL" << QStringList{"L-1", "L-3"}
                                                          << "2 of 4";
    QTest::newRow("part of a word") << "field" << QStringList{"L-1", "L-3"} << "2 of 4";
    QTest::newRow("key with its dash") << "l-3" << QStringList{"L-3"} << "1 of 4";
    QTest::newRow("one word found, the other nowhere") << "hill shelbyville" << QStringList{} << "0 of 4";
    QTest::newRow("words never run across columns") << "lawnsspringfield" << QStringList{} << "0 of 4";
}

void tst_ListFilter::keepsRowsHoldingEveryWord()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, ids);
    QFETCH(QString, count);
    openForm();
    QAbstractItemModelTester tester(m_form->lvLawns->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    auto* box = m_form->findChild<QLineEdit*>(QStringLiteral("txtFilter"));
    QVERIFY(box);

    box->setFocus();
    QTest::keyClicks(box, typed);

    QCOMPARE(shownIds(), ids);
    QCOMPARE(m_form->findChild<QLabel*>(QStringLiteral("lblFilterCount"))->text(), count);
    // Captions stay when no row is left.
    QCOMPARE(m_form->lvLawns->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Acct ID"));
}

void tst_ListFilter::takingLettersBackWidensAgain()
{
    openForm();
    auto* box = m_form->findChild<QLineEdit*>(QStringLiteral("txtFilter"));
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("oneil"));
    QCOMPARE(shownIds(), QStringList{"L-1"});

    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(shownIds(), (QStringList{"L-1", "L-3"}));
    QTest::keyClicks(box, QStringLiteral(" springfield zo"));
    QCOMPARE(shownIds(), QStringList{});
    QCOMPARE(m_form->findChild<QLabel*>(QStringLiteral("lblFilterCount"))->text(), QStringLiteral("0 of 4"));
}

void tst_ListFilter::boxSitsAboveTheListAndCtrlFReachesIt()
{
    openForm();
    auto* bar = m_form->findChild<ListFilterBar*>();
    QVERIFY(bar);
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->box()->placeholderText(), QStringLiteral("Filter"));
    QCOMPARE(bar->mapTo(m_form.get(), QPoint()).y() + bar->height() <= m_form->lvLawns->mapTo(m_form.get(), QPoint()).y(),
             true);
    m_form->txtBox[0]->setFocus();

    QTest::keyClick(m_form->txtBox[0], Qt::Key_F, Qt::ControlModifier);

    QCOMPARE(QApplication::focusWidget(), bar->box());
    // The box is no field of the record: typing in it changes nothing to save.
    QTest::keyClicks(bar->box(), QStringLiteral("oak"));
    QVERIFY(!m_form->hasChanges());
}

void tst_ListFilter::escapeEmptiesTheBoxFirst()
{
    openForm();
    auto* box = m_form->findChild<QLineEdit*>(QStringLiteral("txtFilter"));
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("zoe"));
    QCOMPARE(m_form->lvLawns->model()->rowCount(), 2);

    // Escape in an empty box goes on to the form: a watcher above the box sees it.
    int reachedForm = 0;
    QShortcut escape(QKeySequence(Qt::Key_Escape), m_form.get());
    connect(&escape, &QShortcut::activated, this, [&reachedForm] { ++reachedForm; });
    QTest::keyClick(box, Qt::Key_Escape);

    QCOMPARE(box->text(), QString());
    QCOMPARE(m_form->lvLawns->model()->rowCount(), 4);
    QCOMPARE(reachedForm, 0);

    QTest::keyClick(box, Qt::Key_Escape);
    QCOMPARE(reachedForm, 1);
}

void tst_ListFilter::hiddenPickStaysLoadedWithNothingHighlighted()
{
    openForm();
    QTreeView* view = m_form->lvLawns;
    RecordList* list = m_form->lawns();
    list->setFilterText(QStringLiteral("oneil"));
    QCOMPARE(view->model()->rowCount(), 1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());
    QCOMPARE(m_form->lblID->text(), QStringLiteral("L-1"));
    m_form->txtBox[4]->setText(QStringLiteral("Typed City"));

    // The filter hides the picked record: it stays in the fields, typing and all, and
    // no other row is highlighted in its place.
    list->setFilterText(QStringLiteral("zoe"));
    QCOMPARE(view->model()->rowCount(), 2);
    QCOMPARE(m_form->lblID->text(), QStringLiteral("L-1"));
    QCOMPARE(m_form->txtBox[0]->text(), QStringLiteral("O'Neil"));
    QCOMPARE(m_form->txtBox[4]->text(), QStringLiteral("Typed City"));
    QVERIFY(!view->currentIndex().isValid());
    QVERIFY(view->selectionModel()->selectedRows().isEmpty());
    QVERIFY(m_boxes->shown().isEmpty());

    // Shown again, it is highlighted again.
    list->setFilterText(QString());
    QCOMPARE(view->model()->rowCount(), 4);
    QVERIFY(view->currentIndex().isValid());
    QCOMPARE(view->currentIndex().siblingAtColumn(0).data().toString(), QStringLiteral("L-1"));
    QCOMPARE(list->pickedKey(), QStringLiteral("L-1"));

    // Another pick from a filtered list asks about the typing first, as any pick does.
    list->setFilterText(QStringLiteral("zoe"));
    m_boxes->answerNext(MessageBoxes::Cancel);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(1, 0)).center());
    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_form->lblID->text(), QStringLiteral("L-1"));
    QVERIFY(!view->currentIndex().isValid());
}

void tst_ListFilter::sortingKeepsTheFilter()
{
    openForm();
    RecordList* list = m_form->lawns();
    list->setFilterText(QStringLiteral("springfield"));
    QTest::mouseClick(m_form->lvLawns->viewport(), Qt::LeftButton, {},
                      m_form->lvLawns->visualRect(m_form->lvLawns->model()->index(1, 0)).center());
    const QString picked = m_form->lblID->text();

    list->sortByColumn(frmEditRuro::LastName);
    list->sortByColumn(frmEditRuro::LastName);

    const QAbstractItemModel* model = m_form->lvLawns->model();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->index(0, frmEditRuro::LastName).data().toString(), QStringLiteral("O'Neil"));
    QCOMPARE(model->index(1, frmEditRuro::LastName).data().toString(), QStringLiteral("Oneida"));
    QCOMPARE(m_form->lvLawns->currentIndex().siblingAtColumn(0).data().toString(), picked);
}

QTEST_MAIN(tst_ListFilter)
#include "tst_ListFilter.moc"
