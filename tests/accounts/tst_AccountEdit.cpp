// The account edit form: its list, picking an account, saving it back.
#include "AccountFixtures.h"
#include "DatabaseLock.h"
#include "ScriptedMessageBoxes.h"
#include "ShellFixtures.h"
#include "TestDatabase.h"

#include "accounts/frmDeleteRuro.h"
#include "shell/NotesBox.h"
#include "shell/RecordsChanged.h"
#include "shell/PickedRecordLabel.h"
#include "accounts/frmEditRuro.h"
#include "shell/modGlobal.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeView>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

const QString Moment = QStringLiteral("\\d{1,2}/\\d{1,2}/\\d{4} \\d{1,2}:\\d{2}:\\d{2} [AP]M");

AccountRow marta()
{
    AccountRow row;
    row.id = QStringLiteral("L-2");
    row.last = QStringLiteral("Reyes");
    row.first = QStringLiteral("Marta");
    row.address = QStringLiteral("9 Elm Rd");
    row.phone = QStringLiteral("217-555-0144");
    row.fee = 45.5;
    row.startDate = QStringLiteral("5/2/2008");
    row.schedule = QStringLiteral("Bi-Weekly");
    row.services[0] = row.services[7] = QStringLiteral("YES");
    row.notes = QStringLiteral("Side gate");
    return row;
}

void clickHeader(QTreeView* view, int column)
{
    QHeaderView* header = view->header();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class tst_AccountEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listShowsEveryAccount();
    void pickFillsFields_data();
    void pickFillsFields();
    void savesPickedAccount();
    void editAfterClearRefused_data();
    void editAfterClearRefused();
    void saveBeforePickWarns();
    void sortedListPicksRowShown_data();
    void sortedListPicksRowShown();
    void leavingChangedAccountAsks_data();
    void leavingChangedAccountAsks();
    void staleListReloadsAfterDelete_data();
    void staleListReloadsAfterDelete();
    void listFollowsChangesElsewhere_data();
    void listFollowsChangesElsewhere();
    void staleEditOffersReload_data();
    void staleEditOffersReload();
    void unreadableListSaysSo_data();
    void unreadableListSaysSo();

private:
    std::unique_ptr<frmEditRuro> openForm();

    std::unique_ptr<ProcessEndRecorder> m_end;
    std::unique_ptr<ScriptedMessageBoxes> m_boxes;
    std::unique_ptr<TestDatabase> m_db;
};

void tst_AccountEdit::init()
{
    m_end = std::make_unique<ProcessEndRecorder>();
    m_boxes = std::make_unique<ScriptedMessageBoxes>();
    m_db = std::make_unique<TestDatabase>();
    modGlobal::setProgramFolder(m_db->folder());
}

void tst_AccountEdit::cleanup()
{
    m_end.reset();
    m_boxes.reset();
    m_db.reset();
}

std::unique_ptr<frmEditRuro> tst_AccountEdit::openForm()
{
    auto form = std::make_unique<frmEditRuro>();
    form->Form_Load();
    form->show();
    if (!QTest::qWaitForWindowActive(form.get()))
        return nullptr;
    return form;
}

