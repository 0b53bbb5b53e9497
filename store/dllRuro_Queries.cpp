#include "dllRuro.h"

// sqlite_sequence holds the largest ID each AUTOINCREMENT table ever gave out, deleted
// rows included; the table's next row gets the number after it.
RecordSetPtr dllRuro::GetNewRuroID()
{
    return identifierQuery({"GetNewRuroID", nullptr},
                           QStringLiteral("SELECT seq AS [NewRuroID] FROM sqlite_sequence WHERE name = 'tblMain'"));
}

RecordSetPtr dllRuro::GetNewMaintID()
{
    return identifierQuery({"GetNewMaintID", nullptr},
                           QStringLiteral("SELECT seq AS [NewMaintID] FROM sqlite_sequence WHERE name = 'tblEquip'"));
}

RecordSetPtr dllRuro::GetNewInvoiceID()
{
    return identifierQuery(
        {"GetNewInvoiceID", nullptr},
        QStringLiteral("SELECT seq AS [NewInvoiceID] FROM sqlite_sequence WHERE name = 'tblInvoice'"));
}

RecordSetPtr dllRuro::LoadInvoices()
{
    return queryIgnoringFailures({"LoadInvoices", "LoadInvoices - DLL Function"},
                                 QStringLiteral("SELECT RuroID,Company,Address,City,State,Zip,Fee,")
                                 + QStringLiteral("PastDueAmount,AcctBalance FROM tblMain;"));
}

RecordSetPtr dllRuro::LoadDeleteInvoices()
{
    return queryIgnoringFailures({"LoadDeleteInvoices", "LoadDeleteInvoices - DLL Function"},
                                 QStringLiteral("SELECT InvoiceID,RuroID,Company,Address,City,State,Zip,")
                                 + QStringLiteral("CurrentCharge,PastDueAmount,InvoiceAmount,")
                                 + QStringLiteral("InvoiceDate FROM tblInvoice;"));
}

RecordSetPtr dllRuro::LoadLawns()
{
    return queryIgnoringFailures({"LoadLawns", "LoadLawns - DLL Function"},
                                 QStringLiteral("SELECT * FROM tblMain;"));
}

RecordSetPtr dllRuro::LoadDeleteLawns()
{
    return queryIgnoringFailures({"LoadDeleteLawns", "LoadDeleteLawns - DLL Function"},
                                 QStringLiteral("SELECT RuroID,Company,Address,City,State,Zip FROM tblMain;"));
}

RecordSetPtr dllRuro::LoadDeleteMaintenance()
{
    return queryIgnoringFailures({"LoadDeleteMaintenance", "LoadDeleteMaintenance - DLL Function"},
                                 QStringLiteral("SELECT EquipID,EquipType,EquipBrand,EquipModel,EquipSN,")
                                 + QStringLiteral("Schedule FROM tblEquip;"));
}

RecordSetPtr dllRuro::LoadEquip()
{
    return queryIgnoringFailures({"LoadEquip", "LoadEquip - DLL Function"},
                                 QStringLiteral("SELECT * FROM tblEquip;"));
}

RecordSetPtr dllRuro::LoadOwner()
{
    return queryIgnoringFailures({"LoadOwner", "LoadOwner - DLL Function"},
                                 QStringLiteral("SELECT * FROM tblOwner;"));
}

RecordSetPtr dllRuro::RefreshOwner()
{
    return queryIgnoringFailures({"RefreshOwner", "RefreshOwner - DLL Function"},
                                 QStringLiteral("SELECT OwnerID FROM tblOwner;"));
}

RecordSetPtr dllRuro::RefreshLawns()
{
    return queryIgnoringFailures({"RefreshLawns", "RefreshLawns - DLL Function"},
                                 QStringLiteral("SELECT RuroID FROM tblMain;"));
}

RecordSetPtr dllRuro::RefreshMaintenance()
{
    return queryIgnoringFailures({"RefreshMaintenance", "RefreshMaintenance - DLL Function"},
                                 QStringLiteral("SELECT EquipID FROM tblEquip;"));
}

RecordSetPtr dllRuro::RefreshPastDueAccounts()
{
    return queryIgnoringFailures({"RefreshPastDueAccounts", "RefreshPastDueAccounts - DLL Function"},
                                 QStringLiteral("SELECT RuroID FROM tblMain WHERE PastDueAmount <> 0 ")
                                 + QStringLiteral("ORDER BY Company;"));
}

RecordSetPtr dllRuro::AccountTotals()
{
    return queryIgnoringFailures({"AccountTotals", "AccountTotals - DLL Function"},
                                 QStringLiteral("SELECT COUNT(*) AS Accounts, TOTAL(AcctBalance) AS Balance, ")
                                     + QStringLiteral("TOTAL(PastDueAmount) AS PastDue FROM tblMain;"));
}

RecordSetPtr dllRuro::RefreshInvoices()
{
    return queryIgnoringFailures({"RefreshInvoices", "RefreshInvoices - DLL Function"},
                                 QStringLiteral("SELECT InvoiceID FROM tblInvoice;"));
}
