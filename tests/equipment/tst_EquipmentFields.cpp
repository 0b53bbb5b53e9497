#include "EquipmentFixtures.h"

#include "shell/NotesBox.h"
#include "equipment/frmAddMaintenance.h"
#include "equipment/frmEditMaint.h"
#include "shell/RecordList.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>

// What the entry and the edit form share: fields, validation, focus, Enter and Clear.
class tst_EquipmentFields : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fieldsAsDesigned();
    void validationOrder_data();
    void validationOrder();
    void focusHighlightsItsCaption_data();
    void focusHighlightsItsCaption();
    void tabWalksFieldsInOrder_data();
    void tabWalksFieldsInOrder();
    void enterMovesWithoutTyping_data();
    void enterMovesWithoutTyping();
    void clearResetsFields_data();
    void clearResetsFields();
    void notesStopAtTheirLimit();

private:
    // The entry form, or the edit form with a record picked; shown and active.
    std::unique_ptr<EquipmentForm> openForm(bool edit);

    std::unique_ptr<EquipmentTestSetting> m_setting;
};

namespace {
bool isHighlighted(const QWidget* w)
{
    return w->font().bold() && w->palette().color(QPalette::WindowText) == QColor(0, 0, 255);
}

bool isRegularBlack(const QWidget* w)
{
    return !w->font().bold() && w->palette().color(QPalette::WindowText) == QColor(0, 0, 0);
}

void addForBothForms(const char* name, std::function<void(QTestData&)> columns)
{
    for (bool edit : {false, true})
        columns(QTest::addRow("%s: %s", edit ? "edit" : "entry", name) << edit);
}
} // namespace

void tst_EquipmentFields::init()
{
    m_setting = std::make_unique<EquipmentTestSetting>();
}

void tst_EquipmentFields::cleanup()
{
    m_setting.reset();
}

std::unique_ptr<EquipmentForm> tst_EquipmentFields::openForm(bool edit)
{
    std::unique_ptr<EquipmentForm> form;
    if (edit) {
        m_setting->db.exec(EquipmentRow{QStringLiteral("M-1")}.insertStatement());
        auto editForm = std::make_unique<frmEditMaint>();
        editForm->Form_Load();
        form = std::move(editForm);
    } else {
        auto entryForm = std::make_unique<frmAddMaintenance>();
        entryForm->Form_Load();
        form = std::move(entryForm);
    }
    form->show();
    if (!QTest::qWaitForWindowActive(form.get()))
        return nullptr;
    if (auto* editForm = dynamic_cast<frmEditMaint*>(form.get()))
        clickRow(editForm->lvEquip, 0);
    return form;
}

