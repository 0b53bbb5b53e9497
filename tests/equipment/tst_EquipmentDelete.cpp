#include "EquipmentFixtures.h"

#include "equipment/frmDeleteMaint.h"
#include "shell/RecordList.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {
const QString Confirmation =
    QStringLiteral("Delete this Maintenance Record?\r\n\r\nOnce deleted it can't be recovered!");

QStringList listedIds(const frmDeleteMaint& form)
{
    QStringList ids;
    for (int row = 0; row < form.equipList()->rowCount(); ++row)
        ids.append(form.equipList()->text(row, 0));
    return ids;
}

bool displaysEmpty(const frmDeleteMaint& form)
{
    for (int k = 0; k < 4; ++k) {
        if (!form.findChild<QLabel*>(QStringLiteral("lblData_%1").arg(k))->text().isEmpty())
            return false;
    }
    return true;
}
} // namespace

class tst_EquipmentDelete : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listAndPick();
    void deleteAsAnswered_data();
    void deleteAsAnswered();
    void nothingPickedDoesNothing_data();
    void nothingPickedDoesNothing();

private:
    std::unique_ptr<frmDeleteMaint> openForm();

    std::unique_ptr<EquipmentTestSetting> m_setting;
};

void tst_EquipmentDelete::init()
{
    m_setting = std::make_unique<EquipmentTestSetting>();
    EquipmentRow rows[] = {{QStringLiteral("M-1")}, {QStringLiteral("M-2")}, {QStringLiteral("M-3")}};
    rows[1].type = QStringLiteral("Hedge Trimmer");
    rows[1].brand = QStringLiteral("O'Hara");
    rows[1].model = QStringLiteral("HT-300");
    rows[1].serialNumber = QStringLiteral("Ü-9");
    rows[1].schedule = QStringLiteral("Monthly");
    for (const EquipmentRow& row : rows)
        m_setting->db.exec(row.insertStatement());
}

void tst_EquipmentDelete::cleanup()
{
    m_setting.reset();
}

std::unique_ptr<frmDeleteMaint> tst_EquipmentDelete::openForm()
{
    auto form = std::make_unique<frmDeleteMaint>();
    form->Form_Load();
    form->show();
    if (!QTest::qWaitForWindowActive(form.get()))
        return nullptr;
    return form;
}

