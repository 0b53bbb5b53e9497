/*
 * Tests the owner-profile entry form (frmAddOwner) and edit form (frmEditOwner) against a fresh
 * test database per test, driving both through their shared ProfileForm base. Covers captions and
 * length limits, the order of the required-field checks, the exact SQL each save issues, trimming,
 * failed saves, reloading after a stale edit, and where the Return key moves focus. Each test
 * fills the txtBox array with fill, clicks cmdSave, and then inspects four things: the message
 * boxes collected by ScriptedMessageBoxes, the statements caught by a StatementRecorder made just
 * before the click, the focused widget, and the stored rows.
 */
#include "ScriptedMessageBoxes.h"
#include "ShellFixtures.h"
#include "TestDatabase.h"

#include "profile/frmAddOwner.h"
#include "profile/frmEditOwner.h"
#include "shell/modGlobal.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {
// One value per field index 0 to 9, in the caption order checked in fieldsAsDesigned. Every field
// the save requires is non-empty, so a save with this list passes validation.
const QStringList Filled{"Reed",  "Dana",  "Greenway Lawn Care", "4 Elm St",           "Springfield",
                         "IL",    "62701", "217-555-0199",       "dana@greenway.example", "greenway.example"};
// The save stamp changes from run to run, so it is matched as a pattern spliced into the anchored
// SQL patterns. The pattern is two one- or two-digit numbers and a four-digit year joined by
// slashes, then h:mm:ss and AM or PM.
const QString Moment = QStringLiteral("\\d{1,2}/\\d{1,2}/\\d{4} \\d{1,2}:\\d{2}:\\d{2} [AP]M");

// Sets only boxes 0 to values.size()-1 and leaves the rest as they were. For example, an
// eight-value list leaves E-mail and Web Address untouched. The list must not be longer than the
// txtBox array.
void fill(ProfileForm& form, const QStringList& values)
{
    for (int k = 0; k < values.size(); ++k)
        form.txtBox[k]->setText(values[k]);
}

// In a list of fields to empty: field k holds blanks only instead.
constexpr int blanks(int field)
{
    // The result is always negative, so it cannot clash with a plain index. For example, blanks(5)
    // gives -6, and validationOrder recovers the field as -1 - (-6) = 5.
    return -1 - field;
}
} // namespace

// QtTest runs each private slot as a test, calling init before it and cleanup after it, so no test
// sees another's boxes, end flag or database.
class tst_ProfileForms : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fieldsAsDesigned();
    void validationOrder_data();
    void validationOrder();
    void entrySavesArrayInOrder();
    void editSavesArrayInOrder();
    void blanksAroundAreTrimmed();
    void failedSaveKeepsWhatWasTyped_data();
    void failedSaveKeepsWhatWasTyped();
    void staleEditOffersReload();
    void editShowsAndSavesContactsAndInvoiceLayout();
    void enterMovesOnToSave_data();
    void enterMovesOnToSave();
    void entryExitEndsProgram();

private:
    // Set by init and released by cleanup. Each test reads these for whether the program ended,
    // which boxes were shown and what was stored.
    std::unique_ptr<ProcessEndRecorder> m_end;
    std::unique_ptr<ScriptedMessageBoxes> m_boxes;
    std::unique_ptr<TestDatabase> m_db;
};

// Points the program folder at the new test database's folder before any test builds a form.
void tst_ProfileForms::init()
{
    m_end = std::make_unique<ProcessEndRecorder>();
    m_boxes = std::make_unique<ScriptedMessageBoxes>();
    m_db = std::make_unique<TestDatabase>();
    modGlobal::setProgramFolder(m_db->folder());
}

void tst_ProfileForms::cleanup()
{
    m_end.reset();
    m_boxes.reset();
    m_db.reset();
}

