#include "EquipmentFixtures.h"

#include "Formats.h"
#include "shell/NotesBox.h"
#include "equipment/frmAddMaintenance.h"
#include "shell/modGlobal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {
const QString NewIdQuery = QStringLiteral("SELECT seq AS [NewMaintID] FROM sqlite_sequence WHERE name = 'tblEquip'");
const QString Moment = QStringLiteral("\\d{1,2}/\\d{1,2}/\\d{4} \\d{1,2}:\\d{2}:\\d{2} [AP]M");
} // namespace

class tst_EquipmentEntry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void savesArraysInOrder();
    void identifierFollowsHighestRow_data();
    void identifierFollowsHighestRow();
    void acceptedInput_data();
    void acceptedInput();
    void noScheduleStoresNothing();
    void yesClearsForAnother();
    void failedInsertKeepsWhatWasTyped();

private:
    std::unique_ptr<frmAddMaintenance> openForm();

    std::unique_ptr<EquipmentTestSetting> m_setting;
};

void tst_EquipmentEntry::init()
{
    m_setting = std::make_unique<EquipmentTestSetting>();
}

void tst_EquipmentEntry::cleanup()
{
    m_setting.reset();
}

std::unique_ptr<frmAddMaintenance> tst_EquipmentEntry::openForm()
{
    auto form = std::make_unique<frmAddMaintenance>();
    form->Form_Load();
    form->show();
    if (!QTest::qWaitForWindowActive(form.get()))
        return nullptr;
    return form;
}

void tst_EquipmentEntry::savesArraysInOrder()
{
    auto form = openForm();
    QVERIFY(form);
    const QDate accquired = QDate::currentDate().addYears(-3);
    const QDate next = QDate::currentDate().addDays(45);
    applyChanges(*form, {"cboBox=Fertilizer Spreader", "txtBox_0=O'Hara & Söhne", "txtBox_1= X-2 'Pro' ",
                         "txtBox_2=SN-Ü'7", "txtBox_3=", "txtBox_4=1,250.00", "optBox_3="});
    form->datBox[0]->setDate(accquired);
    form->datBox[1]->setDate(next);
    form->rtBox->setPlainText(QStringLiteral("Belt 'B' replaced\nnext: blades"));
    StatementRecorder statements;

    form->cmdSave->click();

    QCOMPARE(statements.statements().size(), 2);
    QCOMPARE(statements.statements()[0], NewIdQuery);
    const QRegularExpression insert(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(
            QStringLiteral("INSERT INTO tblEquip (EquipID,EquipType,EquipBrand,EquipModel,EquipSN,EquipColor,EquipCost,"
                           "Schedule,DateAccquired,DateNextMaint,DateAdd,Notes) VALUES ('M-1','Fertilizer Spreader',"
                           "'O''Hara & Söhne','X-2 ''Pro''','SN-Ü''7','',1250,'Semi-Annual','%1','%2','")
                .arg(ruro::shortDateText(accquired), ruro::shortDateText(next)))
        + Moment + QRegularExpression::escape(QStringLiteral("','Belt ''B'' replaced\nnext: blades');"))));
    QVERIFY2(insert.match(statements.statements()[1]).hasMatch(), qPrintable(statements.statements()[1]));

    QCOMPARE(m_setting->boxes.shown().size(), 1);
    QCOMPARE(m_setting->boxes.shown()[0].text,
             QStringLiteral("New Equipment Record Saved! \r\n\r\nDo you want to add another record? "));
    QCOMPARE(m_setting->boxes.shown()[0].style, 292);
    QCOMPARE(m_setting->boxes.shown()[0].title, QStringLiteral("Record Saved Successfully"));
    QVERIFY(!form->isVisible());
    QVERIFY(!QGuiApplication::overrideCursor());

    const RecordSetPtr stored = query(m_setting->db.folder(), QStringLiteral("SELECT * FROM tblEquip"));
    QCOMPARE(stored->recordCount(), 1);
    QCOMPARE(stored->value(QStringLiteral("EquipBrand")).toString(), QStringLiteral("O'Hara & Söhne"));
    QCOMPARE(stored->value(QStringLiteral("EquipModel")).toString(), QStringLiteral("X-2 'Pro'"));
    QCOMPARE(stored->value(QStringLiteral("EquipSN")).toString(), QStringLiteral("SN-Ü'7"));
    QCOMPARE(stored->value(QStringLiteral("EquipColor")).toString(), QString());
    QCOMPARE(stored->value(QStringLiteral("EquipCost")).toDouble(), 1250.0);
    QCOMPARE(stored->value(QStringLiteral("DateNextMaint")).toDateTime().date(), next);
    QCOMPARE(stored->value(QStringLiteral("Notes")).toString(), QStringLiteral("Belt 'B' replaced\nnext: blades"));
}

void tst_EquipmentEntry::identifierFollowsHighestRow_data()
{
    QTest::addColumn<QString>("arrange");
    QTest::addColumn<QString>("identifier");

    QTest::newRow("empty table") << QString() << "M-1";
    QTest::newRow("after rows") << "INSERT INTO tblEquip (ID, EquipID) VALUES (3, 'M-3'), (7, 'M-7');" << "M-8";
    // A deleted record's identifier is never issued again.
    QTest::newRow("after the last row was deleted")
        << "INSERT INTO tblEquip (ID, EquipID) VALUES (4, 'M-4'), (5, 'M-5'); DELETE FROM tblEquip WHERE ID = 5;"
        << "M-6";
}

