/*
 * Exercises the add-invoice form end to end. Each test builds a fresh BillingFixture, seeds
 * accounts, opens the form and usually picks a row, then types amounts and clicks Save and Print.
 * The checks cover the list and field layout, how a pick fills the labels and amount boxes, and
 * the running total. They also cover the order of validation messages, the exact SQL a save
 * issues, and the invoice report left in the area. Further tests cover re-entry while the form
 * waits, and recovery when the account update fails or the past due changed underneath.
 */
#include "BillingFixture.h"

#include "Formats.h"
#include "billing/frmAddInvoice.h"
#include "reports/ReportWindows.h"
#include "reports/engine/ReportLayout.h"
#include "reports/preview/ReportPreview.h"
#include "shell/RecordList.h"
#include "shell/modGlobal.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

// Matches the timestamps in the saved row's DueDate and AddDate, whose exact time cannot be known
// in advance.
const QString Moment = QStringLiteral("\\d{1,2}/\\d{1,2}/\\d{4} \\d{1,2}:\\d{2}:\\d{2} [AP]M");
// The box shown after a successful save, compared word for word with its line breaks.
const QString SavedMessage = QStringLiteral("Invoice Record saved! \r\n\r\nClick OK to view the invoice. \r\n\r\n"
                                            "To print the invoice click the printer icon \r\n"
                                            "in upper left corner of the Invoice screen. ");

// Gathers every placed text on every page of the report preview in the given sub-window. It
// returns an empty list when the window is null or holds no preview, so tests can search the
// printed invoice for ids and names.
QStringList shownTexts(QMdiSubWindow* window)
{
    QStringList texts;
    auto* preview = window ? qobject_cast<reports::ReportPreview*>(window->widget()) : nullptr;
    if (!preview)
        return texts;
    for (int page = 0; page < preview->report().pageCount(); ++page) {
        for (const reports::PlacedItem& placed : preview->report().pageItems(page))
            texts << placed.text;
    }
    return texts;
}

// Counts sub-windows whose widget is named rptInvoice, to check that two saves leave one invoice
// report, not two.
int invoiceReports(QMdiArea& area)
{
    int count = 0;
    for (QMdiSubWindow* window : area.subWindowList()) {
        if (window->widget() && window->widget()->objectName() == QLatin1String("rptInvoice"))
            ++count;
    }
    return count;
}

} // namespace

class tst_InvoiceForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listAndFieldsAsDesigned();
    void pickCopiesAccountAndKeepsNotes();
    void invoiceAmountAddsUp_data();
    void invoiceAmountAddsUp();
    void saveWithoutAccountDoesNothing();
    void validationInOrder_data();
    void validationInOrder();
    void savedInvoiceArraysAndStatements_data();
    void savedInvoiceArraysAndStatements();
    void reportShowsNewInvoiceOverOlderOne();
    void eventsDuringPauseSaveOnce_data();
    void eventsDuringPauseSaveOnce();
    void enterMovesThroughAmountsToNotes();
    void failedSaveKeepsInvoiceAndBalanceOut();
    void pastDueChangedSincePickIsNotOverwritten();
    void clearEmptiesInvoiceButKeepsList();

private:
    frmAddInvoice* openPicked(int row = 0);

    std::unique_ptr<BillingFixture> m_fixture;
};

void tst_InvoiceForm::init()
{
    m_fixture = std::make_unique<BillingFixture>();
}

void tst_InvoiceForm::cleanup()
{
    m_fixture.reset();
}

// Opens the form and picks a row with a real click, the state most tests start from.
frmAddInvoice* tst_InvoiceForm::openPicked(int row)
{
    auto* form = openForm<frmAddInvoice>(*m_fixture);
    BillingFixture::clickRow(form->lawns(), row);
    return form;
}

