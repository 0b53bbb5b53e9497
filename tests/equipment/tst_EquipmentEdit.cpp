#include "EquipmentFixtures.h"

#include "Formats.h"
#include "shell/NotesBox.h"
#include "equipment/frmEditMaint.h"
#include "shell/RecordList.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {
const QString Moment = QStringLiteral("\\d{1,2}/\\d{1,2}/\\d{4} \\d{1,2}:\\d{2}:\\d{2} [AP]M");

QList<EquipmentRow> fourRows()
{
    const QDate today = QDate::currentDate();
    return {
        {"M-1", "Mower", "Greenline", "GX-21", "SN-1001", "Red", 1250, "Semi-Annual", QDate(2022, 3, 14),
         today.addDays(30), "Blade 'sharpened' in spring"},
        {"M-2", "Hedge Trimmer", "acme", "HT-300", "A'77-9", "Yellow", 189.5, "Monthly", QDate(2023, 11, 2),
         today.addDays(10), ""},
        {"M-3", "Tractor", "Field King", "FK 4500", "FK-Ü", "Green", 23450.75, "Annually", QDate(2019, 5, 30),
         today.addDays(400), "Hydraulics checked"},
        {"M-4", "Blower", "Zephyr", "Z-9", "Z9", "Orange", 329, "Weekly", QDate(2024, 12, 4), today.addDays(-5), ""},
    };
}

// Every stored value of every row but the modification stamp and count.
QStringList storedRows(const QString& folder)
{
    const RecordSetPtr records = query(folder, QStringLiteral("SELECT * FROM tblEquip ORDER BY ID"));
    QStringList rows;
    for (int row = 0; row < records->recordCount(); ++row) {
        QStringList values;
        for (int column = 0; column < records->columnCount(); ++column) {
            if (column != records->columnIndex(QStringLiteral("DateMod"))
                && column != records->columnIndex(QStringLiteral("Version")))
                values.append(records->textAt(row, column));
        }
        rows.append(values.join(QLatin1Char('|')));
    }
    return rows;
}

QLabel* picked(const frmEditMaint& form)
{
    return form.findChild<QLabel*>(QStringLiteral("lblData_10"));
}
} // namespace

class tst_EquipmentEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listShowsEveryRecord();
    void pickLoadsRecord();
    void pickSelectsScheduleByCaption_data();
    void pickSelectsScheduleByCaption();
    void unchangedSaveRewritesSameValues();
    void pickedCostSavedBack_data();
    void pickedCostSavedBack();
    void yesRefreshesList();
    void saveWithoutPickTouchesNothing_data();
    void saveWithoutPickTouchesNothing();
    void passedNextMaintenanceRefused();
    void failedUpdateKeepsWhatWasTyped();
    void sortThenPick_data();
    void sortThenPick();

private:
    std::unique_ptr<frmEditMaint> openForm(const QList<EquipmentRow>& rows);

    std::unique_ptr<EquipmentTestSetting> m_setting;
};

void tst_EquipmentEdit::init()
{
    m_setting = std::make_unique<EquipmentTestSetting>();
}

void tst_EquipmentEdit::cleanup()
{
    m_setting.reset();
}

std::unique_ptr<frmEditMaint> tst_EquipmentEdit::openForm(const QList<EquipmentRow>& rows)
{
    for (const EquipmentRow& row : rows)
        m_setting->db.exec(row.insertStatement());
    auto form = std::make_unique<frmEditMaint>();
    form->Form_Load();
    form->show();
    if (!QTest::qWaitForWindowActive(form.get()))
        return nullptr;
    return form;
}

