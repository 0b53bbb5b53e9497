#include "frmMain.h"

#include "HelpWindow.h"
#include "MessageBox.h"
#include "shell/ProgramTitle.h"
#include "shell/WaitCursor.h"
#include "MainWindowPlacement.h"
#include "StatusSummary.h"
#include "OtherStationChanges.h"
#include "WindowMenu.h"
#include "shell/WindowArranger.h"
#include "DatabaseTasks.h"
#include "AccountImportTask.h"
#include "ServerCopyDialog.h"
#include "accounts/frmAddRuro.h"
#include "accounts/frmDeleteRuro.h"
#include "accounts/frmEditRuro.h"
#include "billing/frmAddInvoice.h"
#include "billing/frmAddPayment.h"
#include "billing/frmDeleteInvoice.h"
#include "billing/VoidForm.h"
#include "equipment/frmAddMaintenance.h"
#include "equipment/frmDeleteMaint.h"
#include "equipment/frmEditMaint.h"
#include "frmAbout.h"
#include "shell/RecordsChanged.h"
#include "shell/modGlobal.h"
#include "profile/frmEditOwner.h"
#include "reports/LedgerReports.h"
#include "reports/ReportWindows.h"
#include "reports/list/frmCustomerStatement.h"
#include "reports/list/frmInvoiceList.h"
#include "billing/frmInvoiceMany.h"
#include "route/frmServiceDue.h"
#include "home/HomeView.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLabel>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

namespace {

const QString NoAccounts = QStringLiteral("No Account records were found! ");
const QString NoAccountToEdit = QStringLiteral("No Account record was found to edit! ");
const QString NoEquipmentToEdit = QStringLiteral("No Equipment records were found to edit! ");
const QString NoOwnerToEdit = QStringLiteral("No Owner record was found to edit! ");
const QString NoAccountsToDelete = QStringLiteral("No Account records were found to delete! ");
const QString NoInvoicesToDelete = QStringLiteral("No Invoices were found to delete! ");
const QString NoMaintenanceToDelete = QStringLiteral("No Maintenance records were found to delete! ");
const QString NoInvoices = QStringLiteral("No Invoices were found! ");
const QString NoPastDue = QStringLiteral("No Past Due Accounts were found! ");
const QString NoEquipment = QStringLiteral("No Equipment records were found! ");
const QString NoPaymentsToVoid = QStringLiteral("No Payments were found to void! ");
const QString NoInvoicesToVoid = QStringLiteral("No Invoices were found to void! ");
const QString CannotRead = QStringLiteral("The records could not be read! Nothing was opened: try again. ");

struct Entry
{
    const char* name;
    const char* caption;
    void (frmMain::*handler)();
    QKeySequence keys = {};
};

// What F1 opens over each report's preview.
const std::map<reports::ReportId, QString> ReportHelpTopics{
    {reports::ReportId::rptAccounts, QStringLiteral("reportaccounts")},
    {reports::ReportId::rptPastDue, QStringLiteral("reportpastdue")},
    {reports::ReportId::rptSchedule, QStringLiteral("reportschedule")},
    {reports::ReportId::rptMaintSchedule, QStringLiteral("reportequipment")},
    {reports::ReportId::rptScheduleMaint, QStringLiteral("reportmaintenance")},
};

} // namespace

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent)
    , m_mdiArea(new QMdiArea(this))
{
    setObjectName(QStringLiteral("frmMain"));
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_mdiArea);
    // A child window beyond the area's edges is reached by scrolling.
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &frmMain::closeOnEscape);
    resize(1000, 700);
    buildMenus();
    addDataEntries();
    addInvoiceListEntry();
    addLedgerEntries();
    addWeekEntries();
    plugInForms();
    plugInReports();
}

namespace {

// A child form created and loaded, ready to be shown.
template<class Form>
frmMain::FormFactory loaded()
{
    return [] {
        auto* form = new Form;
        form->Form_Load();
        return form;
    };
}

} // namespace

namespace {

QKeySequence Ctrl(Qt::Key key)
{
    return QKeySequence(Qt::CTRL | key);
}

QKeySequence CtrlShift(Qt::Key key)
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | key);
}