void tst_AccountEdit::listShowsEveryAccount()
{
    AccountRow first = marta();
    first.id = QStringLiteral("L-7");
    first.company = QStringLiteral("Reyes & Sons");
    first.fee = 1234.5;
    first.startDate = QStringLiteral("3/5/2007 10:02:44 AM");
    m_db->exec(accountInsert(first));
    AccountRow second;
    second.id = QStringLiteral("L-3");
    second.startDate = QString();
    m_db->exec(accountInsert(second));

    std::unique_ptr<frmEditRuro> form = openForm();
    QVERIFY(form);
    const QAbstractItemModel* model = form->lvLawns->model();
    const QStringList headers{"Acct ID",  "Account Name", "Last Name", "First Name", "Address",   "City",
                              "State",    "Postal Code",  "Telephone", "Fee",        "Start Date", "Schedule",
                              "Mow",      "Edge",         "Mulch",     "Rake",       "Vacuum",    "Spray",
                              "Fertilize", "Blow",        "Water",     "Other",      "Notes",     "Company"};
    const QList<int> twips{1200, 3000, 1750, 1500, 3000, 2500, 800, 1500, 1500, 1000, 1500, 1500,
                           800,  800,  800,  800,  800,  800,  800, 800,  800,  800,  2500, 2500};
    QCOMPARE(model->columnCount(), 24);
    for (int column = 0; column < 24; ++column) {
        QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), headers[column]);
        QCOMPARE(form->lvLawns->header()->sectionSize(column), twips[column] * form->lvLawns->logicalDpiX() / 1440);
        const Qt::Alignment expected = column == frmEditRuro::Fee ? Qt::AlignRight : Qt::AlignLeft;
        for (const QVariant& alignment : {model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole),
                                          model->index(0, column).data(Qt::TextAlignmentRole)})
            QCOMPARE(alignment.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, expected);
    }
    // In the order the query gives them.
    QCOMPARE(shownIds(form->lvLawns), QStringList({"L-7", "L-3"}));
    QStringList cells;
    for (int column = 0; column < 24; ++column)
        cells.append(model->index(0, column).data().toString());
    QCOMPARE(cells, QStringList({"L-7", "Marta Reyes", "Reyes", "Marta", "9 Elm Rd", "Springfield", "IL", "62704",
                                 "217-555-0144", "1,234.50", "3/5/2007", "Bi-Weekly", "YES", "NO", "NO", "NO", "NO",
                                 "NO", "NO", "YES", "NO", "NO", "Side gate", "Reyes & Sons"}));
    QCOMPARE(model->index(1, frmEditRuro::StartDate).data().toString(), QString());
    QCOMPARE(model->index(1, frmEditRuro::Company).data().toString(), QString());
    QVERIFY(!form->lblID->isVisible());
    QVERIFY(!modGlobal::rsShared);
}

void tst_AccountEdit::pickFillsFields_data()
{
    QTest::addColumn<AccountRow>("row");
    QTest::addColumn<QStringList>("texts"); // txtBox 0-8
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("schedule");
    QTest::addColumn<QList<int>>("checked");

    const QDate before(2001, 2, 3); // what the fields held before the pick
    const QStringList address{"9 Elm Rd", "Springfield", "IL", "62704", "217-555-0144"};

    AccountRow row = marta();
    row.company = QStringLiteral("Green Acres");
    row.services[9] = QStringLiteral("YES");
    QTest::newRow("every field") << row << QStringList{"Reyes", "Marta", "Green Acres"} + address + QStringList{"45.50"}
                                 << QDate(2008, 5, 2) << 1 << QList<int>{0, 7, 9};

    row = marta();
    row.fee = 1234.56;
    QTest::newRow("empty company; fee of thousands as the list shows it")
        << row << QStringList{"Reyes", "Marta", ""} + address + QStringList{"1,234.56"} << QDate(2008, 5, 2) << 1
        << QList<int>{0, 7};

    row = marta();
    row.fee = 12345.5;
    row.schedule = QStringLiteral("Fortnightly");
    row.startDate = QString();
    // No schedule chosen: saving asks for one instead of writing the previous account's.
    QTest::newRow("unknown schedule unselected; no start date keeps the date")
        << row << QStringList{"Reyes", "Marta", ""} + address + QStringList{"12,345.50"} << before << -1
        << QList<int>{0, 7};

    row = marta();
    row.services[0] = QStringLiteral("yes");
    row.services[3] = QStringLiteral("Yes ");
    row.schedule = QStringLiteral("semi-annually");
    QTest::newRow("only YES in capitals checks a box")
        << row << QStringList{"Reyes", "Marta", ""} + address + QStringList{"45.50"} << QDate(2008, 5, 2) << 4
        << QList<int>{7};
}

