// Every form that writes, under every failure of the record store that reaches it:
// the program goes on, the form says so in its own words, and what was typed stays.
#include "DatabaseLock.h"
#include "ScriptedMessageBoxes.h"
#include "ShellFixtures.h"
#include "TestDatabase.h"

#include "accounts/frmAddRuro.h"
#include "accounts/frmDeleteRuro.h"
#include "accounts/frmEditRuro.h"
#include "billing/frmAddInvoice.h"
#include "billing/frmAddPayment.h"
#include "billing/frmDeleteInvoice.h"
#include "equipment/frmAddMaintenance.h"
#include "equipment/frmDeleteMaint.h"
#include "equipment/frmEditMaint.h"
#include "profile/frmEditOwner.h"
#include "shell/modGlobal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

namespace {

enum class Failure {
    Locked,               // another program holds the database
    LockedLogUnwritable,  // the same, and error.log cannot be written either
    Garbage,              // ruro.mow is no database at all
};

// A form, what the operator did in it before the failure, the button then pressed,
// the form's own message, and a field whose typing must survive (none for a delete).
struct FormCase
{
    std::function<BaseForm*()> open;
    std::function<void(BaseForm&)> arrange;
    const char* button;
    QString message;
    const char* keptField;
    QString keptText;
};

template<class Form>
std::function<BaseForm*()> opener()
{
    return [] {
        auto* form = new Form;
        form->Form_Load();
        return form;
    };
}

void setText(BaseForm& form, const char* field, const QString& text)
{
    form.findChild<QLineEdit*>(QLatin1String(field))->setText(text);
}

void pickFirstRow(BaseForm& form)
{
    auto* view = form.findChild<QTreeView*>();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());
}

void fillAccount(BaseForm& form)
{
    const QStringList texts{"Lee", "Ann", "", "12 Oak St", "Springfield", "IL", "62704", "217-555-0101", "35"};
    for (int k = 0; k < texts.size(); ++k)
        setText(form, qPrintable(BaseForm::memberName(QStringLiteral("txtBox"), k)), texts[k]);
    form.findChild<QComboBox*>(QStringLiteral("cboBox"))->setCurrentIndex(0);
}

void fillEquipment(BaseForm& form)
{
    auto* type = form.findChild<QComboBox*>(QStringLiteral("cboBox"));
    type->setCurrentIndex(type->findText(QStringLiteral("Tractor")));
    const QStringList texts{"Field King", "FK 4500", "FK-88213", "Green", "23,450.75"};
    for (int k = 0; k < texts.size(); ++k)
        setText(form, qPrintable(BaseForm::memberName(QStringLiteral("txtBox"), k)), texts[k]);
    form.findChild<QDateEdit*>(QStringLiteral("datBox_0"))->setDate(QDate::currentDate().addYears(-1));
    form.findChild<QDateEdit*>(QStringLiteral("datBox_1"))->setDate(QDate::currentDate().addMonths(2));
    form.findChild<QRadioButton*>(QStringLiteral("optBox_4"))->setChecked(true);
}

} // namespace

Q_DECLARE_METATYPE(FormCase)
Q_DECLARE_METATYPE(Failure)

class tst_FormFailures : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formSurvivesAndKeepsTyping_data();
    void formSurvivesAndKeepsTyping();

private:
    std::unique_ptr<ProcessEndRecorder> m_end;
    std::unique_ptr<ScriptedMessageBoxes> m_boxes;
    std::unique_ptr<TestDatabase> m_db;
};

void tst_FormFailures::init()
{
    m_end = std::make_unique<ProcessEndRecorder>();
    m_boxes = std::make_unique<ScriptedMessageBoxes>();
    m_db = std::make_unique<TestDatabase>();
    modGlobal::setProgramFolder(m_db->folder());
    m_db->exec(profileInsert());
    m_db->exec(QStringLiteral("INSERT INTO tblMain (RuroID, LName, FName, Company, RuroName, Address, City, State, Zip, "
                              "Phone1, Fee, Schedule, StartDate, PastDueAmount, AcctBalance) VALUES ('L-1', 'Hale', "
                              "'Morgan', 'Oak Hill', 'Morgan Hale', '9 Bay Rd', 'Riverton', 'IL', '62704', "
                              "'217-555-0142', 40, 'Weekly', '4/1/2007', 20, 100);"));
    m_db->exec(QStringLiteral("INSERT INTO tblEquip (EquipID, EquipType, EquipBrand, EquipModel, EquipSN, EquipCost, "
                              "Schedule, DateAccquired, DateNextMaint) VALUES ('M-1', 'Mower', 'Greenline', 'GX-21', "
                              "'SN-1', 1250, 'Weekly', '1/2/2020', '1/2/2099');"));
    m_db->exec(QStringLiteral("INSERT INTO tblInvoice (InvoiceID, RuroID, Company, CurrentCharge, PastDueAmount, "
                              "InvoiceAmount, InvoiceDate) VALUES ('I-1', 'L-1', 'Oak Hill', 40, 0, 40, '1/2/2024');"));
}