QKeySequence Shift(Qt::Key key)
{
    return QKeySequence(Qt::SHIFT | key);
}

} // namespace

void frmMain::plugInForms()
{
    setFormFactory(ChildForm::AddAccount, loaded<frmAddRuro>());
    setFormFactory(ChildForm::EditAccount, loaded<frmEditRuro>());
    setFormFactory(ChildForm::DeleteAccount, loaded<frmDeleteRuro>());
    setFormFactory(ChildForm::AddEquipment, loaded<frmAddMaintenance>());
    setFormFactory(ChildForm::EditEquipment, loaded<frmEditMaint>());
    setFormFactory(ChildForm::DeleteEquipment, loaded<frmDeleteMaint>());
    setFormFactory(ChildForm::AddInvoice, loaded<frmAddInvoice>());
    setFormFactory(ChildForm::AddPayment, loaded<frmAddPayment>());
    setFormFactory(ChildForm::DeleteInvoice, loaded<frmDeleteInvoice>());
    setFormFactory(ChildForm::EditOwner, loaded<frmEditOwner>());
    setFormFactory(ChildForm::InvoiceList, loaded<frmInvoiceList>());
    setFormFactory(ChildForm::InvoiceMany, loaded<frmInvoiceMany>());
    setFormFactory(ChildForm::ServiceDue, loaded<frmServiceDue>());
    setFormFactory(ChildForm::VoidPayment, [] {
        VoidForm* form = newVoidPaymentForm();
        form->Form_Load();
        return form;
    });
    setFormFactory(ChildForm::VoidInvoice, [] {
        VoidForm* form = newVoidInvoiceForm();
        form->Form_Load();
        return form;
    });
    setFormFactory(ChildForm::CustomerStatement, loaded<frmCustomerStatement>());
}

void frmMain::plugInReports()
{
    const auto opener = [](reports::ReportId report) {
        return [report](frmMain& main) {
            if (QMdiSubWindow* window = reports::showReport(*main.mdiArea(), report, modGlobal::CompanyName))
                window->widget()->setProperty("helpTopic", ReportHelpTopics.at(report));
        };
    };
    setReportOpener(Report::Accounts, opener(reports::ReportId::rptAccounts));
    setReportOpener(Report::PastDue, opener(reports::ReportId::rptPastDue));
    setReportOpener(Report::Schedule, opener(reports::ReportId::rptSchedule));
    setReportOpener(Report::Maintenance, opener(reports::ReportId::rptMaintSchedule));
    setReportOpener(Report::MaintenanceSchedules, opener(reports::ReportId::rptScheduleMaint));
    setReportOpener(Report::ReceivablesAging, [](frmMain& main) {
        reports::showReceivablesAging(*main.mdiArea(), reports::AgingOrder::ByTotal, modGlobal::CompanyName);
    });
}

