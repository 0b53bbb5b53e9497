// The account list to PDF at scale, against the floor of a bare ruled table.
//   report_pdf_bench make-data FOLDER ACCOUNTS   sample program folder and accounts.csv
//   report_pdf_bench engine FOLDER OUT.pdf       cmdAccounts, layout, PDF through the report engine
//   report_pdf_bench layout FOLDER REPEATS       cmdAccounts laid out into the items of every page, no
//                                                painting; the fastest of REPEATS layouts
//   report_pdf_bench bare FOLDER OUT.pdf         the same rows as a plain ruled table, QPdfWriter + QPainter
// Prints one line: mode, rows, pages, seconds to fetch, seconds to lay out and write
// the PDF, pages per second, and the process's peak resident memory.
#include "SampleDatabase.h"

#include "reports/data/DataReport.h"
#include "reports/definitions/ReportId.h"
#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportOutput.h"
#include "reports/engine/ValueFormats.h"

#include "db/Connection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>

using namespace reports;

namespace {

long peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

void printFigures(const char* mode, int rows, int pages, double fetch, double render)
{
    std::printf("%-6s rows=%d pages=%d fetch_s=%.3f render_s=%.3f pages_per_s=%.0f peak_rss_mib=%.1f\n", mode, rows,
                pages, fetch, render, render > 0 ? pages / render : 0.0, peakResidentKiB() / 1024.0);
}

int runEngine(const QString& outPath)
{
    QElapsedTimer clock;
    clock.start();
    dataReport().execute(ReportCommand::cmdAccounts);
    const CommandRowsPtr rows = dataReport().recordSet(ReportCommand::cmdAccounts);
    const double fetch = clock.nsecsElapsed() / 1e9;

    clock.restart();
    const ReportLayout layout(reportDefinition(ReportId::rptAccounts), rows,
                              QStringLiteral("Greene Lawn & Garden"), QDate::currentDate());
    if (!writePdf(layout, outPath, QStringLiteral("Account List")))
        return 1;
    printFigures("engine", rows->rows->recordCount(), layout.pageCount(), fetch, clock.nsecsElapsed() / 1e9);
    return 0;
}

// Everything the engine does before it paints: the pages and, for each page, its
// items with their texts, fonts and sizes.
int runLayout(int repeats)
{
    QElapsedTimer clock;
    clock.start();
    dataReport().execute(ReportCommand::cmdAccounts);
    const CommandRowsPtr rows = dataReport().recordSet(ReportCommand::cmdAccounts);
    const double fetch = clock.nsecsElapsed() / 1e9;

    double fastest = 0;
    double paginate = 0;
    int pages = 0;
    qsizetype items = 0;
    for (int run = 0; run < std::max(1, repeats); ++run) {
        clock.restart();
        const ReportLayout layout(reportDefinition(ReportId::rptAccounts), rows,
                                  QStringLiteral("Greene Lawn & Garden"), QDate::currentDate());
        const double paginated = clock.nsecsElapsed() / 1e9;
        items = 0;
        for (int page = 0; page < layout.pageCount(); ++page)
            items += qsizetype(layout.pageItems(page).size());
        const double seconds = clock.nsecsElapsed() / 1e9;
        if (run == 0 || seconds < fastest) {
            fastest = seconds;
            paginate = paginated;
        }
        pages = layout.pageCount();
    }
    std::printf("layout rows=%d pages=%d items=%lld fetch_s=%.3f layout_s=%.3f (paginate_s=%.3f pages_s=%.3f)\n",
                rows->rows->recordCount(), pages, qlonglong(items), fetch, fastest, paginate, fastest - paginate);
    return 0;
}

// What a programmer writes who needs the rows on paper and nothing else: a title,
// the headings, the rows in ruled cells, a page number; no engine in between.
int runBare(const QString& outPath)
{
    QElapsedTimer clock;
    clock.start();
    ruro::Connection connection;
    connection.setConnectionString(QStringLiteral("Data Source=ruro/ruro.mow"));
    connection.open();
    const RecordSetPtr rows = connection.execute(
        QStringLiteral("SELECT RuroID, Company, Address, City, AcctBalance, Fee, Schedule FROM tblMain"));
    const double fetch = clock.nsecsElapsed() / 1e9;

    clock.restart();
    QPdfWriter writer(outPath);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                     QMarginsF(25, 50, 25, 20), QPageLayout::Point));
    QPainter painter(&writer);
    const double unit = writer.resolution() / 1440.0; // device units per twip
    const int lefts[] = {144, 1152, 4608, 8064, 11088, 12384, 13104, 14400};
    const char* const headings[] = {"Acct ID", "Customer / Company", "Address", "City", "Acct Balance", "Fee",
                                    "Schedule"};
    const double rowHeight = 435 * unit;
    const int rowsPerPage = 18;
    QFont regular(QStringLiteral("Liberation Sans"));
    regular.setPointSizeF(8.25);
    QFont bold = regular;
    bold.setBold(true);
    QFont title = bold;
    title.setPointSizeF(20.25);
    painter.setPen(QPen(Qt::black, 10 * unit));

    const int count = rows->recordCount();
    const int pages = std::max(1, (count + rowsPerPage - 1) / rowsPerPage);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.setFont(title);
        painter.drawText(QRectF(0, 0, 14595 * unit, 500 * unit), Qt::AlignHCenter, QStringLiteral("Greene Lawn & Garden"));
        painter.setFont(bold);
        double y = 1728 * unit;
        for (int c = 0; c < 7; ++c)
            painter.drawText(QRectF(lefts[c] * unit, y, (lefts[c + 1] - lefts[c]) * unit, rowHeight), Qt::AlignCenter,
                             QString::fromLatin1(headings[c]));
        painter.drawLine(QLineF(lefts[0] * unit, y, lefts[7] * unit, y));
        painter.setFont(regular);
        const int first = page * rowsPerPage;
        const int last = std::min(count, first + rowsPerPage);
        for (int row = first; row <= last; ++row) {
            y += rowHeight;
            painter.drawLine(QLineF(lefts[0] * unit, y, lefts[7] * unit, y));
            if (row == last)
                break;
            for (int c = 0; c < 7; ++c) {
                const bool money = c == 4 || c == 5;
                const QString text = money ? formatMoney(rows->valueAt(row, c).toDouble()) : rows->textAt(row, c);
                painter.drawText(QRectF(lefts[c] * unit, y, (lefts[c + 1] - lefts[c]) * unit, rowHeight),
                                 (money ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter, text);
            }
        }
        for (const int left : lefts)
            painter.drawLine(QLineF(left * unit, 1728 * unit, left * unit, y));
        painter.drawText(QPointF(144 * unit, 10600 * unit), QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages));
    }
    painter.end();
    printFigures("bare", count, pages, fetch, clock.nsecsElapsed() / 1e9);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: report_pdf_bench make-data|engine|bare|layout FOLDER ACCOUNTS|OUT.pdf|REPEATS\n");
        return 2;
    }
    const QString mode = arguments.at(0);
    const QString folder = QDir(arguments.at(1)).absolutePath();
    if (mode == QLatin1String("make-data")) {
        createSampleDatabase(folder, arguments.at(2).toInt(), 0);
        writeAccountsCsv(folder, QDir(folder).filePath(QStringLiteral("accounts.csv")));
        return 0;
    }
    const QString outPath = QDir(arguments.at(2)).absolutePath();
    QDir::setCurrent(folder);
    if (mode == QLatin1String("layout"))
        return runLayout(arguments.at(2).toInt());
    if (mode == QLatin1String("engine"))
        return runEngine(outPath);
    if (mode == QLatin1String("bare"))
        return runBare(outPath);
    return 2;
}