void tst_InvoiceForm::listAndFieldsAsDesigned()
{
    // A fee of 1234.5 checks thousands grouping in the list. A balance of -20 checks that it shows
    // as -20.00.
    m_fixture->addAccount(QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 1234.5, 25, -20);
    auto* form = openForm<frmAddInvoice>(*m_fixture);

    QCOMPARE(form->windowTitle(), QStringLiteral("Add / Print New Invoice - Sodwick"));
    QCOMPARE(form->findChild<QDateEdit*>(QStringLiteral("datBox"))->date(), QDate::currentDate());
    QCOMPARE(form->datBox->displayFormat(), QStringLiteral("M/d/yyyy"));
    QVERIFY(form->datBox->calendarPopup());
    // lblID and lblCustID hold the new invoice id and the picked account id but stay hidden.
    QVERIFY(!form->lblID->isVisible());
    QVERIFY(!form->lblCustID->isVisible());
    QCOMPARE(form->rtBox->toolTip(), QStringLiteral(" 250 characters max "));
    // 300 characters are cut to 250, as the tooltip states.
    form->rtBox->setPlainText(QString(300, QLatin1Char('x')));
    QCOMPARE(form->rtBox->toPlainText().size(), 250);
    QCOMPARE(form->cmdPrint->text(), QStringLiteral("&Save and Print"));
    // Each takes the longest amount kept as people type it: 99,999,999.99.
    for (int k = 0; k < 3; ++k)
        QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("txtBox_%1").arg(k))->maxLength(), 13);
    // txtBox[2] holds the computed invoice amount and cannot be typed into.
    QVERIFY(form->txtBox[2]->isReadOnly());

    const QStringList headers{"Customer ID", "Customer", "Address", "City", "State", "Zip",
                              "Fee",         "Past Due", "Acct Balance"};
    const QStringList row{"L-1", "Oak Hill", "12 Oak Street", "Riverton", "IL", "62704", "1,234.50", "25.00", "-20.00"};
    QAbstractItemModel* shown = form->lvLawns->model();
    for (int column = 0; column < headers.size(); ++column) {
        QCOMPARE(shown->headerData(column, Qt::Horizontal).toString(), headers[column]);
        QCOMPARE(shown->index(0, column).data().toString(), row[column]);
    }
    // Only the horizontal alignment bits are compared: the id is left-aligned, the company centred
    // and the balance right-aligned.
    QCOMPARE(shown->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
             Qt::AlignLeft);
    QCOMPARE(shown->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);
    QCOMPARE(shown->index(0, 8).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
             Qt::AlignRight);
}

void tst_InvoiceForm::pickCopiesAccountAndKeepsNotes()
{
    m_fixture->addAccount(QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 1234.5, 25, 100);
    // A fee of 100000.05 tests grouping past five digits and keeping the cents exact.
    m_fixture->addAccount(QStringLiteral("L-2"), QStringLiteral("Elm Court"), 100000.05, 0, 0);
    auto* form = openPicked(0);

    QCOMPARE(form->lblCustID->text(), QStringLiteral("L-1"));
    const QStringList address{"Oak Hill", "12 Oak Street", "Riverton", "IL", "62704"};
    for (int k = 0; k < 5; ++k)
        QCOMPARE(form->findChild<QLabel*>(QStringLiteral("lblData_%1").arg(k))->text(), address[k]);
    // The pick copies Fee into the charge box and PastDueAmount into the past due box. The total
    // is their sum: 1,234.50 + 25.00 = 1,259.50. lblData[15] shows the account balance.
    QCOMPARE(form->txtBox[0]->text(), QStringLiteral("1,234.50"));
    QCOMPARE(form->txtBox[1]->text(), QStringLiteral("25.00"));
    QCOMPARE(form->txtBox[2]->text(), QStringLiteral("1,259.50"));
    QCOMPARE(form->lblData[15]->text(), QStringLiteral("100.00"));

    // Notes typed before a second pick must survive it, while everything else is replaced.
    form->rtBox->setPlainText(QStringLiteral("Gate code 1234"));
    BillingFixture::clickRow(form->lawns(), 1);

    QCOMPARE(form->lblCustID->text(), QStringLiteral("L-2"));
    QCOMPARE(form->lblData[0]->text(), QStringLiteral("Elm Court"));
    QCOMPARE(form->txtBox[0]->text(), QStringLiteral("100,000.05"));
    QCOMPARE(form->txtBox[1]->text(), QStringLiteral("0.00"));
    QCOMPARE(form->txtBox[2]->text(), QStringLiteral("100,000.05"));
    QCOMPARE(form->rtBox->toPlainText(), QStringLiteral("Gate code 1234"));
    QVERIFY(m_fixture->boxes.shown().isEmpty());
}