void tst_EquipmentFields::fieldsAsDesigned()
{
    const QStringList types{"Aerator",     "Back Hoe",     "Bagger",        "Blade",
                            "Blower",      "Bobcat",       "Cart",          "Chain Saw",
                            "Chipper",     "Compressor",   "Cultivator",    "Distributor",
                            "Edger",       "Fertilizer Spreader", "Grader", "Grinder",
                            "Harrow",      "Hedge Trimmer", "Hoe",          "Hose",
                            "Mower",       "Mulcher",      "Planter",       "Plow",
                            "Power Washer", "Rake",        "Ramp",          "Roller",
                            "Seeder",      "Shovel",       "Snow Plow",     "Spade",
                            "Sprayer",     "Tractor",      "Trailer",       "Vacuum",
                            "Wagon",       "Other"};
    const QStringList captions{"Equipment Type", "Brand Name",  "Model Name/Number", "Serial Number",
                               "Color",          "Date Acquired", "Original Cost", "Next Maintenance",
                               "Maintenance Schedule", "Notes"};
    const QStringList schedules{"Daily", "Weekly", "Monthly", "Semi-Annual", "Annually", "Other"};
    // Original Cost takes the longest amount kept as people type it: 99,999,999.99.
    const QList<int> limits{35, 35, 35, 32767, 13};

    frmAddMaintenance entry;
    entry.Form_Load();
    frmEditMaint edit;
    edit.Form_Load();
    QCOMPARE(entry.Label1->text(), QStringLiteral("Add New Equipment and Maintenance Record"));
    QCOMPARE(edit.Label1->text(), QStringLiteral("Edit Equipment and Maintenance Record"));
    for (EquipmentForm* form : {static_cast<EquipmentForm*>(&entry), static_cast<EquipmentForm*>(&edit)}) {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QCOMPARE(form->windowTitle(), form->Label1->text() + QStringLiteral(" - Sodwick"));
        for (int k = 0; k < captions.size(); ++k)
            QCOMPARE(form->findChild<QLabel*>(QStringLiteral("lblData_%1").arg(k))->text(), captions[k]);
        auto* list = form->findChild<QComboBox*>(QStringLiteral("cboBox"));
        QStringList offered;
        for (int i = 0; i < list->count(); ++i)
            offered.append(list->itemText(i));
        QCOMPARE(offered, types);
        QCOMPARE(list->currentIndex(), -1);
        for (int k = 0; k < limits.size(); ++k)
            QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("txtBox_%1").arg(k))->maxLength(), limits[k]);
        QVERIFY(form->txtBox[4]->alignment() & Qt::AlignRight);
        for (int k = 0; k < 2; ++k) {
            auto* picker = form->findChild<QDateEdit*>(QStringLiteral("datBox_%1").arg(k));
            QVERIFY(picker->calendarPopup());
            QCOMPARE(picker->displayFormat(), QStringLiteral("M/d/yyyy"));
            QCOMPARE(picker->date(), QDate::currentDate());
        }
        QCOMPARE(form->datBox[0]->toolTip(), QStringLiteral(" Date the equipment was accquired "));
        QCOMPARE(form->datBox[1]->toolTip(), QStringLiteral(" Next scheduled maintenance date "));
        QCOMPARE(form->findChild<QWidget*>(QStringLiteral("rtBox"))->toolTip(), QStringLiteral(" 250 characters max "));
        for (int k = 0; k < schedules.size(); ++k) {
            auto* option = form->findChild<QRadioButton*>(QStringLiteral("optBox_%1").arg(k));
            QCOMPARE(option->text(), schedules[k]);
            QVERIFY(!option->isChecked());
            // Two columns: Daily beside Weekly, Monthly beside Semi-Annual, Annually beside Other.
            const QRect first = form->optBox[k - k % 2]->geometry();
            QCOMPARE(option->geometry().top(), first.top());
            if (k % 2)
                QVERIFY(option->geometry().left() > first.right());
            else if (k > 0)
                QVERIFY(option->geometry().top() > form->optBox[k - 2]->geometry().bottom());
        }
        QCOMPARE(form->cmdSave->text(), QStringLiteral("&Save"));
        QCOMPARE(form->cmdClear->text(), QStringLiteral("&Clear"));
        QCOMPARE(form->cmdExit->text(), QStringLiteral("e&Xit"));
    }
}

void tst_EquipmentFields::validationOrder_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    const auto row = [](const char* name, const QStringList& changes, const QString& message, const QString& focus) {
        addForBothForms(name, [&](QTestData& data) { data << changes << message << focus; });
    };
    row("no type", {"cboBox="}, "Equipment Type is missing! ", "cboBox");
    row("no brand", {"txtBox_0="}, "Brand Name is missing! ", "txtBox_0");
    row("brand of blanks", {"txtBox_0=   "}, "Brand Name is missing! ", "txtBox_0");
    row("no model", {"txtBox_1="}, "Model Name/Number is missing! ", "txtBox_1");
    row("no serial number", {"txtBox_2="}, "Serial Number is missing! ", "txtBox_2");
    row("no cost", {"txtBox_4="}, "Original Cost amount is missing! ", "txtBox_4");
    for (const char* cost : {"abc", "12,34,5", "1e5", "1.2.3", "$12", "1 250", ","})
        row(qPrintable(QStringLiteral("cost %1").arg(QLatin1String(cost))), {QStringLiteral("txtBox_4=") + cost},
            "Incorrect data in the Original Cost box! ", "txtBox_4");
    row("cost beyond the range", {"txtBox_4=100,000,000"}, "Incorrect data in the Original Cost box! ", "txtBox_4");
    row("cost below zero", {"txtBox_4=-19.99"}, "Original Cost can't be negative! ", "txtBox_4");
    row("accquired tomorrow", {"datBox_0=1"}, "Date Accquired is later than the current date! ", "datBox_0");
    row("next maintenance yesterday", {"datBox_1=-1"}, "Next Maintenance Date is earlier than the current date! ",
        "datBox_1");
    row("first failing check wins", {"datBox_1=-1", "txtBox_4=abc", "txtBox_2=", "txtBox_1="},
        "Model Name/Number is missing! ", "txtBox_1");
    row("cost checked before dates", {"datBox_0=1", "txtBox_4=1e5"}, "Incorrect data in the Original Cost box! ",
        "txtBox_4");
}

