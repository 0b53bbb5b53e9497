#include "dllRuro.h"

#include "StatementText.h"
#include "db/Connection.h"

using namespace ruro::statement;

dllRuro::InvoiceStatements dllRuro::addInvoiceStatements(QStringList& strText, QList<double>& sngMoney,
                                                         const QDateTime& datDate, const QDateTime& moment,
                                                         const AmountsRead& read)
{
    element(strText, 0); // a short array fails before anything is cleaned
    const QString currentCharge = moneyNotNegative(element(sngMoney, 0));
    const QString pastDue = moneyNotNegative(element(sngMoney, 1));
    QString values;
    for (int i = 1; i <= 5; ++i)
        values += quoted(Clean(element(strText, i))) + QLatin1Char(',');
    values += currentCharge + QLatin1Char(',') + pastDue + QLatin1Char(',');
    values += money(element(sngMoney, 2)) + QLatin1Char(',');
    values += quoted(date(datDate)) + QLatin1Char(',');
    const QString account = quoted(Clean(element(strText, 6)));
    values += account + QLatin1Char(',');
    values += quoted(Clean(element(strText, 7))) + QLatin1Char(',');
    values += quoted(date(moment.addDays(10))) + QLatin1Char(',');
    values += quoted(date(moment)) + QStringLiteral(");");
    InsertFor insert = [values](const QString& identifier) {
        return QStringLiteral("INSERT INTO tblInvoice (InvoiceID,Company,Address,City,State,")
            + QStringLiteral("Zip,CurrentCharge,PastDueAmount,InvoiceAmount,")
            + QStringLiteral("InvoiceDate,RuroID,Notes,DueDate,AddDate) VALUES (") + quotedUnchanged(identifier)
            + QLatin1Char(',') + values;
    };

    // The past due is part of the balance already: the balance rises by the current
    // charge only, added by the statement, so that a change another station made
    // meanwhile stays in it. The account is the one the invoice row names.
    const QString update = QStringLiteral("UPDATE tblMain SET ") + QStringLiteral("PastDueAmount = ") + pastDue
        + QLatin1Char(',') + QStringLiteral("AcctBalance = (AcctBalance + ") + currentCharge + QStringLiteral(") ")
        + QStringLiteral("WHERE RuroID = ") + account + andAmountsAre(read) + QLatin1Char(';');
    return {std::move(insert), update, account};
}

QString dllRuro::andAmountsAre(const AmountsRead& read)
{
    // Within a millionth: the amount read and the one written back as text may differ
    // in their last binary digit, and no change of an amount is that small.
    const auto still = [](const char* column, double amount) {
        return QStringLiteral(" AND ABS(COALESCE(%1, 0) - (%2)) < 0.000001")
            .arg(QLatin1String(column), ruro::moneyText(amount));
    };
    QString clause;
    if (read.pastDue)
        clause += still("PastDueAmount", *read.pastDue);
    if (read.balance)
        clause += still("AcctBalance", *read.balance);
    return clause;
}

void dllRuro::requireAccountUpdated(ruro::Connection& db, const QString& account, const AmountsRead& read)
{
    const bool checked = read.pastDue || read.balance;
    if (checked && db.changes() == 0
        && db.execute(QStringLiteral("SELECT RuroID FROM tblMain WHERE RuroID = ") + account + QLatin1Char(';'))
                   ->recordCount()
            > 0) {
        throw ruro::Error(ruro::ErrorNumber::RecordChanged,
                          QStringLiteral("The account's amounts were changed in another window or on another "
                                         "computer after they were read. Nothing was saved; read them again."));
    }
    requireChangedRow(db);
}

bool dllRuro::AddInvoice(QStringList& strText, QList<double>& sngMoney, QDateTime& datDate)
{
    return AddInvoice(strText, sngMoney, datDate, AmountsRead{});
}

bool dllRuro::AddInvoice(QStringList& strText, QList<double>& sngMoney, QDateTime& datDate, const AmountsRead& read)
{
    return runFrame({"AddInvoice", "AddInvoice - DLL Function"}, [&]() -> Work {
        const InvoiceStatements statements =
            addInvoiceStatements(strText, sngMoney, datDate, QDateTime::currentDateTime(), read);
        return [&strText, statements, read](ruro::Connection& db) {
            insertWithDrawnIdentifier(db, element(strText, 0), {"I-", "tblInvoice"}, statements.insert);
            db.execute(statements.update);
            requireAccountUpdated(db, statements.account, read);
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
            qint64 last = largestHeld(db, "tblInvoice");
            // One stamp for the whole batch: its invoices were issued together.
            const QDateTime moment = QDateTime::currentDateTime();
            const int total = int(invoices.size());
            for (int i = 0; i < total; ++i) {
                NewInvoice& invoice = invoices[i];
                try {
                    QString& identifier = element(invoice.strText, 0);
                    identifier = QStringLiteral("I-") + QString::number(++last);
                    const InvoiceStatements statements =
                        addInvoiceStatements(invoice.strText, invoice.sngMoney, invoice.datDate, moment, invoice.read);
                    insertWithDrawnIdentifier(db, identifier, {"I-", "tblInvoice"}, statements.insert);
                    last = identifier.mid(2).toLongLong();
                    db.execute(statements.update);
                    requireAccountUpdated(db, statements.account, invoice.read);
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