void tst_InvoiceForm::invoiceAmountAddsUp_data()
{
    QTest::addColumn<QString>("charge");
    QTest::addColumn<QString>("pastDue");
    QTest::addColumn<QString>("invoiceAmount");

    // Each row gives the two texts typed and the total expected. 0.10 + 0.20 must show 0.30
    // exactly. A letter O typed for a zero in either box leaves the total empty.
    QTest::newRow("charge and past due") << "40" << "25" << "65.00";
    QTest::newRow("cents") << "0.10" << "0.20" << "0.30";
    QTest::newRow("past due empty") << "40" << "" << "40.00";
    QTest::newRow("thousands") << "1,234.50" << "99,000" << "100,234.50";
    QTest::newRow("charge mistyped") << "4O" << "25" << "";
    QTest::newRow("past due mistyped") << "40" << "1OO" << "";
}

void tst_InvoiceForm::invoiceAmountAddsUp()
{
    QFETCH(QString, charge);
    QFETCH(QString, pastDue);
    QFETCH(QString, invoiceAmount);
    m_fixture->addAccount(QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 40, 25, 100);
    auto* form = openPicked();
    // The area must be active so that setFocus and the key clicks reach the boxes.
    QVERIFY(QTest::qWaitForWindowActive(&m_fixture->area));

    // As typed, key by key.
    for (int k : {0, 1}) {
        // The boxes are cleared first because the pick has already filled them with the account's
        // values.
        form->txtBox[k]->clear();
        form->txtBox[k]->setFocus();
        QTest::keyClicks(form->txtBox[k], k == 0 ? charge : pastDue);
    }

    QCOMPARE(form->txtBox[2]->text(), invoiceAmount);
}

void tst_InvoiceForm::saveWithoutAccountDoesNothing()
{
    m_fixture->addAccount(QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 40, 25, 100);
    auto* form = openForm<frmAddInvoice>(*m_fixture);
    // Amounts are set without picking any account, so the save has no account to bill.
    form->txtBox[0]->setText(QStringLiteral("40"));
    form->txtBox[1]->setText(QStringLiteral("25"));
    StatementRecorder statements;

    // Nothing happens: no box, no SQL, the form stays open and no invoice row is written.
    form->cmdPrint->click();

    QVERIFY(m_fixture->boxes.shown().isEmpty());
    QVERIFY(statements.statements().isEmpty());
    QVERIFY(form->isVisible());
    QCOMPARE(m_fixture->db.count(QStringLiteral("tblInvoice")), 0);
}

