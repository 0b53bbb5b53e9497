// The account fields shared by the entry and edit forms, and the entry form's save.
#include "AccountFixtures.h"
#include "ScriptedMessageBoxes.h"
#include "ShellFixtures.h"
#include "TestDatabase.h"

#include "shell/NotesBox.h"
#include "db/Connection.h"
#include "accounts/frmAddRuro.h"
#include "accounts/frmDeleteRuro.h"
#include "accounts/frmEditRuro.h"
#include "main/frmMain.h"
#include "shell/modGlobal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

// Column list and opening of the INSERT that the entry form's save is expected to send.
// saveBuildsArray appends 'L-1' and each row's values to it, so the column order here has to match
// the order of values in saveBuildsArray_data.
const QString InsertColumns = QStringLiteral(
    "INSERT INTO tblMain (RuroID,LName,FName,Company,Address,City,State,Zip,Phone1,Fee,Mow,Edge,Mulch,Rake,"
    "Vacuum,Spray,Fertilize,Blow,Water,Other,StartDate,RuroName,Notes,Schedule) VALUES (");

// True when the widget's own font is bold. serviceBoxHighlighting uses it for the Services caption
// and for a service check box.
bool isBold(const QWidget* w)
{
    return w->font().bold();
}

// Compares the WindowText colour with pure blue (0, 0, 255). Any other shade of blue counts as not
// blue.
bool isBlue(const QWidget* w)
{
    return w->palette().color(QPalette::WindowText) == QColor(0, 0, 255);
}

// Builds object names from a family prefix over an inclusive range. For example, names("chkBox",
// 0, 9) gives ten names, chkBox_0 through chkBox_9. If from is greater than to, the list is empty.
QStringList names(const QString& family, int from, int to)
{
    QStringList result;
    for (int k = from; k <= to; ++k)
        result.append(family + QLatin1Char('_') + QString::number(k));
    return result;
}

} // namespace

class tst_AccountEntry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fieldsAsDesigned_data();
    void fieldsAsDesigned();
    void notesHoldAtMost254Characters();
    void validationOrder_data();
    void validationOrder();
    void saveBuildsArray_data();
    void saveBuildsArray();
    void identifierFollowsLargestID_data();
    void identifierFollowsLargestID();
    void successQuestion_data();
    void successQuestion();
    void failedSaveKeepsWhatWasTyped_data();
    void failedSaveKeepsWhatWasTyped();
    void enterOrder_data();
    void enterOrder();
    void serviceBoxHighlighting_data();
    void serviceBoxHighlighting();
    void menuOpensAccountForms_data();
    void menuOpensAccountForms();

private:
    // A loaded, shown form; the edit form with the account L-1 picked.
    std::unique_ptr<AccountForm> openForm(bool edit);

    // The three fixtures are created fresh in init before every test function and data row, and
    // dropped in cleanup, so no recorded box, statement or table row carries over between rows.
    std::unique_ptr<ProcessEndRecorder> m_end;
    std::unique_ptr<ScriptedMessageBoxes> m_boxes;
    std::unique_ptr<TestDatabase> m_db;
};

// The database fixture must exist before setProgramFolder is called, because the program folder is
// taken from that database's folder.
void tst_AccountEntry::init()
{
    m_end = std::make_unique<ProcessEndRecorder>();
    m_boxes = std::make_unique<ScriptedMessageBoxes>();
    m_db = std::make_unique<TestDatabase>();
    modGlobal::setProgramFolder(m_db->folder());
}

void tst_AccountEntry::cleanup()
{
    m_end.reset();
    m_boxes.reset();
    m_db.reset();
}

// A null result makes the caller's QVERIFY(form) fail instead of the test running on a form that
// did not load or activate. The edit branch first stores one account built from default fixture
// values. It then clicks the first list row and requires the ID label to read L-1, so the test
// knows an account is loaded into the fields.
std::unique_ptr<AccountForm> tst_AccountEntry::openForm(bool edit)
{
    if (!edit) {
        auto form = std::make_unique<frmAddRuro>();
        form->Form_Load();
        form->show();
        if (!QTest::qWaitForWindowActive(form.get()))
            return nullptr;
        return form;
    }
    m_db->exec(accountInsert({}));
    auto form = std::make_unique<frmEditRuro>();
    form->Form_Load();
    form->show();
    if (!QTest::qWaitForWindowActive(form.get()))
        return nullptr;
    clickRow(form->lvLawns, 0);
    if (form->lblID->text() != QLatin1String("L-1"))
        return nullptr;
    return form;
}