void tst_EquipmentFields::validationOrder()
{
    QFETCH(bool, edit);
    QFETCH(QStringList, changes);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    auto form = openForm(edit);
    QVERIFY(form);
    fillValid(*form);
    applyChanges(*form, changes);
    const QString cost = form->txtBox[4]->text();
    StatementRecorder statements;

    form->cmdSave->click();

    QCOMPARE(m_setting->boxes.shown().size(), 1);
    QCOMPARE(m_setting->boxes.shown()[0].text, message);
    QCOMPARE(m_setting->boxes.shown()[0].style, 16);
    QCOMPARE(m_setting->boxes.shown()[0].title, QString());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QVERIFY(statements.statements().isEmpty());
    QVERIFY(!QGuiApplication::overrideCursor());
    // Only a cost that is no amount is emptied; the rest stays as typed.
    const bool costRefused = message.startsWith(QStringLiteral("Incorrect"));
    QCOMPARE(form->txtBox[4]->text(), costRefused ? QString() : cost.trimmed());
    QCOMPARE(form->txtBox[3]->text(), QStringLiteral("Green"));
    QVERIFY(form->optBox[4]->isChecked());
}

void tst_EquipmentFields::focusHighlightsItsCaption_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("caption");

    QTest::newRow("type list") << "cboBox" << 0;
    for (int k = 0; k < 4; ++k)
        QTest::addRow("txtBox_%d", k) << QStringLiteral("txtBox_%1").arg(k) << k + 1;
    QTest::newRow("date accquired") << "datBox_0" << 5;
    QTest::newRow("original cost") << "txtBox_4" << 6;
    QTest::newRow("next maintenance") << "datBox_1" << 7;
    for (int k = 0; k < 6; ++k)
        QTest::addRow("optBox_%d", k) << QStringLiteral("optBox_%1").arg(k) << 8;
    QTest::newRow("notes") << "rtBox" << 9;
}

void tst_EquipmentFields::focusHighlightsItsCaption()
{
    QFETCH(QString, field);
    QFETCH(int, caption);

    auto form = openForm(false);
    QVERIFY(form);
    form->cmdSave->setFocus();
    form->findChild<QWidget*>(field)->setFocus(Qt::TabFocusReason);

    for (int k = 0; k < 10; ++k) {
        const QLabel* label = form->lblData[k];
        QVERIFY2(k == caption ? isHighlighted(label) : isRegularBlack(label), qPrintable(label->objectName()));
    }
    form->cmdSave->setFocus(Qt::TabFocusReason);
    QVERIFY(isRegularBlack(form->lblData[caption]));
}

void tst_EquipmentFields::tabWalksFieldsInOrder_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QStringList>("order");

    const QStringList fields{"cboBox",   "txtBox_0", "txtBox_1", "txtBox_2", "txtBox_3", "datBox_0", "txtBox_4",
                             "datBox_1", "optBox_0", "rtBox",    "cmdSave",  "cmdClear", "cmdExit"};
    QTest::newRow("entry") << false << fields + QStringList{"cboBox"};
    QTest::newRow("edit") << true << QStringList{"lvEquip"} + fields + QStringList{"txtFilter", "lvEquip"};
}

void tst_EquipmentFields::tabWalksFieldsInOrder()
{
    QFETCH(bool, edit);
    QFETCH(QStringList, order);

    auto form = openForm(edit);
    QVERIFY(form);
    form->findChild<QWidget*>(order.first())->setFocus(Qt::TabFocusReason);
    QStringList walked{QApplication::focusWidget()->objectName()};
    for (int step = 1; step < order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked.append(QApplication::focusWidget()->objectName());
    }
    // The date fields are left by one Tab, not walked through month, day and year.
    QCOMPARE(walked, order);
}

