#include "dllRuro.h"

RecordSetPtr dllRuro::GetNewRuroID()
{
    return identifierQuery({"GetNewRuroID", nullptr}, QStringLiteral("SELECT MAX(ID) AS [NewRuroID] FROM tblMain"));
}

RecordSetPtr dllRuro::GetNewMaintID()
{
    return identifierQuery({"GetNewMaintID", nullptr}, QStringLiteral("SELECT MAX(ID) AS [NewMaintID] FROM tblEquip"));
}

RecordSetPtr dllRuro::GetNewInvoiceID()
{
    return identifierQuery({"GetNewInvoiceID", nullptr},
                           QStringLiteral("SELECT MAX(ID) AS [NewInvoiceID] FROM tblInvoice"));
}

RecordSetPtr dllRuro::LoadInvoices()
{
    return queryIgnoringFailures(QStringLiteral("SELECT RuroID,Company,Address,City,State,Zip,Fee,")
                                 + QStringLiteral("PastDueAmount,AcctBalance FROM tblMain;"));
}

RecordSetPtr dllRuro::LoadDeleteInvoices()
{
    return queryIgnoringFailures(QStringLiteral("SELECT InvoiceID,RuroID,Company,Address,City,State,Zip,")
                                 + QStringLiteral("CurrentCharge,PastDueAmount,InvoiceAmount,")
                                 + QStringLiteral("InvoiceDate FROM tblInvoice;"));
}

RecordSetPtr dllRuro::LoadLawns()
{
    return queryIgnoringFailures(QStringLiteral("SELECT * FROM tblMain;"));
}

RecordSetPtr dllRuro::LoadDeleteLawns()
{
    return queryIgnoringFailures(QStringLiteral("SELECT RuroID,Company,Address,City,State,Zip FROM tblMain;"));
}

RecordSetPtr dllRuro::LoadDeleteMaintenance()
{
    return queryIgnoringFailures(QStringLiteral("SELECT EquipID,EquipType,EquipBrand,EquipModel,EquipSN,")
                                 + QStringLiteral("Schedule FROM tblEquip;"));
}

RecordSetPtr dllRuro::LoadEquip()
{
    return queryIgnoringFailures(QStringLiteral("SELECT * FROM tblEquip;"));
}

RecordSetPtr dllRuro::LoadOwner()
{
    return queryIgnoringFailures(QStringLiteral("SELECT * FROM tblOwner;"));
}

RecordSetPtr dllRuro::RefreshOwner()
{
    return queryIgnoringFailures(QStringLiteral("SELECT OwnerID FROM tblOwner;"));
}

RecordSetPtr dllRuro::RefreshLawns()
{
    return queryIgnoringFailures(QStringLiteral("SELECT RuroID FROM tblMain;"));
}

RecordSetPtr dllRuro::RefreshMaintenance()
{
    return queryIgnoringFailures(QStringLiteral("SELECT EquipID FROM tblEquip;"));
}

RecordSetPtr dllRuro::RefreshPastDueAccounts()
{
    return queryIgnoringFailures(QStringLiteral("SELECT RuroID FROM tblMain WHERE PastDueAmount <> 0 ")
                                 + QStringLiteral("ORDER BY Company;"));
}

RecordSetPtr dllRuro::RefreshInvoices()
{
    return queryIgnoringFailures(QStringLiteral("SELECT InvoiceID FROM tblInvoice;"));
}
