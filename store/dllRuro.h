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

namespace ruro { class Connection; }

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
    bool MakePayment(QString& strRuroID, QList<float>& sngMoney);
    bool AddMaintenance(QStringList& strText, QList<QDateTime>& datDate, float& sngMoney);
    bool UpdateEquipment(QStringList& strText, QList<QDateTime>& datDate, float& sngMoney);
    bool AddInvoice(QStringList& strText, QList<float>& sngMoney, QDateTime& datDate);
    bool AddRuro(QStringList& strText, float& sngMoney, QDateTime& datDate);
    bool UpdateRuro(QStringList& strText, float& sngMoney, QDateTime& datDate);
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

    RecordSetPtr identifierQuery(const Operation& operation, const QString& statement);
    RecordSetPtr queryIgnoringFailures(const QString& statement);
    RecordSetPtr queryOrThrow(const QString& statement);

    QString m_folder;
};