// Both forms must expose the same ten lblData_k captions and txtBox_k limits, found by object
// name. The texts that legitimately differ between entry and edit (tooltips, heading, Label1) are
// then checked one by one.
void tst_ProfileForms::fieldsAsDesigned()
{
    frmAddOwner entry;
    frmEditOwner edit;
    const QStringList captions{"Last Name", "First Name",  "Company",   "Address", "City",
                               "State / Prov", "Postal Code", "Telephone", "E-mail", "Web Address"};
    const QList<int> limits{35, 25, 50, 35, 35, 3, 6, 15, 60, 60};
    for (int k = 0; k < ProfileForm::FieldCount; ++k) {
        for (ProfileForm* form : {static_cast<ProfileForm*>(&entry), static_cast<ProfileForm*>(&edit)}) {
            QCOMPARE(form->findChild<QLabel*>(QStringLiteral("lblData_%1").arg(k))->text(), captions[k]);
            QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("txtBox_%1").arg(k))->maxLength(), limits[k]);
        }
    }
    QCOMPARE(entry.txtBox[0]->toolTip(), QStringLiteral(" Owner's last name "));
    QCOMPARE(entry.txtBox[1]->toolTip(), QStringLiteral(" Owner's first name "));
    QCOMPARE(entry.txtBox[2]->toolTip(), QStringLiteral(" Company Name "));
    QCOMPARE(edit.txtBox[2]->toolTip(), QStringLiteral(" Company name "));
    QCOMPARE(entry.Label15->text(), QStringLiteral("Company Profile"));
    QCOMPARE(edit.Label15->text(), QStringLiteral("Edit Company Profile"));
    QCOMPARE(entry.Label1->text(), QStringLiteral("This only needs to be done one time"));
    // Only the entry form has the one-time hint label.
    QVERIFY(!edit.findChild<QLabel*>(QStringLiteral("Label1")));
    QVERIFY(entry.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(entry.txtBox[5]->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    QCOMPARE(entry.cmdExit->text(), QStringLiteral("e&Xit"));
    // A new profile prints the Classic invoice until Modern is chosen.
    for (ProfileForm* form : {static_cast<ProfileForm*>(&entry), static_cast<ProfileForm*>(&edit)}) {
        QCOMPARE(form->findChild<QLabel*>(QStringLiteral("lblInvoiceLayout"))->text(), QStringLiteral("Invoice Layout"));
        QCOMPARE(form->cboBox->count(), 2);
        QCOMPARE(form->cboBox->itemText(1), QStringLiteral("Modern"));
        QCOMPARE(form->cboBox->currentText(), QStringLiteral("Classic"));
    }
}

// Fields 7 to 9 have no row because they are not required; entrySavesArrayInOrder saves with the
// telephone empty.
void tst_ProfileForms::validationOrder_data()
{
    QTest::addColumn<QList<int>>("emptyFields"); // blanks(k): blanks only in field k
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");

    QTest::newRow("last name") << QList<int>{0} << "Last Name is missing! " << 0;
    QTest::newRow("first name") << QList<int>{1} << "First Name is missing! " << 1;
    QTest::newRow("company") << QList<int>{2} << "Company Name is missing! " << 2;
    QTest::newRow("address") << QList<int>{3} << "Address is missing! " << 3;
    QTest::newRow("city") << QList<int>{4} << "City Name is missing! " << 4;
    QTest::newRow("state") << QList<int>{5} << "State/Prov is missing! " << 5;
    QTest::newRow("postal code") << QList<int>{6} << "Postal Code is missing! " << 6;
    // Fields 6, 4 and 1 are all empty, yet First Name's message shows, so the checks run in field
    // order and not in list order.
    QTest::newRow("first failing check wins") << QList<int>{6, 4, 1} << "First Name is missing! " << 1;
    // Trimmed before the checks: blanks are nothing.
    QTest::newRow("last name of blanks") << QList<int>{blanks(0)} << "Last Name is missing! " << 0;
    QTest::newRow("state of blanks") << QList<int>{blanks(5)} << "State/Prov is missing! " << 5;
}

// Runs each row on both forms, because both must report the same message and focus.
void tst_ProfileForms::validationOrder()
{
    QFETCH(QList<int>, emptyFields);
    QFETCH(QString, message);
    QFETCH(int, focus);

    for (bool entry : {true, false}) {
        // Boxes from the first pass would otherwise count in the second.
        m_boxes->clear();
        std::unique_ptr<ProfileForm> form;
        if (entry)
            form = std::make_unique<frmAddOwner>();
        else
            form = std::make_unique<frmEditOwner>();
        modGlobal::CreateSharedRuro();
        form->show();
        // Waits until the window is active, so that focusWidget reflects where the form put focus.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QStringList values = Filled;
        for (int k : emptyFields) {
            // A negative entry came from blanks(k) and fills field -1-k with spaces; a
            // non-negative one empties the field.
            if (k < 0)
                values[-1 - k] = QStringLiteral("   ");
            else
                values[k].clear();
        }
        fill(*form, values);
        StatementRecorder statements;

        form->cmdSave->click();

        // Exactly one box, no SQL run, and focus on the failing field.
        QCOMPARE(m_boxes->shown().size(), 1);
        QCOMPARE(m_boxes->shown()[0].text, message);
        QCOMPARE(m_boxes->shown()[0].style, 16);
        QCOMPARE(m_boxes->shown()[0].title, QString());
        QCOMPARE(QApplication::focusWidget(), form->txtBox[focus]);
        QVERIFY(statements.statements().isEmpty());
        // Checks a field other than the failing one (field 1 when focus is 0, otherwise field 0)
        // to show that failing validation keeps what was typed.
        QCOMPARE(form->txtBox[focus == 0 ? 1 : 0]->text(), values[focus == 0 ? 1 : 0]);
    }
}

void tst_ProfileForms::entrySavesArrayInOrder()
{
    frmAddOwner form;
    form.Form_Load();
    form.show();
    // Eight values, so E-mail and Web Address stay as the fresh form has them. The telephone is
    // given as empty.
    fill(form, {"Reed", "Dana", "Joe's Lawns", "4 Elm St", "Town", "ST", "ZIP", ""});
    StatementRecorder statements;

    form.cmdSave->click();

    // The profile's statement as it always was, then the columns added since.
    QCOMPARE(statements.statements().size(), 2);
    // The apostrophe in Joe's is doubled in the literal, and FullName is first name, a space, then
    // last name ("Dana Reed"). The program assigns OwnerID O-1 for the first profile.
    const QRegularExpression insert(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(
            "INSERT INTO tblOwner (OwnerID,LName,FName,Company,Address,City,State,Zip,FullName,Phone,AddDate) "
            "VALUES ('O-1','Reed','Dana','Joe''s Lawns','4 Elm St','Town','ST','ZIP','Dana Reed','','")
        + Moment + QStringLiteral("'\\);")));
    QVERIFY2(insert.match(statements.statements()[0]).hasMatch(), qPrintable(statements.statements()[0]));
    // The later columns are set on the row just inserted through last_insert_rowid(), with the
    // combo box's default Classic.
    QCOMPARE(statements.statements()[1],
             QStringLiteral("UPDATE tblOwner SET Email = '',WebAddress = '',InvoiceLayout = 'Classic' "
                            "WHERE rowid = last_insert_rowid();"));
    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown()[0].text, QStringLiteral("Profile Information Saved! "));
    QCOMPARE(m_boxes->shown()[0].style, 64);
    QCOMPARE(m_boxes->shown()[0].title, QStringLiteral("Record Saved Successfully"));
    QVERIFY(!form.isVisible());
    QVERIFY(!m_end->ended());
    // CompanyName holds the company as typed, not the escaped SQL form.
    QCOMPARE(modGlobal::CompanyName, QStringLiteral("Joe's Lawns"));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT OwnerID FROM tblOwner")).toString(), QStringLiteral("O-1"));
}

