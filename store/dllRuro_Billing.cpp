#include "dllRuro.h"

#include "StatementText.h"
#include "db/Connection.h"

using namespace ruro::statement;

bool dllRuro::AddInvoice(QStringList& strText, QList<double>& sngMoney, QDateTime& datDate)
{
    return runFrame({"AddInvoice", "AddInvoice - DLL Function"}, [&]() -> Work {
        const QDateTime moment = QDateTime::currentDateTime();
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
            + QLatin1Char(',') + QStringLiteral("AcctBalance = (AcctBalance + ") + currentCharge
            + QStringLiteral(") ") + QStringLiteral("WHERE RuroID = ") + account + QLatin1Char(';');
        return [insert, update](ruro::Connection& db) {
            db.execute(insert);
            db.execute(update);
            requireChangedRow(db);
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