void frmMain::buildMenus()
{
    const auto addMenu = [this](const char* name, const QString& caption, std::initializer_list<Entry> entries) {
        QMenu* menu = menuBar()->addMenu(caption);
        menu->setObjectName(QLatin1String(name));
        menu->menuAction()->setObjectName(QLatin1String(name));
        bool first = true;
        for (const Entry& entry : entries) {
            if (!first)
                menu->addSeparator();
            first = false;
            QAction* action = menu->addAction(QString::fromLatin1(entry.caption));
            action->setObjectName(QLatin1String(entry.name));
            action->setShortcut(entry.keys);
            connect(action, &QAction::triggered, this, entry.handler);
        }
    };

    addMenu("mnuAdd", QStringLiteral("&Add"),
            {{"mnuAddRuro", "Add New Customer Account", &frmMain::mnuAddRuro_Click, QKeySequence::New},
             {"mnuAddNewInvoice", "Add and Print New Invoice", &frmMain::mnuAddNewInvoice_Click, Ctrl(Qt::Key_I)},
             {"mnuAddPaymentReceived", "Add Payment Received", &frmMain::mnuAddPaymentReceived_Click,
              Ctrl(Qt::Key_R)},
             {"mnuAddEquipmentMaintenance", "Add New Equipment", &frmMain::mnuAddEquipmentMaintenance_Click,
              Ctrl(Qt::Key_M)},
             {"mnuAddExit", "e&Xit", &frmMain::mnuAddExit_Click, Ctrl(Qt::Key_Q)}});
    addMenu("mnuEdit", QStringLiteral("&Edit"),
            {{"mnuEditAccount", "Edit Account", &frmMain::mnuEditAccount_Click, CtrlShift(Qt::Key_A)},
             {"mnuEditEquipment", "Edit Equipment Record", &frmMain::mnuEditEquipment_Click, CtrlShift(Qt::Key_E)},
             {"mnuEditOwner", "Edit Company Profile", &frmMain::mnuEditOwner_Click, CtrlShift(Qt::Key_O)}});
    addMenu("mnuUtils", QStringLiteral("&Utils"),
            {{"mnuUtilsDeleteAccount", "Delete Customer Accounts", &frmMain::mnuUtilsDeleteAccount_Click,
              CtrlShift(Qt::Key_D)},
             {"mnuUtilsDeleteInvoice", "Delete Invoices", &frmMain::mnuUtilsDeleteInvoice_Click, CtrlShift(Qt::Key_I)},
             {"mnuUtilsDeleteMaintenance", "Delete Equipment and Maintenance Record",
              &frmMain::mnuUtilsDeleteMaintenance_Click, CtrlShift(Qt::Key_M)}});
    addMenu("mnuReportS", QStringLiteral("&Reports"),
            {{"mnuReportsAccountReport", "Customer Account Report", &frmMain::mnuReportsAccountReport_Click,
              Ctrl(Qt::Key_1)},
             {"mnuReportsPastDueAccounts", "Past Due Accounts", &frmMain::mnuReportsPastDueAccounts_Click,
              Ctrl(Qt::Key_2)},
             {"mnuReportSchedule", "Ruro Service Schedules", &frmMain::mnuReportSchedule_Click, Ctrl(Qt::Key_3)},
             {"mnuReportMaintenance", "Equipment Inventory List Report", &frmMain::mnuReportMaintenance_Click,
              Ctrl(Qt::Key_4)},
             {"mnuReportMaintenanceSchedules", "Equipment Maintenance Schedules",
              &frmMain::mnuReportMaintenanceSchedules_Click, Ctrl(Qt::Key_5)}});
    addMenu("mnuWindow", QStringLiteral("&Window"),
            {{"mnuWindowCascade", "Cascade", &frmMain::mnuWindowCascade_Click, Shift(Qt::Key_F5)},
             {"mnuWindowV", "Tile Vertically", &frmMain::mnuWindowV_Click, Shift(Qt::Key_F4)},
             {"mnuWindowH", "Tile Horizontally", &frmMain::mnuWindowH_Click, Shift(Qt::Key_F3)},
             {"mnuWindowArrangeIcons", "Arrange Icons", &frmMain::mnuWindowArrangeIcons_Click, Shift(Qt::Key_F2)},
             {"mnuWindowClose", "Close", &frmMain::mnuWindowClose_Click, Ctrl(Qt::Key_F4)},
             {"mnuWindowCloseAll", "Close All", &frmMain::mnuWindowCloseAll_Click, CtrlShift(Qt::Key_F4)}});
    new WindowMenu(menuBar()->findChild<QMenu*>(QStringLiteral("mnuWindow")), m_mdiArea);
    addMenu("mnuHelp", QStringLiteral("Help"),
            {{"mnuHelpShowHelp", "Sodwick Help", &frmMain::mnuHelpShowHelp_Click, QKeySequence::HelpContents},
             {"mnuHelpCheckUpdates", "Check For Updates", &frmMain::mnuHelpCheckUpdates_Click},
             {"mnuHelpAbout", "About Sodwick", &frmMain::mnuHelpAbout_Click}});
}