void tst_ProfileForms::editSavesArrayInOrder()
{
    // Seeds one profile row, which Form_Load reads into the boxes.
    m_db->exec(profileInsert(QStringLiteral("Old Name")));
    QWidget frame;
    frmEditOwner* form = new frmEditOwner(&frame);
    form->Form_Load();
    QCOMPARE(form->txtBox[2]->text(), QStringLiteral("Old Name"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Edit Company Profile - Sodwick"));
    frame.show();
    fill(*form, {"Reed", "Dana", "Yard Care", "4 Elm St", "Town", "ST", "ZIP", "555-0199", "yard@example.com"});
    form->cboBox->setCurrentText(QStringLiteral("Modern"));
    StatementRecorder statements;

    form->cmdSave->click();

    // The update is guarded by WHERE Version = 0 and bumps Version. It only matches while the row
    // still has the version it was loaded with, as staleEditOffersReload relies on.
    QCOMPARE(statements.statements().size(), 2);
    const QRegularExpression update(QRegularExpression::anchoredPattern(
        QRegularExpression::escape("UPDATE tblOwner SET LName = 'Reed',FName = 'Dana',Company = 'Yard Care',"
                                   "FullName = 'Dana Reed',Address = '4 Elm St',City = 'Town',State = 'ST',"
                                   "Zip = 'ZIP',Phone = '555-0199',ModDate = '")
        + Moment + QRegularExpression::escape("',Version = Version + 1 WHERE Version = 0;")));
    QVERIFY2(update.match(statements.statements()[0]).hasMatch(), qPrintable(statements.statements()[0]));
    // Nine values were filled, so Web Address keeps its loaded value and is written as empty.
    QCOMPARE(statements.statements()[1], QStringLiteral("UPDATE tblOwner SET Email = 'yard@example.com',"
                                                        "WebAddress = '',InvoiceLayout = 'Modern';"));
    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown()[0].text, QStringLiteral("Profile Information Updated! "));
    QCOMPARE(m_boxes->shown()[0].style, 64);
    QCOMPARE(m_boxes->shown()[0].title, QStringLiteral("Record Saved Successfully"));
    QVERIFY(!form->isVisible());
    QCOMPARE(modGlobal::CompanyName, QStringLiteral("Yard Care"));
    QVERIFY(!m_end->ended());
}

void tst_ProfileForms::blanksAroundAreTrimmed()
{
    frmAddOwner form;
    form.Form_Load();
    // "  Dana  " trims to Dana, so FullName is "Dana Reed", and a telephone of blanks reads back
    // empty.
    fill(form, {"Reed", "  Dana  ", "Yard Care", "4 Elm St", "Town", "ST", "ZIP", "  "});

    form.cmdSave->click();

    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown()[0].text, QStringLiteral("Profile Information Saved! "));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT Phone FROM tblOwner")).toString(), QString());
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT FullName FROM tblOwner")).toString(), QStringLiteral("Dana Reed"));
}