void tst_InvoiceForm::validationInOrder_data()
{
    QTest::addColumn<QString>("charge");
    QTest::addColumn<QString>("pastDue");
    QTest::addColumn<int>("daysFromToday");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("chargeAfter");
    QTest::addColumn<QString>("pastDueAfter");

    // Each row gives the typed texts, a day offset for the date, the one message expected, the
    // widget that gets focus, and what each box holds afterwards. A missing or unreadable charge
    // is emptied. A negative charge, or any past due error, keeps the text as typed.
    QTest::newRow("charge missing") << "" << "25" << 0 << "Current Charge is missing! " << "txtBox_0" << "" << "25";
    QTest::newRow("charge of blanks") << "   " << "25" << 0 << "Current Charge is missing! " << "txtBox_0" << ""
                                      << "25";
    QTest::newRow("charge not a number") << "abc" << "25" << 0 << "Incorrect data in the Current Charge box! "
                                         << "txtBox_0" << "" << "25";
    // A comma in the wrong place for thousands grouping is refused, not read as 1250.
    QTest::newRow("charge misgrouped") << "12,50" << "25" << 0 << "Incorrect data in the Current Charge box! "
                                       << "txtBox_0" << "" << "25";
    QTest::newRow("charge below zero") << "-40" << "25" << 0 << "Current Charge can't be negative! " << "txtBox_0"
                                       << "-40" << "25";
    // A mistyped past due is refused, never taken as nothing owed; it stays to be put right.
    QTest::newRow("past due mistyped") << "40" << "1OO" << 0 << "Incorrect data in the Past Due Amount box! "
                                       << "txtBox_1" << "40" << "1OO";
    QTest::newRow("past due below zero") << "40" << "-5" << 0 << "Past Due Amount can't be negative! " << "txtBox_1"
                                         << "40" << "-5";
    // 99,999,999.99 + 0.01 goes past the largest amount the boxes hold, so the total is refused
    // and focus returns to the charge box.
    QTest::newRow("sum beyond the range") << "99,999,999.99" << "0.01" << 0
                                          << "Incorrect data in the Invoice Amount box! " << "txtBox_0"
                                          << "99,999,999.99" << "0.01";
    // An invoice date one day back is refused once both amounts are valid.
    QTest::newRow("yesterday") << "40" << "25" << -1 << "Invoice date is earlier than the current date! "
                               << "datBox" << "40" << "25";
    // With several faults at once, the charge check runs before the past due and the date, so only
    // its message shows.
    QTest::newRow("first failing check wins") << "" << "abc" << -1 << "Current Charge is missing! " << "txtBox_0"
                                              << "" << "abc";
}

void tst_InvoiceForm::validationInOrder()
{
    QFETCH(QString, charge);
    QFETCH(QString, pastDue);
    QFETCH(int, daysFromToday);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, chargeAfter);
    QFETCH(QString, pastDueAfter);

    m_fixture->addAccount(QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 40, 25, 100);
    auto* form = openPicked();
    QVERIFY(QTest::qWaitForWindowActive(&m_fixture->area));
    form->txtBox[0]->setText(charge);
    form->txtBox[1]->setText(pastDue);
    // The date is set relative to today, so the test passes on any day.
    form->datBox->setDate(QDate::currentDate().addDays(daysFromToday));
    // Recording starts after the form is prepared, so any statement seen belongs to the click.
    StatementRecorder statements;

    form->cmdPrint->click();

    QCOMPARE(m_fixture->boxes.shown().size(), 1);
    QCOMPARE(m_fixture->boxes.shown()[0].text, message);
    // Every validation box has style 16 and no title.
    QCOMPARE(m_fixture->boxes.shown()[0].style, 16);
    QCOMPARE(m_fixture->boxes.shown()[0].title, QString());
    // Focus is read by object name: datBox, txtBox_0 or txtBox_1, whichever field failed.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(form->txtBox[0]->text(), chargeAfter);
    QCOMPARE(form->txtBox[1]->text(), pastDueAfter);
    // No identifier is drawn and nothing is written before the form is valid.
    QVERIFY2(statements.statements().isEmpty(), qPrintable(statements.statements().join('\n')));
    QVERIFY(form->lblID->text().isEmpty());
    QVERIFY(form->isVisible());
}

void tst_InvoiceForm::savedInvoiceArraysAndStatements_data()
{
    QTest::addColumn<int>("earlierInvoices");
    QTest::addColumn<QStringList>("typed"); // Current Charge, Past Due Amount
    QTest::addColumn<QString>("amountsInInsert");
    QTest::addColumn<QString>("updateSet");
    QTest::addColumn<double>("balance");

    // The past due is already part of what the account owes: only the current charge
    // adds to its balance.
    QTest::newRow("balance 100, current 40, past due 25")
        << 0 << QStringList{"40", "25"} << "40,25,65" << "PastDueAmount = 25,AcctBalance = (AcctBalance + 40)"
        << 140.0;
    // Two earlier invoices make the expected id I-3. Amounts reach the SQL ungrouped, so 1,234.50
    // becomes 1234.5.
    QTest::newRow("grouped amounts") << 2 << QStringList{"1,234.50", "1,000"} << "1234.5,1000,2234.5"
                                     << "PastDueAmount = 1000,AcctBalance = (AcctBalance + 1234.5)" << 1334.5;
    // An empty past due is written as 0.
    QTest::newRow("past due empty") << 0 << QStringList{"40", ""} << "40,0,40"
                                    << "PastDueAmount = 0,AcctBalance = (AcctBalance + 40)" << 140.0;
    // 0.1 + 0.2 is written as exactly 0.3, and the balance becomes 100.1.
    QTest::newRow("cents add up exactly") << 0 << QStringList{"0.10", "0.20"} << "0.1,0.2,0.3"
                                          << "PastDueAmount = 0.2,AcctBalance = (AcctBalance + 0.1)" << 100.1;
}

