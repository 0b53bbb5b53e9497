#include "dllRuro.h"

#include "StatementText.h"
#include "db/Connection.h"

using namespace ruro::statement;

namespace {

QString methodChecked(const QString& method)
{
    if (!dllRuro::PaymentMethods().contains(method))
        throw ruro::Error(ruro::ErrorNumber::InvalidArgument,
                          QStringLiteral("\"%1\" is no way of payment. Nothing was changed.").arg(method));
    return quotedUnchanged(method);
}

// Refuses an invalid day as every date of a statement is refused.
QString isoDate(const QDate& day)
{
    date(QDateTime(day, QTime(0, 0)));
    return quoted(ruro::isoDateText(day));
}

QString today()
{
    return quoted(ruro::isoDateTimeText(QDateTime::currentDateTime()));
}

} // namespace

QStringList dllRuro::PaymentMethods()
{
    return {QStringLiteral("Cash"), QStringLiteral("Check"), QStringLiteral("Card"), QStringLiteral("Transfer"),
            QStringLiteral("Other")};
}

bool dllRuro::MakePayment(QString& strRuroID, QList<double>& sngMoney)
{
    return MakePayment(strRuroID, sngMoney, PaymentDetails{});
}

bool dllRuro::MakePayment(QString& strRuroID, QList<double>& sngMoney, const PaymentDetails& details)
{
    return runFrame({"MakePayment", "MakePayment - DLL Function"}, [&]() -> Work {
        const QString account = quotedUnchanged(strRuroID);
        const QString amount = moneyNotNegative(element(sngMoney, 0));
        const QString pastDue = money(element(sngMoney, 1));
        const QString balance = money(element(sngMoney, 3));
        QString reference = details.reference;
        QString notes = details.notes;
        // The row is written first, while the account still holds the past due that the
        // payment reduces.
        const QString values = QStringLiteral(",RuroID,") + isoDate(details.paymentDate) + QLatin1Char(',') + amount
            + QLatin1Char(',') + methodChecked(details.method) + QLatin1Char(',') + quoted(Clean(reference))
            + QLatin1Char(',') + quoted(Clean(notes)) + QLatin1Char(',') + balance
            + QStringLiteral(",ROUND(COALESCE(PastDueAmount, 0) - ") + pastDue + QStringLiteral(", 2),") + today()
            + QStringLiteral(" FROM tblMain WHERE RuroID = ") + account + QLatin1Char(';');
        const InsertFor insert = [values](const QString& identifier) {
            return QStringLiteral("INSERT INTO tblPayment (PaymentID,RuroID,PaymentDate,Amount,Method,Reference,")
                + QStringLiteral("Notes,BalanceAfter,PastDueReduced,AddDate) SELECT ") + quotedUnchanged(identifier)
                + values;
        };
        // The new past due and balance may be below 0: the customer is in credit.
        const QString update = QStringLiteral("UPDATE tblMain SET ") + QStringLiteral("LastPayment = ") + amount
            + QLatin1Char(',') + QStringLiteral("PastDueAmount = ") + pastDue + QLatin1Char(',')
            + QStringLiteral("AcctBalance = ") + balance + QLatin1Char(',') + QStringLiteral("UpToDate = '")
            + QStringLiteral("YES") + QStringLiteral("' ") + QStringLiteral("WHERE RuroID = ") + account
            + andAmountsAre(details.read) + QLatin1Char(';');
        return [insert, update, account, read = details.read](ruro::Connection& db) {
            // Its number follows the largest the table ever issued.
            QString payment = QStringLiteral("P-") + QString::number(largestHeld(db, "tblPayment") + 1);
            insertWithDrawnIdentifier(db, payment, {"P-", "tblPayment"}, insert);
            db.execute(update);
            requireAccountUpdated(db, account, read);
            return true;
        };
    });
}

