#pragma once

#include "RecordSet.h"

#include <QMainWindow>
#include <functional>
#include <map>

class HomeView;
class OtherStationChanges;
class QMdiArea;
class QMdiSubWindow;
class StatusSummary;
class dllRuro;

// The program's one top-level window: the frame whose client area holds the forms
// and report previews, and the menu bar from which everything is reached.
//
// A menu entry whose form or report needs records asks the record store first and
// warns instead of opening an empty form. What opens once the guard passes is given
// by setFormFactory / setReportOpener, so the subsystems plug their windows in
// without this class knowing them.
class frmMain : public QMainWindow
{
    Q_OBJECT

public:
    enum class ChildForm {
        AddAccount,
        AddInvoice,
        AddPayment,
        AddEquipment,
        EditAccount,
        EditEquipment,
        EditOwner,
        DeleteAccount,
        DeleteInvoice,
        DeleteEquipment,
        InvoiceList,
        InvoiceMany,
        ServiceDue,
        VoidPayment,
        VoidInvoice,
        CustomerStatement,
    };
    enum class Report { Accounts, PastDue, Schedule, Maintenance, MaintenanceSchedules, ReceivablesAging };

    // Makes the form, already loaded (its Form_Load run); the main window shows it.
    using FormFactory = std::function<QWidget*()>;
    // Replaces the report's open preview with a fresh one and shows it.
    using ReportOpener = std::function<void(frmMain&)>;

    explicit frmMain(QWidget* parent = nullptr);

    void setFormFactory(ChildForm form, FormFactory factory);
    void setReportOpener(Report report, ReportOpener opener);

    QMdiArea* mdiArea() const { return m_mdiArea; }
    // Under the child windows once the main window is loaded; nullptr before.
    HomeView* homeView() const { return m_home; }
    // What other stations on the server change, heard once the main window is loaded.
    OtherStationChanges* otherStations() const { return m_otherStations; }
    // Shows a form as a modeless child window, then cascades the child windows.
    void openChild(QWidget* form);
    // The help topic F1 opens: the active child window's, or the contents.
    QString activeHelpTopic() const;

    void MDIForm_Load();
    void MDIForm_Unload();

public slots:
    void mnuAddRuro_Click();
    void mnuAddNewInvoice_Click();
    void mnuAddPaymentReceived_Click();
    void mnuAddEquipmentMaintenance_Click();
    void mnuAddExit_Click();
    void mnuEditAccount_Click();
    void mnuEditEquipment_Click();
    void mnuEditOwner_Click();
    void mnuUtilsDeleteAccount_Click();
    void mnuUtilsDeleteInvoice_Click();
    void mnuUtilsDeleteMaintenance_Click();
    void mnuUtilsBackUpDatabase_Click();
    void mnuUtilsRestoreDatabase_Click();
    void mnuUtilsExportCsv_Click();
    void mnuUtilsImportAccounts_Click();
    void mnuUtilsCopyToServer_Click();
    void mnuReportsAccountReport_Click();
    void mnuReportsPastDueAccounts_Click();
    void mnuReportSchedule_Click();
    void mnuReportMaintenance_Click();
    void mnuReportMaintenanceSchedules_Click();
    void mnuReportsInvoices_Click();
    void mnuAddInvoiceMany_Click();
    void mnuReportsServiceDue_Click();
    void mnuUtilsVoidPayment_Click();
    void mnuUtilsVoidInvoice_Click();
    void mnuReportsCustomerStatement_Click();
    void mnuReportsAllStatements_Click();
    void mnuReportsReceivablesAging_Click();
    void mnuWindowCascade_Click();
    void mnuWindowV_Click();
    void mnuWindowH_Click();
    void mnuWindowArrangeIcons_Click();
    void mnuWindowClose_Click();
    void mnuWindowCloseAll_Click();
    void mnuHelpShowHelp_Click();
    void mnuHelpCheckUpdates_Click();
    void mnuHelpAbout_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    using Query = RecordSetPtr (dllRuro::*)();

    void buildMenus();
    // Back Up, Restore, Export, Import and Copy Records to a Server, after the Utils
    // menu's own entries.
    void addDataEntries();
    // Closes every child window; false when one stays open.
    bool closeEveryChild();
    // After the database was replaced, or moved to a server: the company name and the
    // status bar anew.
    void reloadDatabaseState();
    // For the records where database.ini says they are now: on a server, other
    // stations' changes are heard; in a file there is nothing to hear.
    void listenToOtherStations();
    // Invoices..., after the Reports menu's own entries.
    void addInvoiceListEntry();
    // Invoice Many Accounts... after Add and Print New Invoice, Service Due at the end of
    // the Reports menu, and the home view under the child windows.
    void addWeekEntries();
    // Void Payment and Void Invoice after Delete Invoices; the statements and the aging
    // at the end of the Reports menu.
    void addLedgerEntries();
    void showBackupNotice();
    // Escape in a child window closes it (a form with changes asks first).
    void closeOnEscape(QMdiSubWindow* window);
    void plugInForms();
    void plugInReports();
    // Asks the record store through rsShared; false (after the warning) when there is
    // nothing to work on, or when the records could not be read.
    bool guardPasses(Query query, const QString& message);
    void openForm(ChildForm form);
    void guardedForm(Query query, const QString& message, ChildForm form);
    void guardedReport(Query query, const QString& message, Report report);

    QMdiArea* m_mdiArea;
    StatusSummary* m_summary = nullptr;
    HomeView* m_home = nullptr;
    OtherStationChanges* m_otherStations = nullptr;
    std::map<ChildForm, FormFactory> m_forms;
    std::map<Report, ReportOpener> m_reports;
};