void tst_AccountEntry::fieldsAsDesigned_data()
{
    QTest::addColumn<bool>("edit");
    QTest::newRow("entry form") << false;
    QTest::newRow("edit form") << true;
}

// The forms are only loaded here, never shown, so every check reads design-time properties rather
// than anything produced by showing the form.
void tst_AccountEntry::fieldsAsDesigned()
{
    QFETCH(bool, edit);
    std::unique_ptr<AccountForm> form;
    if (edit) {
        auto editForm = std::make_unique<frmEditRuro>();
        editForm->Form_Load();
        form = std::move(editForm);
    } else {
        auto entryForm = std::make_unique<frmAddRuro>();
        entryForm->Form_Load();
        form = std::move(entryForm);
    }

    // The title is derived from the heading label. For example, "Add New Customer Account" becomes
    // "Add New Customer Account - Sodwick".
    QCOMPARE(form->windowTitle(), form->Label30->text() + QStringLiteral(" - Sodwick"));
    QCOMPARE(form->Label30->text(), edit ? QStringLiteral("Edit Customer Account") : QStringLiteral("Add New Customer Account"));
    const QStringList captions{"Last Name",  "First Name", "Company",   "Address", "City",     "State/Prov", "Postal Code",
                               "Telephone",  "Start Date", "Schedule",  "Fee   $", "Services", "Notes"};
    for (int k = 0; k < captions.size(); ++k)
        QCOMPARE(form->findChild<QLabel*>(QStringLiteral("lblData_%1").arg(k))->text(), captions[k]);
    // The fee box takes the longest amount kept as people type it: 99,999,999.99.
    const QList<int> limits{35, 25, 32767, 35, 35, 3, 10, 25, 13};
    for (int k = 0; k < limits.size(); ++k)
        QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("txtBox_%1").arg(k))->maxLength(), limits[k]);
    // Only the horizontal part of the alignment is compared, so a change to the vertical alignment
    // does not fail this check.
    QCOMPARE(form->txtBox[5]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(form->txtBox[8]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    auto* schedule = form->findChild<QComboBox*>(QStringLiteral("cboBox"));
    QVERIFY(!schedule->isEditable());
    // No schedule is selected after load. validationOrder relies on index -1 as the "missing
    // interval" state.
    QCOMPARE(schedule->currentIndex(), -1);
    QStringList items;
    for (int i = 0; i < schedule->count(); ++i)
        items.append(schedule->itemText(i));
    QCOMPARE(items, QStringList({"Weekly", "Bi-Weekly", "Daily", "Monthly", "Semi-Annually", "Annually", "Other"}));
    const QStringList services{"Mow", "Edge", "Mulch", "Rake", "Vacuum", "Spray", "Fertilize", "Blower", "Water", "Other"};
    for (int k = 0; k < services.size(); ++k) {
        auto* box = form->findChild<QCheckBox*>(QStringLiteral("chkBox_%1").arg(k));
        QCOMPARE(box->text(), services[k]);
        QVERIFY(!box->isChecked());
    }
    auto* date = form->findChild<QDateEdit*>(QStringLiteral("datBox"));
    QCOMPARE(date->date(), QDate::currentDate());
    QCOMPARE(date->displayFormat(), QStringLiteral("M/d/yyyy"));

    // The start-date and fee tips are expected on the entry form only. On the edit form they are
    // empty strings, not merely different text.
    const QString startTip = edit ? QString() : QStringLiteral(" Date service is to start ");
    const QString feeTip = edit ? QString() : QStringLiteral(" Amount this customer is usually charged ");
    QCOMPARE(form->lblData[8]->toolTip(), startTip);
    QCOMPARE(date->toolTip(), startTip);
    QCOMPARE(form->lblData[10]->toolTip(), feeTip);
    QCOMPARE(form->txtBox[8]->toolTip(), feeTip);
    QCOMPARE(form->chkBox[9]->toolTip(), QStringLiteral(" If this box is checked then enter description in Notes below "));
    QCOMPARE(form->rtBox->toolTip(), QStringLiteral(" 250 characters max! "));
    // Only the Other box (index 9) has a tip. Boxes 0 to 8 must have none.
    for (int k = 0; k < 9; ++k)
        QCOMPARE(form->chkBox[k]->toolTip(), QString());

    QCOMPARE(form->cmdSave->text(), QStringLiteral("&Save"));
    QCOMPARE(form->cmdClear->text(), QStringLiteral("&Clear"));
    QCOMPARE(form->cmdExit->text(), QStringLiteral("e&Xit"));

    // The expected tab order is the text boxes through the telephone, then the date, the schedule,
    // the fee, the ten service boxes, the notes and the buttons. On the edit form the account list
    // comes before all of them. focusChain walks from the first name, so the chain is compared as
    // a whole.
    QStringList order = names(QStringLiteral("txtBox"), 0, 7);
    order << "datBox" << "cboBox" << "txtBox_8" << names(QStringLiteral("chkBox"), 0, 9) << "rtBox" << "cmdSave"
          << "cmdClear" << "cmdExit";
    if (edit)
        order.prepend(QStringLiteral("lvLawns"));
    QWidget* first = form->findChild<QWidget*>(order.first());
    QCOMPARE(focusChain(form.get(), first), order);
}

// The notes box stops at 254 characters whether text is typed or inserted. The tooltip's "250" is
// a separate string checked in fieldsAsDesigned.
void tst_AccountEntry::notesHoldAtMost254Characters()
{
    frmAddRuro form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.rtBox->setFocus();
    // Typing 250 a's plus nine letters keeps only the first four extra letters, because 250 + 4 =
    // 254.
    QTest::keyClicks(form.rtBox, QString(250, QLatin1Char('a')) + QStringLiteral("bcdefghij"));
    QCOMPARE(form.rtBox->toPlainText(), QString(250, QLatin1Char('a')) + QStringLiteral("bcde"));

    // What is pasted in the middle is cut where it went in; the text after it stays.
    form.rtBox->setPlainText(QString(250, QLatin1Char('x')) + QStringLiteral("END"));
    // The box already holds 253 characters (250 x's plus END), so only one of the five inserted
    // characters fits. The "1" lands at position 10, and the 240 x's and END that followed the
    // cursor are kept.
    QTextCursor cursor = form.rtBox->textCursor();
    cursor.setPosition(10);
    form.rtBox->setTextCursor(cursor);
    form.rtBox->insertPlainText(QStringLiteral("12345"));
    QCOMPARE(form.rtBox->toPlainText(),
             QString(10, QLatin1Char('x')) + QStringLiteral("1") + QString(240, QLatin1Char('x')) + QStringLiteral("END"));
}

// Each message text ends with a trailing space, and the comparisons include it. The fee column
// uses a null string to mean "leave the valid 35 from fillValid", while a non-null value, even an
// odd one, is written into the fee box.
void tst_AccountEntry::validationOrder_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QStringList>("blanked"); // set to blanks; cboBox: no selection
    QTest::addColumn<QString>("fee");         // null: the valid 35
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    const QString keep;
    const QString badFee = QStringLiteral("Incorrect data in the Fee amount box! ");
    // Every check runs on both forms, so the entry and edit forms must validate in the same order
    // with the same messages.
    for (bool edit : {false, true}) {
        const auto row = [edit](const char* name) -> QTestData& {
            return QTest::addRow("%s: %s", edit ? "edit" : "entry", name) << edit;
        };
        row("last name") << QStringList{"txtBox_0"} << keep << "Last Name is missing! " << "txtBox_0";
        row("first name") << QStringList{"txtBox_1"} << keep << "First Name is missing! " << "txtBox_1";
        row("address") << QStringList{"txtBox_3"} << keep << "Address is missing! " << "txtBox_3";
        row("city") << QStringList{"txtBox_4"} << keep << "City Name is missing! " << "txtBox_4";
        row("state") << QStringList{"txtBox_5"} << keep << "State/Province is missing! " << "txtBox_5";
        row("postal code") << QStringList{"txtBox_6"} << keep << "Postal Code is missing! " << "txtBox_6";
        row("telephone") << QStringList{"txtBox_7"} << keep << "Telephone is missing! " << "txtBox_7";
        row("fee") << QStringList{"txtBox_8"} << keep << "Fee amount is missing! " << "txtBox_8";
        row("fee letters") << QStringList() << "abc" << badFee << "txtBox_8";
        row("fee two points") << QStringList() << "1.2.3" << badFee << "txtBox_8";
        row("fee sign alone") << QStringList() << "-" << badFee << "txtBox_8";
        // "12,50" is rejected because the comma does not stand between groups of three digits.
        row("fee comma not between thousands") << QStringList() << "12,50" << badFee << "txtBox_8";
        // 100,000,000 is one unit more than the largest kept fee, 99,999,999.99, used in
        // saveBuildsArray_data.
        row("fee beyond the range") << QStringList() << "100,000,000" << badFee << "txtBox_8";
        row("fee below zero") << QStringList() << "-40" << "Fee amount can't be negative! " << "txtBox_8";
        row("schedule") << QStringList{"cboBox"} << keep << "Interval is missing! " << "cboBox";
        // Three fields are blanked, but only the city message appears. City is checked before the
        // telephone, and both come before the schedule.
        row("first failing check wins")
            << QStringList{"cboBox", "txtBox_7", "txtBox_4"} << keep << "City Name is missing! " << "txtBox_4";
        // With both an unreadable fee and no schedule, the fee message wins, so the fee is checked
        // before the interval.
        row("fee checked before schedule") << QStringList{"cboBox"} << "abc" << badFee << "txtBox_8";
    }
}

