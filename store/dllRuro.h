#pragma once

#include "Error.h"
#include "RecordSet.h"
#include "RuroExport.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace ruro {
class Connection;

// Why the last operation of a record store returned false or nothing.
enum class Failure {
    None,     // it succeeded
    Failed,   // the database refused it; the store has shown and logged why
    NotFound, // its record does not exist (deleted meanwhile); nothing was changed
    Changed,  // its record changed since it was read; nothing was changed
};
}

// The record store: every write to the database, every new identifier and every list
// query. Each operation opens the connection, works inside one transaction and closes
// it again. A failed write rolls back, is logged to error.log beside the database
// folder, is told through the message box handler, and returns false; nothing is
// thrown to the caller, not even when the database or error.log cannot be reached.
// A failed list query (Load..., Refresh...) is logged and returns no record set, so
// that a caller can tell it from an empty list.
//
// Amounts are refused, before anything runs, when they are not finite or beyond
// 99,999,999.99 either way; fees, costs, an invoice's current charge and past due, and
// payments also when below 0. Invalid dates are refused likewise. Identifiers and
// fixed choices go into the statements with their apostrophes doubled, so that no
// value can widen a statement.
class RURO_EXPORT dllRuro
{
public:
    // The database is ruro/ruro.mow below the folder that holds this library.
    dllRuro();
    // The same below another folder.
    explicit dllRuro(const QString& folder);
    ~dllRuro();
    dllRuro(const dllRuro&) = delete;
    dllRuro& operator=(const dllRuro&) = delete;

    std::shared_ptr<ruro::Connection> conDataBase;
    QString strFunction;
    QString strConnect;

    RecordSetPtr GetPastDue(QString& strRuroID);
    RecordSetPtr GetAcctBalance(QString& strRuroID);

    // An account's amounts as a form read them to work out a payment or an invoice.
    // Given them, the save writes only while the account still holds them: when another
    // window or station changed them meanwhile, nothing is written and lastFailure()
    // is Changed, so that no one's change is lost. An amount not given is not checked.
    struct AmountsRead
    {
        std::optional<double> pastDue;
        std::optional<double> balance;
    };
    // What a payment row keeps beside the amounts: the day the money came, how, and the
    // operator's reference (a check number) and notes; and the amounts it was worked
    // out from.
    struct PaymentDetails
    {
        QDate paymentDate = QDate::currentDate();
        QString method = QStringLiteral("Other"); // one of PaymentMethods()
        QString reference;
        QString notes;
        AmountsRead read;
    };
    // The ways a payment can come, in the order the payment form offers them.
    static QStringList PaymentMethods();
    // sngMoney: 0 the amount received, 1 the past due it leaves, 3 the balance it
    // leaves. In the same transaction as the account's update, the payment is written
    // to tblPayment as P-n, the next number of that table's sequence (drawn again when
    // another station took it meanwhile), with what it took off the past due, so that
    // a void can give exactly that back. Without details the payment is dated today,
    // its method Other, and the account's amounts are not checked.
    bool MakePayment(QString& strRuroID, QList<double>& sngMoney);
    bool MakePayment(QString& strRuroID, QList<double>& sngMoney, const PaymentDetails& details);
    // Both mark the item void with today's date and, in the same transaction, take its
    // effect off its account: a payment's amount goes back on the balance and what it
    // took off the past due back on that; an invoice's current charge comes off the
    // balance. The item stays, for the statements to show struck through. An item that
    // is gone or already void fails with lastFailure() NotFound. An account deleted
    // since has no balance left to correct; the item is marked all the same.
    bool VoidPayment(QString& strPaymentID);
    bool VoidInvoice(QString& strInvoiceID);
    // The payments and invoices not void, for the void forms' lists.
    RecordSetPtr LoadVoidPayments();
    RecordSetPtr LoadVoidInvoices();
    RecordSetPtr RefreshVoidPayments();
    RecordSetPtr RefreshVoidInvoices();
    bool AddMaintenance(QStringList& strText, QList<QDateTime>& datDate, double& sngMoney);
    // strText element 8, when given, is the Version the caller read (LoadEquip).
    bool UpdateEquipment(QStringList& strText, QList<QDateTime>& datDate, double& sngMoney);
    // strText element 0, the identifier the caller drew, is drawn again when another
    // station took it meanwhile, and the one used is written back. With the past due
    // the caller read, the account's update checks it (AmountsRead).
    bool AddInvoice(QStringList& strText, QList<double>& sngMoney, QDateTime& datDate);
    bool AddInvoice(QStringList& strText, QList<double>& sngMoney, QDateTime& datDate, const AmountsRead& read);
    bool AddRuro(QStringList& strText, double& sngMoney, QDateTime& datDate);

