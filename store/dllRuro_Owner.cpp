#include "dllRuro.h"

#include "StatementText.h"
#include "db/Connection.h"

using namespace ruro::statement;

bool dllRuro::AddOwner(QStringList& strText)
{
    return runFrame({"AddOwner", "AddOwner - DLL Function"}, [&](ruro::Connection& db) {
        QString sql = QStringLiteral("INSERT INTO tblOwner (OwnerID,LName,FName,Company,")
            + QStringLiteral("Address,City,State,Zip,FullName,Phone,AddDate) VALUES (");
        sql += quoted(element(strText, 8)) + QLatin1Char(',');
        for (const int i : {0, 1, 2, 3, 4, 5, 6, 7, 9})
            sql += quoted(Clean(element(strText, i))) + QLatin1Char(',');
        sql += quoted(now()) + QStringLiteral(");");
        db.execute(sql);
        return true;
    });
}

bool dllRuro::UpdateOwner(QStringList& strText)
{
    return runFrame({"UpdateOwner", "UpdateOwner - DLL Function", 13}, [&](ruro::Connection& db) {
        static const std::pair<const char*, int> columns[] = {
            {"LName", 0}, {"FName", 1}, {"Company", 2}, {"FullName", 7}, {"Address", 3},
            {"City", 4},  {"State", 5}, {"Zip", 6},     {"Phone", 8},
        };
        QString sql = QStringLiteral("UPDATE tblOwner SET ");
        for (const auto& [column, index] : columns)
            sql += assignQuoted(column, Clean(element(strText, index)));
        sql += QStringLiteral("ModDate = ") + quoted(now()) + QLatin1Char(';');
        db.execute(sql);
        requireChangedRow(db);
        return true;
    });
}