void tst_AccountEntry::validationOrder()
{
    QFETCH(bool, edit);
    QFETCH(QStringList, blanked);
    QFETCH(QString, fee);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    std::unique_ptr<AccountForm> form = openForm(edit);
    QVERIFY(form);
    fillValid(*form);
    // Fields are set to three spaces rather than emptied, so the checks must treat blank-only text
    // as missing.
    for (const QString& name : std::as_const(blanked)) {
        if (name == QLatin1String("cboBox"))
            form->cboBox->setCurrentIndex(-1);
        else
            form->findChild<QLineEdit*>(name)->setText(QStringLiteral("   "));
    }
    if (!fee.isNull())
        form->txtBox[8]->setText(fee);
    // Boxes raised while the form was opened and filled are dropped, so only the message from the
    // save is counted.
    m_boxes->clear();
    StatementRecorder statements;

    form->cmdSave->click();

    // Exactly one box means validation stops at the first failure instead of reporting every
    // problem.
    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown()[0].text, message);
    QCOMPARE(m_boxes->shown()[0].style, 16);
    QCOMPARE(m_boxes->shown()[0].title, QString());
    // Focus has to move to the failing field, which is the object named in the focus column.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // A failed check must not reach the database; not even the identifier query may run.
    QVERIFY(statements.statements().isEmpty());
    if (!blanked.contains(QStringLiteral("txtBox_0")))
        QCOMPARE(form->txtBox[0]->text(), QStringLiteral("Lee"));
    // Only a fee that is not a number is taken away.
    const bool feeGone = (!fee.isNull() && message.startsWith(QStringLiteral("Incorrect")))
        || blanked.contains(QStringLiteral("txtBox_8"));
    QCOMPARE(form->txtBox[8]->text(), feeGone ? QString() : fee.isNull() ? QStringLiteral("35") : fee);
    QVERIFY(form->isVisible());
}