void tst_FormFailures::cleanup()
{
    m_end.reset();
    m_boxes.reset();
    m_db.reset();
}

void tst_FormFailures::formSurvivesAndKeepsTyping_data()
{
    QTest::addColumn<FormCase>("form");
    QTest::addColumn<Failure>("failure");

    const QList<std::pair<const char*, FormCase>> forms{
        {"account entry",
         {opener<frmAddRuro>(), fillAccount, "cmdSave", "Account Record was NOT Saved! ", "txtBox_0", "Lee"}},
        {"account edit",
         {opener<frmEditRuro>(),
          [](BaseForm& form) {
              pickFirstRow(form);
              setText(form, "txtBox_4", QStringLiteral("Shelbyville"));
          },
          "cmdSave", "Account Record was NOT Updated! ", "txtBox_4", "Shelbyville"}},
        {"account delete", {opener<frmDeleteRuro>(), pickFirstRow, "cmdDelete", "Account Record was NOT Deleted! ", nullptr, QString()}},
        {"equipment entry",
         {opener<frmAddMaintenance>(), fillEquipment, "cmdSave", "Maintenance Record was NOT Saved! ", "txtBox_0",
          "Field King"}},
        {"equipment edit",
         {opener<frmEditMaint>(),
          [](BaseForm& form) {
              pickFirstRow(form);
              setText(form, "txtBox_0", QStringLiteral("Bluebird"));
          },
          "cmdSave", "Equipment Record was NOT Updated! ", "txtBox_0", "Bluebird"}},
        {"equipment delete",
         {opener<frmDeleteMaint>(), pickFirstRow, "cmdDelete", "Equipment Record was NOT Deleted! ", nullptr, QString()}},
        {"profile",
         {opener<frmEditOwner>(), [](BaseForm& form) { setText(form, "txtBox_2", QStringLiteral("Yard Care")); },
          "cmdSave", "Record was NOT Updated! ", "txtBox_2", "Yard Care"}},
        {"invoice",
         {opener<frmAddInvoice>(),
          [](BaseForm& form) {
              pickFirstRow(form);
              setText(form, "txtBox_1", QStringLiteral("25"));
          },
          "cmdPrint", "Invoice was NOT saved! ", "txtBox_1", "25"}},
        {"payment",
         {opener<frmAddPayment>(),
          [](BaseForm& form) {
              pickFirstRow(form);
              setText(form, "txtBox", QStringLiteral("5"));
          },
          "cmdSave", "The account's balance could not be read; nothing was saved. Try again. ", "txtBox", "5"}},
        {"invoice delete",
         {opener<frmDeleteInvoice>(), pickFirstRow, "cmdDelete", "Invoice Record Was NOT Deleted! ", nullptr, QString()}},
    };
    const QList<std::pair<const char*, Failure>> failures{{"locked", Failure::Locked},
                                                          {"locked, error.log unwritable", Failure::LockedLogUnwritable},
                                                          {"garbage file", Failure::Garbage}};
    for (const auto& [formName, form] : forms) {
        for (const auto& [failureName, failure] : failures)
            QTest::addRow("%s, %s", formName, failureName) << form << failure;
    }
}

void tst_FormFailures::formSurvivesAndKeepsTyping()
{
    QFETCH(FormCase, form);
    QFETCH(Failure, failure);
    const std::unique_ptr<BaseForm> window(form.open());
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    form.arrange(*window);
    m_boxes->clear();

    std::optional<DatabaseLock> lock;
    if (failure == Failure::Garbage) {
        QFile file(m_db->databasePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(4096, 'x'));
    } else {
        lock.emplace(m_db->databasePath());
    }
    if (failure == Failure::LockedLogUnwritable)
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), m_db->errorLogPath()));
    m_boxes->answerNext(6); // a deletion's question, should the store get that far

    window->findChild<QPushButton*>(QLatin1String(form.button))->click();

    QVERIFY(!m_end->ended());
    QVERIFY(window->isVisible());
    QVERIFY(!m_boxes->shown().isEmpty());
    QCOMPARE(m_boxes->shown().constLast().text, form.message);
    QCOMPARE(m_boxes->shown().constLast().style, 16 | (QString(form.button) == "cmdDelete" ? 32 : 0));
    if (form.keptField)
        QCOMPARE(window->findChild<QLineEdit*>(QLatin1String(form.keptField))->text(), form.keptText);
    QVERIFY(!QGuiApplication::overrideCursor());
}

QTEST_MAIN(tst_FormFailures)
#include "tst_FormFailures.moc"
