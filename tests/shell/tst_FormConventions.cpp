#include "ScriptedMessageBoxes.h"
#include "ShellFixtures.h"
#include "TestDatabase.h"

#include "shell/BaseForm.h"
#include "shell/DatePicker.h"
#include "shell/RecordList.h"
#include "shell/WaitCursor.h"
#include "shell/modGlobal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolTip>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A form with one member of every family: text boxes 0-2 in the Enter order ending at
// the date field, text box 3 outside it and without a caption, two check boxes under
// a group caption, a drop-down list and notes.
class ConventionsForm : public BaseForm
{
public:
    ConventionsForm()
    {
        auto* layout = new QVBoxLayout(this);
        const auto add = [this, layout](auto* control, const QString& name) {
            control->setObjectName(name);
            layout->addWidget(control);
            return control;
        };
        for (int k = 0; k < 5; ++k)
            lblData.append(add(new QLabel(QStringLiteral("Caption %1").arg(k)), memberName(QStringLiteral("lblData"), k)));
        for (int k = 0; k < 4; ++k)
            txtBox.append(add(new QLineEdit, memberName(QStringLiteral("txtBox"), k)));
        for (int k = 0; k < 2; ++k)
            chkBox.append(add(new QCheckBox(QStringLiteral("Service %1").arg(k)), memberName(QStringLiteral("chkBox"), k)));
        datBox = add(new QDateEdit(QDate(2001, 2, 3)), QStringLiteral("datBox"));
        cboBox = add(new QComboBox, QStringLiteral("cboBox"));
        cboBox->addItems({QStringLiteral("Weekly"), QStringLiteral("Monthly")});
        rtBox = add(new QTextEdit, QStringLiteral("rtBox"));

        for (int k = 0; k < 3; ++k)
            setCaption(txtBox[k], lblData[k]);
        setCaption(datBox, lblData[3]);
        setCheckBoxGroup(chkBox, lblData[4]);
        setEnterOrder({txtBox[0], txtBox[1], txtBox[2], datBox});
    }

    QList<QLabel*> lblData;
    QList<QLineEdit*> txtBox;
    QList<QCheckBox*> chkBox;
    QDateEdit* datBox;
    QComboBox* cboBox;
    QTextEdit* rtBox;
    int saves = 0;

protected:
    bool saveChanges() override
    {
        ++saves;
        markFieldsLoaded();
        return true;
    }
};

bool isBold(const QWidget* w)
{
    return w->font().bold();
}

bool isBlue(const QWidget* w)
{
    return w->palette().color(QPalette::WindowText) == QColor(0, 0, 255);
}

bool isBlack(const QWidget* w)
{
    return w->palette().color(QPalette::WindowText) == QColor(0, 0, 0);
}

} // namespace

class tst_FormConventions : public QObject
{
    Q_OBJECT

private slots:
    void tabbingHighlightsOneCaptionAtATime();
    void enterMovesFocusWithoutTyping_data();
    void enterMovesFocusWithoutTyping();
    void checkBoxClickRule();
    void clearResetsEveryFamily_data();
    void clearResetsEveryFamily();
    void listSortToggle();
    void trimFields_data();
    void trimFields();
    void pauseZeroReturnsAtOnce();
    void pauseKeepsEventsFlowing();
    void waitPointerGivenBackOnce();
    void changedSinceLoaded_data();
    void changedSinceLoaded();
    void closingChangedFormAsks_data();
    void closingChangedFormAsks();
    void datesTypedAsPeopleType_data();
    void datesTypedAsPeopleType();
    void typedDateTakenBeforeShortcut();
};