void tst_AccountEdit::pickFillsFields()
{
    QFETCH(AccountRow, row);
    QFETCH(QStringList, texts);
    QFETCH(QDate, date);
    QFETCH(int, schedule);
    QFETCH(QList<int>, checked);
    m_db->exec(accountInsert({}));
    m_db->exec(accountInsert(row));
    std::unique_ptr<frmEditRuro> form = openForm();
    QVERIFY(form);
    // As another account left them.
    form->datBox->setDate(QDate(2001, 2, 3));
    form->cboBox->setCurrentIndex(2);
    for (QCheckBox* box : std::as_const(form->chkBox))
        box->setChecked(true);
    form->markFieldsLoaded();

    clickRow(form->lvLawns, 1);

    QCOMPARE(form->lblID->text(), row.id);
    QVERIFY(!form->lblID->isVisible());
    QCOMPARE(form->lblPicked->text(), QStringLiteral("Editing %1  Marta Reyes").arg(row.id));
    QVERIFY(!form->hasChanges());
    for (int k = 0; k < texts.size(); ++k)
        QCOMPARE(form->txtBox[k]->text(), texts[k]);
    QCOMPARE(form->datBox->date(), date);
    QCOMPARE(form->cboBox->currentIndex(), schedule);
    for (int k = 0; k < 10; ++k)
        QCOMPARE(form->chkBox[k]->isChecked(), checked.contains(k));
    QCOMPARE(form->rtBox->toPlainText(), row.notes);
}

void tst_AccountEdit::savesPickedAccount()
{
    m_db->exec(accountInsert({}));
    m_db->exec(accountInsert(marta()));
    std::unique_ptr<frmEditRuro> form = openForm();
    QVERIFY(form);
    clickRow(form->lvLawns, rowOf(form->lvLawns, QStringLiteral("L-2")));
    form->txtBox[4]->setText(QStringLiteral("Shelbyville"));
    m_boxes->answerNext(6);
    StatementRecorder statements;

    form->cmdSave->click();

    QCOMPARE(statements.statements().size(), 2);
    const QRegularExpression update(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(
            "UPDATE tblMain SET LName = 'Reyes',FName = 'Marta',Company = 'Marta Reyes',Address = '9 Elm Rd',"
            "City = 'Shelbyville',State = 'IL',Zip = '62704',Phone1 = '217-555-0144',Fee = 45.5,"
            "StartDate = '5/2/2008',Mow = 'YES',Edge = 'NO',Mulch = 'NO',Rake = 'NO',Vacuum = 'NO',Spray = 'NO',"
            "Fertilize = 'NO',Blow = 'YES',Water = 'NO',Other = 'NO',RuroName = 'Marta Reyes',Notes = 'Side gate',"
            "Schedule = 'Bi-Weekly',ModDate = '")
        + Moment + QRegularExpression::escape("',Version = Version + 1 WHERE RuroID = 'L-2' AND Version = 0;")));
    QVERIFY2(update.match(statements.statements()[0]).hasMatch(), qPrintable(statements.statements()[0]));
    QCOMPARE(statements.statements()[1], QStringLiteral("SELECT * FROM tblMain;"));
    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown()[0].text,
             QStringLiteral("Customer Account Record Updated! \r\n\r\nDo you want to edit another Account? "));
    QCOMPARE(m_boxes->shown()[0].style, 292);
    QCOMPARE(m_boxes->shown()[0].title, QStringLiteral("Record Updated Successfully"));

    // Yes: the fields empty, the list rebuilt, no account picked any more.
    QVERIFY(form->isVisible());
    for (QLineEdit* field : std::as_const(form->txtBox))
        QVERIFY(field->text().isEmpty());
    const int row = rowOf(form->lvLawns, QStringLiteral("L-2"));
    QCOMPARE(form->lvLawns->model()->index(row, frmEditRuro::City).data().toString(), QStringLiteral("Shelbyville"));
    QVERIFY(form->lblID->text().isEmpty());
    QVERIFY(!form->lvLawns->selectionModel()->hasSelection());
    QCOMPARE(form->lblPicked->text(), QStringLiteral("No account picked: choose one in the list"));
}

void tst_AccountEdit::editAfterClearRefused_data()
{
    QTest::addColumn<bool>("savedFirst"); // emptied by Yes after a save, not by Clear
    QTest::newRow("Clear") << false;
    QTest::newRow("Yes, another") << true;
}

void tst_AccountEdit::editAfterClearRefused()
{
    QFETCH(bool, savedFirst);
    m_db->exec(accountInsert({}));
    m_db->exec(accountInsert(marta()));
    std::unique_ptr<frmEditRuro> form = openForm();
    QVERIFY(form);
    clickRow(form->lvLawns, rowOf(form->lvLawns, QStringLiteral("L-2")));
    if (savedFirst) {
        m_boxes->answerNext(6);
        form->cmdSave->click();
    } else {
        form->cmdClear->click();
    }
    // A new customer typed into the emptied form must not land on the last account.
    fillValid(*form);
    form->txtBox[2]->setText(QStringLiteral("Elm Yards"));
    m_boxes->clear();
    StatementRecorder statements;

    form->cmdSave->click();

    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown()[0].text, QStringLiteral("Select an Account in the list first! "));
    QVERIFY(statements.statements().isEmpty());
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM tblMain WHERE Company = 'Elm Yards'")).toInt(), 0);
    QCOMPARE(form->txtBox[2]->text(), QStringLiteral("Elm Yards"));
}