void tst_InvoiceForm::savedInvoiceArraysAndStatements()
{
    QFETCH(int, earlierInvoices);
    QFETCH(QStringList, typed);
    QFETCH(QString, amountsInInsert);
    QFETCH(QString, updateSet);
    QFETCH(double, balance);

    // The earlier invoices belong to L-9, which is not in tblMain; they only move the id on.
    for (int k = 1; k <= earlierInvoices; ++k)
        m_fixture->addInvoice(QStringLiteral("I-%1").arg(k), QStringLiteral("L-9"), QStringLiteral("Old"), 10,
                              QStringLiteral("1/2/2024"));
    m_fixture->addAccount(QStringLiteral("L-4"), QStringLiteral("Oak Hill"), 40, 25, 100);
    auto* form = openPicked();
    for (int k = 0; k < 2; ++k)
        form->txtBox[k]->setText(typed[k]);
    // The spaces and the apostrophe check that the insert trims the notes and doubles the quote,
    // as in Side gate''s latch.
    form->rtBox->setPlainText(QStringLiteral("  Side gate's latch  "));
    const QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    StatementRecorder statements;

    form->cmdPrint->click();

    const QString id = QStringLiteral("I-%1").arg(earlierInvoices + 1);
    // Today's date in the program's short date text, expected as InvoiceDate.
    const QString today = ruro::shortDateText(QDate::currentDate());
    // The identifier, the invoice, the account; the account list hearing of the new
    // balance while the form waits; then the invoice layout the profile chose and the
    // invoice report.
    QCOMPARE(statements.statements().size(), 6);
    // The first statement reads tblInvoice's sequence value, from which the new id follows.
    QCOMPARE(statements.statements()[0], QStringLiteral("SELECT seq AS [NewInvoiceID] FROM sqlite_sequence WHERE name = 'tblInvoice'"));
    // Everything is escaped literal text except the two timestamps matched by Moment. Any change
    // in column order, quoting or number format therefore fails the match.
    const QRegularExpression insert(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(
            QStringLiteral("INSERT INTO tblInvoice (InvoiceID,Company,Address,City,State,Zip,CurrentCharge,"
                           "PastDueAmount,InvoiceAmount,InvoiceDate,RuroID,Notes,DueDate,AddDate) VALUES ('%1',"
                           "'Oak Hill','12 Oak Street','Riverton','IL','62704',%2,'%3','L-4','Side gate''s latch','")
                .arg(id, amountsInInsert, today))
        + Moment + QStringLiteral("','") + Moment + QStringLiteral("'\\);")));
    QVERIFY2(insert.match(statements.statements()[1]).hasMatch(), qPrintable(statements.statements()[1]));
    // Only while the account still has the past due it had when it was picked.
    QCOMPARE(statements.statements()[2],
             QStringLiteral("UPDATE tblMain SET %1 WHERE RuroID = 'L-4' AND ABS(COALESCE(PastDueAmount, 0) - (25)) "
                            "< 0.000001;")
                 .arg(updateSet));
    QVERIFY(statements.statements()[3].startsWith(QStringLiteral("SELECT RuroID,Company,Address,City,State,Zip,Fee,")));
    QCOMPARE(statements.statements()[4], QStringLiteral("SELECT * FROM tblOwner;"));
    // The report query ends by selecting only the new invoice.
    QVERIFY(statements.statements()[5].endsWith(QStringLiteral("WHERE tblInvoice.InvoiceID = '%1'").arg(id)));

    QCOMPARE(m_fixture->boxes.shown().size(), 1);
    QCOMPARE(m_fixture->boxes.shown()[0].text, SavedMessage);
    // The saved box has style 64 and no title.
    QCOMPARE(m_fixture->boxes.shown()[0].style, 64);
    QCOMPARE(m_fixture->boxes.shown()[0].title, QString());
    // The balance grows by the current charge only: 100 + 40 = 140, or 100 + 1234.5 = 1334.5.
    QCOMPARE(m_fixture->account(QStringLiteral("L-4"), QStringLiteral("AcctBalance")).toDouble(), balance);
    QCOMPARE(m_fixture->db.scalar(QStringLiteral("SELECT InvoiceID FROM tblInvoice WHERE RuroID = 'L-4'")).toString(),
             id);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frame); // the form closed after showing the invoice
    // The invoice report stays in the area after the form has closed.
    QVERIFY(reports::reportWindow(m_fixture->area, reports::ReportId::rptInvoice));
    // No override cursor is left behind once the save is done.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_InvoiceForm::reportShowsNewInvoiceOverOlderOne()
{
    m_fixture->addAccount(QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 40, 0, 0);
    m_fixture->addAccount(QStringLiteral("L-2"), QStringLiteral("Elm Court"), 55, 0, 0);
    QVERIFY(QTest::qWaitForWindowActive(&m_fixture->area));
    // Two forms, each picked on a different account and saved; the second save must replace the
    // first invoice report.
    for (int row : {0, 1}) {
        auto* form = openPicked(row);
        form->cmdPrint->click();
    }

    // One report window, showing I-2 for Elm Court and nothing from I-1.
    QCOMPARE(invoiceReports(m_fixture->area), 1);
    QMdiSubWindow* report = reports::reportWindow(m_fixture->area, reports::ReportId::rptInvoice);
    // The invoice answers the keys at once (print, save as PDF).
    QVERIFY(report->isAncestorOf(QApplication::focusWidget()));
    const QStringList texts = shownTexts(report);
    QVERIFY2(texts.contains(QStringLiteral("I-2")), qPrintable(texts.join('|')));
    QVERIFY(texts.contains(QStringLiteral("Elm Court")));
    QVERIFY(!texts.contains(QStringLiteral("I-1")));
    QVERIFY(!texts.contains(QStringLiteral("Oak Hill")));
    // The company name set by the fixture prints on the invoice.
    QVERIFY(texts.contains(QStringLiteral("Greenway Lawn Care")));
    // Both forms have closed, leaving only the report.
    QCOMPARE(m_fixture->area.subWindowList().size(), 1);
}