void tst_AccountEntry::saveBuildsArray_data()
{
    // The fee is typed with key clicks while the other texts are set directly, so the fee box's
    // 13-character limit applies to it. Expected values use the M/d/yyyy date 4/1/2007 and
    // 'Weekly' from fillValid.
    QTest::addColumn<QStringList>("typed");        // last, first, company, fee, notes
    QTest::addColumn<QList<int>>("checked");       // service boxes
    QTest::addColumn<QString>("values");           // the statement's values after the identifier
    QTest::addColumn<QStringList>("stored");       // Company and RuroName as read back
    QTest::addColumn<double>("storedFee");

    const QString address = QStringLiteral("'12 Oak St','Springfield','IL','62704','217-555-0101',");
    // With Company left blank, it defaults to first name, a space, then last name, as in "Ann
    // Lee". Boxes 0 and 7 (Mow and Blower) give YES in the Mow and Blow columns, and every other
    // service is NO.
    QTest::newRow("company defaults to first and last name")
        << QStringList{"Lee", "Ann", "", "35", ""} << QList<int>{0, 7}
        << "'Lee','Ann','Ann Lee'," + address
               + "35,'YES','NO','NO','NO','NO','NO','NO','YES','NO','NO','4/1/2007','Ann Lee','','Weekly');"
        << QStringList{"Ann Lee", "Ann Lee"} << 35.0;
    // A typed company is kept, but RuroName is always first plus last name. 12.345 is written
    // rounded to two places as 12.35.
    QTest::newRow("company kept, account name still first and last; fee rounded")
        << QStringList{"Lee", "Ann", "Green Acres", "12.345", "Gate code 4411"} << QList<int>{9}
        << "'Lee','Ann','Green Acres'," + address
               + "12.35,'NO','NO','NO','NO','NO','NO','NO','NO','NO','YES','4/1/2007','Ann Lee','Gate code 4411',"
                 "'Weekly');"
        << QStringList{"Green Acres", "Ann Lee"} << 12.35;
    QTest::newRow("fee with a thousands comma")
        << QStringList{"Lee", "Ann", "", "1,250", ""} << QList<int>{1, 2, 3, 4, 5, 6, 8}
        << "'Lee','Ann','Ann Lee'," + address
               + "1250,'NO','YES','YES','YES','YES','YES','YES','NO','YES','NO','4/1/2007','Ann Lee','','Weekly');"
        << QStringList{"Ann Lee", "Ann Lee"} << 1250.0;
    // Leading and trailing blanks are trimmed from the names, fee and notes. A company of only
    // blanks falls back to "Ann Lee" just as an empty one does.
    QTest::newRow("blanks around texts and fee")
        << QStringList{"  Lee ", " Ann", "   ", " 12 ", "  note  "} << QList<int>{}
        << "'Lee','Ann','Ann Lee'," + address
               + "12,'NO','NO','NO','NO','NO','NO','NO','NO','NO','NO','4/1/2007','Ann Lee','note','Weekly');"
        << QStringList{"Ann Lee", "Ann Lee"} << 12.0;
    // Each apostrophe is doubled inside the quoted SQL text, so O'Neil is written as 'O''Neil'.
    // The values read back from the table hold single apostrophes again.
    QTest::newRow("apostrophes and accented letters")
        << QStringList{"O'Neil", "Zoë", "Pine's Yard", "40", "Don't water"} << QList<int>{}
        << "'O''Neil','Zoë','Pine''s Yard'," + address
               + "40,'NO','NO','NO','NO','NO','NO','NO','NO','NO','NO','4/1/2007','Zoë O''Neil','Don''t water',"
                 "'Weekly');"
        << QStringList{"Pine's Yard", "Zoë O'Neil"} << 40.0;
    // Typed key by key: the box's limit cuts no amount short ("12,345." was saved once).
    QTest::newRow("fee of thousands with cents")
        << QStringList{"Lee", "Ann", "", "12,345.67", ""} << QList<int>{}
        << "'Lee','Ann','Ann Lee'," + address
               + "12345.67,'NO','NO','NO','NO','NO','NO','NO','NO','NO','NO','4/1/2007','Ann Lee','','Weekly');"
        << QStringList{"Ann Lee", "Ann Lee"} << 12345.67;
    QTest::newRow("the largest fee kept")
        << QStringList{"Lee", "Ann", "", "99,999,999.99", ""} << QList<int>{}
        << "'Lee','Ann','Ann Lee'," + address
               + "99999999.99,'NO','NO','NO','NO','NO','NO','NO','NO','NO','NO','4/1/2007','Ann Lee','','Weekly');"
        << QStringList{"Ann Lee", "Ann Lee"} << 99999999.99;
}

