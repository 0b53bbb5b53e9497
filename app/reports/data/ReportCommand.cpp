#include "ReportCommand.h"

namespace reports {

QString commandName(ReportCommand command)
{
    switch (command) {
    case ReportCommand::cmdAccounts:
        return QStringLiteral("cmdAccounts");
    case ReportCommand::cmdOverDue:
        return QStringLiteral("cmdOverDue");
    case ReportCommand::cmdSchedule_Grouping:
        return QStringLiteral("cmdSchedule_Grouping");
    case ReportCommand::cmdMaintenance:
        return QStringLiteral("cmdMaintenance");
    case ReportCommand::cmdMaintSchedule_Grouping:
        return QStringLiteral("cmdMaintSchedule_Grouping");
    case ReportCommand::cmdInvoice:
        return QStringLiteral("cmdInvoice");
    case ReportCommand::cmdInvoiceModern:
        return QStringLiteral("cmdInvoiceModern");
    }
    return {};
}

QString commandText(ReportCommand command)
{
    switch (command) {
    case ReportCommand::cmdAccounts:
        return QStringLiteral("SELECT RuroID, Company, LName, FName, Address, City, AcctBalance, "
                              "(FName & \" \" & LName) AS Contact, Fee, Schedule FROM tblMain");
    case ReportCommand::cmdOverDue:
        return QStringLiteral("SELECT RuroID, Company, Address, City, PastDueAmount FROM tblMain "
                              "WHERE PastDueAmount > 0");
    case ReportCommand::cmdSchedule_Grouping:
        return QStringLiteral(" SHAPE {SELECT RuroID, Company, FName, LName, Address, City, Fee, Schedule, "
                              "(FName & ' ' & LName) AS Contact FROM tblMain}  AS cmdSchedule "
                              "COMPUTE cmdSchedule BY 'Schedule'");
    case ReportCommand::cmdMaintenance:
        return QStringLiteral("SELECT * FROM tblEquip ORDER BY Schedule");
    case ReportCommand::cmdMaintSchedule_Grouping:
        return QStringLiteral(" SHAPE {SELECT * FROM tblEquip ORDER BY Schedule}  AS cmdMaintSchedule "
                              "COMPUTE cmdMaintSchedule BY 'Schedule'");
    case ReportCommand::cmdInvoice:
        return QStringLiteral(
            "SELECT tblInvoice.Company, tblInvoice.Address, tblInvoice.City, tblInvoice.State, tblInvoice.Zip, "
            "tblInvoice.InvoiceID, tblInvoice.CurrentCharge, tblInvoice.InvoiceAmount, tblInvoice.PastDueAmount, "
            "tblInvoice.InvoiceDate, tblInvoice.DueDate, tblInvoice.RuroID, tblInvoice.Notes, tblOwner.Company, "
            "tblOwner.Address, tblOwner.City, tblOwner.State, tblOwner.Zip, tblOwner.Phone, "
            "(tblOwner.City & ', ' & tblOwner.State & ' ' & tblOwner.Zip) AS CompanyAddress "
            "FROM tblInvoice, tblOwner WHERE tblInvoice.InvoiceID = ?");
    // The account's balance as it stands, since the invoice keeps none of its own; an
    // invoice whose account was deleted still prints, without it.
    case ReportCommand::cmdInvoiceModern:
        return QStringLiteral(
            "SELECT tblInvoice.InvoiceID, tblInvoice.RuroID, tblInvoice.Company, tblInvoice.Address, "
            "(tblInvoice.City & ', ' & tblInvoice.State & ' ' & tblInvoice.Zip) AS CustomerAddress, "
            "tblInvoice.InvoiceDate, tblInvoice.DueDate, tblInvoice.CurrentCharge, tblInvoice.PastDueAmount, "
            "tblInvoice.InvoiceAmount, tblInvoice.Notes, tblMain.AcctBalance, tblOwner.Company, tblOwner.Address, "
            "(tblOwner.City & ', ' & tblOwner.State & ' ' & tblOwner.Zip) AS CompanyAddress, tblOwner.Phone, "
            "tblOwner.Email, tblOwner.WebAddress "
            "FROM tblInvoice LEFT JOIN tblMain ON tblMain.RuroID = tblInvoice.RuroID, tblOwner "
            "WHERE tblInvoice.InvoiceID = ?");
    }
    return {};
}

bool takesInvoiceId(ReportCommand command)
{
    return command == ReportCommand::cmdInvoice || command == ReportCommand::cmdInvoiceModern;
}

} // namespace reports
