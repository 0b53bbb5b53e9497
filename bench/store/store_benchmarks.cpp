#include "bench_files.h"
#include "benchmark_plan.h"
#include "operation_samples.h"

#include <dllRuro.h>

namespace {

using benchfiles::benchmarkName;

void registerQuery(const char* operation, int accounts, int calls, int expectedRows, RecordSetPtr (dllRuro::*query)())
{
    const std::string name = benchmarkName(operation, accounts, "store");
    benchmark::RegisterBenchmark(name.c_str(),
                                 [=](benchmark::State& state) {
                                     dllRuro store(benchfiles::accounts(accounts).folder());
                                     timeEachCall(state, name, noInput, [&](int) {
                                         const RecordSetPtr rows = (store.*query)();
                                         return rows && rows->recordCount() == expectedRows;
                                     });
                                 })
        ->Iterations(calls)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace

void registerStoreBenchmarks()
{
    for (const int accounts : {benchfiles::SmallList, benchfiles::LargeList}) {
        const int calls = accounts == benchfiles::SmallList ? plan::SmallListCalls : plan::LargeListCalls;
        registerQuery("LoadLawns", accounts, calls, accounts, &dllRuro::LoadLawns);
    }
    registerQuery("GetNewRuroID", benchfiles::LargeList, plan::NewIdCalls, 1, &dllRuro::GetNewRuroID);
    registerQuery("RefreshLawns", benchfiles::LargeList, plan::RefreshCalls, benchfiles::LargeList,
                  &dllRuro::RefreshLawns);
}