void tst_EquipmentEdit::listShowsEveryRecord()
{
    for (const EquipmentRow& row : fourRows())
        m_setting->db.exec(row.insertStatement());
    frmEditMaint form;
    QAbstractItemModelTester tester(form.lvEquip->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    form.Form_Load();

    const QAbstractItemModel* model = form.lvEquip->model();
    const QStringList headers{"Equip ID", "Equipment Type", "Brand Name", "Model Name / Number", "Serial Number",
                              "Color",    "Schedule",       "Accquired",  "Next Maint",          "Orig. Cost"};
    QCOMPARE(model->columnCount(), headers.size());
    QCOMPARE(model->rowCount(), 4);
    for (int column = 0; column < headers.size(); ++column) {
        QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), headers[column]);
        const Qt::Alignment expected = column == 0 ? Qt::AlignLeft : column == 9 ? Qt::AlignRight : Qt::AlignHCenter;
        const auto header = model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
        const auto cell = model->index(0, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        QCOMPARE(header & Qt::AlignHorizontal_Mask, expected);
        QCOMPARE(cell & Qt::AlignHorizontal_Mask, expected);
    }
    const RecordList* list = form.equipList();
    QStringList first;
    for (int column = 0; column < headers.size(); ++column)
        first.append(list->text(0, column));
    QCOMPARE(first, (QStringList{"M-1", "Mower", "Greenline", "GX-21", "SN-1001", "Red", "Semi-Annual", "3/14/2022",
                                 ruro::shortDateText(QDate::currentDate().addDays(30)), "1,250.00"}));
    QCOMPARE(list->text(1, 9), QStringLiteral("189.50"));
    QCOMPARE(list->text(2, 9), QStringLiteral("23,450.75"));
    QCOMPARE(list->text(2, 4), QStringLiteral("FK-Ü"));
}

void tst_EquipmentEdit::pickLoadsRecord()
{
    const QList<EquipmentRow> rows = fourRows();
    auto form = openForm(rows);
    QVERIFY(form);

    clickRow(form->lvEquip, 2);

    QCOMPARE(picked(*form)->text(), QStringLiteral("M-3"));
    QVERIFY(!picked(*form)->isVisible());
    QCOMPARE(form->cboBox->currentText(), QStringLiteral("Tractor"));
    QCOMPARE(form->txtBox[0]->text(), QStringLiteral("Field King"));
    QCOMPARE(form->txtBox[1]->text(), QStringLiteral("FK 4500"));
    QCOMPARE(form->txtBox[2]->text(), QStringLiteral("FK-Ü"));
    QCOMPARE(form->txtBox[3]->text(), QStringLiteral("Green"));
    QCOMPARE(form->txtBox[4]->text(), QStringLiteral("23,450.75"));
    QCOMPARE(form->datBox[0]->date(), QDate(2019, 5, 30));
    QCOMPARE(form->datBox[1]->date(), rows[2].nextMaintenance);
    QVERIFY(form->optBox[4]->isChecked());
    QCOMPARE(form->rtBox->toPlainText(), QStringLiteral("Hydraulics checked"));
    QVERIFY(!QGuiApplication::overrideCursor());

    // A stored type the list does not offer leaves it without a selection.
    m_setting->db.exec(QStringLiteral("UPDATE tblEquip SET EquipType = 'Hovercraft' WHERE EquipID = 'M-1';"));
    form->cmdClear->click();
    form->Form_Load();
    clickRow(form->lvEquip, 2);
    clickRow(form->lvEquip, 0);
    QCOMPARE(form->cboBox->currentIndex(), -1);
    QCOMPARE(form->txtBox[0]->text(), QStringLiteral("Greenline"));
}

void tst_EquipmentEdit::pickSelectsScheduleByCaption_data()
{
    QTest::addColumn<QString>("schedule");
    QTest::addColumn<bool>("afterMonthly"); // a "Monthly" record was picked before
    QTest::addColumn<int>("selected");      // -1: none

    const QStringList captions{"Daily", "Weekly", "Monthly", "Semi-Annual", "Annually", "Other"};
    for (int k = 0; k < captions.size(); ++k)
        QTest::newRow(qPrintable(captions[k])) << captions[k] << false << k;
    QTest::newRow("no such schedule") << "Quarterly" << false << -1;
    QTest::newRow("empty schedule") << "" << false << -1;
    QTest::newRow("caption in other case") << "semi-annual" << false << -1;
    QTest::newRow("no such schedule clears the button before") << "Quarterly" << true << -1;
    QTest::newRow("a schedule replaces the button before") << "Daily" << true << 0;
}