void tst_ProfileForms::failedSaveKeepsWhatWasTyped_data()
{
    QTest::addColumn<bool>("entry");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::newRow("entry form") << true << "Record was NOT Saved! " << "";
    // The two forms differ in wording and in title: the entry form shows an empty title, the edit
    // form " ERROR".
    QTest::newRow("edit form") << false << "Record was NOT Updated! " << " ERROR";
}

void tst_ProfileForms::failedSaveKeepsWhatWasTyped()
{
    QFETCH(bool, entry);
    QFETCH(QString, message);
    QFETCH(QString, title);

    std::unique_ptr<ProfileForm> form;
    if (entry)
        form = std::make_unique<frmAddOwner>();
    else
        form = std::make_unique<frmEditOwner>();
    modGlobal::CreateSharedRuro();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    fill(*form, Filled);
    // The table is dropped after filling, so validation passes and the save's SQL itself fails.
    m_db->exec(QStringLiteral("DROP TABLE tblOwner;"));

    form->cmdSave->click();

    // A generic "ERROR # " box comes first, then the form's own message.
    QCOMPARE(m_boxes->shown().size(), 2);
    QVERIFY(m_boxes->shown()[0].text.startsWith(QStringLiteral("ERROR # ")));
    QCOMPARE(m_boxes->shown()[1].text, message);
    QCOMPARE(m_boxes->shown()[1].style, 16);
    QCOMPARE(m_boxes->shown()[1].title, title);
    for (int k = 0; k < ProfileForm::FieldCount; ++k)
        QCOMPARE(form->txtBox[k]->text(), Filled[k]);
    QVERIFY(form->isVisible());
    // CompanyName still holds the typed company after the failed save.
    QCOMPARE(modGlobal::CompanyName, QStringLiteral("Greenway Lawn Care"));
}

