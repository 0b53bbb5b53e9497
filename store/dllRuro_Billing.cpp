#include "dllRuro.h"

#include "StatementText.h"
#include "db/Connection.h"

using namespace ruro::statement;

bool dllRuro::AddInvoice(QStringList& strText, QList<double>& sngMoney, QDateTime& datDate)
{
    return runFrame({"AddInvoice", "AddInvoice - DLL Function"}, [&](ruro::Connection& db) {
        const QDateTime moment = QDateTime::currentDateTime();
        QString insert = QStringLiteral("INSERT INTO tblInvoice (InvoiceID,Company,Address,City,State,")
            + QStringLiteral("Zip,CurrentCharge,PastDueAmount,InvoiceAmount,")
            + QStringLiteral("InvoiceDate,RuroID,Notes,DueDate,AddDate) VALUES (");
        insert += quoted(element(strText, 0)) + QLatin1Char(',');
        for (int i = 1; i <= 5; ++i)
            insert += quoted(Clean(element(strText, i))) + QLatin1Char(',');
        for (int i = 0; i <= 2; ++i)
            insert += money(element(sngMoney, i)) + QLatin1Char(',');
        insert += quoted(date(datDate)) + QLatin1Char(',');
        insert += quoted(Clean(element(strText, 6))) + QLatin1Char(',');
        insert += quoted(Clean(element(strText, 7))) + QLatin1Char(',');
        insert += quoted(date(moment.addDays(10))) + QLatin1Char(',');
        insert += quoted(date(moment)) + QStringLiteral(");");
        db.execute(insert);

        // The account is selected by element 6 as the cleaning above left it.
        const QString update = QStringLiteral("UPDATE tblMain SET ") + QStringLiteral("PastDueAmount = ")
            + money(element(sngMoney, 1)) + QLatin1Char(',') + QStringLiteral("AcctBalance = (AcctBalance + ")
            + money(element(sngMoney, 2)) + QStringLiteral(") ") + QStringLiteral("WHERE RuroID = '")
            + element(strText, 6) + QStringLiteral("';");
        db.execute(update);
        requireChangedRow(db);
        return true;
    });
}

bool dllRuro::DeleteInvoice(QString& strID)
{
    return deleteWhere({"DeleteInvoice", "Delete Invoice - DLL Function"},
                       QStringLiteral("DELETE FROM tblInvoice WHERE InvoiceID = '") + strID + QStringLiteral("';"),
                       QStringLiteral("Delete this Invoice?"));
}

bool dllRuro::MakePayment(QString& strRuroID, QList<double>& sngMoney)
{
    return runFrame({"MakePayment", "MakePayment - DLL Function"}, [&](ruro::Connection& db) {
        const QString sql = QStringLiteral("UPDATE tblMain SET ") + QStringLiteral("LastPayment = ")
            + money(element(sngMoney, 0)) + QLatin1Char(',') + QStringLiteral("PastDueAmount = ")
            + money(element(sngMoney, 1)) + QLatin1Char(',') + QStringLiteral("AcctBalance = ")
            + money(element(sngMoney, 3)) + QLatin1Char(',') + QStringLiteral("UpToDate = '") + QStringLiteral("YES")
            + QStringLiteral("' ") + QStringLiteral("WHERE RuroID = '") + strRuroID + QStringLiteral("';");
        db.execute(sql);
        requireChangedRow(db);
        return true;
    });
}

RecordSetPtr dllRuro::GetPastDue(QString& strRuroID)
{
    return queryOrThrow(QStringLiteral("SELECT PastDueAmount FROM tblMain WHERE RuroID = '") + strRuroID
                        + QStringLiteral("';"));
}

RecordSetPtr dllRuro::GetAcctBalance(QString& strRuroID)
{
    return queryOrThrow(QStringLiteral("SELECT AcctBalance FROM tblMain WHERE RuroID = '") + strRuroID
                        + QStringLiteral("';"));
}

RecordSetPtr dllRuro::LoadPaymentUpdates()
{
    return queryOrThrow(QStringLiteral("SELECT RuroID,Company,Address,City,State,Zip,PastDueAmount,")
                        + QStringLiteral("AcctBalance FROM tblMain;"));
}