void tst_EquipmentEdit::pickSelectsScheduleByCaption()
{
    QFETCH(QString, schedule);
    QFETCH(bool, afterMonthly);
    QFETCH(int, selected);

    EquipmentRow monthly{QStringLiteral("M-1")};
    monthly.schedule = QStringLiteral("Monthly");
    EquipmentRow tested{QStringLiteral("M-2")};
    tested.schedule = schedule;
    auto form = openForm({monthly, tested});
    QVERIFY(form);
    if (afterMonthly)
        clickRow(form->lvEquip, 0);

    clickRow(form->lvEquip, 1);

    for (int k = 0; k < 6; ++k)
        QCOMPARE(form->optBox[k]->isChecked(), k == selected);
    // Saved as it shows: the selected button's caption; with none, saving asks for one
    // and leaves the stored schedule alone.
    m_setting->boxes.clear();
    form->cmdSave->click();
    QCOMPARE(m_setting->db.scalar(QStringLiteral("SELECT Schedule FROM tblEquip WHERE EquipID = 'M-2'")).toString(),
             selected < 0 ? schedule : form->Schedules[selected]);
    if (selected < 0) {
        QCOMPARE(m_setting->boxes.shown().size(), 1);
        QCOMPARE(m_setting->boxes.shown()[0].text, QStringLiteral("Select a Maintenance Schedule. "));
        QCOMPARE(m_setting->boxes.shown()[0].style, 48);
    }
}

void tst_EquipmentEdit::unchangedSaveRewritesSameValues()
{
    const QList<EquipmentRow> rows = fourRows();
    auto form = openForm(rows);
    QVERIFY(form);
    const QStringList before = storedRows(m_setting->db.folder());
    clickRow(form->lvEquip, 0);
    QCOMPARE(form->txtBox[4]->text(), QStringLiteral("1,250.00"));
    StatementRecorder statements;

    form->cmdSave->click();

    QCOMPARE(statements.statements().size(), 1);
    const QRegularExpression update(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(
            QStringLiteral("UPDATE tblEquip SET EquipType = 'Mower',EquipBrand = 'Greenline',EquipModel = 'GX-21',"
                           "EquipSN = 'SN-1001',EquipColor = 'Red',EquipCost = 1250,Schedule = 'Semi-Annual',"
                           "DateAccquired = '3/14/2022',DateNextMaint = '%1',Notes = 'Blade ''sharpened'' in spring',"
                           "DateMod = '")
                .arg(ruro::shortDateText(rows[0].nextMaintenance)))
        + Moment + QRegularExpression::escape(QStringLiteral("',Version = Version + 1 WHERE EquipID = 'M-1' AND Version = 0;"))));
    QVERIFY2(update.match(statements.statements()[0]).hasMatch(), qPrintable(statements.statements()[0]));
    QCOMPARE(m_setting->boxes.shown().size(), 1);
    QCOMPARE(m_setting->boxes.shown()[0].text,
             QStringLiteral("Equipment Record Updated! \r\n\r\nDo you want to edit another record? "));
    QCOMPARE(m_setting->boxes.shown()[0].style, 292);
    QCOMPARE(m_setting->boxes.shown()[0].title, QStringLiteral("Record Updated Successfully"));
    QVERIFY(!form->isVisible());
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(storedRows(m_setting->db.folder()), before);
    QVERIFY(!m_setting->db.scalar(QStringLiteral("SELECT DateMod FROM tblEquip WHERE EquipID = 'M-1'")).isNull());
}

void tst_EquipmentEdit::pickedCostSavedBack_data()
{
    QTest::addColumn<double>("cost");
    QTest::addColumn<QString>("shown");

    QTest::newRow("thousands") << 1250.0 << "1,250.00";
    QTest::newRow("millions, longer than the box takes by typing") << 1234567.5 << "1,234,567.50";
    QTest::newRow("below one") << 0.5 << "0.50";
}