// Returns from QVERIFY or QCOMPARE happen before the database checks, so a failed statement check
// leaves the table unread.
void tst_AccountEntry::saveBuildsArray()
{
    QFETCH(QStringList, typed);
    QFETCH(QList<int>, checked);
    QFETCH(QString, values);
    QFETCH(QStringList, stored);
    QFETCH(double, storedFee);

    std::unique_ptr<AccountForm> form = openForm(false);
    QVERIFY(form);
    fillValid(*form);
    form->txtBox[0]->setText(typed[0]);
    form->txtBox[1]->setText(typed[1]);
    form->txtBox[2]->setText(typed[2]);
    form->txtBox[8]->clear();
    QTest::keyClicks(form->txtBox[8], typed[3]);
    form->rtBox->setPlainText(typed[4]);
    for (int k : checked)
        form->chkBox[k]->setChecked(true);
    StatementRecorder statements;

    form->cmdSave->click();

    // The save sends exactly two statements: one reads the table's AUTOINCREMENT counter from
    // SQLite's sqlite_sequence, then the insert runs. On an empty table the identifier is L-1.
    QCOMPARE(statements.statements(),
             QStringList({"SELECT seq AS [NewRuroID] FROM sqlite_sequence WHERE name = 'tblMain'",
                          InsertColumns + "'L-1'," + values}));
    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown()[0].text,
             QStringLiteral("New Customer Account Record Saved! \r\n\r\nDo you want to add another Account? "));
    QCOMPARE(m_boxes->shown()[0].style, 292);
    QCOMPARE(m_boxes->shown()[0].title, QStringLiteral("Record Saved Successfully"));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT Company FROM tblMain")).toString(), stored[0]);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT RuroName FROM tblMain")).toString(), stored[1]);
    // The fee is read back as a number. This shows that a comma-grouped amount such as "1,250" is
    // stored as 1250, not as text.
    QCOMPARE(double(m_db->scalar(QStringLiteral("SELECT Fee FROM tblMain")).toDouble()), double(storedFee));
}