void frmMain::addDataEntries()
{
    auto* utils = menuBar()->findChild<QMenu*>(QStringLiteral("mnuUtils"));
    utils->addSeparator();
    QAction* backup = utils->addAction(tr("Back Up Database..."), this, &frmMain::mnuUtilsBackUpDatabase_Click);
    backup->setObjectName(QStringLiteral("mnuUtilsBackUpDatabase"));
    backup->setShortcut(Ctrl(Qt::Key_B));
    utils->addSeparator();
    QAction* restore = utils->addAction(tr("Restore Database..."), this, &frmMain::mnuUtilsRestoreDatabase_Click);
    restore->setObjectName(QStringLiteral("mnuUtilsRestoreDatabase"));
    utils->addSeparator();
    QAction* exportCsv = utils->addAction(tr("Export to CSV..."), this, &frmMain::mnuUtilsExportCsv_Click);
    exportCsv->setObjectName(QStringLiteral("mnuUtilsExportCsv"));
    exportCsv->setShortcut(CtrlShift(Qt::Key_X));
    utils->addSeparator();
    QAction* importCsv = utils->addAction(tr("Import Accounts from CSV..."), this, &frmMain::mnuUtilsImportAccounts_Click);
    importCsv->setObjectName(QStringLiteral("mnuUtilsImportAccounts"));
    utils->addSeparator();
    QAction* toServer = utils->addAction(tr("Copy Records to a Server..."), this, &frmMain::mnuUtilsCopyToServer_Click);
    toServer->setObjectName(QStringLiteral("mnuUtilsCopyToServer"));
}

void frmMain::addInvoiceListEntry()
{
    auto* reports = menuBar()->findChild<QMenu*>(QStringLiteral("mnuReportS"));
    reports->addSeparator();
    QAction* invoices = reports->addAction(tr("Invoices..."), this, &frmMain::mnuReportsInvoices_Click);
    invoices->setObjectName(QStringLiteral("mnuReportsInvoices"));
    invoices->setShortcut(Ctrl(Qt::Key_6));
}

void frmMain::addWeekEntries()
{
    auto* add = menuBar()->findChild<QMenu*>(QStringLiteral("mnuAdd"));
    const QList<QAction*> entries = add->actions();
    const auto single = std::find_if(entries.begin(), entries.end(), [](const QAction* entry) {
        return entry->objectName() == QLatin1String("mnuAddNewInvoice");
    });
    QAction* after = single != entries.end() && single + 1 != entries.end() ? *(single + 1) : nullptr;
    auto* many = new QAction(tr("Invoice Many Accounts..."), add);
    many->setObjectName(QStringLiteral("mnuAddInvoiceMany"));
    many->setShortcut(CtrlShift(Qt::Key_N));
    connect(many, &QAction::triggered, this, &frmMain::mnuAddInvoiceMany_Click);
    add->insertSeparator(after);
    add->insertAction(after, many);

    auto* reports = menuBar()->findChild<QMenu*>(QStringLiteral("mnuReportS"));
    reports->addSeparator();
    QAction* due = reports->addAction(tr("Service Due"), this, &frmMain::mnuReportsServiceDue_Click);
    due->setObjectName(QStringLiteral("mnuReportsServiceDue"));
    due->setShortcut(Ctrl(Qt::Key_7));
}

void frmMain::addLedgerEntries()
{
    auto* utils = menuBar()->findChild<QMenu*>(QStringLiteral("mnuUtils"));
    const QList<QAction*> entries = utils->actions();
    const qsizetype deleteInvoices = entries.indexOf(findChild<QAction*>(QStringLiteral("mnuUtilsDeleteInvoice")));
    QAction* before = entries.value(deleteInvoices + 1);
    const auto insertEntry = [&](const char* name, const QString& caption, void (frmMain::*handler)()) {
        utils->insertSeparator(before);
        auto* action = new QAction(caption, utils);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        utils->insertAction(before, action);
    };
    insertEntry("mnuUtilsVoidPayment", tr("Void Payment"), &frmMain::mnuUtilsVoidPayment_Click);
    insertEntry("mnuUtilsVoidInvoice", tr("Void Invoice"), &frmMain::mnuUtilsVoidInvoice_Click);

    auto* reports = menuBar()->findChild<QMenu*>(QStringLiteral("mnuReportS"));
    const auto addEntry = [&](const char* name, const QString& caption, void (frmMain::*handler)()) {
        reports->addSeparator();
        reports->addAction(caption, this, handler)->setObjectName(QLatin1String(name));
    };
    addEntry("mnuReportsCustomerStatement", tr("Customer Statement..."), &frmMain::mnuReportsCustomerStatement_Click);
    addEntry("mnuReportsAllStatements", tr("Statements for All Accounts with a Balance..."),
             &frmMain::mnuReportsAllStatements_Click);
    addEntry("mnuReportsReceivablesAging", tr("Receivables Aging"), &frmMain::mnuReportsReceivablesAging_Click);
}