void tst_InvoiceForm::eventsDuringPauseSaveOnce_data()
{
    QTest::addColumn<bool>("closeForm");
    QTest::newRow("Save and Print clicked again") << false;
    QTest::newRow("form closed meanwhile") << true;
}

void tst_InvoiceForm::eventsDuringPauseSaveOnce()
{
    QFETCH(bool, closeForm);
    m_fixture->addAccount(QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 40, 0, 100);
    auto* form = openPicked();
    QMdiSubWindow* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    // Runs once the form waits before showing the invoice.
    if (closeForm)
        QTimer::singleShot(0, frame, &QMdiSubWindow::close);
    else
        QTimer::singleShot(0, form->cmdPrint, &QPushButton::click);

    // The timer fires during this click's wait. Whether it clicks again or closes the form,
    // exactly one invoice is written and one box and one report appear.
    form->cmdPrint->click();

    QCOMPARE(m_fixture->db.count(QStringLiteral("tblInvoice")), 1);
    // 100 + 40 applied once; a second save would give 180.
    QCOMPARE(m_fixture->account(QStringLiteral("L-1"), QStringLiteral("AcctBalance")).toDouble(), 140.0);
    QCOMPARE(m_fixture->boxes.shown().size(), 1);
    QCOMPARE(invoiceReports(m_fixture->area), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_fixture->area.subWindowList().size(), 1);
}

