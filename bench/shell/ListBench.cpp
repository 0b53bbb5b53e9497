// A list of 100,000 accounts (LoadLawns' rows) through RecordSetModel and its sort
// proxy: filling the list, and a click on a text, an amount and a date column.
#include "TestDatabase.h"

#include "dllRuro.h"
#include "shell/RecordSetModel.h"
#include "shell/RecordSetSortProxy.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int Accounts = 100000;

const QList<ListColumn> LawnColumns{{QStringLiteral("RuroID"), QStringLiteral("Account")},
                                    {QStringLiteral("Company"), QStringLiteral("Company")},
                                    {QStringLiteral("Address"), QStringLiteral("Address")},
                                    {QStringLiteral("City"), QStringLiteral("City")},
                                    {QStringLiteral("Fee"), QStringLiteral("Fee"), ColumnFormat::Money},
                                    {QStringLiteral("StartDate"), QStringLiteral("Start"), ColumnFormat::ShortDate},
                                    {QStringLiteral("AcctBalance"), QStringLiteral("Balance"), ColumnFormat::Money}};

RecordSetPtr lawns()
{
    static TestDatabase db;
    static RecordSetPtr records = [] {
        db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                               "INSERT INTO tblMain (RuroID, Company, Address, City, Fee, StartDate, AcctBalance) "
                               "SELECT 'L-' || i, 'Company ' || ((i * 7919) % %1), i || ' Elm Street', 'Springfield', "
                               "(i * 37) % 500 + 0.25, ((i % 12) + 1) || '/' || ((i % 28) + 1) || '/' || (1990 + i % 30), "
                               "(i * 13) % 1000 FROM n;")
                    .arg(Accounts));
        dllRuro store(db.folder());
        return store.LoadLawns();
    }();
    return records;
}

void BM_FillList(benchmark::State& state)
{
    const RecordSetPtr records = lawns();
    for (auto _ : state) {
        RecordSetModel model(LawnColumns);
        RecordSetSortProxy proxy(&model);
        model.setRecordSet(records);
        benchmark::DoNotOptimize(proxy.rowCount());
    }
    state.counters["rows"] = records->recordCount();
}
BENCHMARK(BM_FillList)->Unit(benchmark::kMillisecond);

void BM_SortColumn(benchmark::State& state)
{
    const RecordSetPtr records = lawns();
    RecordSetModel model(LawnColumns);
    RecordSetSortProxy proxy(&model);
    model.setRecordSet(records);
    const int column = int(state.range(0));
    Qt::SortOrder order = Qt::DescendingOrder;
    for (auto _ : state) {
        proxy.sort(column, order);
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
}
BENCHMARK(BM_SortColumn)->Arg(1)->ArgName("company")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortColumn)->Arg(4)->ArgName("fee")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortColumn)->Arg(5)->ArgName("start-date")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