// Both edit forms load the row at the same version. The second saves first and so bumps the
// version, leaving the first form's guarded update with no row to change.
void tst_ProfileForms::staleEditOffersReload()
{
    m_db->exec(profileInsert(QStringLiteral("Old Name")));
    QWidget frame;
    auto* first = new frmEditOwner(&frame);
    first->Form_Load();
    frame.show();
    first->txtBox[4]->setText(QStringLiteral("Typed here"));
    // Another window saves the profile meanwhile.
    QWidget otherFrame;
    auto* second = new frmEditOwner(&otherFrame);
    second->Form_Load();
    second->txtBox[2]->setText(QStringLiteral("Saved elsewhere"));
    second->cmdSave->click();
    // Drops the second form's success box, so only the first form's boxes are counted.
    m_boxes->clear();
    // Scripts the reply to the next question box. The checks below show the form then reloads from
    // the stored row.
    m_boxes->answerNext(6);

    first->cmdSave->click();

    QCOMPARE(m_boxes->shown().size(), 2);
    QVERIFY(m_boxes->shown()[0].text.startsWith(QStringLiteral("ERROR # ")));
    QVERIFY(m_boxes->shown()[1].text.startsWith(QStringLiteral("Record was NOT Updated! ")));
    QCOMPARE(m_boxes->shown()[1].style, 292);
    // The City typed in the first form is never stored.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT City FROM tblOwner")).toString(), QStringLiteral("Springfield"));
    // Loaded as saved elsewhere, and what was typed here is gone.
    QCOMPARE(first->txtBox[2]->text(), QStringLiteral("Saved elsewhere"));
    QCOMPARE(first->txtBox[4]->text(), QStringLiteral("Springfield"));
    QVERIFY(!first->hasChanges());
}

void tst_ProfileForms::editShowsAndSavesContactsAndInvoiceLayout()
{
    m_db->exec(profileInsert(QStringLiteral("Yard Care")));
    // WebAddress is NULL here, so the load must turn NULL into empty text.
    m_db->exec(QStringLiteral("UPDATE tblOwner SET Email = 'dana@yard.example', WebAddress = NULL, "
                              "InvoiceLayout = 'Modern'"));
    QWidget frame;
    auto* form = new frmEditOwner(&frame);
    form->Form_Load();
    QCOMPARE(form->txtBox[8]->text(), QStringLiteral("dana@yard.example"));
    QCOMPARE(form->txtBox[9]->text(), QString());
    QCOMPARE(form->cboBox->currentText(), QStringLiteral("Modern"));
    // Loading fills the boxes without counting as a change; the edits below do count.
    QVERIFY(!form->hasChanges());
    frame.show();

    form->txtBox[9]->setText(QStringLiteral("  www.yard.example "));
    form->cboBox->setCurrentText(QStringLiteral("Classic"));
    QVERIFY(form->hasChanges());
    form->cmdSave->click();

    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown()[0].text, QStringLiteral("Profile Information Updated! "));
    // In SQLite, || yields NULL if any operand is NULL, so this string proves all four columns are
    // non-null. It also shows the web address was trimmed and the phone kept its stored value.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT Email || '|' || WebAddress || '|' || InvoiceLayout || '|' || Phone "
                                         "FROM tblOwner"))
                 .toString(),
             QStringLiteral("dana@yard.example|www.yard.example|Classic|217-555-0199"));
}

// Return moves focus one step along the form's field order, from telephone through web address and
// the combo box to cmdSave.
void tst_ProfileForms::enterMovesOnToSave_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("next");
    QTest::newRow("telephone") << "txtBox_7" << "txtBox_8";
    QTest::newRow("web address") << "txtBox_9" << "cboBox";
    QTest::newRow("invoice layout, the last field") << "cboBox" << "cmdSave";
}

void tst_ProfileForms::enterMovesOnToSave()
{
    QFETCH(QString, field);
    QFETCH(QString, next);
    frmAddOwner form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* from = form.findChild<QWidget*>(field);
    // A value in the telephone box lets the test confirm that the Return key leaves typed text
    // alone.
    form.txtBox[7]->setText(QStringLiteral("555"));
    from->setFocus();

    QTest::keyClick(from, Qt::Key_Return);

    QCOMPARE(QApplication::focusWidget(), form.findChild<QWidget*>(next));
    QCOMPARE(form.txtBox[7]->text(), QStringLiteral("555"));
    QCOMPARE(form.cboBox->currentText(), QStringLiteral("Classic"));
    // No box means Return only moved focus and did not trigger a save or its validation.
    QVERIFY(m_boxes->shown().isEmpty());
}

// Exit on the entry form ends the program, clears SharedRuro and stores nothing.
void tst_ProfileForms::entryExitEndsProgram()
{
    frmAddOwner form;
    form.Form_Load();
    form.show();
    form.cmdExit->click();
    QVERIFY(m_end->ended());
    QVERIFY(!modGlobal::SharedRuro);
    QCOMPARE(m_db->count(QStringLiteral("tblOwner")), 0);
}

// QTEST_MAIN supplies main and the application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_ProfileForms)
#include "tst_ProfileForms.moc"