void tst_FormConventions::tabbingHighlightsOneCaptionAtATime()
{
    ConventionsForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.txtBox[0]->setFocus();

    // What is highlighted (bold and blue) while each control in tab order has the focus.
    struct Step
    {
        QWidget* focus;
        QLabel* highlighted;
    };
    const QList<Step> steps{{form.txtBox[0], form.lblData[0]}, {form.txtBox[1], form.lblData[1]},
                            {form.txtBox[2], form.lblData[2]}, {form.txtBox[3], nullptr},
                            {form.chkBox[0], nullptr}};
    for (const Step& step : steps) {
        QCOMPARE(QApplication::focusWidget(), step.focus);
        for (QLabel* caption : std::as_const(form.lblData)) {
            const bool expected = caption == step.highlighted;
            QCOMPARE(isBold(caption) && isBlue(caption), expected);
            if (!expected && caption != form.lblData[4])
                QVERIFY(!isBold(caption) && isBlack(caption));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // A check box with the focus makes the group caption bold, leaving its colour.
    QCOMPARE(QApplication::focusWidget(), form.chkBox[1]);
    QVERIFY(isBold(form.lblData[4]) && isBlack(form.lblData[4]));
    QTest::keyClick(form.chkBox[1], Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.datBox);
    QVERIFY(!isBold(form.lblData[4]));
    QVERIFY(isBold(form.lblData[3]) && isBlue(form.lblData[3]));
}

void tst_FormConventions::enterMovesFocusWithoutTyping_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to"); // -1: the date field
    QTest::addColumn<bool>("passedOn");

    QTest::newRow("first to second") << 0 << 1 << false;
    QTest::newRow("second to third") << 1 << 2 << false;
    QTest::newRow("last of the order to the date") << 2 << -1 << false;
    QTest::newRow("outside the order") << 3 << 3 << true;
}

void tst_FormConventions::enterMovesFocusWithoutTyping()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, passedOn);

    ConventionsForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QLineEdit* start = form.txtBox[from];
    start->setText(QStringLiteral("Elm"));
    start->setFocus();
    QSignalSpy reached(start, &QLineEdit::returnPressed);

    QTest::keyClick(start, Qt::Key_Return);

    QWidget* expected = to < 0 ? static_cast<QWidget*>(form.datBox) : form.txtBox[to];
    QCOMPARE(QApplication::focusWidget(), expected);
    QCOMPARE(reached.count(), passedOn ? 1 : 0);
    QCOMPARE(start->text(), QStringLiteral("Elm"));
    QCOMPARE(form.datBox->date(), QDate(2001, 2, 3));
}

void tst_FormConventions::checkBoxClickRule()
{
    ConventionsForm form;
    form.show();
    QLabel* group = form.lblData[4];
    QCheckBox* box = form.chkBox[0];

    box->click();
    QVERIFY(box->isChecked());
    QVERIFY(isBold(box) && isBlue(box));
    QVERIFY(isBlue(group));

    box->click();
    QVERIFY(!box->isChecked());
    QVERIFY(!isBold(box) && isBlack(box));
    QVERIFY(isBlue(group));
}

void tst_FormConventions::clearResetsEveryFamily_data()
{
    QTest::addColumn<bool>("boxWasChecked");
    QTest::addColumn<bool>("groupEndsBlue");
    QTest::newRow("nothing checked") << false << false;
    QTest::newRow("a box checked") << true << true;
}

void tst_FormConventions::clearResetsEveryFamily()
{
    QFETCH(bool, boxWasChecked);
    QFETCH(bool, groupEndsBlue);

    ConventionsForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    for (QLineEdit* text : std::as_const(form.txtBox))
        text->setText(QStringLiteral("x"));
    for (QLabel* caption : std::as_const(form.lblData))
        BaseForm::setHighlighted(caption, true);
    form.chkBox[1]->setChecked(boxWasChecked);
    form.cboBox->setCurrentIndex(1);
    form.rtBox->setPlainText(QStringLiteral("Gate code 1234"));
    form.txtBox[2]->setFocus();

    form.clearFields();

    for (QLineEdit* text : std::as_const(form.txtBox))
        QVERIFY(text->text().isEmpty());
    // Every caption back to regular black, but the first field takes the focus again.
    QVERIFY(isBold(form.lblData[0]) && isBlue(form.lblData[0]));
    for (int k = 1; k < 4; ++k)
        QVERIFY(!isBold(form.lblData[k]) && isBlack(form.lblData[k]));
    QCOMPARE(isBlue(form.lblData[4]), groupEndsBlue);
    for (QCheckBox* box : std::as_const(form.chkBox))
        QVERIFY(!box->isChecked() && !isBold(box) && isBlack(box));
    QCOMPARE(form.datBox->date(), QDate::currentDate());
    QCOMPARE(form.cboBox->currentIndex(), -1);
    QVERIFY(form.rtBox->toPlainText().isEmpty());
    QCOMPARE(QApplication::focusWidget(), form.txtBox[0]);
}