void frmMain::showBackupNotice()
{
    const QString notice = DatabaseTasks::backupNotice();
    auto* label = findChild<QLabel*>(QStringLiteral("lblBackupNotice"));
    if (!label && notice.isEmpty())
        return;
    // A label of its own, not a status message, which the menus' status tips would wipe.
    if (!label) {
        label = new QLabel(this);
        label->setObjectName(QStringLiteral("lblBackupNotice"));
        statusBar()->addWidget(label, 1);
    }
    label->setText(notice);
    label->setVisible(!notice.isEmpty());
}

void frmMain::setFormFactory(ChildForm form, FormFactory factory)
{
    m_forms[form] = std::move(factory);
}

void frmMain::setReportOpener(Report report, ReportOpener opener)
{
    m_reports[report] = std::move(opener);
}

void frmMain::MDIForm_Load()
{
    WaitCursor::restoreAll();
    QGuiApplication::clipboard()->clear();
    setWindowTitle(ProgramTitle::mainCaption());
    modGlobal::CreateSharedRuro();
    MainWindowPlacement::restore(*this);
    if (!m_summary)
        m_summary = new StatusSummary(statusBar());
    if (!m_otherStations)
        listenToOtherStations();
    if (!m_home) {
        m_home = HomeView::install(m_mdiArea);
        connect(m_home, &HomeView::serviceDueRequested, this, &frmMain::mnuReportsServiceDue_Click);
        connect(m_home, &HomeView::agingRequested, this, &frmMain::mnuReportsReceivablesAging_Click);
    }
    showBackupNotice();
}

void frmMain::MDIForm_Unload()
{
    modGlobal::ShutDown();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Each form first asks about changes it would lose; one kept open keeps the program.
    m_mdiArea->closeAllSubWindows();
    if (!m_mdiArea->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    MainWindowPlacement::save(*this);
    DatabaseTasks::backUpAtClose();
    MDIForm_Unload();
    event->accept();
}

void frmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // After the first paint, so that the figures never hold up start-up; by then the
    // company name is read too.
    if (m_summary && !event->spontaneous())
        m_summary->refreshAfterPaint();
    // Over the main window once it is on screen, not over the splash.
    QTimer::singleShot(0, this, &DatabaseTasks::tellFailedBackup);
}

void frmMain::openChild(QWidget* form)
{
    QMdiSubWindow* frame = m_mdiArea->addSubWindow(form);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    closeOnEscape(frame);
    WindowArranger::cascade(m_mdiArea);
}

void frmMain::closeOnEscape(QMdiSubWindow* window)
{
    if (!window || window->findChild<QShortcut*>(QStringLiteral("escapeCloses"), Qt::FindDirectChildrenOnly))
        return;
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setObjectName(QStringLiteral("escapeCloses"));
    // Only the window that holds the focus; a list's filter holding text takes Escape first.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, window, &QMdiSubWindow::close);
}

QString frmMain::activeHelpTopic() const
{
    const QMdiSubWindow* active = m_mdiArea->activeSubWindow();
    const QString topic = active && active->widget() ? active->widget()->property("helpTopic").toString() : QString();
    return topic.isEmpty() ? QStringLiteral("contents") : topic;
}

bool frmMain::guardPasses(Query query, const QString& message)
{
    bool read = false;
    bool empty = true;
    {
        WaitCursor wait;
        read = modGlobal::QueryShared(query);
        empty = modGlobal::IsEmpty(modGlobal::rsShared);
        modGlobal::CloseSharedRecordset();
    }
    // Records that could not be read are not "no records".
    if (!read)
        ruro::messageBox(CannotRead, ruro::MessageStyle::Critical, ProgramTitle::Title);
    else if (empty)
        ruro::messageBox(message, ruro::MessageStyle::Exclamation, ProgramTitle::Title);
    return read && !empty;
}