void tst_EquipmentDelete::listAndPick()
{
    auto form = openForm();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Delete Equipment Record - Sodwick"));
    QCOMPARE(form->Label1->text(), QStringLiteral("Delete Equipment Record"));
    QCOMPARE(form->cmdDelete->text(), QStringLiteral("&Delete"));
    const QStringList captions{"Equip ID", "Equipment Type", "Brand Name", "Model Number/Name"};
    const QStringList captionNames{"Label11", "Label10", "Label9", "Label8"};
    for (int k = 0; k < 4; ++k)
        QCOMPARE(form->findChild<QLabel*>(captionNames[k])->text(), captions[k]);

    const QAbstractItemModel* model = form->lvEquip->model();
    const QStringList headers{"Equip ID", "Equipment Type", "Brand Name", "Model Name/Number", "Serial Number",
                              "Schedule"};
    QCOMPARE(model->columnCount(), headers.size());
    for (int column = 0; column < headers.size(); ++column) {
        QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), headers[column]);
        const auto cell = model->index(0, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        QCOMPARE(cell & Qt::AlignHorizontal_Mask, column == 1 ? Qt::AlignHCenter : Qt::AlignLeft);
    }
    QCOMPARE(listedIds(*form), (QStringList{"M-1", "M-2", "M-3"}));
    QCOMPARE(form->equipList()->text(1, 4), QStringLiteral("Ü-9"));
    QCOMPARE(form->equipList()->text(1, 5), QStringLiteral("Monthly"));

    clickRow(form->lvEquip, 1);

    const QStringList shown{"M-2", "Hedge Trimmer", "O'Hara", "HT-300"};
    for (int k = 0; k < 4; ++k) {
        const QLabel* display = form->findChild<QLabel*>(QStringLiteral("lblData_%1").arg(k));
        QCOMPARE(display->text(), shown[k]);
        QCOMPARE(display->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_EquipmentDelete::deleteAsAnswered_data()
{
    QTest::addColumn<QList<int>>("answers"); // to the store's confirmation, then to the form's question
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<QStringList>("listed");  // after the last box; empty when the form closed
    QTest::addColumn<QString>("lastMessage");
    QTest::addColumn<int>("lastStyle");
    QTest::addColumn<QString>("lastTitle");

    const QString deleted = QStringLiteral("Equipment Record Deleted! \r\n\r\nDo you want to delete another record? ");
    QTest::newRow("declined") << QList<int>{7} << QStringList{"M-1", "M-2", "M-3"}
                              << QStringList{"M-1", "M-2", "M-3"} << "Equipment Record was NOT Deleted! " << 48
                              << "";
    QTest::newRow("deleted, another") << QList<int>{6, 6} << QStringList{"M-1", "M-3"} << QStringList{"M-1", "M-3"}
                                      << deleted << 292 << "Record Deleted Successfully";
    QTest::newRow("deleted, done") << QList<int>{6, 7} << QStringList{"M-1", "M-3"} << QStringList{} << deleted << 292
                                   << "Record Deleted Successfully";
}

void tst_EquipmentDelete::deleteAsAnswered()
{
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, remaining);
    QFETCH(QStringList, listed);
    QFETCH(QString, lastMessage);
    QFETCH(int, lastStyle);
    QFETCH(QString, lastTitle);

    auto form = openForm();
    QVERIFY(form);
    clickRow(form->lvEquip, 1);
    for (int answer : answers)
        m_setting->boxes.answerNext(answer);
    StatementRecorder statements;

    form->cmdDelete->click();

    QCOMPARE(statements.statements().first(), QStringLiteral("DELETE FROM tblEquip WHERE EquipID = 'M-2';"));
    const auto& boxes = m_setting->boxes.shown();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0].text, Confirmation);
    QCOMPARE(boxes[0].style, 292);
    QCOMPARE(boxes[0].title, QStringLiteral("** WARNING **"));
    QCOMPARE(boxes[1].text, lastMessage);
    QCOMPARE(boxes[1].style, lastStyle);
    QCOMPARE(boxes[1].title, lastTitle);
    QCOMPARE(m_setting->db.scalar(QStringLiteral("SELECT group_concat(EquipID) FROM tblEquip")).toString(),
             remaining.join(QLatin1Char(',')));
    QCOMPARE(form->isVisible(), !listed.isEmpty());
    if (!listed.isEmpty()) {
        QCOMPARE(listedIds(*form), listed);
        QVERIFY(displaysEmpty(*form));
    }
}

void tst_EquipmentDelete::nothingPickedDoesNothing_data()
{
    QTest::addColumn<bool>("pickThenClear");
    QTest::newRow("never picked") << false;
    QTest::newRow("picked, then cleared") << true;
}

void tst_EquipmentDelete::nothingPickedDoesNothing()
{
    QFETCH(bool, pickThenClear);

    auto form = openForm();
    QVERIFY(form);
    if (pickThenClear) {
        clickRow(form->lvEquip, 0);
        form->cmdClear->click();
        QVERIFY(displaysEmpty(*form));
        // No row stays highlighted for a record that is no longer shown.
        QVERIFY(!form->lvEquip->selectionModel()->hasSelection());
    }
    StatementRecorder statements;

    form->cmdDelete->click();

    QVERIFY(statements.statements().isEmpty());
    QVERIFY(m_setting->boxes.shown().isEmpty());
    QCOMPARE(m_setting->db.count(QStringLiteral("tblEquip")), 3);
}

QTEST_MAIN(tst_EquipmentDelete)
#include "tst_EquipmentDelete.moc"
