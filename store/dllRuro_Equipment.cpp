#include "dllRuro.h"

#include "StatementText.h"
#include "db/Connection.h"

using namespace ruro::statement;

bool dllRuro::AddMaintenance(QStringList& strText, QList<QDateTime>& datDate, double& sngMoney)
{
    recoverConnection();
    return runFrame({"AddMaintenance", "AddMaintenance - DLL Function"}, [&](ruro::Connection& db) {
        QString sql = QStringLiteral("INSERT INTO tblEquip (EquipID,EquipType,EquipBrand,EquipModel,")
            + QStringLiteral("EquipSN,EquipColor,EquipCost,Schedule,DateAccquired,")
            + QStringLiteral("DateNextMaint,DateAdd,Notes) VALUES (");
        for (int i = 0; i <= 5; ++i)
            sql += quoted(i >= 2 ? Clean(element(strText, i)) : element(strText, i)) + QLatin1Char(',');
        sql += money(sngMoney) + QLatin1Char(',');
        sql += quoted(element(strText, 6)) + QLatin1Char(',');
        sql += quoted(date(element(datDate, 0))) + QLatin1Char(',');
        sql += quoted(date(element(datDate, 1))) + QLatin1Char(',');
        sql += quoted(now()) + QLatin1Char(',');
        sql += quoted(Clean(element(strText, 7))) + QStringLiteral(");");
        db.execute(sql);
        return true;
    });
}

bool dllRuro::UpdateEquipment(QStringList& strText, QList<QDateTime>& datDate, double& sngMoney)
{
    recoverConnection();
    return runFrame({"UpdateEquipment", "UpdateEquipment - DLL Function"}, [&](ruro::Connection& db) {
        QString sql = QStringLiteral("UPDATE tblEquip SET ");
        sql += assignQuoted("EquipType", element(strText, 1));
        sql += assignQuoted("EquipBrand", Clean(element(strText, 2)));
        sql += assignQuoted("EquipModel", Clean(element(strText, 3)));
        sql += assignQuoted("EquipSN", Clean(element(strText, 4)));
        sql += assignQuoted("EquipColor", Clean(element(strText, 5)));
        sql += QStringLiteral("EquipCost = ") + money(sngMoney) + QLatin1Char(',');
        sql += assignQuoted("Schedule", element(strText, 6));
        sql += assignQuoted("DateAccquired", date(element(datDate, 0)));
        sql += assignQuoted("DateNextMaint", date(element(datDate, 1)));
        sql += assignQuoted("Notes", Clean(element(strText, 7)));
        sql += QStringLiteral("DateMod = ") + quoted(now()) + QLatin1Char(' ');
        sql += QStringLiteral("WHERE EquipID = ") + quoted(element(strText, 0)) + QLatin1Char(';');
        db.execute(sql);
        requireChangedRow(db);
        return true;
    });
}

bool dllRuro::DeleteEquipMaint(QString& strID)
{
    return deleteWhere({"DeleteEquipMaint", "DeleteEquipMaint - DLL Function"},
                       QStringLiteral("DELETE FROM tblEquip WHERE EquipID = '") + strID + QStringLiteral("';"),
                       QStringLiteral("Delete this Maintenance Record?"));
}
