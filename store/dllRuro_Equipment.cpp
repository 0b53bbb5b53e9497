#include "dllRuro.h"

#include "StatementText.h"
#include "db/Connection.h"

using namespace ruro::statement;

bool dllRuro::AddMaintenance(QStringList& strText, QList<QDateTime>& datDate, double& sngMoney)
{
    recoverConnection();
    return runFrame({"AddMaintenance", "AddMaintenance - DLL Function"}, [&]() -> Work {
        element(strText, 0); // a short array fails before anything is cleaned
        QString values;
        for (int i = 1; i <= 5; ++i)
            values += (i >= 2 ? quoted(Clean(element(strText, i))) : quotedUnchanged(element(strText, i)))
                + QLatin1Char(',');
        values += moneyNotNegative(sngMoney) + QLatin1Char(',');
        values += quotedUnchanged(element(strText, 6)) + QLatin1Char(',');
        values += quoted(date(element(datDate, 0))) + QLatin1Char(',');
        values += quoted(date(element(datDate, 1))) + QLatin1Char(',');
        values += quoted(now()) + QLatin1Char(',');
        values += quoted(Clean(element(strText, 7))) + QStringLiteral(");");
        const InsertFor insert = [values](const QString& identifier) {
            return QStringLiteral("INSERT INTO tblEquip (EquipID,EquipType,EquipBrand,EquipModel,")
                + QStringLiteral("EquipSN,EquipColor,EquipCost,Schedule,DateAccquired,")
                + QStringLiteral("DateNextMaint,DateAdd,Notes) VALUES (") + quotedUnchanged(identifier)
                + QLatin1Char(',') + values;
        };
        return [&strText, insert](ruro::Connection& db) {
            insertWithDrawnIdentifier(db, element(strText, 0), {"M-", "tblEquip"}, insert);
            return true;
        };
    });
}

bool dllRuro::UpdateEquipment(QStringList& strText, QList<QDateTime>& datDate, double& sngMoney)
{
    recoverConnection();
    return runFrame({"UpdateEquipment", "UpdateEquipment - DLL Function"}, [&]() -> Work {
        const std::optional<qint64> version = callerVersion(strText, 8);
        const QString equipment = quotedUnchanged(element(strText, 0));
        QString sql = QStringLiteral("UPDATE tblEquip SET ");
        sql += assignUnchanged("EquipType", element(strText, 1));
        sql += assignQuoted("EquipBrand", Clean(element(strText, 2)));
        sql += assignQuoted("EquipModel", Clean(element(strText, 3)));
        sql += assignQuoted("EquipSN", Clean(element(strText, 4)));
        sql += assignQuoted("EquipColor", Clean(element(strText, 5)));
        sql += QStringLiteral("EquipCost = ") + moneyNotNegative(sngMoney) + QLatin1Char(',');
        sql += assignUnchanged("Schedule", element(strText, 6));
        sql += assignQuoted("DateAccquired", date(element(datDate, 0)));
        sql += assignQuoted("DateNextMaint", date(element(datDate, 1)));
        sql += assignQuoted("Notes", Clean(element(strText, 7)));
        sql += QStringLiteral("DateMod = ") + quoted(now()) + QStringLiteral(",Version = Version + 1 ");
        sql += QStringLiteral("WHERE EquipID = ") + equipment + andVersionIs(version) + QLatin1Char(';');
        return updateOfRecord(sql, version.has_value(),
                              QStringLiteral("SELECT EquipID FROM tblEquip WHERE EquipID = ") + equipment
                                  + QLatin1Char(';'));
    });
}

bool dllRuro::DeleteEquipMaint(QString& strID)
{
    return deleteWhere({"DeleteEquipMaint", "DeleteEquipMaint - DLL Function"},
                       QStringLiteral("DELETE FROM tblEquip WHERE EquipID = ") + quotedUnchanged(strID)
                           + QLatin1Char(';'),
                       QStringLiteral("Delete this Maintenance Record?"));
}