void tst_EquipmentEdit::pickedCostSavedBack()
{
    QFETCH(double, cost);
    QFETCH(QString, shown);

    EquipmentRow row{QStringLiteral("M-1")};
    row.cost = cost;
    auto form = openForm({row});
    QVERIFY(form);
    clickRow(form->lvEquip, 0);
    QCOMPARE(form->txtBox[4]->text(), shown);

    form->cmdSave->click();

    QCOMPARE(m_setting->boxes.shown().size(), 1);
    QCOMPARE(m_setting->boxes.shown()[0].title, QStringLiteral("Record Updated Successfully"));
    // Amounts travel as singles, written with at most seven digits.
    QCOMPARE(m_setting->db.scalar(QStringLiteral("SELECT EquipCost FROM tblEquip")).toDouble(),
             ruro::moneyText(double(cost)).toDouble());
}

void tst_EquipmentEdit::yesRefreshesList()
{
    auto form = openForm(fourRows());
    QVERIFY(form);
    clickRow(form->lvEquip, 1);
    form->txtBox[0]->setText(QStringLiteral("Acme's Best"));
    form->rtBox->setPlainText(QStringLiteral("Reel ground"));
    m_setting->boxes.answerNext(6);

    form->cmdSave->click();

    QVERIFY(form->isVisible());
    QVERIFY(picked(*form)->text().isEmpty());
    QVERIFY(form->txtBox[0]->text().isEmpty());
    QCOMPARE(form->equipList()->rowCount(), 4);
    QCOMPARE(form->equipList()->text(1, 2), QStringLiteral("Acme's Best"));
    QCOMPARE(m_setting->db.scalar(QStringLiteral("SELECT Notes FROM tblEquip WHERE EquipID = 'M-2'")).toString(),
             QStringLiteral("Reel ground"));
    // The refreshed list carries the new notes with its row.
    clickRow(form->lvEquip, 1);
    QCOMPARE(form->rtBox->toPlainText(), QStringLiteral("Reel ground"));
}

void tst_EquipmentEdit::saveWithoutPickTouchesNothing_data()
{
    QTest::addColumn<bool>("pickThenClear");
    QTest::newRow("before any pick") << false;
    QTest::newRow("after Clear") << true;
}

