/*
 * Sets up and tears down what each billing test shares. The constructor points the program folder
 * and the current directory at the test database's folder, sets the company name, inserts a
 * profile row and shows a 1000 by 720 MDI area. The destructor releases the data report and
 * restores the previous directory. Helpers insert accounts and invoices with fixed address fields,
 * read one account column back, open a loaded form as a sub-window, and click a list row.
 */
#include "BillingFixture.h"

#include "reports/data/DataReport.h"
#include "shell/RecordList.h"
#include "shell/modGlobal.h"

#include <QDir>
#include <QMdiSubWindow>
#include <QTreeView>
#include <QtTest>

BillingFixture::BillingFixture()
    : m_previousDirectory(QDir::currentPath())
{
    modGlobal::setProgramFolder(db.folder());
    QDir::setCurrent(db.folder());
    // tst_InvoiceForm looks for this company name among the texts of the invoice report.
    modGlobal::CompanyName = QStringLiteral("Greenway Lawn Care");
    db.exec(profileInsert());
    area.resize(1000, 720);
    area.show();
}

BillingFixture::~BillingFixture()
{
    reports::dataReport().release();
    QDir::setCurrent(m_previousDirectory);
}

void BillingFixture::addAccount(const QString& id, const QString& company, double fee, double pastDue,
                                double balance) const
{
    // Values are spliced into the SQL text unquoted, so ids and names must hold no single quote.
    // Amounts are written with two decimals, so a fee of 1234.5 is inserted as 1234.50.
    db.exec(QStringLiteral("INSERT INTO tblMain (RuroID, Company, Address, City, State, Zip, Fee, PastDueAmount, "
                           "AcctBalance) VALUES ('%1', '%2', '12 Oak Street', 'Riverton', 'IL', '62704', %3, %4, %5)")
                .arg(id, company)
                .arg(fee, 0, 'f', 2)
                .arg(pastDue, 0, 'f', 2)
                .arg(balance, 0, 'f', 2));
}

void BillingFixture::addInvoice(const QString& id, const QString& accountId, const QString& company, double amount,
                                const QString& date) const
{
    // CurrentCharge is fixed at 40 and PastDueAmount at 0. Only the invoice amount and the date
    // vary, and the date is stored exactly as the text given.
    db.exec(QStringLiteral("INSERT INTO tblInvoice (InvoiceID, RuroID, Company, Address, City, State, Zip, "
                           "CurrentCharge, PastDueAmount, InvoiceAmount, InvoiceDate) VALUES ('%1', '%2', '%3', "
                           "'12 Oak Street', 'Riverton', 'IL', '62704', 40, 0, %4, '%5')")
                .arg(id, accountId, company)
                .arg(amount, 0, 'f', 2)
                .arg(date));
}

QVariant BillingFixture::account(const QString& id, const QString& column) const
{
    // The column name is spliced in as an identifier, so it must name a real tblMain column.
    return db.scalar(QStringLiteral("SELECT %1 FROM tblMain WHERE RuroID = '%2'").arg(column, id));
}

QMdiSubWindow* BillingFixture::open(QWidget* form, void (*load)(QWidget*))
{
    // The form's load runs first, before it is placed in the area.
    load(form);
    QMdiSubWindow* frame = area.addSubWindow(form);
    // Closing the sub-window deletes it and the form inside it. Tests detect this through a
    // QPointer after flushing deferred deletes.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    area.setActiveSubWindow(frame);
    return frame;
}

void BillingFixture::clickRow(RecordList* list, int row)
{
    QTreeView* view = list->view();
    const QRect cell = view->visualRect(view->model()->index(row, 0));
    // A real mouse click on the viewport runs the list's own click handling, not just a change of
    // selection.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}