void tst_AccountEdit::saveBeforePickWarns()
{
    m_db->exec(accountInsert({}));
    std::unique_ptr<frmEditRuro> form = openForm();
    QVERIFY(form);
    fillValid(*form);
    form->txtBox[0]->setText(QStringLiteral("Typed"));
    StatementRecorder statements;

    form->cmdSave->click();

    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown()[0].text, QStringLiteral("Select an Account in the list first! "));
    QCOMPARE(m_boxes->shown()[0].style, 48);
    QCOMPARE(m_boxes->shown()[0].title, QString());
    QVERIFY(statements.statements().isEmpty());
    QCOMPARE(form->txtBox[0]->text(), QStringLiteral("Typed"));
    QCOMPARE(form->txtBox[8]->text(), QStringLiteral("35"));
    QVERIFY(form->isVisible());
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT ModDate FROM tblMain")), QVariant());
}

void tst_AccountEdit::sortedListPicksRowShown_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QStringList>("order");

    QTest::newRow("fee: descending by amount") << QList<int>{frmEditRuro::Fee} << QStringList{"L-3", "L-2", "L-1"};
    QTest::newRow("fee twice: ascending") << QList<int>{frmEditRuro::Fee, frmEditRuro::Fee}
                                          << QStringList{"L-1", "L-2", "L-3"};
    QTest::newRow("start date by date") << QList<int>{frmEditRuro::StartDate} << QStringList{"L-3", "L-2", "L-1"};
    QTest::newRow("last name as text, case ignored") << QList<int>{frmEditRuro::LastName}
                                                     << QStringList{"L-3", "L-1", "L-2"};
    QTest::newRow("one direction flag for every column")
        << QList<int>{frmEditRuro::Fee, frmEditRuro::StartDate} << QStringList{"L-1", "L-2", "L-3"};
}

void tst_AccountEdit::sortedListPicksRowShown()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QStringList, order);
    const struct
    {
        const char* id;
        const char* last;
        double fee;
        const char* start;
    } accounts[] = {{"L-1", "bravo", 9.5, "9/5/2006"}, {"L-2", "Alpha", 120, "10/1/2006"},
                    {"L-3", "charlie", 1234.5, "1/15/2007"}};
    for (const auto& account : accounts) {
        AccountRow row;
        row.id = QString::fromLatin1(account.id);
        row.last = QString::fromLatin1(account.last);
        row.fee = account.fee;
        row.startDate = QString::fromLatin1(account.start);
        m_db->exec(accountInsert(row));
    }
    std::unique_ptr<frmEditRuro> form = openForm();
    QVERIFY(form);
    QAbstractItemModelTester tester(form->lvLawns->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    for (int column : clicks)
        clickHeader(form->lvLawns, column);

    QCOMPARE(shownIds(form->lvLawns), order);
    clickRow(form->lvLawns, 0);
    QCOMPARE(form->lblID->text(), order[0]);
    const int picked = int(order[0].mid(2).toInt()) - 1;
    QCOMPARE(form->txtBox[0]->text(), QString::fromLatin1(accounts[picked].last));
    QCOMPARE(form->datBox->date(), QDate::fromString(QString::fromLatin1(accounts[picked].start), QStringLiteral("M/d/yyyy")));
}

void tst_AccountEdit::leavingChangedAccountAsks_data()
{
    QTest::addColumn<bool>("click");         // the next row clicked, not reached by the Down key
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("shown");      // the account in the fields and highlighted after
    QTest::addColumn<QString>("storedCity"); // L-1's city after

    QTest::newRow("Save") << false << 6 << "L-2" << "Shelbyville";
    QTest::newRow("Discard") << false << 7 << "L-2" << "Springfield";
    QTest::newRow("Cancel: the highlight goes back") << false << 2 << "L-1" << "Springfield";
    QTest::newRow("Cancel after a click") << true << 2 << "L-1" << "Springfield";
}

