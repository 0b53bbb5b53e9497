#include "LedgerReports.h"

#include "reports/data/DataReport.h"
#include "reports/definitions/ReportBuilders.h"
#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportOutput.h"
#include "reports/preview/ReportPreview.h"

#include "shell/ProgramTitle.h"
#include "shell/WindowArranger.h"

#include <QComboBox>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

namespace reports {

namespace {

const QString StatementName = QStringLiteral("rptStatement");
const QString AgingName = QStringLiteral("rptReceivablesAging");

std::shared_ptr<const ReportDefinition> agingDefinition(AgingOrder order)
{
    static std::shared_ptr<const ReportDefinition> made[2];
    auto& definition = made[order == AgingOrder::ByName ? 1 : 0];
    if (!definition)
        definition = std::make_shared<const ReportDefinition>(builders::rptReceivablesAging(order));
    return definition;
}

std::shared_ptr<const ReportLayout> layoutOf(const ruro::statements::CustomerStatement& customer,
                                             const QString& companyName)
{
    return std::make_shared<const ReportLayout>(
        std::make_shared<const ReportDefinition>(builders::rptStatement(customer)),
        statementRows(customer.statement), companyName, QDate::currentDate());
}

void closeWindowNamed(QMdiArea& area, const QString& name)
{
    for (QMdiSubWindow* window : area.subWindowList()) {
        if (window->widget() && window->widget()->objectName() == name) {
            area.removeSubWindow(window);
            window->deleteLater();
        }
    }
}

QMdiSubWindow* showPreview(QMdiArea& area, std::shared_ptr<const ReportLayout> layout, const QString& helpTopic)
{
    auto* preview = new ReportPreview(std::move(layout));
    preview->setProperty("helpTopic", helpTopic);
    QMdiSubWindow* window = area.addSubWindow(preview);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    WindowArranger::cascade(&area);
    return window;
}

// The choice of order, on the preview's tool bar.
void addOrderChoice(QMdiArea& area, QMdiSubWindow& window, AgingOrder order, const QString& companyName)
{
    auto* bar = window.widget()->findChild<QToolBar*>(QStringLiteral("tbPreview"));
    if (!bar)
        return;
    auto* choice = new QComboBox(bar);
    choice->setObjectName(QStringLiteral("cboAgingOrder"));
    choice->addItems({QStringLiteral("Largest balance first"), QStringLiteral("By customer name")});
    choice->setCurrentIndex(order == AgingOrder::ByName ? 1 : 0);
    bar->addSeparator();
    bar->addWidget(choice);
    QObject::connect(choice, &QComboBox::currentIndexChanged, &window, [&area, companyName](int index) {
        showReceivablesAging(area, index == 1 ? AgingOrder::ByName : AgingOrder::ByTotal, companyName);
    });
}

} // namespace

QDate defaultStatementStart(const QDate& today)
{
    return today.addDays(-90);
}

std::shared_ptr<const ReportLayout> statementLayout(const QString& ruroId, const QDate& from, const QDate& to,
                                                    const QString& companyName)
{
    return layoutOf(dataReport().customerStatement(ruroId, from, to), companyName);
}

std::shared_ptr<const ReportLayout> agingLayout(AgingOrder order, const QString& companyName)
{
    const QDate today = QDate::currentDate();
    return std::make_shared<const ReportLayout>(agingDefinition(order),
                                                agingRows(dataReport().receivablesAging(today), order), companyName,
                                                today);
}

QMdiSubWindow* showStatement(QMdiArea& area, const QString& ruroId, const QDate& from, const QDate& to,
                             const QString& companyName)
{
    closeWindowNamed(area, StatementName);
    try {
        return showPreview(area, statementLayout(ruroId, from, to, companyName), QStringLiteral("statement"));
    } catch (const ruro::Error&) {
        return nullptr;
    }
}

QMdiSubWindow* showReceivablesAging(QMdiArea& area, AgingOrder order, const QString& companyName)
{
    closeWindowNamed(area, AgingName);
    std::shared_ptr<const ReportLayout> layout;
    try {
        layout = agingLayout(order, companyName);
    } catch (const ruro::Error&) {
        return nullptr;
    }
    QMdiSubWindow* window = showPreview(area, std::move(layout), QStringLiteral("aging"));
    addOrderChoice(area, *window, order, companyName);
    return window;
}

int writeAllStatements(const QString& path, const QDate& from, const QDate& to, const QString& companyName)
{
    DataReport& data = dataReport();
    const QStringList accounts = data.accountsWithBalance();
    if (accounts.isEmpty())
        return 0;
    const auto layoutAt = [&](int index) {
        return statementLayout(accounts.at(index), from, to, companyName);
    };
    if (!writePdf(int(accounts.size()), layoutAt, path, ProgramTitle::Title + QStringLiteral("  -  Statements")))
        throw ruro::Error(ruro::ErrorNumber::PathFileAccess,
                          QStringLiteral("The statements could not be saved as %1.").arg(QDir::toNativeSeparators(path)));
    return int(accounts.size());
}

} // namespace reports
