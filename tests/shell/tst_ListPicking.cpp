// Every list of every form: whatever moves the highlight picks that row, and the form's
// fields show the highlighted record.
#include "ScriptedMessageBoxes.h"
#include "ShellFixtures.h"
#include "TestDatabase.h"

#include "accounts/frmDeleteRuro.h"
#include "accounts/frmEditRuro.h"
#include "billing/frmAddInvoice.h"
#include "billing/frmAddPayment.h"
#include "billing/frmDeleteInvoice.h"
#include "equipment/frmDeleteMaint.h"
#include "equipment/frmEditMaint.h"
#include "shell/modGlobal.h"

#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QStringList Names{"Acme", "Birch", "Cedar", "Dogwood"};

// A form with a list, and where its fields show the picked record's identifier and
// name.
struct ListForm
{
    std::function<QWidget*()> open;
    const char* list;
    const char* identifierField;
    const char* nameField;
    QChar prefix;
};

template<class Form>
std::function<QWidget*()> opener()
{
    return [] {
        auto* form = new Form;
        form->Form_Load();
        return form;
    };
}

QString shownText(const QWidget* form, const char* name)
{
    const QObject* field = form->findChild<QObject*>(QLatin1String(name));
    return field ? field->property("text").toString() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

} // namespace

Q_DECLARE_METATYPE(ListForm)

class tst_ListPicking : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fieldsShowHighlightedRow_data();
    void fieldsShowHighlightedRow();

private:
    std::unique_ptr<ProcessEndRecorder> m_end;
    std::unique_ptr<ScriptedMessageBoxes> m_boxes;
    std::unique_ptr<TestDatabase> m_db;
};

void tst_ListPicking::init()
{
    m_end = std::make_unique<ProcessEndRecorder>();
    m_boxes = std::make_unique<ScriptedMessageBoxes>();
    m_db = std::make_unique<TestDatabase>();
    modGlobal::setProgramFolder(m_db->folder());
    for (int k = 0; k < Names.size(); ++k) {
        const QString number = QString::number(k + 1);
        const QString& name = Names[k];
        m_db->exec(QStringLiteral("INSERT INTO tblMain (RuroID, LName, FName, Company, RuroName, Schedule, Fee, "
                                  "PastDueAmount, AcctBalance) VALUES ('L-%1', '%2', 'Ann', '%2', 'Ann %2', 'Weekly', "
                                  "40, 0, 100);")
                       .arg(number, name));
        m_db->exec(QStringLiteral("INSERT INTO tblEquip (EquipID, EquipType, EquipBrand, EquipModel, Schedule, "
                                  "DateAccquired, DateNextMaint) VALUES ('M-%1', 'Mower', '%2', 'X', 'Weekly', "
                                  "'1/2/2020', '1/2/2099');")
                       .arg(number, name));
        m_db->exec(QStringLiteral("INSERT INTO tblInvoice (InvoiceID, RuroID, Company, CurrentCharge, PastDueAmount, "
                                  "InvoiceAmount, InvoiceDate) VALUES ('I-%1', 'L-%1', '%2', 40, 0, 40, '1/2/2024');")
                       .arg(number, name));
    }
}

void tst_ListPicking::cleanup()
{
    m_end.reset();
    m_boxes.reset();
    m_db.reset();
}

void tst_ListPicking::fieldsShowHighlightedRow_data()
{
    QTest::addColumn<ListForm>("form");
    QTest::addColumn<QString>("keys"); // a key's name, or text typed in the list
    QTest::addColumn<int>("row"); // highlighted and shown after; row 1 picked first, but for Enter and Space

    const QList<std::pair<const char*, ListForm>> forms{
        {"account edit", {opener<frmEditRuro>(), "lvLawns", "lblID", "txtBox_0", QLatin1Char('L')}},
        {"account delete", {opener<frmDeleteRuro>(), "lvLawns", "lblData_0", "lblData_1", QLatin1Char('L')}},
        {"equipment edit", {opener<frmEditMaint>(), "lvEquip", "lblData_10", "txtBox_0", QLatin1Char('M')}},
        {"equipment delete", {opener<frmDeleteMaint>(), "lvEquip", "lblData_0", "lblData_2", QLatin1Char('M')}},
        {"invoice", {opener<frmAddInvoice>(), "lvLawns", "lblCustID", "lblData_0", QLatin1Char('L')}},
        {"payment", {opener<frmAddPayment>(), "lvLawns", "lblID", "lblData_0", QLatin1Char('L')}},
        {"invoice delete", {opener<frmDeleteInvoice>(), "lvInvoices", "lblData_0", "lblData_1", QLatin1Char('I')}},
    };
    for (const auto& [name, form] : forms) {
        const auto row = [&](const char* keys) -> QTestData& {
            return QTest::addRow("%s, %s", name, keys) << form << QString::fromLatin1(keys);
        };
        row("click") << 2;
        row("Down") << 2;
        row("Up") << 0;
        row("End") << 3;
        row("Home") << 0;
        row("PageDown") << 3;
        row("PageUp") << 0;
        // With nothing picked yet: the row the focus arrived on.
        row("Enter") << 0;
        row("Space") << 0;
        QTest::addRow("%s, type-ahead", name) << form << QString(form.prefix) + QStringLiteral("-4") << 3;
    }
}

void tst_ListPicking::fieldsShowHighlightedRow()
{
    QFETCH(ListForm, form);
    QFETCH(QString, keys);
    QFETCH(int, row);
    const std::unique_ptr<QWidget> window(form.open());
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* view = window->findChild<QTreeView*>(QLatin1String(form.list));
    view->setFocus();
    const auto clickRow = [view](int row) {
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    };
    static const QMap<QString, Qt::Key> namedKeys{
        {"Down", Qt::Key_Down}, {"Up", Qt::Key_Up},   {"End", Qt::Key_End},       {"Home", Qt::Key_Home},
        {"PageDown", Qt::Key_PageDown}, {"PageUp", Qt::Key_PageUp}, {"Enter", Qt::Key_Return}, {"Space", Qt::Key_Space}};
    const bool fromNothing = keys == QLatin1String("Enter") || keys == QLatin1String("Space");
    if (fromNothing) {
        QVERIFY(!view->selectionModel()->hasSelection());
        QCOMPARE(shownText(window.get(), form.identifierField), QString());
    } else {
        clickRow(1);
        QCOMPARE(shownText(window.get(), form.identifierField), QStringLiteral("%1-2").arg(form.prefix));
    }

    if (keys == QLatin1String("click"))
        clickRow(row);
    else if (namedKeys.contains(keys))
        QTest::keyClick(view, namedKeys.value(keys));
    else
        QTest::keyClicks(view, keys);

    const QModelIndexList highlighted = view->selectionModel()->selectedRows();
    QCOMPARE(highlighted.size(), 1);
    QCOMPARE(highlighted[0].row(), row);
    QCOMPARE(view->currentIndex().row(), row);
    QCOMPARE(shownText(window.get(), form.identifierField), highlighted[0].data().toString());
    QCOMPARE(shownText(window.get(), form.nameField), Names[row]);
    QVERIFY(m_boxes->shown().isEmpty());
}

QTEST_MAIN(tst_ListPicking)
#include "tst_ListPicking.moc"