void tst_AccountEdit::leavingChangedAccountAsks()
{
    QFETCH(bool, click);
    QFETCH(int, answer);
    QFETCH(QString, shown);
    QFETCH(QString, storedCity);
    m_db->exec(accountInsert({}));
    m_db->exec(accountInsert(marta()));
    std::unique_ptr<frmEditRuro> form = openForm();
    QVERIFY(form);
    clickRow(form->lvLawns, 0);
    form->txtBox[4]->setText(QStringLiteral("Shelbyville"));
    m_boxes->answerNext(answer);

    form->lvLawns->setFocus();
    if (click)
        clickRow(form->lvLawns, 1);
    else
        QTest::keyClick(form->lvLawns, Qt::Key_Down);

    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown()[0].style, 35);
    QCOMPARE(form->lblID->text(), shown);
    QCOMPARE(form->lvLawns->selectionModel()->selectedRows().constFirst().data().toString(), shown);
    QCOMPARE(form->txtBox[4]->text(), shown == QLatin1String("L-1") ? QStringLiteral("Shelbyville")
                                                                    : QStringLiteral("Springfield"));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT City FROM tblMain WHERE RuroID = 'L-1'")).toString(), storedCity);
}

void tst_AccountEdit::staleListReloadsAfterDelete_data()
{
    QTest::addColumn<bool>("typed"); // changes in the edit form's fields
    QTest::newRow("fields as loaded: emptied") << false;
    QTest::newRow("fields holding changes: kept") << true;
}

void tst_AccountEdit::staleListReloadsAfterDelete()
{
    QFETCH(bool, typed);
    m_db->exec(accountInsert({}));
    m_db->exec(accountInsert(marta()));
    QMdiArea area;
    auto* edit = new frmEditRuro;
    edit->Form_Load();
    area.addSubWindow(edit)->show();
    area.show();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    clickRow(edit->lvLawns, rowOf(edit->lvLawns, QStringLiteral("L-2")));
    if (typed)
        edit->txtBox[4]->setText(QStringLiteral("Shelbyville"));

    // Another window deletes the account shown here, and goes on with the next one.
    auto* other = new frmDeleteRuro;
    other->Form_Load();
    QMdiSubWindow* otherFrame = area.addSubWindow(other);
    otherFrame->show();
    area.setActiveSubWindow(otherFrame);
    clickRow(other->lvLawns, rowOf(other->lvLawns, QStringLiteral("L-2")));
    m_boxes->answerNext(6); // delete it
    m_boxes->answerNext(6); // another
    other->cmdDelete->click();
    QCOMPARE(m_db->count(QStringLiteral("tblMain")), 1);

    QTRY_COMPARE(shownIds(edit->lvLawns), QStringList{QStringLiteral("L-1")});
    QVERIFY(edit->statusLabel()->text().startsWith(QStringLiteral("L-2 was deleted in another window")));
    QCOMPARE(edit->lblID->text(), typed ? QStringLiteral("L-2") : QString());
    QCOMPARE(edit->txtBox[4]->text(), typed ? QStringLiteral("Shelbyville") : QString());
    // The window the operator works in keeps the focus.
    QCOMPARE(area.activeSubWindow(), otherFrame);
    m_boxes->clear();

    // Saving onto it says so, and nothing is reported saved.
    edit->cmdSave->click();
    const QString last = m_boxes->shown().constLast().text;
    QCOMPARE(last, typed ? QStringLiteral("Account Record was NOT Updated! ")
                         : QStringLiteral("Select an Account in the list first! "));
    QCOMPARE(m_db->count(QStringLiteral("tblMain")), 1);
}

void tst_AccountEdit::listFollowsChangesElsewhere_data()
{
    QTest::addColumn<bool>("typed"); // changes in the first form's fields
    QTest::newRow("fields as loaded: shown anew") << false;
    QTest::newRow("fields holding changes: untouched") << true;
}