void tst_EquipmentEdit::saveWithoutPickTouchesNothing()
{
    QFETCH(bool, pickThenClear);

    auto form = openForm(fourRows());
    QVERIFY(form);
    if (pickThenClear) {
        clickRow(form->lvEquip, 0);
        form->cmdClear->click();
    }
    fillValid(*form);
    StatementRecorder statements;

    form->cmdSave->click();

    QVERIFY(statements.statements().isEmpty());
    QCOMPARE(m_setting->boxes.shown().size(), 1);
    QCOMPARE(m_setting->boxes.shown()[0].text, QStringLiteral("Select an Equipment record in the list first! "));
    QCOMPARE(m_setting->boxes.shown()[0].style, 48);
    QCOMPARE(m_setting->boxes.shown()[0].title, QString());
    QCOMPARE(form->txtBox[0]->text(), QStringLiteral("Field King"));
    QCOMPARE(form->cboBox->currentText(), QStringLiteral("Tractor"));
    QVERIFY(form->isVisible());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_EquipmentEdit::passedNextMaintenanceRefused()
{
    auto form = openForm(fourRows());
    QVERIFY(form);
    clickRow(form->lvEquip, 3);

    form->cmdSave->click();
    QCOMPARE(m_setting->boxes.shown().size(), 1);
    QCOMPARE(m_setting->boxes.shown()[0].text,
             QStringLiteral("Next Maintenance Date is earlier than the current date! "));
    QCOMPARE(QApplication::focusWidget(), form->datBox[1]);

    form->datBox[1]->setDate(QDate::currentDate());
    form->cmdSave->click();
    QCOMPARE(m_setting->boxes.shown().size(), 2);
    QCOMPARE(m_setting->boxes.shown()[1].title, QStringLiteral("Record Updated Successfully"));
    const QString stored = QStringLiteral("SELECT DateNextMaint FROM tblEquip WHERE EquipID = 'M-4'");
    QCOMPARE(m_setting->db.scalar(stored).toString(), ruro::shortDateText(QDate::currentDate()));
}

void tst_EquipmentEdit::failedUpdateKeepsWhatWasTyped()
{
    auto form = openForm(fourRows());
    QVERIFY(form);
    m_setting->db.exec(refuseEquipmentWrites());
    clickRow(form->lvEquip, 0);
    form->txtBox[0]->setText(QStringLiteral("Changed"));

    form->cmdSave->click();

    QCOMPARE(m_setting->boxes.shown().size(), 2);
    QVERIFY(m_setting->boxes.shown()[0].text.startsWith(QStringLiteral("ERROR # ")));
    QVERIFY(m_setting->boxes.shown()[0].text.contains(QStringLiteral("UpdateEquipment")));
    QCOMPARE(m_setting->boxes.shown()[1].text, QStringLiteral("Equipment Record was NOT Updated! "));
    QCOMPARE(m_setting->boxes.shown()[1].style, 16);
    QCOMPARE(m_setting->boxes.shown()[1].title, QStringLiteral(" ERROR"));
    QCOMPARE(m_setting->db.scalar(QStringLiteral("SELECT EquipBrand FROM tblEquip WHERE EquipID = 'M-1'")).toString(),
             QStringLiteral("Greenline"));
    QVERIFY(m_setting->db.scalar(QStringLiteral("SELECT DateMod FROM tblEquip WHERE EquipID = 'M-1'")).isNull());
    QVERIFY(form->isVisible());
    QCOMPARE(picked(*form)->text(), QStringLiteral("M-1"));
    QCOMPARE(form->txtBox[0]->text(), QStringLiteral("Changed"));
    QVERIFY(form->hasChanges());

    // Once the fault is gone, Save again writes what is still typed.
    m_setting->db.exec(QStringLiteral("DROP TRIGGER refuseUpdate;"));
    form->cmdSave->click();
    QCOMPARE(m_setting->db.scalar(QStringLiteral("SELECT EquipBrand FROM tblEquip WHERE EquipID = 'M-1'")).toString(),
             QStringLiteral("Changed"));
}

void tst_EquipmentEdit::sortThenPick_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("descending");

    QTest::newRow("cost by amount") << 9 << QStringList{"M-3", "M-1", "M-4", "M-2"};
    QTest::newRow("accquired by date") << 7 << QStringList{"M-4", "M-2", "M-1", "M-3"};
    QTest::newRow("brand as text, any case") << 2 << QStringList{"M-4", "M-1", "M-3", "M-2"};
}

void tst_EquipmentEdit::sortThenPick()
{
    QFETCH(int, column);
    QFETCH(QStringList, descending);

    const QList<EquipmentRow> rows = fourRows();
    auto form = openForm(rows);
    QVERIFY(form);
    const auto order = [&form] {
        QStringList ids;
        for (int row = 0; row < form->equipList()->rowCount(); ++row)
            ids.append(form->equipList()->text(row, 0));
        return ids;
    };

    clickHeader(form->lvEquip, column);
    QCOMPARE(order(), descending);
    clickHeader(form->lvEquip, column);
    QStringList ascending = descending;
    std::reverse(ascending.begin(), ascending.end());
    QCOMPARE(order(), ascending);

    // A pick reads the record behind the row as shown, notes included.
    clickRow(form->lvEquip, 0);
    const EquipmentRow& first = *std::find_if(rows.begin(), rows.end(),
                                              [&](const EquipmentRow& r) { return r.id == ascending[0]; });
    QCOMPARE(picked(*form)->text(), first.id);
    QCOMPARE(form->txtBox[0]->text(), first.brand);
    QCOMPARE(form->rtBox->toPlainText(), first.notes);
}

QTEST_MAIN(tst_EquipmentEdit)
#include "tst_EquipmentEdit.moc"