void tst_EquipmentFields::enterMovesWithoutTyping_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("to");

    QTest::newRow("brand to model") << 0 << "txtBox_1";
    QTest::newRow("model to serial number") << 1 << "txtBox_2";
    QTest::newRow("serial number to color") << 2 << "txtBox_3";
    QTest::newRow("color to date accquired") << 3 << "datBox_0";
    QTest::newRow("original cost to next maintenance") << 4 << "datBox_1";
}

void tst_EquipmentFields::enterMovesWithoutTyping()
{
    QFETCH(int, from);
    QFETCH(QString, to);

    auto form = openForm(false);
    QVERIFY(form);
    QLineEdit* text = form->txtBox[from];
    text->setText(QStringLiteral("12"));
    text->setFocus();

    QTest::keyClick(text, Qt::Key_Return);

    QCOMPARE(QApplication::focusWidget()->objectName(), to);
    QCOMPARE(text->text(), QStringLiteral("12"));
    QVERIFY(m_setting->boxes.shown().isEmpty());
}

void tst_EquipmentFields::clearResetsFields_data()
{
    QTest::addColumn<bool>("edit");
    addForBothForms("filled form", [](QTestData&) {});
}

void tst_EquipmentFields::clearResetsFields()
{
    QFETCH(bool, edit);

    auto form = openForm(edit);
    QVERIFY(form);
    fillValid(*form);
    form->rtBox->setPlainText(QStringLiteral("Greased"));
    form->txtBox[2]->setFocus();

    form->cmdClear->click();

    for (QLineEdit* text : std::as_const(form->txtBox))
        QVERIFY(text->text().isEmpty());
    for (QRadioButton* option : std::as_const(form->optBox))
        QVERIFY(!option->isChecked() && isRegularBlack(option));
    for (QDateEdit* picker : std::as_const(form->datBox))
        QCOMPARE(picker->date(), QDate::currentDate());
    QVERIFY(form->rtBox->toPlainText().isEmpty());
    QCOMPARE(form->cboBox->currentIndex(), -1);
    QCOMPARE(QApplication::focusWidget(), form->cboBox);
    QVERIFY(isHighlighted(form->lblData[0]));
    QVERIFY(isRegularBlack(form->lblData[3]));
    if (auto* editForm = dynamic_cast<frmEditMaint*>(form.get())) {
        auto* picked = form->findChild<QLabel*>(QStringLiteral("lblData_10"));
        QVERIFY(picked->text().isEmpty());
        QVERIFY(!picked->isVisible());
        QCOMPARE(editForm->equipList()->rowCount(), 1);
    }
    // The buttons are one group again: choosing one lets go of the other.
    form->optBox[1]->setChecked(true);
    form->optBox[2]->setChecked(true);
    QVERIFY(!form->optBox[1]->isChecked());
}

void tst_EquipmentFields::notesStopAtTheirLimit()
{
    auto form = openForm(false);
    QVERIFY(form);
    NotesBox* notes = form->rtBox;
    notes->setFocus();

    QTest::keyClicks(notes, QString(245, QLatin1Char('a')));
    QTest::keyClicks(notes, QStringLiteral("bcdefghij"));
    QCOMPARE(notes->toPlainText(), QString(245, QLatin1Char('a')) + QStringLiteral("bcdef"));

    // Pasting over a selection fills only the room left.
    QTest::keyClick(notes, Qt::Key_Left, Qt::ShiftModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral("XYZ"));
    notes->paste();
    QCOMPARE(notes->toPlainText(), QString(245, QLatin1Char('a')) + QStringLiteral("bcdeX"));

    // What the program puts in is kept whole, and can still be shortened by hand.
    notes->setStoredText(QString(300, QLatin1Char('n')));
    QCOMPARE(notes->toPlainText().size(), 300);
    QTest::keyClick(notes, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(notes, Qt::Key_Backspace);
    QCOMPARE(notes->toPlainText().size(), 299);
}

QTEST_MAIN(tst_EquipmentFields)
#include "tst_EquipmentFields.moc"