void tst_AccountEdit::listFollowsChangesElsewhere()
{
    QFETCH(bool, typed);
    m_db->exec(accountInsert(marta()));
    std::unique_ptr<frmEditRuro> first = openForm();
    QVERIFY(first);
    clickRow(first->lvLawns, 0);
    if (typed)
        first->txtBox[4]->setText(QStringLiteral("Typed here"));

    frmEditRuro second;
    second.Form_Load();
    second.show();
    clickRow(second.lvLawns, 0);
    second.txtBox[4]->setText(QStringLiteral("Shelbyville"));
    second.cmdSave->click(); // No to another: it closes

    QTRY_COMPARE(first->lvLawns->model()->index(0, frmEditRuro::City).data().toString(),
                 QStringLiteral("Shelbyville"));
    QCOMPARE(first->lvLawns->selectionModel()->selectedRows().constFirst().data().toString(), QStringLiteral("L-2"));
    QCOMPARE(first->txtBox[4]->text(), typed ? QStringLiteral("Typed here") : QStringLiteral("Shelbyville"));
    QCOMPARE(first->hasChanges(), typed);
}

void tst_AccountEdit::staleEditOffersReload_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes: the account as saved elsewhere") << 6;
    QTest::newRow("No: the typing stays") << 7;
}

void tst_AccountEdit::staleEditOffersReload()
{
    QFETCH(int, answer);
    m_db->exec(accountInsert(marta()));
    std::unique_ptr<frmEditRuro> first = openForm();
    QVERIFY(first);
    clickRow(first->lvLawns, 0);
    first->txtBox[4]->setText(QStringLiteral("Typed first"));

    // Another window saves the same account meanwhile; this one hears nothing of it
    // while it holds changes.
    frmEditRuro second;
    second.Form_Load();
    second.show();
    clickRow(second.lvLawns, 0);
    second.txtBox[0]->setText(QStringLiteral("Saved second"));
    second.cmdSave->click();
    QCoreApplication::processEvents();
    m_boxes->clear();
    m_boxes->answerNext(answer);

    first->cmdSave->click();

    // The store's own box, then one question instead of a pile of messages.
    QCOMPARE(m_boxes->shown().size(), 2);
    QVERIFY(m_boxes->shown()[0].text.startsWith(QStringLiteral("ERROR # ")));
    QVERIFY(m_boxes->shown()[1].text.startsWith(QStringLiteral("Account Record was NOT Updated! ")));
    QCOMPARE(m_boxes->shown()[1].style, 292);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT LName FROM tblMain")).toString(), QStringLiteral("Saved second"));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT City FROM tblMain")).toString(), QStringLiteral("Springfield"));
    const bool reloaded = answer == 6;
    QCOMPARE(first->txtBox[0]->text(), reloaded ? QStringLiteral("Saved second") : QStringLiteral("Reyes"));
    QCOMPARE(first->txtBox[4]->text(), reloaded ? QStringLiteral("Springfield") : QStringLiteral("Typed first"));
    QCOMPARE(first->hasChanges(), !reloaded);
    if (!reloaded)
        return;

    // Loaded anew, the account takes this window's changes.
    first->txtBox[4]->setText(QStringLiteral("Typed first"));
    m_boxes->clear();
    first->cmdSave->click();
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT City FROM tblMain")).toString(), QStringLiteral("Typed first"));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT LName FROM tblMain")).toString(), QStringLiteral("Saved second"));
}

void tst_AccountEdit::unreadableListSaysSo_data()
{
    QTest::addColumn<bool>("opening"); // the first fill; otherwise a reload
    QTest::newRow("opening on a garbage file: no rows, and why") << true;
    QTest::newRow("reloading while locked: the rows read before stay") << false;
}

void tst_AccountEdit::unreadableListSaysSo()
{
    QFETCH(bool, opening);
    m_db->exec(accountInsert({}));
    std::optional<DatabaseLock> lock;
    std::unique_ptr<frmEditRuro> form;
    if (opening) {
        QFile file(m_db->databasePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(4096, 'x'));
        file.close();
        form = openForm();
    } else {
        form = openForm();
        lock.emplace(m_db->databasePath());
        RecordsChanged::raise(RecordKind::Accounts);
    }
    QVERIFY(form);

    QTRY_COMPARE(form->statusLabel()->text(),
                 QStringLiteral("The records could not be read: this list may be empty or out of date."));
    QCOMPARE(shownIds(form->lvLawns), opening ? QStringList() : QStringList{QStringLiteral("L-1")});
}

QTEST_MAIN(tst_AccountEdit)
#include "tst_AccountEdit.moc"