void tst_EquipmentEntry::identifierFollowsHighestRow()
{
    QFETCH(QString, arrange);
    QFETCH(QString, identifier);
    if (!arrange.isEmpty())
        m_setting->db.exec(arrange);

    auto form = openForm();
    QVERIFY(form);
    fillValid(*form);
    form->cmdSave->click();

    QCOMPARE(m_setting->boxes.shown().size(), 1);
    QCOMPARE(m_setting->boxes.shown()[0].title, QStringLiteral("Record Saved Successfully"));
    QCOMPARE(m_setting->db.scalar(QStringLiteral("SELECT EquipID FROM tblEquip ORDER BY ID DESC LIMIT 1")).toString(),
             identifier);
}

void tst_EquipmentEntry::acceptedInput_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<double>("cost");

    QTest::newRow("cost with thousands") << QStringList{"txtBox_4=1,250.00"} << 1250.0;
    QTest::newRow("millions") << QStringList{"txtBox_4=1,234,567"} << 1234567.0;
    QTest::newRow("cost with blanks around") << QStringList{"txtBox_4=  19.99 "} << 19.99;
    QTest::newRow("fraction only") << QStringList{"txtBox_4=.5"} << 0.5;
    QTest::newRow("point last") << QStringList{"txtBox_4=7."} << 7.0;
    QTest::newRow("zero") << QStringList{"txtBox_4=0"} << 0.0;
    QTest::newRow("dates of today") << QStringList{"datBox_0=0", "datBox_1=0"} << 23450.75;
    QTest::newRow("no color") << QStringList{"txtBox_3="} << 23450.75;
}

void tst_EquipmentEntry::acceptedInput()
{
    QFETCH(QStringList, changes);
    QFETCH(double, cost);

    auto form = openForm();
    QVERIFY(form);
    fillValid(*form);
    applyChanges(*form, changes);
    form->cmdSave->click();

    QCOMPARE(m_setting->boxes.shown().size(), 1);
    QCOMPARE(m_setting->boxes.shown()[0].style, 292);
    QCOMPARE(m_setting->db.count(QStringLiteral("tblEquip")), 1);
    // Amounts travel as singles: stored as the single nearest to the typed amount.
    QCOMPARE(m_setting->db.scalar(QStringLiteral("SELECT EquipCost FROM tblEquip")).toDouble(),
             ruro::moneyText(double(cost)).toDouble());
}

void tst_EquipmentEntry::noScheduleStoresNothing()
{
    auto form = openForm();
    QVERIFY(form);
    fillValid(*form, false);
    StatementRecorder statements;

    form->cmdSave->click();

    QCOMPARE(statements.statements(), QStringList{NewIdQuery});
    QCOMPARE(m_setting->boxes.shown().size(), 1);
    QCOMPARE(m_setting->boxes.shown()[0].text, QStringLiteral("Select a Maintenance Schedule. "));
    QCOMPARE(m_setting->boxes.shown()[0].style, 48);
    QCOMPARE(m_setting->boxes.shown()[0].title, QString());
    QCOMPARE(m_setting->db.count(QStringLiteral("tblEquip")), 0);
    QCOMPARE(form->txtBox[0]->text(), QStringLiteral("Field King"));
    QCOMPARE(form->cboBox->currentText(), QStringLiteral("Tractor"));
    QVERIFY(form->isVisible());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_EquipmentEntry::yesClearsForAnother()
{
    auto form = openForm();
    QVERIFY(form);
    fillValid(*form);
    m_setting->boxes.answerNext(6);

    form->cmdSave->click();

    QVERIFY(form->isVisible());
    QVERIFY(form->txtBox[0]->text().isEmpty());
    QCOMPARE(form->cboBox->currentIndex(), -1);
    QCOMPARE(QApplication::focusWidget(), form->cboBox);

    fillValid(*form);
    form->cmdSave->click();
    QCOMPARE(m_setting->db.scalar(QStringLiteral("SELECT group_concat(EquipID) FROM tblEquip")).toString(),
             QStringLiteral("M-1,M-2"));
    QVERIFY(!form->isVisible());
}

void tst_EquipmentEntry::failedInsertKeepsWhatWasTyped()
{
    m_setting->db.exec(refuseEquipmentWrites());
    auto form = openForm();
    QVERIFY(form);
    fillValid(*form);

    form->cmdSave->click();

    QCOMPARE(m_setting->boxes.shown().size(), 2);
    QVERIFY(m_setting->boxes.shown()[0].text.startsWith(QStringLiteral("ERROR # ")));
    QVERIFY(m_setting->boxes.shown()[0].text.contains(QStringLiteral("AddMaintenance")));
    QCOMPARE(m_setting->boxes.shown()[1].text, QStringLiteral("Maintenance Record was NOT Saved! "));
    QCOMPARE(m_setting->boxes.shown()[1].style, 16);
    QCOMPARE(m_setting->boxes.shown()[1].title, QStringLiteral(" ERROR"));
    QCOMPARE(m_setting->db.count(QStringLiteral("tblEquip")), 0);
    QVERIFY(form->isVisible());
    QCOMPARE(form->txtBox[0]->text(), QStringLiteral("Field King"));
    QCOMPARE(form->cboBox->currentText(), QStringLiteral("Tractor"));
    QVERIFY(form->optBox[4]->isChecked());
    QVERIFY(!QGuiApplication::overrideCursor());

    // Once the fault is gone, Save again stores what is still typed.
    m_setting->db.exec(QStringLiteral("DROP TRIGGER refuseInsert;"));
    form->cmdSave->click();
    QCOMPARE(m_setting->db.scalar(QStringLiteral("SELECT EquipBrand FROM tblEquip")).toString(),
             QStringLiteral("Field King"));
}

QTEST_MAIN(tst_EquipmentEntry)
#include "tst_EquipmentEntry.moc"
