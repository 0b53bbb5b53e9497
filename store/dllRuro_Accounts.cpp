#include "dllRuro.h"

#include "StatementText.h"
#include "db/Connection.h"

using namespace ruro::statement;

namespace {

// Appends "'" + value + "'," for each element of the range, cleaning from cleanFrom on;
// the elements before it are placed unchanged.
QString quotedElements(dllRuro& store, QStringList& text, int from, int to, int cleanFrom)
{
    QString sql;
    for (int i = from; i <= to; ++i)
        sql += (i >= cleanFrom ? quoted(store.Clean(element(text, i))) : quotedUnchanged(element(text, i)))
            + QLatin1Char(',');
    return sql;
}

} // namespace

QString dllRuro::Clean(QString& strText)
{
    return clean(strText);
}

bool dllRuro::AddRuro(QStringList& strText, double& sngMoney, QDateTime& datDate)
{
    return runFrame({"AddRuro", "AddRuro - DLL Function"}, [&]() -> Work {
        QString sql = QStringLiteral("INSERT INTO tblMain (RuroID,LName,FName,Company,Address,City,")
            + QStringLiteral("State,Zip,Phone1,Fee,Mow,Edge,Mulch,Rake,Vacuum,Spray,")
            + QStringLiteral("Fertilize,Blow,Water,Other,StartDate,RuroName,")
            + QStringLiteral("Notes,Schedule) VALUES (");
        sql += quotedElements(*this, strText, 0, 8, 1);
        sql += moneyNotNegative(sngMoney) + QLatin1Char(',');
        sql += quotedElements(*this, strText, 9, 18, 19);
        sql += quoted(date(datDate)) + QLatin1Char(',');
        sql += quotedElements(*this, strText, 19, 20, 19);
        sql += quotedUnchanged(element(strText, 21)) + QStringLiteral(");");
        return [sql](ruro::Connection& db) {
            db.execute(sql);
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
        sql += QStringLiteral("ModDate = ") + quoted(now()) + QStringLiteral(",Version = Version + 1 WHERE ");
        sql += QStringLiteral("RuroID = ") + account + andVersionIs(version) + QLatin1Char(';');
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
    return queryOrThrow(QStringLiteral("SELECT * FROM tblMain;"));
}