bool dllRuro::VoidPayment(QString& strPaymentID)
{
    return runFrame({"VoidPayment", "VoidPayment - DLL Function"}, [&]() -> Work {
        const QString payment = quotedUnchanged(strPaymentID);
        const QString mark = QStringLiteral("UPDATE tblPayment SET VoidDate = ") + today()
            + QStringLiteral(" WHERE PaymentID = ") + payment + QStringLiteral(" AND VoidDate IS NULL;");
        const QString reverse =
            QStringLiteral("UPDATE tblMain SET AcctBalance = ROUND(COALESCE(AcctBalance, 0) + p.Amount, 2),")
            + QStringLiteral("PastDueAmount = ROUND(COALESCE(PastDueAmount, 0) + COALESCE(p.PastDueReduced, 0), 2) ")
            + QStringLiteral("FROM (SELECT RuroID, Amount, PastDueReduced FROM tblPayment WHERE PaymentID = ")
            + payment + QStringLiteral(") AS p WHERE tblMain.RuroID = p.RuroID;");
        return [mark, reverse](ruro::Connection& db) {
            db.execute(mark);
            requireChangedRow(db);
            db.execute(reverse);
            return true;
        };
    });
}

bool dllRuro::VoidInvoice(QString& strInvoiceID)
{
    return runFrame({"VoidInvoice", "VoidInvoice - DLL Function"}, [&]() -> Work {
        const QString invoice = quotedUnchanged(strInvoiceID);
        const QString mark = QStringLiteral("UPDATE tblInvoice SET VoidDate = ") + today()
            + QStringLiteral(" WHERE InvoiceID = ") + invoice + QStringLiteral(" AND VoidDate IS NULL;");
        // Only the current charge: the invoice's past due was already in the balance.
        const QString reverse =
            QStringLiteral("UPDATE tblMain SET AcctBalance = ROUND(COALESCE(AcctBalance, 0) - i.CurrentCharge, 2) ")
            + QStringLiteral("FROM (SELECT RuroID, COALESCE(CurrentCharge, 0) AS CurrentCharge FROM tblInvoice ")
            + QStringLiteral("WHERE InvoiceID = ") + invoice + QStringLiteral(") AS i WHERE tblMain.RuroID = i.RuroID;");
        return [mark, reverse](ruro::Connection& db) {
            db.execute(mark);
            requireChangedRow(db);
            db.execute(reverse);
            return true;
        };
    });
}

RecordSetPtr dllRuro::LoadVoidPayments()
{
    return queryIgnoringFailures({"LoadVoidPayments", "LoadVoidPayments - DLL Function"},
                                 QStringLiteral("SELECT p.PaymentID,p.RuroID,m.Company,p.PaymentDate,p.Amount,")
                                     + QStringLiteral("p.Method,p.Reference FROM tblPayment p LEFT JOIN tblMain m ")
                                     + QStringLiteral("ON m.RuroID = p.RuroID WHERE p.VoidDate IS NULL;"));
}

RecordSetPtr dllRuro::LoadVoidInvoices()
{
    return queryIgnoringFailures({"LoadVoidInvoices", "LoadVoidInvoices - DLL Function"},
                                 QStringLiteral("SELECT InvoiceID,RuroID,Company,Address,City,State,Zip,")
                                     + QStringLiteral("CurrentCharge,PastDueAmount,InvoiceAmount,")
                                     + QStringLiteral("InvoiceDate FROM tblInvoice WHERE VoidDate IS NULL;"));
}

RecordSetPtr dllRuro::RefreshVoidPayments()
{
    return queryIgnoringFailures({"RefreshVoidPayments", "RefreshVoidPayments - DLL Function"},
                                 QStringLiteral("SELECT PaymentID FROM tblPayment WHERE VoidDate IS NULL;"));
}

RecordSetPtr dllRuro::RefreshVoidInvoices()
{
    return queryIgnoringFailures({"RefreshVoidInvoices", "RefreshVoidInvoices - DLL Function"},
                                 QStringLiteral("SELECT InvoiceID FROM tblInvoice WHERE VoidDate IS NULL;"));
}
