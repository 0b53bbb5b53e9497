#include "bench_files.h"
#include "benchmark_plan.h"
#include "operation_samples.h"
#include "raw_sqlite_operations.h"

namespace {

using benchfiles::benchmarkName;

template <typename Query>
void registerList(const char* operation, int accounts, const char* side, const char* sql, int calls, int expectedRows,
                  Query query)
{
    const std::string name = benchmarkName(operation, accounts, side);
    benchmark::RegisterBenchmark(name.c_str(),
                                 [=](benchmark::State& state) {
                                     const std::string path = benchfiles::accounts(accounts).path();
                                     timeEachCall(state, name, noInput, [&](int) {
                                         return rawsqlite::succeeds([&] {
                                             const auto rows = query(path, sql);
                                             benchmark::DoNotOptimize(rows.cells.data());
                                             return rows.cells.size() == rows.columns.size() * size_t(expectedRows);
                                         });
                                     });
                                 })
        ->Iterations(calls)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace

void registerRawSqliteBenchmarks()
{
    for (const int accounts : {benchfiles::SmallList, benchfiles::LargeList}) {
        const int calls = accounts == benchfiles::SmallList ? plan::SmallListCalls : plan::LargeListCalls;
        registerList("LoadLawns", accounts, "raw", plan::LoadLawnsSql, calls, accounts,
                     rawsqlite::queryIntoStdStrings);
        registerList("LoadLawns", accounts, "raw_qstring", plan::LoadLawnsSql, calls, accounts,
                     rawsqlite::queryIntoQStrings);
    }
    registerList("GetNewRuroID", benchfiles::LargeList, "raw", plan::GetNewRuroIdSql, plan::NewIdCalls, 1,
                 rawsqlite::queryIntoStdStrings);
    registerList("RefreshLawns", benchfiles::LargeList, "raw", plan::RefreshLawnsSql, plan::RefreshCalls,
                 benchfiles::LargeList, rawsqlite::queryIntoStdStrings);
}
