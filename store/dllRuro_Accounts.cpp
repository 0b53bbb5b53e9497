/*
 * Adds, updates, deletes and lists the accounts in tblMain. AddRuro builds its INSERT text before
 * the connection opens, so that a refused amount or date stops it early. It then hands
 * insertWithDrawnIdentifier a function from identifier to statement, so the insert can be rebuilt
 * around a newly drawn identifier. AddRuros draws its identifiers itself, counting up from the
 * sequence's largest held value. It binds each account into one prepared statement, cleaning the
 * same elements AddRuro cleans. UpdateRuro checks the caller's Version only when element 22 is
 * given.
 */
#include "dllRuro.h"

#include "StatementText.h"
#include "db/Connection.h"

using namespace ruro::statement;

namespace {

// The columns of a new account, in the order of AddRuro's values.
const QString NewAccountColumns = QStringLiteral("RuroID,LName,FName,Company,Address,City,State,Zip,Phone1,Fee,"
                                                 "Mow,Edge,Mulch,Rake,Vacuum,Spray,Fertilize,Blow,Water,Other,"
                                                 "StartDate,RuroName,Notes,Schedule");

// Appends "'" + value + "'," for each element of the range, cleaning from cleanFrom on;
// the elements before it are placed unchanged.
QString quotedElements(dllRuro& store, QStringList& text, int from, int to, int cleanFrom)
{
    QString sql;
    // When cleanFrom lies beyond `to`, as in AddRuro's call for 9..18 with 19, no element is
    // cleaned and all are quoted unchanged.
    for (int i = from; i <= to; ++i)
        sql += (i >= cleanFrom ? quoted(store.Clean(element(text, i))) : quotedUnchanged(element(text, i)))
            + QLatin1Char(',');
    return sql;
}

// AddRuros' statement: AddRuro's columns and the opening balances, each a parameter.
QString newAccountsStatement()
{
    // The 24 columns of NewAccountColumns plus AcctBalance and PastDueAmount: 1 identifier, 8
    // cleaned texts, Fee, 10 flags, StartDate, RuroName, Notes and Schedule make 24, and the two
    // balances make 26.
    constexpr int Parameters = 26;
    QString sql = QStringLiteral("INSERT INTO tblMain (") + NewAccountColumns
        + QStringLiteral(",AcctBalance,PastDueAmount) VALUES (");
    // This yields "$1,$2,...,$26)": only the last number closes the list.
    for (int number = 1; number <= Parameters; ++number)
        sql += QLatin1Char('$') + QString::number(number) + QLatin1Char(number < Parameters ? ',' : ')');
    return sql + QLatin1Char(';');
}

// The values AddRuro's statement would store for the account, with its balances: the
// same elements cleaned, the others as given, the same amounts and dates refused.
void bindNewAccount(ruro::PreparedStatement& insert, dllRuro::NewAccount& account)
{
    // The counter runs across all the calls below, so their order must follow the column order
    // exactly; reordering a call would bind values to the wrong columns.
    int number = 0;
    const auto bindElements = [&](int from, int to, bool cleaned) {
        for (int i = from; i <= to; ++i) {
            const QString& text = element(account.strText, i);
            insert.bind(++number, cleaned ? cleanValue(text) : text);
        }
    };
    bindElements(0, 0, false);
    bindElements(1, 8, true);
    insert.bind(++number, checkedMoneyNotNegative(account.sngMoney));
    bindElements(9, 18, false);
    insert.bind(++number, date(account.datDate));
    bindElements(19, 20, true);
    bindElements(21, 21, false);
    insert.bind(++number, checkedMoney(account.acctBalance));
    insert.bind(++number, checkedMoney(account.pastDueAmount));
}

} // namespace

QString dllRuro::Clean(QString& strText)
{
    return clean(strText);
}

dllRuro::InsertFor dllRuro::addRuroStatement(QStringList& strText, double sngMoney, const QDateTime& datDate)
{
    element(strText, 0); // a short array fails before anything is cleaned
    QString values = quotedElements(*this, strText, 1, 8, 1);
    values += moneyNotNegative(sngMoney) + QLatin1Char(',');
    values += quotedElements(*this, strText, 9, 18, 19);
    values += quoted(date(datDate)) + QLatin1Char(',');
    values += quotedElements(*this, strText, 19, 20, 19);
    values += quotedUnchanged(element(strText, 21)) + QStringLiteral(");");
    // The values are captured by copy, so the returned function can rebuild the statement for each
    // identifier tried after the caller's text has gone out of scope.
    return [values](const QString& identifier) {
        return QStringLiteral("INSERT INTO tblMain (") + NewAccountColumns + QStringLiteral(") VALUES (")
            + quotedUnchanged(identifier) + QLatin1Char(',') + values;
    };
}