void tst_InvoiceForm::enterMovesThroughAmountsToNotes()
{
    m_fixture->addAccount(QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 40, 0, 100);
    auto* form = openPicked();
    QVERIFY(QTest::qWaitForWindowActive(&m_fixture->area));
    // A caption counts as highlighted when it is bold and pure blue.
    const auto highlighted = [](QLabel* caption) {
        return caption->font().bold() && caption->palette().color(QPalette::WindowText) == QColor(0, 0, 255);
    };
    // Focus on the charge box highlights its caption, lblData[11].
    form->txtBox[0]->setFocus();
    QVERIFY(highlighted(form->lblData[11]));

    // Each Return moves focus on and passes the highlight along, from 11 to 12 to 13 and then to
    // the notes. The caption left behind turns black.
    for (int k = 0; k < 3; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!highlighted(form->lblData[11 + k]));
        QCOMPARE(form->lblData[11 + k]->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        if (k < 2)
            QVERIFY(highlighted(form->lblData[12 + k]));
    }

    QCOMPARE(QApplication::focusWidget(), form->rtBox);
    // The Return that reaches the notes leaves no newline in them.
    QVERIFY(form->rtBox->toPlainText().isEmpty());
    QCOMPARE(form->txtBox[0]->text(), QStringLiteral("40.00"));
    QVERIFY(m_fixture->boxes.shown().isEmpty());
}

void tst_InvoiceForm::failedSaveKeepsInvoiceAndBalanceOut()
{
    m_fixture->addAccount(QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 40, 25, 100);
    auto* form = openPicked();
    form->rtBox->setPlainText(QStringLiteral("Back yard only"));
    // The trigger makes every UPDATE on tblMain abort, so the save fails at the account update.
    // The count of 0 below shows that the invoice insert did not stay either.
    m_fixture->db.exec(QStringLiteral("CREATE TRIGGER t BEFORE UPDATE ON tblMain BEGIN SELECT RAISE(ABORT,'x'); END;"));

    form->cmdPrint->click();

    // An error box starting with ERROR #, then the not-saved notice with style 16.
    QCOMPARE(m_fixture->boxes.shown().size(), 2);
    QVERIFY(m_fixture->boxes.shown()[0].text.startsWith(QStringLiteral("ERROR # ")));
    QCOMPARE(m_fixture->boxes.shown()[1].text, QStringLiteral("Invoice was NOT saved! "));
    QCOMPARE(m_fixture->boxes.shown()[1].style, 16);
    QCOMPARE(m_fixture->db.count(QStringLiteral("tblInvoice")), 0);
    QCOMPARE(m_fixture->account(QStringLiteral("L-1"), QStringLiteral("AcctBalance")).toDouble(), 100.0);
    QCOMPARE(m_fixture->account(QStringLiteral("L-1"), QStringLiteral("PastDueAmount")).toDouble(), 25.0);
    // The form stays open with the pick, charge, total and notes intact, and no report opens.
    QVERIFY(form->isVisible());
    QCOMPARE(form->lblCustID->text(), QStringLiteral("L-1"));
    QCOMPARE(form->lblData[0]->text(), QStringLiteral("Oak Hill"));
    QCOMPARE(form->txtBox[0]->text(), QStringLiteral("40.00"));
    QCOMPARE(form->txtBox[2]->text(), QStringLiteral("65.00"));
    QCOMPARE(form->rtBox->toPlainText(), QStringLiteral("Back yard only"));
    QVERIFY(!reports::reportWindow(m_fixture->area, reports::ReportId::rptInvoice));

    // The operator can retry once the fault is gone.
    m_fixture->db.exec(QStringLiteral("DROP TRIGGER t;"));
    // The failed try's boxes are dropped so that the count below covers only the retry.
    m_fixture->boxes.clear();
    form->cmdPrint->click();
    QCOMPARE(m_fixture->boxes.shown().size(), 1);
    // The retry takes I-1, so the failed attempt left no id used up.
    QCOMPARE(m_fixture->db.scalar(QStringLiteral("SELECT InvoiceID FROM tblInvoice")).toString(), QStringLiteral("I-1"));
    // The balance becomes 100 + 40 = 140.
    QCOMPARE(m_fixture->account(QStringLiteral("L-1"), QStringLiteral("AcctBalance")).toDouble(), 140.0);
}