// The identifier comes from the largest ID, not from existing RuroID text. With IDs 7 and 41, the
// next account is L-42 even though L-90 already exists.
void tst_AccountEntry::identifierFollowsLargestID_data()
{
    QTest::addColumn<QString>("arrange");
    QTest::addColumn<QString>("identifier");
    QTest::newRow("empty table") << QString() << "L-1";
    QTest::newRow("largest ID 41, whatever the identifiers")
        << "INSERT INTO tblMain (ID, RuroID) VALUES (7, 'L-90'), (41, 'L-3');" << "L-42";
}

void tst_AccountEntry::identifierFollowsLargestID()
{
    QFETCH(QString, arrange);
    QFETCH(QString, identifier);
    if (!arrange.isEmpty())
        m_db->exec(arrange);
    std::unique_ptr<AccountForm> form = openForm(false);
    QVERIFY(form);
    fillValid(*form);

    form->cmdSave->click();

    QCOMPARE(m_db->scalar(QStringLiteral("SELECT RuroID FROM tblMain WHERE LName = 'Lee'")).toString(), identifier);
    // The shared record set must be released after the save, whatever identifier was produced.
    QVERIFY(!modGlobal::rsShared);
}

// The answer codes are the ones the row names call yes (6) and no (7). The scripted box returns
// them to the success question.
void tst_AccountEntry::successQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes: another account") << 6;
    QTest::newRow("no: done") << 7;
}

void tst_AccountEntry::successQuestion()
{
    QFETCH(int, answer);
    std::unique_ptr<AccountForm> form = openForm(false);
    QVERIFY(form);
    fillValid(*form);
    form->chkBox[3]->setChecked(true);
    form->rtBox->setPlainText(QStringLiteral("Back gate"));
    m_boxes->answerNext(answer);

    form->cmdSave->click();

    // The record is saved once under either answer. The answer only decides whether the form stays
    // open for another account.
    QCOMPARE(m_db->count(QStringLiteral("tblMain")), 1);
    QCOMPARE(form->isVisible(), answer == 6);
    if (answer != 6)
        return;
    // After a yes, every text box, the Rake box (index 3), the schedule and the notes are reset,
    // the date goes back to today, and focus returns to the last-name box.
    for (QLineEdit* field : std::as_const(form->txtBox))
        QVERIFY(field->text().isEmpty());
    QVERIFY(!form->chkBox[3]->isChecked());
    QCOMPARE(form->cboBox->currentIndex(), -1);
    QCOMPARE(form->datBox->date(), QDate::currentDate());
    QVERIFY(form->rtBox->toPlainText().isEmpty());
    QCOMPARE(QApplication::focusWidget(), form->txtBox[0]);
}