bool dllRuro::AddRuro(QStringList& strText, double& sngMoney, QDateTime& datDate)
{
    return runFrame({"AddRuro", "AddRuro - DLL Function"}, [&]() -> Work {
        const InsertFor insert = addRuroStatement(strText, sngMoney, datDate);
        return [&strText, insert](ruro::Connection& db) {
            // Element 0 of the caller's array is passed by reference, so it ends up holding the
            // identifier actually inserted.
            insertWithDrawnIdentifier(db, element(strText, 0), {"L-", "tblMain"}, insert);
            return true;
        };
    });
}

bool dllRuro::AddRuros(QList<NewAccount>& accounts, const AccountsProgress& progress)
{
    // Progress is told often enough for a bar to move smoothly, seldom enough to cost
    // nothing next to the inserts.
    constexpr int ProgressEvery = 500;
    return runFrame({"AddRuros", "AddRuros - DLL Function"}, [&]() -> Work {
        return [&](ruro::Connection& db) {
            // The identifiers do not sort as text in the order they are issued, so the
            // index takes them all over its pages.
            keepPagesInMemory(db);
            // Counting starts from the sequence's largest held number: with 40 there, the accounts
            // receive L-41, L-42 and so on, in list order.
            qint64 last = largestHeld(db, "tblMain");
            // Parsed once: the statement text of each account would cost more than its row.
            ruro::PreparedStatement insert = db.prepare(newAccountsStatement());
            const int total = int(accounts.size());
            for (int i = 0; i < total; ++i) {
                NewAccount& account = accounts[i];
                // The identifier is set before binding, so an error for this account names it, and
                // the caller's list shows every identifier assigned up to a failure.
                element(account.strText, 0) = QStringLiteral("L-") + QString::number(++last);
                try {
                    bindNewAccount(insert, account);
                    insert.step();
                } catch (const ruro::Error& error) {
                    // The database's error number is kept, and the description is prefixed with
                    // the account's place, for example "Account 3 of 10 (L-43): ...".
                    throw ruro::Error(error.number(), QStringLiteral("Account %1 of %2 (%3): %4")
                                                          .arg(i + 1)
                                                          .arg(total)
                                                          .arg(account.strText.value(0), error.description()));
                }
                // With 1,200 accounts, progress is told at 500, 1,000 and 1,200. A false answer
                // makes the work return false, so runFrame does not commit and nothing is stored.
                if (progress && ((i + 1) % ProgressEvery == 0 || i + 1 == total) && !progress(i + 1, total))
                    return false;
            }
            return true;
        };
    });
}

bool dllRuro::UpdateRuro(QStringList& strText, double& sngMoney, QDateTime& datDate)
{
    return runFrame({"UpdateRuro", "UpdateRuro - DLL Function", 13}, [&]() -> Work {
        static const char* const cleanedColumns[] = {"LName", "FName", "Company", "Address",
                                                     "City",  "State", "Zip",     "Phone1"};
        static const char* const flagColumns[] = {"Mow",   "Edge",      "Mulch", "Rake",  "Vacuum",
                                                  "Spray", "Fertilize", "Blow",  "Water", "Other"};
        // Without a Version from the caller, updateOfRecord takes a row count of zero to mean that
        // the account is gone.
        const std::optional<qint64> version = callerVersion(strText, 22);
        const QString account = quotedUnchanged(element(strText, 0));
        QString sql = QStringLiteral("UPDATE tblMain SET ");
        for (int i = 0; i < 8; ++i)
            sql += assignQuoted(cleanedColumns[i], Clean(element(strText, i + 1)));
        sql += QStringLiteral("Fee = ") + moneyNotNegative(sngMoney) + QLatin1Char(',');
        sql += assignQuoted("StartDate", date(datDate));
        for (int i = 0; i < 10; ++i)
            sql += assignUnchanged(flagColumns[i], element(strText, i + 9));
        sql += assignQuoted("RuroName", Clean(element(strText, 19)));
        sql += assignQuoted("Notes", Clean(element(strText, 20)));
        sql += assignUnchanged("Schedule", element(strText, 21));
        // Raising Version makes any later save carrying the older Version change no row, which is
        // how a stale window's change is caught.
        sql += QStringLiteral("ModDate = ") + quoted(now()) + QStringLiteral(",Version = Version + 1 WHERE ");
        sql += QStringLiteral("RuroID = ") + account + andVersionIs(version) + QLatin1Char(';');
        // This SELECT runs only after the UPDATE changed no row. It tells an account changed since
        // it was read apart from one deleted meanwhile.
        return updateOfRecord(sql, version.has_value(),
                              QStringLiteral("SELECT RuroID FROM tblMain WHERE RuroID = ") + account
                                  + QLatin1Char(';'));
    });
}

bool dllRuro::DeleteRuro(QString& strID)
{
    return deleteWhere({"DeleteRuro", "Delete Ruro - DLL Function"},
                       QStringLiteral("DELETE FROM tblMain WHERE RuroID = ") + quotedUnchanged(strID)
                           + QLatin1Char(';'),
                       QStringLiteral("Delete this Account Record?"));
}

RecordSetPtr dllRuro::LoadEditRuro()
{
    // No ORDER BY is given, so the rows come in whatever order the database returns them.
    return queryOrThrow(QStringLiteral("SELECT * FROM tblMain;"));
}
