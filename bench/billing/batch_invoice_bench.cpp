// One run, figures side by side: a batch of invoices written as Invoice Many Accounts
// writes them (one transaction, then one PDF of all of them) against the same number
// of single AddInvoice calls as the invoice form makes them (an identifier drawn, one
// durable commit each), on a sample database of ACCOUNTS accounts.
//   batch_invoice_bench [INVOICES=1000] [ACCOUNTS=10000]

#include "../reports/SampleDatabase.h"

#include "dllRuro.h"
#include "reports/InvoicesPdf.h"
#include "reports/data/DataReport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Runs = 3;

QString databaseOf(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("ruro/ruro.mow"));
}

// A fresh copy of the sample folder's database, so that every run starts alike.
void restoreSample(const QString& sample, const QString& folder)
{
    QDir(folder).mkpath(QStringLiteral("ruro"));
    QFile::remove(databaseOf(folder));
    QFile::copy(databaseOf(sample), databaseOf(folder));
}

// The first `count` accounts, as the batch form hands them to the store.
QList<dllRuro::NewInvoice> batchOf(dllRuro& store, int count)
{
    const RecordSetPtr accounts = store.LoadInvoices();
    QList<dllRuro::NewInvoice> invoices;
    const QDateTime date = QDate::currentDate().startOfDay();
    for (int row = 0; row < count && row < accounts->recordCount(); ++row) {
        QStringList text{QString()};
        for (int column = 1; column <= 5; ++column)
            text << accounts->textAt(row, column);
        text << accounts->textAt(row, 0) << QStringLiteral("Thank you");
        const double fee = accounts->valueAt(row, 6).toDouble();
        // As the form gives them: the past due shown, and the one read to check against.
        const double pastDueRead = accounts->valueAt(row, 7).toDouble();
        const double pastDue = std::max(0.0, pastDueRead);
        invoices.append({text, {fee, pastDue, fee + pastDue, 0, 0}, date, {pastDueRead, std::nullopt}});
    }
    return invoices;
}

struct BatchTimes
{
    double store = 0;
    double pdf = 0;
    qint64 pdfBytes = 0;
};

BatchTimes batch(const QString& folder, int count)
{
    dllRuro store(folder);
    QList<dllRuro::NewInvoice> invoices = batchOf(store, count);
    const QString pdf = QDir(folder).filePath(QStringLiteral("batch.pdf"));
    QElapsedTimer timer;
    timer.start();
    if (!store.AddInvoices(invoices))
        std::fprintf(stderr, "AddInvoices failed\n");
    BatchTimes times;
    times.store = double(timer.nsecsElapsed()) / 1e9;
    QStringList ids;
    for (const dllRuro::NewInvoice& invoice : invoices)
        ids << invoice.strText[0];
    timer.restart();
    if (!reports::writeInvoicesPdf(ids, pdf, QStringLiteral("Greenway Lawn Care")))
        std::fprintf(stderr, "writeInvoicesPdf failed\n");
    times.pdf = double(timer.nsecsElapsed()) / 1e9;
    times.pdfBytes = QFileInfo(pdf).size();
    reports::dataReport().release();
    return times;
}

double singles(const QString& folder, int count)
{
    dllRuro store(folder);
    QList<dllRuro::NewInvoice> invoices = batchOf(store, count);
    QElapsedTimer timer;
    timer.start();
    for (dllRuro::NewInvoice& invoice : invoices) {
        const RecordSetPtr last = store.GetNewInvoiceID();
        invoice.strText[0] = QStringLiteral("I-%1").arg(last && last->recordCount() > 0 ? last->valueAt(0, 0).toLongLong() + 1 : 1);
        if (!store.AddInvoice(invoice.strText, invoice.sngMoney, invoice.datDate))
            std::fprintf(stderr, "AddInvoice failed\n");
    }
    return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char* argv[])
{
    // The PDF is painted without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int accounts = argc > 2 ? std::atoi(argv[2]) : 10000;
    // On the disk the program uses, not in memory: the commits' syncs are what is measured.
    QTemporaryDir work(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("batch-bench-XXXXXX")));
    const QString sample = QDir(work.path()).filePath(QStringLiteral("sample"));
    const QString folder = QDir(work.path()).filePath(QStringLiteral("run"));
    createSampleDatabase(sample, accounts, 0);
    QDir().mkpath(folder);
    // The report connection reads the database relative to the current folder.
    QDir::setCurrent(folder);

    std::vector<BatchTimes> runs;
    for (int run = 0; run < Runs; ++run) {
        restoreSample(sample, folder);
        runs.push_back(batch(folder, count));
    }
    std::sort(runs.begin(), runs.end(),
              [](const BatchTimes& a, const BatchTimes& b) { return a.store + a.pdf < b.store + b.pdf; });
    const BatchTimes& median = runs[Runs / 2];

    restoreSample(sample, folder);
    const double single = singles(folder, count);

    std::printf("%d invoices on a database of %d accounts (batch: median of %d runs)\n", count, accounts, Runs);
    std::printf("  batch: AddInvoices, one transaction        %8.3f s\n", median.store);
    std::printf("  batch: one PDF of every invoice           %8.3f s  (%lld pages, %.1f MB)\n", median.pdf,
                (long long)count, double(median.pdfBytes) / 1e6);
    std::printf("  batch in all                              %8.3f s\n", median.store + median.pdf);
    std::printf("  %d single AddInvoice calls (no PDF)     %8.3f s\n", count, single);
    std::printf("  single calls / batch's store              %8.1f x\n", single / median.store);
    return 0;
}