void tst_FormConventions::listSortToggle()
{
    TestDatabase db;
    db.exec(QStringLiteral("CREATE TABLE tblList (Name TEXT, Fee REAL, Due DATETIME);"
                           "INSERT INTO tblList VALUES ('banks', 20, '10/5/2007');"
                           "INSERT INTO tblList VALUES ('Cole', 100, '9/1/2007');"
                           "INSERT INTO tblList VALUES ('adams', 3, '10/12/2006');"));
    QTreeView view;
    RecordList list(&view, {{QStringLiteral("Name"), QStringLiteral("Name")},
                            {QStringLiteral("Fee"), QStringLiteral("Fee"), ColumnFormat::Money},
                            {QStringLiteral("Due"), QStringLiteral("Due"), ColumnFormat::ShortDate}});
    list.setRecordSet(query(db.folder(), QStringLiteral("SELECT * FROM tblList")));
    const auto column = [&list](int c) {
        QStringList texts;
        for (int row = 0; row < list.rowCount(); ++row)
            texts.append(list.text(row, c));
        return texts;
    };
    QCOMPARE(column(0), (QStringList{"banks", "Cole", "adams"}));

    // One direction flag for the whole list: descending first, then ascending, whichever
    // column is clicked.
    list.sortByColumn(0);
    QCOMPARE(column(0), (QStringList{"Cole", "banks", "adams"}));
    list.sortByColumn(0);
    QCOMPARE(column(0), (QStringList{"adams", "banks", "Cole"}));
    list.sortByColumn(1);
    QCOMPARE(column(1), (QStringList{"100.00", "20.00", "3.00"}));
    list.sortByColumn(2);
    QCOMPARE(column(2), (QStringList{"10/12/2006", "9/1/2007", "10/5/2007"}));
    QVERIFY(!QGuiApplication::overrideCursor());

    // New rows come in the record set's order; the flag carries on.
    list.setRecordSet(query(db.folder(), QStringLiteral("SELECT * FROM tblList")));
    QCOMPARE(column(0), (QStringList{"banks", "Cole", "adams"}));
    list.sortByColumn(1);
    QCOMPARE(column(1), (QStringList{"100.00", "20.00", "3.00"}));
}

void tst_FormConventions::trimFields_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("blanks around") << "  4 Elm  St  " << "4 Elm  St";
    QTest::newRow("only blanks") << "     " << "";
    QTest::newRow("nothing to trim") << "Reed" << "Reed";
    QTest::newRow("tab is not a blank") << "\tReed " << "\tReed";
}

void tst_FormConventions::trimFields()
{
    QFETCH(QString, typed);
    QFETCH(QString, trimmed);
    ConventionsForm form;
    for (QLineEdit* text : std::as_const(form.txtBox))
        text->setText(typed);
    form.rtBox->setPlainText(typed);
    form.cboBox->setEditable(true);
    form.cboBox->setEditText(QStringLiteral(" Other "));

    modGlobal::TrimFields(&form);

    for (QLineEdit* text : std::as_const(form.txtBox))
        QCOMPARE(text->text(), trimmed);
    QCOMPARE(form.rtBox->toPlainText(), trimmed);
    QCOMPARE(form.cboBox->currentText(), QStringLiteral(" Other "));
    QCOMPARE(form.datBox->date(), QDate(2001, 2, 3));
}

void tst_FormConventions::pauseZeroReturnsAtOnce()
{
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    QVERIFY(modGlobal::Pause(0));
    QVERIFY(!ran);
    QCoreApplication::processEvents();
    QVERIFY(ran);
}

void tst_FormConventions::pauseKeepsEventsFlowing()
{
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    const qint64 started = QDateTime::currentSecsSinceEpoch();
    QVERIFY(modGlobal::Pause(1));
    QVERIFY(ran);
    QVERIFY(QDateTime::currentSecsSinceEpoch() >= started + 1);
}

void tst_FormConventions::waitPointerGivenBackOnce()
{
    QGuiApplication::setOverrideCursor(Qt::IBeamCursor); // someone else's pointer
    {
        WaitCursor outer;
        {
            WaitCursor inner;
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        outer.restore();
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::IBeamCursor);
    }
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::IBeamCursor);
    QGuiApplication::restoreOverrideCursor();
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_FormConventions::changedSinceLoaded_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("text box") << "txtBox_3";
    QTest::newRow("check box") << "chkBox_1";
    QTest::newRow("date") << "datBox";
    QTest::newRow("drop-down list") << "cboBox";
    QTest::newRow("notes") << "rtBox";
}

void tst_FormConventions::changedSinceLoaded()
{
    QFETCH(QString, field);
    ConventionsForm form;
    form.txtBox[3]->setText(QStringLiteral("Loaded"));
    form.markFieldsLoaded();
    QVERIFY(!form.hasChanges());

    QWidget* changed = form.findChild<QWidget*>(field);
    const auto change = [changed](bool back) {
        if (auto* text = qobject_cast<QLineEdit*>(changed))
            text->setText(back ? QStringLiteral("Loaded") : QStringLiteral("Typed"));
        else if (auto* box = qobject_cast<QCheckBox*>(changed))
            box->setChecked(!back);
        else if (auto* date = qobject_cast<QDateEdit*>(changed))
            date->setDate(back ? QDate(2001, 2, 3) : QDate(2001, 2, 4));
        else if (auto* list = qobject_cast<QComboBox*>(changed))
            list->setCurrentIndex(back ? -1 : 1);
        else if (auto* notes = qobject_cast<QTextEdit*>(changed))
            notes->setPlainText(back ? QString() : QStringLiteral("Typed"));
    };
    form.cboBox->setCurrentIndex(-1);
    form.markFieldsLoaded();

    change(false);
    QVERIFY(form.hasChanges());
    change(true);
    QVERIFY(!form.hasChanges());
    change(false);
    form.markFieldsLoaded();
    QVERIFY(!form.hasChanges());
    // Clear's empty fields count as loaded too.
    change(true);
    form.clearFields();
    QVERIFY(!form.hasChanges());
}