void frmMain::openForm(ChildForm form)
{
    const auto factory = m_forms.find(form);
    if (factory == m_forms.end() || !factory->second)
        return;
    if (QWidget* window = factory->second())
        openChild(window);
}

void frmMain::guardedForm(Query query, const QString& message, ChildForm form)
{
    if (guardPasses(query, message))
        openForm(form);
}

void frmMain::guardedReport(Query query, const QString& message, Report report)
{
    if (!guardPasses(query, message))
        return;
    const auto opener = m_reports.find(report);
    if (opener != m_reports.end() && opener->second)
        opener->second(*this);
}

void frmMain::mnuAddRuro_Click()
{
    openForm(ChildForm::AddAccount);
}

void frmMain::mnuAddNewInvoice_Click()
{
    guardedForm(&dllRuro::RefreshLawns, NoAccounts, ChildForm::AddInvoice);
}

void frmMain::mnuAddPaymentReceived_Click()
{
    guardedForm(&dllRuro::RefreshLawns, NoAccounts, ChildForm::AddPayment);
}

void frmMain::mnuAddEquipmentMaintenance_Click()
{
    WaitCursor::restoreAll();
    openForm(ChildForm::AddEquipment);
}

void frmMain::mnuAddExit_Click()
{
    close();
}

void frmMain::mnuEditAccount_Click()
{
    guardedForm(&dllRuro::RefreshLawns, NoAccountToEdit, ChildForm::EditAccount);
}

void frmMain::mnuEditEquipment_Click()
{
    guardedForm(&dllRuro::RefreshMaintenance, NoEquipmentToEdit, ChildForm::EditEquipment);
}

void frmMain::mnuEditOwner_Click()
{
    guardedForm(&dllRuro::RefreshOwner, NoOwnerToEdit, ChildForm::EditOwner);
}

void frmMain::mnuUtilsDeleteAccount_Click()
{
    guardedForm(&dllRuro::RefreshLawns, NoAccountsToDelete, ChildForm::DeleteAccount);
}

void frmMain::mnuUtilsDeleteInvoice_Click()
{
    guardedForm(&dllRuro::RefreshInvoices, NoInvoicesToDelete, ChildForm::DeleteInvoice);
}

void frmMain::mnuUtilsDeleteMaintenance_Click()
{
    guardedForm(&dllRuro::RefreshMaintenance, NoMaintenanceToDelete, ChildForm::DeleteEquipment);
}

void frmMain::mnuUtilsBackUpDatabase_Click()
{
    DatabaseTasks::backUp(this);
    showBackupNotice();
}

void frmMain::mnuUtilsRestoreDatabase_Click()
{
    if (DatabaseTasks::restore(this, [this] { return closeEveryChild(); }))
        reloadDatabaseState();
}

void frmMain::mnuUtilsExportCsv_Click()
{
    DatabaseTasks::exportCsv(this);
}

void frmMain::mnuUtilsImportAccounts_Click()
{
    AccountImportTask::run(this);
}

void frmMain::mnuUtilsCopyToServer_Click()
{
    ServerCopyDialog* dialog = ServerCopyDialog::start(this, [this] { return closeEveryChild(); });
    // Every window reads the server's records from now on, and hears the other stations.
    if (dialog) {
        connect(dialog, &ServerCopyDialog::copied, this, [this] {
            listenToOtherStations();
            reloadDatabaseState();
        });
    }
}

void frmMain::listenToOtherStations()
{
    delete m_otherStations;
    m_otherStations = new OtherStationChanges(modGlobal::programPath(QStringLiteral("/ruro/ruro.mow")), this);
}

bool frmMain::closeEveryChild()
{
    m_mdiArea->closeAllSubWindows();
    const QList<QMdiSubWindow*> left = m_mdiArea->subWindowList();
    return std::none_of(left.begin(), left.end(), [](const QMdiSubWindow* window) { return window->isVisible(); });
}