void tst_AccountEntry::failedSaveKeepsWhatWasTyped_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    // The two forms differ in wording and title: the entry form uses " ERROR" with a leading
    // space, the edit form no title at all.
    QTest::newRow("entry form") << false << "Account Record was NOT Saved! " << " ERROR";
    QTest::newRow("edit form") << true << "Account Record was NOT Updated! " << "";
}

void tst_AccountEntry::failedSaveKeepsWhatWasTyped()
{
    QFETCH(bool, edit);
    QFETCH(QString, message);
    QFETCH(QString, title);
    std::unique_ptr<AccountForm> form = openForm(edit);
    QVERIFY(form);
    fillValid(*form);
    form->txtBox[0]->setText(QStringLiteral("Changed"));
    // Appending Mode=Read; to the shared connection string makes the next write fail. The database
    // fixture's own connection still works, so it can count rows afterwards.
    modGlobal::SharedRuro->conDataBase->setConnectionString(modGlobal::SharedRuro->strConnect
                                                             + QStringLiteral("Mode=Read;"));
    const int before = m_db->count(QStringLiteral("tblMain"));
    m_boxes->clear();

    form->cmdSave->click();

    // A failed save shows two boxes, first one starting with "ERROR # ", then the form's own
    // not-saved message. It also writes to the error log.
    QCOMPARE(m_boxes->shown().size(), 2);
    QVERIFY(m_boxes->shown()[0].text.startsWith(QStringLiteral("ERROR # ")));
    QCOMPARE(m_boxes->shown()[1].text, message);
    QCOMPARE(m_boxes->shown()[1].style, 16);
    QCOMPARE(m_boxes->shown()[1].title, title);
    QCOMPARE(m_db->count(QStringLiteral("tblMain")), before);
    // On the edit form this shows the stored L-1 row was not renamed to "Changed", just as the row
    // count shows the entry form added nothing.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM tblMain WHERE LName = 'Changed'")).toInt(), 0);
    QVERIFY(!m_db->errorLog().isEmpty());
    // Everything typed survives the failure, including the fee 35 and the Weekly schedule at index
    // 0, so Save can be pressed again without retyping.
    QCOMPARE(form->txtBox[0]->text(), QStringLiteral("Changed"));
    QCOMPARE(form->txtBox[8]->text(), QStringLiteral("35"));
    QCOMPARE(form->cboBox->currentIndex(), 0);
    QVERIFY(form->isVisible());

    // Once the fault is gone, Save again saves what is still typed.
    modGlobal::SharedRuro->conDataBase->setConnectionString(modGlobal::SharedRuro->strConnect);
    m_boxes->clear();
    form->cmdSave->click();
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM tblMain WHERE LName = 'Changed'")).toInt(), 1);
    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown().constFirst().style, 292); // saved: another one?
}

void tst_AccountEntry::enterOrder_data()
{
    QTest::addColumn<bool>("edit");
    QTest::newRow("entry form") << false;
    QTest::newRow("edit form") << true;
}

void tst_AccountEntry::enterOrder()
{
    QFETCH(bool, edit);
    std::unique_ptr<AccountForm> form = openForm(edit);
    QVERIFY(form);
    fillValid(*form);

    // Return moves focus one text box forward, from last name through postal code, without
    // clearing or saving anything.
    for (int k = 0; k < 7; ++k) {
        form->txtBox[k]->setFocus();
        QTest::keyClick(form->txtBox[k], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->txtBox[k + 1]);
    }
    // From the telephone box, Return jumps to the date instead of to the next text box, and the
    // telephone text is left as it was.
    QTest::keyClick(form->txtBox[7], Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form->datBox);
    QCOMPARE(form->txtBox[7]->text(), QStringLiteral("217-555-0101"));
    // Tab leaves the date at once, whichever of its parts has the cursor.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->cboBox);
    // Leaving the date does not change it: the fillValid date of 1 April 2007 is kept.
    QCOMPARE(form->datBox->date(), QDate(2007, 4, 1));

    // Return in the fee box, the last text field, keeps the focus there. It neither saves nor
    // raises a box.
    form->txtBox[8]->setFocus();
    QTest::keyClick(form->txtBox[8], Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form->txtBox[8]);
    QCOMPARE(form->txtBox[8]->text(), QStringLiteral("35"));
    QVERIFY(m_boxes->shown().isEmpty());
}