void tst_FormConventions::closingChangedFormAsks_data()
{
    QTest::addColumn<int>("answer"); // 0: no question expected
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("saves");
    QTest::newRow("nothing changed: no question") << 0 << false << true << 0;
    QTest::newRow("Save") << 6 << true << true << 1;
    QTest::newRow("Discard") << 7 << true << true << 0;
    QTest::newRow("Cancel") << 2 << true << false << 0;
}

void tst_FormConventions::closingChangedFormAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, changed);
    QFETCH(bool, closed);
    QFETCH(int, saves);
    ScriptedMessageBoxes boxes;
    ConventionsForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (changed)
        form.txtBox[0]->setText(QStringLiteral("Typed"));
    boxes.answerNext(answer);

    form.closeForm();

    QCOMPARE(boxes.shown().size(), answer ? 1 : 0);
    if (answer) {
        QCOMPARE(boxes.shown()[0].text,
                 QStringLiteral("The changes to this record are not saved. \r\n\r\nSave them before going on? "));
        QCOMPARE(boxes.shown()[0].style, 35);
    }
    QCOMPARE(form.isVisible(), !closed);
    QCOMPARE(form.saves, saves);
    QCOMPARE(form.txtBox[0]->text(), changed ? QStringLiteral("Typed") : QString());
}

void tst_FormConventions::datesTypedAsPeopleType_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date"); // invalid: refused, the date before stays

    QTest::newRow("M/d/yyyy") << "3/15/2025" << QDate(2025, 3, 15);
    QTest::newRow("MM/dd/yyyy") << "03/15/2025" << QDate(2025, 3, 15);
    QTest::newRow("two-digit year") << "3/5/25" << QDate(2025, 3, 5);
    QTest::newRow("two-digit year, the century's last") << "12/31/99" << QDate(2099, 12, 31);
    QTest::newRow("hyphens") << "3-15-2025" << QDate(2025, 3, 15);
    QTest::newRow("points") << "3.15.2025" << QDate(2025, 3, 15);
    QTest::newRow("no year: the year shown") << "3/15" << QDate(2001, 3, 15);
    QTest::newRow("leap day") << "2/29/2024" << QDate(2024, 2, 29);
    QTest::newRow("no such day") << "2/30/2025" << QDate();
    QTest::newRow("no leap day") << "2/29/2025" << QDate();
    QTest::newRow("no such month") << "13/1/2025" << QDate();
    QTest::newRow("three-digit year") << "3/15/202" << QDate();
    QTest::newRow("day alone") << "15" << QDate();
}

void tst_FormConventions::datesTypedAsPeopleType()
{
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* picker = new DatePicker;
    auto* next = new QLineEdit;
    layout->addWidget(picker);
    layout->addWidget(next);
    picker->setDate(QDate(2001, 2, 3));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    picker->setFocus();

    QTest::keyClicks(picker, typed);
    // A separator moves on inside the date, never out of the field.
    QCOMPARE(QApplication::focusWidget(), picker);
    QCOMPARE(picker->text(), QString(typed).replace(QLatin1Char('-'), QLatin1Char('/')).replace(QLatin1Char('.'), QLatin1Char('/')));
    QTest::keyClick(picker, Qt::Key_Tab);

    if (date.isValid()) {
        QCOMPARE(picker->date(), date);
        QCOMPARE(picker->text(), date.toString(QStringLiteral("M/d/yyyy")));
        QCOMPARE(QApplication::focusWidget(), next);
        return;
    }
    // Refused where it was typed, and said so: never another date in silence.
    QCOMPARE(picker->date(), QDate(2001, 2, 3));
    QCOMPARE(picker->text(), QStringLiteral("2/3/2001"));
    QCOMPARE(QApplication::focusWidget(), picker);
    QVERIFY2(QToolTip::text().startsWith(typed + QStringLiteral(" is not a date")), qPrintable(QToolTip::text()));
}

void tst_FormConventions::typedDateTakenBeforeShortcut()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* picker = new DatePicker;
    auto* save = new QPushButton(QStringLiteral("&Save"));
    layout->addWidget(picker);
    layout->addWidget(save);
    QDate saved;
    connect(save, &QPushButton::clicked, [&] { saved = picker->date(); });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    picker->setFocus();

    QTest::keyClicks(picker, QStringLiteral("3/15/2025"));
    QTest::keyClick(picker, Qt::Key_S, Qt::AltModifier);

    QTRY_COMPARE(saved, QDate(2025, 3, 15));
}

QTEST_MAIN(tst_FormConventions)
#include "tst_FormConventions.moc"
