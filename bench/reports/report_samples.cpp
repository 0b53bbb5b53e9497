// Renders every report over a sample database, to look at them: each report as a
// PDF file (with this week's route sheet, and the first three accounts invoiced as
// one batch), or, with --preview, the program's report windows in an MDI area.
//   report_samples OUTPUT_FOLDER [ACCOUNTS [EQUIPMENT]] [--preview]
#include "SampleDatabase.h"

#include "reports/ReportWindows.h"
#include "reports/data/DataReport.h"
#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportOutput.h"
#include "reports/InvoicesPdf.h"
#include "route/RouteSheet.h"

#include "dllRuro.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cstdio>

using namespace reports;

namespace {
const QString CompanyName = QStringLiteral("Greene Lawn & Garden");
constexpr ReportId AllReports[] = {ReportId::rptAccounts,      ReportId::rptPastDue,       ReportId::rptSchedule,
                                   ReportId::rptMaintSchedule, ReportId::rptScheduleMaint, ReportId::rptInvoice};
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const bool preview = arguments.removeAll(QStringLiteral("--preview")) > 0;
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: report_samples OUTPUT_FOLDER [ACCOUNTS [EQUIPMENT]] [--preview]\n");
        return 2;
    }
    const QDir output(QDir(arguments.at(0)).absolutePath());
    output.mkpath(QStringLiteral("program"));
    const int accounts = arguments.size() > 1 ? arguments.at(1).toInt() : 24;
    const int equipment = arguments.size() > 2 ? arguments.at(2).toInt() : 14;
    createSampleDatabase(output.filePath(QStringLiteral("program")), accounts, equipment);
    QDir::setCurrent(output.filePath(QStringLiteral("program")));

    if (preview) {
        QMainWindow window;
        auto* area = new QMdiArea(&window);
        window.setCentralWidget(area);
        window.setWindowTitle(QStringLiteral("Sodwick  -  2.0"));
        window.resize(1280, 900);
        window.show();
        showReport(*area, ReportId::rptAccounts, CompanyName);
        showInvoiceReport(*area, QStringLiteral("I-1"), CompanyName);
        showReport(*area, ReportId::rptSchedule, CompanyName);
        return app.exec();
    }

    for (const ReportId report : AllReports) {
        DataReport& data = dataReport();
        const ReportCommand command = boundCommand(report);
        data.execute(command, QStringLiteral("I-1"));
        const ReportLayout layout(reportDefinition(report), data.recordSet(command), CompanyName, QDate::currentDate());
        const QString path = output.filePath(layout.definition().name + QStringLiteral(".pdf"));
        if (!writePdf(layout, path, layout.definition().name))
            return 1;
        std::printf("%s: %d page(s)\n", qPrintable(path), layout.pageCount());
    }

    DataReport& data = dataReport();
    const auto route = route::routeSheet(route::readWeek(data.conReport, route::weekStart(QDate::currentDate())),
                                         CompanyName, QDate::currentDate());
    const QString routePath = output.filePath(route->definition().name + QStringLiteral(".pdf"));
    if (!writePdf(*route, routePath, route->definition().name))
        return 1;
    std::printf("%s: %d page(s)\n", qPrintable(routePath), route->pageCount());

    dllRuro store(output.filePath(QStringLiteral("program")));
    const RecordSetPtr lawns = store.LoadInvoices();
    QList<dllRuro::NewInvoice> batch;
    for (int row = 0; row < 3 && row < lawns->recordCount(); ++row) {
        QStringList text{QString()};
        for (int column = 1; column <= 5; ++column)
            text << lawns->textAt(row, column);
        text << lawns->textAt(row, 0) << QStringLiteral("Spring clean-up included.");
        const double fee = lawns->valueAt(row, 6).toDouble();
        batch.append({text, {fee, 0, fee, 0, 0}, QDate::currentDate().startOfDay(), {}});
    }
    QStringList ids;
    if (store.AddInvoices(batch)) {
        for (const dllRuro::NewInvoice& invoice : batch)
            ids << invoice.strText[0];
    }
    const QString batchPath = output.filePath(QStringLiteral("InvoiceBatch.pdf"));
    if (!writeInvoicesPdf(ids, batchPath, CompanyName))
        return 1;
    std::printf("%s: %lld invoice(s)\n", qPrintable(batchPath), (long long)ids.size());
    releaseReportData();
    return 0;
}
