#include "dllRuro.h"

#include "StatementText.h"
#include "db/Connection.h"

using namespace ruro::statement;

dllRuro::InvoiceStatements dllRuro::addInvoiceStatements(QStringList& strText, QList<double>& sngMoney,
                                                         const QDateTime& datDate, const QDateTime& moment)
{
    const QString currentCharge = moneyNotNegative(element(sngMoney, 0));
    const QString pastDue = moneyNotNegative(element(sngMoney, 1));
    QString insert = QStringLiteral("INSERT INTO tblInvoice (InvoiceID,Company,Address,City,State,")
        + QStringLiteral("Zip,CurrentCharge,PastDueAmount,InvoiceAmount,")
        + QStringLiteral("InvoiceDate,RuroID,Notes,DueDate,AddDate) VALUES (");
    insert += quotedUnchanged(element(strText, 0)) + QLatin1Char(',');
    for (int i = 1; i <= 5; ++i)
        insert += quoted(Clean(element(strText, i))) + QLatin1Char(',');
    insert += currentCharge + QLatin1Char(',') + pastDue + QLatin1Char(',');
    insert += money(element(sngMoney, 2)) + QLatin1Char(',');
    insert += quoted(date(datDate)) + QLatin1Char(',');
    const QString account = quoted(Clean(element(strText, 6)));
    insert += account + QLatin1Char(',');
    insert += quoted(Clean(element(strText, 7))) + QLatin1Char(',');
    insert += quoted(date(moment.addDays(10))) + QLatin1Char(',');
    insert += quoted(date(moment)) + QStringLiteral(");");

    // The past due is part of the balance already: the balance rises by the current
    // charge only. The account is the one the invoice row names.
    const QString update = QStringLiteral("UPDATE tblMain SET ") + QStringLiteral("PastDueAmount = ") + pastDue
        + QLatin1Char(',') + QStringLiteral("AcctBalance = (AcctBalance + ") + currentCharge + QStringLiteral(") ")
        + QStringLiteral("WHERE RuroID = ") + account + QLatin1Char(';');
    return {insert, update};
}

bool dllRuro::AddInvoice(QStringList& strText, QList<double>& sngMoney, QDateTime& datDate)
{
    return runFrame({"AddInvoice", "AddInvoice - DLL Function"}, [&]() -> Work {
        const InvoiceStatements statements =
            addInvoiceStatements(strText, sngMoney, datDate, QDateTime::currentDateTime());
        return [statements](ruro::Connection& db) {
            db.execute(statements.insert);
            db.execute(statements.update);
            requireChangedRow(db);
            return true;
        };
    });
}

bool dllRuro::AddInvoices(QList<NewInvoice>& invoices, const AccountsProgress& progress)
{
    // Often enough for a bar to move smoothly, seldom enough to cost nothing next to
    // the statements.
    constexpr int ProgressEvery = 25;
    return runFrame({"AddInvoices", "AddInvoices - DLL Function"}, [&]() -> Work {
        return [&](ruro::Connection& db) {
            keepPagesInMemory(db);
            // Read inside the transaction, so that no other save can take a number
            // between this read and the inserts.
            const RecordSetPtr sequence =
                db.execute(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'tblInvoice'"));
            qint64 last = sequence && sequence->recordCount() > 0 ? sequence->valueAt(0, 0).toLongLong() : 0;
            // One stamp for the whole batch: its invoices were issued together.
            const QDateTime moment = QDateTime::currentDateTime();
            const int total = int(invoices.size());
            for (int i = 0; i < total; ++i) {
                NewInvoice& invoice = invoices[i];
                try {
                    element(invoice.strText, 0) = QStringLiteral("I-") + QString::number(++last);
                    const InvoiceStatements statements =
                        addInvoiceStatements(invoice.strText, invoice.sngMoney, invoice.datDate, moment);
                    db.execute(statements.insert);
                    db.execute(statements.update);
                    requireChangedRow(db);
                } catch (const ruro::Error& error) {
                    throw ruro::Error(error.number(), QStringLiteral("Invoice %1 of %2 (%3, account %4): %5")
                                                          .arg(i + 1)
                                                          .arg(total)
                                                          .arg(invoice.strText.value(0), invoice.strText.value(6),
                                                               error.description()));
                }
                if (progress && ((i + 1) % ProgressEvery == 0 || i + 1 == total) && !progress(i + 1, total))
                    return false;
            }
            return true;
        };
    });
}

bool dllRuro::DeleteInvoice(QString& strID)
{
    return deleteWhere({"DeleteInvoice", "Delete Invoice - DLL Function"},
                       QStringLiteral("DELETE FROM tblInvoice WHERE InvoiceID = ") + quotedUnchanged(strID)
                           + QLatin1Char(';'),
                       QStringLiteral("Delete this Invoice?"));
}

RecordSetPtr dllRuro::GetPastDue(QString& strRuroID)
{
    return queryOrThrow(QStringLiteral("SELECT PastDueAmount FROM tblMain WHERE RuroID = ")
                        + quotedUnchanged(strRuroID) + QLatin1Char(';'));
}

RecordSetPtr dllRuro::GetAcctBalance(QString& strRuroID)
{
    return queryOrThrow(QStringLiteral("SELECT AcctBalance FROM tblMain WHERE RuroID = ")
                        + quotedUnchanged(strRuroID) + QLatin1Char(';'));
}

RecordSetPtr dllRuro::LoadPaymentUpdates()
{
    return queryOrThrow(QStringLiteral("SELECT RuroID,Company,Address,City,State,Zip,PastDueAmount,")
                        + QStringLiteral("AcctBalance FROM tblMain;"));
}