    // One account for AddRuros: AddRuro's three values, and the balance and past due
    // that an account moving in from elsewhere brings along.
    struct NewAccount
    {
        QStringList strText;
        double sngMoney = 0;
        QDateTime datDate;
        double acctBalance = 0;
        double pastDueAmount = 0;
    };
    // Told after every so many accounts: how many are written and how many in all.
    // Returning false stops: nothing is stored and the result is false, with
    // lastFailure() None.
    using AccountsProgress = std::function<bool(int written, int total)>;
    // Inserts all the accounts in one transaction, or none of them: a failure of any
    // one takes the failure path and stores nothing. Each account is stored as
    // AddRuro stores it, with its balance and past due, by one prepared statement
    // whose values are bound; its element 0 is set first to the next identifier in the
    // table's sequence (L-n+1, L-n+2... in the list's order), so that the caller can
    // tell which identifier each account received. The other elements are left as
    // they were.
    bool AddRuros(QList<NewAccount>& accounts, const AccountsProgress& progress = {});

    // One invoice for AddInvoices: AddInvoice's values.
    struct NewInvoice
    {
        QStringList strText;
        QList<double> sngMoney;
        QDateTime datDate;
        AmountsRead read;
    };
    // Writes all the invoices and their accounts' balance updates in one transaction,
    // or none of them: a failure of any one (a value refused, an account that is no
    // longer there) takes the failure path and stores nothing. Each invoice gets
    // AddInvoice's two statements; its element 0 is set first to the next identifier
    // in the table's sequence (I-n+1, I-n+2... in the list's order). Progress is told
    // as for AddRuros, and stops the same way.
    bool AddInvoices(QList<NewInvoice>& invoices, const AccountsProgress& progress = {});

    // strText element 22, when given, is the Version the caller read (LoadLawns): the
    // update then fails with lastFailure() Changed if another window changed the
    // account since. Without it the update does not check.
    bool UpdateRuro(QStringList& strText, double& sngMoney, QDateTime& datDate);
    bool DeleteRuro(QString& strID);
    bool DeleteEquipMaint(QString& strID);
    bool DeleteInvoice(QString& strID);
    // The largest number ever issued for the table (its AUTOINCREMENT sequence), so a
    // deleted record's identifier is never issued again; no row for a table that never
    // had one.
    RecordSetPtr GetNewRuroID();
    RecordSetPtr GetNewMaintID();
    RecordSetPtr GetNewInvoiceID();
    RecordSetPtr LoadInvoices();
    RecordSetPtr LoadDeleteInvoices();
    RecordSetPtr LoadLawns();
    RecordSetPtr LoadDeleteLawns();
    RecordSetPtr LoadDeleteMaintenance();
    RecordSetPtr LoadEquip();
    RecordSetPtr LoadOwner();
    RecordSetPtr LoadEditRuro();
    RecordSetPtr LoadPaymentUpdates();
    RecordSetPtr RefreshOwner();
    RecordSetPtr RefreshLawns();
    RecordSetPtr RefreshMaintenance();
    RecordSetPtr RefreshPastDueAccounts();
    RecordSetPtr RefreshInvoices();
    // One row: Accounts (the number of accounts), Balance and PastDue (their totals).
    RecordSetPtr AccountTotals();
    // Both profile operations take, from strText element 10 on and only as far as the
    // caller passes them, the company's e-mail and web address (cleaned) and its
    // invoice layout ("Classic", the default, or "Modern"). A second statement in the
    // same transaction writes them; an array without them saves as it always did.
    bool AddOwner(QStringList& strText);
    // strText element 9, when given and not blank, is the Version the caller read
    // (LoadOwner).
    bool UpdateOwner(QStringList& strText);
    // Doubles apostrophes and removes null characters in the caller's text, and
    // returns it trimmed of blanks.
    QString Clean(QString& strText);

    // The folder that holds ruro/ and error.log.
    const QString& folder() const { return m_folder; }