void frmMain::reloadDatabaseState()
{
    modGlobal::QueryShared(&dllRuro::LoadOwner);
    const RecordSet* owner = modGlobal::rsShared.get();
    modGlobal::CompanyName = owner && !owner->eof() ? owner->value(QStringLiteral("Company")).toString() : QString();
    modGlobal::CloseSharedRecordset();
    setWindowTitle(ProgramTitle::mainCaption());
    showBackupNotice();
    RecordsChanged::raise(EveryRecordKind);
}

void frmMain::mnuReportsAccountReport_Click()
{
    guardedReport(&dllRuro::RefreshLawns, NoAccounts, Report::Accounts);
}

void frmMain::mnuReportsPastDueAccounts_Click()
{
    guardedReport(&dllRuro::RefreshPastDueAccounts, NoPastDue, Report::PastDue);
}

void frmMain::mnuReportSchedule_Click()
{
    guardedReport(&dllRuro::RefreshLawns, NoAccounts, Report::Schedule);
}

void frmMain::mnuReportMaintenance_Click()
{
    guardedReport(&dllRuro::RefreshMaintenance, NoEquipment, Report::Maintenance);
}

void frmMain::mnuReportMaintenanceSchedules_Click()
{
    guardedReport(&dllRuro::RefreshMaintenance, NoEquipment, Report::MaintenanceSchedules);
}

void frmMain::mnuAddInvoiceMany_Click()
{
    guardedForm(&dllRuro::RefreshLawns, NoAccounts, ChildForm::InvoiceMany);
}

void frmMain::mnuReportsServiceDue_Click()
{
    openForm(ChildForm::ServiceDue);
}

void frmMain::mnuReportsInvoices_Click()
{
    guardedForm(&dllRuro::RefreshInvoices, NoInvoices, ChildForm::InvoiceList);
}

void frmMain::mnuUtilsVoidPayment_Click()
{
    guardedForm(&dllRuro::RefreshVoidPayments, NoPaymentsToVoid, ChildForm::VoidPayment);
}

void frmMain::mnuUtilsVoidInvoice_Click()
{
    guardedForm(&dllRuro::RefreshVoidInvoices, NoInvoicesToVoid, ChildForm::VoidInvoice);
}

void frmMain::mnuReportsCustomerStatement_Click()
{
    guardedForm(&dllRuro::RefreshLawns, NoAccounts, ChildForm::CustomerStatement);
}

void frmMain::mnuReportsAllStatements_Click()
{
    const QDate today = QDate::currentDate();
    frmCustomerStatement::saveAllStatements(this, reports::defaultStatementStart(today), today);
}

void frmMain::mnuReportsReceivablesAging_Click()
{
    guardedReport(&dllRuro::RefreshLawns, NoAccounts, Report::ReceivablesAging);
}

void frmMain::mnuWindowCascade_Click()
{
    WindowArranger::cascade(m_mdiArea);
}

void frmMain::mnuWindowV_Click()
{
    WindowArranger::tileSideBySide(m_mdiArea);
}

void frmMain::mnuWindowH_Click()
{
    WindowArranger::tileStacked(m_mdiArea);
}

void frmMain::mnuWindowArrangeIcons_Click()
{
    WindowArranger::arrangeIcons(m_mdiArea);
}

void frmMain::mnuWindowClose_Click()
{
    if (QMdiSubWindow* active = m_mdiArea->activeSubWindow())
        active->close();
}

void frmMain::mnuWindowCloseAll_Click()
{
    // Each form asks about changes it would lose; one kept stays open.
    m_mdiArea->closeAllSubWindows();
}

void frmMain::mnuHelpShowHelp_Click()
{
    HelpWindow::showTopic(modGlobal::HelpFile, activeHelpTopic());
}

void frmMain::mnuHelpCheckUpdates_Click()
{
    QDesktopServices::openUrl(QUrl(ProgramTitle::ProductPage));
}

void frmMain::mnuHelpAbout_Click()
{
    frmAbout about(this);
    about.Form_Load();
    about.exec();
}
