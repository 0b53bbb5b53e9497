#include "EquipmentFixtures.h"

#include "shell/RecordList.h"
#include "main/frmMain.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeView>
#include <QLabel>
#include <QtTest>

#include <memory>

// The main window's equipment entries open the equipment forms, loaded.
class tst_EquipmentMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void entryOpensForm_data();
    void entryOpensForm();

private:
    std::unique_ptr<EquipmentTestSetting> m_setting;
};

void tst_EquipmentMenu::init()
{
    m_setting = std::make_unique<EquipmentTestSetting>();
}

void tst_EquipmentMenu::cleanup()
{
    m_setting.reset();
}

void tst_EquipmentMenu::entryOpensForm_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("withRecord");
    QTest::addColumn<QString>("form");

    QTest::newRow("add, empty database") << "mnuAddEquipmentMaintenance" << false << "frmAddMaintenance";
    QTest::newRow("edit") << "mnuEditEquipment" << true << "frmEditMaint";
    QTest::newRow("delete") << "mnuUtilsDeleteMaintenance" << true << "frmDeleteMaint";
}

void tst_EquipmentMenu::entryOpensForm()
{
    QFETCH(QString, entry);
    QFETCH(bool, withRecord);
    QFETCH(QString, form);
    if (withRecord)
        m_setting->db.exec(EquipmentRow{QStringLiteral("M-1")}.insertStatement());
    frmMain window;
    window.MDIForm_Load();
    // The equipment list is 900 pixels wide at least: a main window as on a 1280x800 screen.
    window.resize(1280, 800);
    window.show();

    window.findChild<QAction*>(entry)->trigger();

    QVERIFY(m_setting->boxes.shown().isEmpty());
    const QList<QMdiSubWindow*> children = window.mdiArea()->subWindowList();
    QCOMPARE(children.size(), 1);
    QWidget* child = children[0]->widget();
    QCOMPARE(child->objectName(), form);
    QCOMPARE(child->windowTitle(), child->findChild<QLabel*>(QStringLiteral("Label1"))->text() + QStringLiteral(" - Sodwick"));
    if (auto* list = child->findChild<QTreeView*>(QStringLiteral("lvEquip")))
        QCOMPARE(list->model()->rowCount(), 1);
    // The whole form shows inside the main window.
    QVERIFY(window.mdiArea()->viewport()->rect().contains(children[0]->geometry()));
}

QTEST_MAIN(tst_EquipmentMenu)
#include "tst_EquipmentMenu.moc"