    // What became of the last write, identifier query or list query: a form tells a
    // record deleted or changed meanwhile apart from a failing database, and a list
    // that could not be read apart from an empty one.
    ruro::Failure lastFailure() const { return m_lastFailure; }

private:
    struct Operation
    {
        const char* name;     // strFunction after a failure
        const char* logLabel; // nullptr: no log entry
        int titleIndent = 14; // blanks before the title of a new log
    };

    // Runs the operation's statements inside the transaction; the result says whether
    // to commit.
    using Work = std::function<bool(ruro::Connection&)>;
    // Builds the statement texts before the connection opens, so that a value the
    // store refuses (an amount, a date) stops the operation before anything runs, and
    // returns the work that executes them.
    using Prepare = std::function<Work()>;

    void create();
    ruro::Connection& connection();
    bool runFrame(const Operation& operation, const Prepare& prepare);
    void failurePath(const Operation& operation, const ruro::Error& error);
    // Rolls back and closes whatever is open; a failure here is kept in the
    // connection's errors and never hides the failure being reported.
    void endConnectionQuietly();
    // Each returns why error.log could not be written, or an empty text.
    QString writeLog(const Operation& operation, const ruro::Error& error);
    QString writeCreationLog(const ruro::Error& error);
    bool confirmedDelete(const QString& question);
    bool deleteWhere(const Operation& operation, const QString& statement, const QString& question);
    void recoverConnection();
    // Fails the operation when its last statement changed no row: the record it names
    // does not exist, so nothing may be reported as written.
    static void requireChangedRow(ruro::Connection& db);
    // The INSERT of a new record with the identifier given.
    using InsertFor = std::function<QString(const QString& identifier)>;
    // AddRuro's INSERT statement; cleans the array's cleaned elements as AddRuro does.
    InsertFor addRuroStatement(QStringList& strText, double sngMoney, const QDateTime& datDate);
    // How new identifiers of a table are drawn: the prefix and the table's sequence.
    struct IdentifierSequence
    {
        const char* prefix;
        const char* table;
    };
    // The largest number the table's sequence gave out, its row held until the
    // transaction ends; 0 for a table that never had a row.
    static qint64 largestHeld(ruro::Connection& db, const char* table);
    // Runs the INSERT of a new record whose identifier the caller drew from the
    // table's sequence. When the unique index refuses the identifier, another station
    // drew the same number meanwhile: the insert is undone to a savepoint (on a server
    // a failed statement spoils the whole transaction otherwise), the next number is
    // drawn again and the insert retried, a few times at most. The identifier used is
    // written back into `identifier`, so that the form shows and prints it.
    static void insertWithDrawnIdentifier(ruro::Connection& db, QString& identifier, const IdentifierSequence& sequence,
                                          const InsertFor& insert);
    // AddInvoice's two statements: the invoice row, and its account's past due and
    // balance. `moment` stamps the row and starts its ten days to pay.
    struct InvoiceStatements
    {
        InsertFor insert;
        QString update;
        QString account; // quoted, as the update names it
    };
    InvoiceStatements addInvoiceStatements(QStringList& strText, QList<double>& sngMoney, const QDateTime& datDate,
                                           const QDateTime& moment, const AmountsRead& read);
    // " AND ..." for an account's update: its amounts are still those read.
    static QString andAmountsAre(const AmountsRead& read);
    // After an account's update guarded by the amounts read: no row changed means the
    // amounts changed meanwhile while the account is there, else that it is gone.
    static void requireAccountUpdated(ruro::Connection& db, const QString& account, const AmountsRead& read);
    // A large write touches index and table pages all over the file: with the default
    // cache they would spill to the file, and sync, many times within the transaction.
    static void keepPagesInMemory(ruro::Connection& db);
    // An UPDATE of one record. When it changes no row although its caller passed the
    // version it read and `exists` still finds the record, the record changed since
    // it was read; otherwise it is gone.
    static Work updateOfRecord(const QString& update, bool versionGiven, const QString& exists);

    RecordSetPtr identifierQuery(const Operation& operation, const QString& statement);
    RecordSetPtr queryIgnoringFailures(const Operation& operation, const QString& statement);
    RecordSetPtr queryOrThrow(const QString& statement);

    QString m_folder;
    ruro::Failure m_lastFailure = ruro::Failure::None;
};