void tst_InvoiceForm::pastDueChangedSincePickIsNotOverwritten()
{
    m_fixture->addAccount(QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 40, 25, 100);
    auto* form = openPicked();
    form->txtBox[0]->setText(QStringLiteral("50"));
    // Another station takes a payment of 20 after the account was picked here.
    m_fixture->db.exec(QStringLiteral("UPDATE tblMain SET PastDueAmount = 5, AcctBalance = 80"));

    // The update's guard no longer matches a past due of 25, so the save is refused and no invoice
    // row stays.
    form->cmdPrint->click();

    QCOMPARE(m_fixture->boxes.shown().size(), 2);
    QCOMPARE(m_fixture->boxes.shown()[1].text,
             QStringLiteral("Invoice was NOT saved! \r\n\r\nThe account's amounts were changed in another window or "
                            "on another computer after they were read here. The list shows them as they are now: "
                            "check them and save again. "));
    QCOMPARE(m_fixture->db.count(QStringLiteral("tblInvoice")), 0);
    QCOMPARE(m_fixture->account(QStringLiteral("L-1"), QStringLiteral("PastDueAmount")).toDouble(), 5.0);
    QCOMPARE(m_fixture->account(QStringLiteral("L-1"), QStringLiteral("AcctBalance")).toDouble(), 80.0);
    // The account's amounts as they are now; the charge typed stays.
    QCOMPARE(form->txtBox[1]->text(), QStringLiteral("5.00"));
    QCOMPARE(form->lblData[15]->text(), QStringLiteral("80.00"));
    QCOMPARE(form->txtBox[0]->text(), QStringLiteral("50"));

    // Saved again, the invoice carries the past due the account has.
    m_fixture->boxes.clear();
    // Saved again with the charge of 50 and the reloaded past due of 5, the balance becomes 80 +
    // 50 = 130.
    form->cmdPrint->click();
    QCOMPARE(m_fixture->db.scalar(QStringLiteral("SELECT PastDueAmount FROM tblInvoice")).toDouble(), 5.0);
    QCOMPARE(m_fixture->account(QStringLiteral("L-1"), QStringLiteral("AcctBalance")).toDouble(), 130.0);
}

void tst_InvoiceForm::clearEmptiesInvoiceButKeepsList()
{
    m_fixture->addAccount(QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 40, 25, 100);
    auto* form = openPicked();
    form->txtBox[0]->setText(QStringLiteral("65"));
    form->rtBox->setPlainText(QStringLiteral("Notes"));
    // A date three days ahead, to check that Clear resets it to today.
    form->datBox->setDate(QDate::currentDate().addDays(3));

    form->cmdClear->click();

    // The address labels 0 to 4 and the balance label 15 are emptied.
    for (int k : {0, 1, 2, 3, 4, 15})
        QVERIFY(form->lblData[k]->text().isEmpty());
    for (QLineEdit* box : std::as_const(form->txtBox))
        QVERIFY(box->text().isEmpty());
    QVERIFY(form->rtBox->toPlainText().isEmpty());
    QVERIFY(form->lblCustID->text().isEmpty());
    QCOMPARE(form->datBox->date(), QDate::currentDate());
    // The account list keeps its row but loses its selection.
    QCOMPARE(form->lawns()->rowCount(), 1);
    QVERIFY(!form->lvLawns->selectionModel()->hasSelection());

    // With no account picked again, saving does nothing; a click on the same row picks it.
    form->rtBox->setPlainText(QStringLiteral("Notes again"));
    // With no account picked, saving shows no box.
    form->cmdPrint->click();
    QVERIFY(m_fixture->boxes.shown().isEmpty());
    BillingFixture::clickRow(form->lawns(), 0);
    QCOMPARE(form->lblCustID->text(), QStringLiteral("L-1"));
}

QTEST_MAIN(tst_InvoiceForm)
#include "tst_InvoiceForm.moc"