void tst_AccountEntry::serviceBoxHighlighting_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("focusMakesCaptionBlue");
    QTest::addColumn<bool>("clickMakesCaptionBlue");
    QTest::newRow("entry form: a click colours the caption") << false << false << true;
    QTest::newRow("edit form: the focus colours the caption") << true << true << false;
}

void tst_AccountEntry::serviceBoxHighlighting()
{
    QFETCH(bool, edit);
    QFETCH(bool, focusMakesCaptionBlue);
    QFETCH(bool, clickMakesCaptionBlue);
    std::unique_ptr<AccountForm> form = openForm(edit);
    QVERIFY(form);
    // lblData[11] is the "Services" caption, matching index 11 of the captions checked in
    // fieldsAsDesigned.
    QLabel* services = form->lblData[11];

    // On both forms, focus on a service box makes the caption bold. Only the edit form also turns
    // it blue on focus.
    form->chkBox[7]->setFocus();
    QVERIFY(isBold(services));
    QCOMPARE(isBlue(services), focusMakesCaptionBlue);

    form->rtBox->setFocus();
    QVERIFY(!isBold(services));
    QVERIFY(!isBlue(services));

    // A click checks the box and makes the box itself bold and blue. On the entry form the caption
    // then stays blue even after focus leaves the service boxes.
    QTest::mouseClick(form->chkBox[7], Qt::LeftButton);
    QVERIFY(form->chkBox[7]->isChecked());
    QVERIFY(isBold(form->chkBox[7]) && isBlue(form->chkBox[7]));
    form->rtBox->setFocus();
    QCOMPARE(isBlue(services), clickMakesCaptionBlue);

    // Clear unchecks the box and restores its plain look. On the entry form the caption keeps the
    // blue a click gave it, and focus goes back to the last-name box.
    form->cmdClear->click();
    QVERIFY(!form->chkBox[7]->isChecked());
    QVERIFY(!isBold(form->chkBox[7]) && !isBlue(form->chkBox[7]));
    QCOMPARE(isBlue(services), clickMakesCaptionBlue);
    QCOMPARE(QApplication::focusWidget(), form->txtBox[0]);
}

// Each menu action's object name is paired with the object name of the form it must open.
void tst_AccountEntry::menuOpensAccountForms_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("form");
    QTest::newRow("add") << "mnuAddRuro" << "frmAddRuro";
    QTest::newRow("edit") << "mnuEditAccount" << "frmEditRuro";
    QTest::newRow("delete") << "mnuUtilsDeleteAccount" << "frmDeleteRuro";
}

void tst_AccountEntry::menuOpensAccountForms()
{
    QFETCH(QString, entry);
    QFETCH(QString, form);
    // One stored account lets a form with an account list show a single L-1 row.
    m_db->exec(accountInsert({}));
    frmMain window;
    window.MDIForm_Load();
    window.show();

    window.findChild<QAction*>(entry)->trigger();

    const QList<QMdiSubWindow*> children = window.mdiArea()->subWindowList();
    // Exactly one MDI child means the menu action opened its form once and opened nothing else.
    QCOMPARE(children.size(), 1);
    QWidget* child = children[0]->widget();
    QCOMPARE(child->objectName(), form);
    QVERIFY(child->isVisible());
    QVERIFY2(child->windowTitle().endsWith(QStringLiteral(" Customer Account - Sodwick")), qPrintable(child->windowTitle()));
    // Only forms that have an lvLawns tree are checked for the listed accounts. A form without the
    // list skips this check.
    if (auto* list = child->findChild<QTreeView*>(QStringLiteral("lvLawns")))
        QCOMPARE(shownIds(list), QStringList{"L-1"});
    QVERIFY(m_boxes->shown().isEmpty());
    // Opening the form must leave no box shown and must not keep the shared record set open.
    QVERIFY(!modGlobal::rsShared);
}

QTEST_MAIN(tst_AccountEntry)
#include "tst_AccountEntry.moc"
