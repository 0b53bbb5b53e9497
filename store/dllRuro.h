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
// folder, is told through the message box handler, and returns false.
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
    bool MakePayment(QString& strRuroID, QList<double>& sngMoney);
    bool AddMaintenance(QStringList& strText, QList<QDateTime>& datDate, double& sngMoney);
    bool UpdateEquipment(QStringList& strText, QList<QDateTime>& datDate, double& sngMoney);
    bool AddInvoice(QStringList& strText, QList<double>& sngMoney, QDateTime& datDate);
    bool AddRuro(QStringList& strText, double& sngMoney, QDateTime& datDate);
    bool UpdateRuro(QStringList& strText, double& sngMoney, QDateTime& datDate);
    bool DeleteRuro(QString& strID);
    bool DeleteEquipMaint(QString& strID);
    bool DeleteInvoice(QString& strID);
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
    bool AddOwner(QStringList& strText);
    bool UpdateOwner(QStringList& strText);
    // Doubles apostrophes and removes null characters in the caller's text, and
    // returns it trimmed of blanks.
    QString Clean(QString& strText);

    // The folder that holds ruro/ and error.log.
    const QString& folder() const { return m_folder; }

    // What became of the last write or identifier query: a form tells a record deleted
    // meanwhile apart from a failing database.
    ruro::Failure lastFailure() const { return m_lastFailure; }

private:
    struct Operation
    {
        const char* name;     // strFunction after a failure
        const char* logLabel; // nullptr: no log entry
        int titleIndent = 14; // blanks before the title of a new log
    };

    // Statements run inside the frame; the result says whether to commit.
    using Work = std::function<bool(ruro::Connection&)>;

    void create();
    ruro::Connection& connection();
    bool runFrame(const Operation& operation, const Work& work);
    void failurePath(const Operation& operation, const ruro::Error& error);
    void writeLog(const Operation& operation, const ruro::Error& error);
    void writeCreationLog(const ruro::Error& error);
    void showFailure();
    bool confirmedDelete(const QString& question);
    bool deleteWhere(const Operation& operation, const QString& statement, const QString& question);
    void recoverConnection();
    // Fails the operation when its last statement changed no row: the record it names
    // does not exist, so nothing may be reported as written.
    static void requireChangedRow(ruro::Connection& db);

    RecordSetPtr identifierQuery(const Operation& operation, const QString& statement);
    RecordSetPtr queryIgnoringFailures(const QString& statement);
    RecordSetPtr queryOrThrow(const QString& statement);

    QString m_folder;
    ruro::Failure m_lastFailure = ruro::Failure::None;
};
