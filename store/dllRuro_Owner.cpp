#include "dllRuro.h"

#include "StatementText.h"
#include "db/Connection.h"

using namespace ruro::statement;

bool dllRuro::AddOwner(QStringList& strText)
{
    return runFrame({"AddOwner", "AddOwner - DLL Function"}, [&]() -> Work {
        QString sql = QStringLiteral("INSERT INTO tblOwner (OwnerID,LName,FName,Company,")
            + QStringLiteral("Address,City,State,Zip,FullName,Phone,AddDate) VALUES (");
        sql += quotedUnchanged(element(strText, 8)) + QLatin1Char(',');
        for (const int i : {0, 1, 2, 3, 4, 5, 6, 7, 9})
            sql += quoted(Clean(element(strText, i))) + QLatin1Char(',');
        sql += quoted(now()) + QStringLiteral(");");
        return [sql](ruro::Connection& db) {
            db.execute(sql);
            return true;
        };
    });
}

bool dllRuro::UpdateOwner(QStringList& strText)
{
    return runFrame({"UpdateOwner", "UpdateOwner - DLL Function", 13}, [&]() -> Work {
        static const std::pair<const char*, int> columns[] = {
            {"LName", 0}, {"FName", 1}, {"Company", 2}, {"FullName", 7}, {"Address", 3},
            {"City", 4},  {"State", 5}, {"Zip", 6},     {"Phone", 8},
        };
        const std::optional<qint64> version = callerVersion(strText, 9);
        QString sql = QStringLiteral("UPDATE tblOwner SET ");
        for (const auto& [column, index] : columns)
            sql += assignQuoted(column, Clean(element(strText, index)));
        // The profile is the table's one row: no identifier selects it.
        sql += QStringLiteral("ModDate = ") + quoted(now()) + QStringLiteral(",Version = Version + 1");
        if (version)
            sql += QStringLiteral(" WHERE Version = ") + QString::number(*version);
        sql += QLatin1Char(';');
        return updateOfRecord(sql, version.has_value(), QStringLiteral("SELECT OwnerID FROM tblOwner;"));
    });
}
