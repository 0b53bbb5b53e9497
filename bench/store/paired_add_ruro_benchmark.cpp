#include "account_values.h"
#include "bench_files.h"
#include "benchmark_plan.h"
#include "operation_samples.h"
#include "raw_sqlite_operations.h"
#include "store_arguments.h"

#include <dllRuro.h>

namespace {

bool rawAddRuro(const std::string& path, const AccountValues& account)
{
    return rawsqlite::succeeds([&] {
        rawsqlite::addRuro(path, account);
        return true;
    });
}

// One raw round trip and one store round trip per iteration, the first of the two
// changing every time, into the same file: a stall of the shared disk then costs
// both sides alike. Each side's calls are kept as its own samples.
void addRuroPaired(benchmark::State& state)
{
    BenchDatabase& file = benchfiles::inserts();
    const std::string path = file.path();
    dllRuro store(file.folder());
    AccountGenerator rawAccounts(plan::InsertSeed);
    AccountGenerator storeAccounts(plan::InsertSeed);
    std::vector<CallTime> rawCalls;
    std::vector<CallTime> storeCalls;
    bool rawFirst = true;

    for (auto _ : state) {
        const AccountValues rawAccount = rawAccounts.next(file.takeNextId());
        StoreArguments storeArguments = addRuroArguments(storeAccounts.next(file.takeNextId()));
        bool rawDone = false;
        bool storeDone = false;
        const auto timeRaw = [&] {
            rawCalls.push_back(timeCall([&] { return rawAddRuro(path, rawAccount); }, rawDone));
        };
        const auto timeStore = [&] {
            storeCalls.push_back(timeCall(
                [&] { return store.AddRuro(storeArguments.text, storeArguments.fee, storeArguments.startDate); },
                storeDone));
        };
        if (rawFirst) {
            timeRaw();
            timeStore();
        } else {
            timeStore();
            timeRaw();
        }
        rawFirst = !rawFirst;
        if (!rawDone || !storeDone) {
            state.SkipWithError(rawDone ? "the store's AddRuro failed" : "the raw AddRuro failed");
            return;
        }
        state.SetIterationTime(rawCalls.back().wallSeconds + storeCalls.back().wallSeconds);
    }
    state.counters["raw_median_ms"] = medianWallSeconds(rawCalls) * 1e3;
    state.counters["store_median_ms"] = medianWallSeconds(storeCalls) * 1e3;
    OperationSamples::addRepetition(benchfiles::benchmarkName("AddRuro", 0, "raw"), std::move(rawCalls));
    OperationSamples::addRepetition(benchfiles::benchmarkName("AddRuro", 0, "store"), std::move(storeCalls));
}

} // namespace

void registerPairedAddRuroBenchmark()
{
    benchmark::RegisterBenchmark("AddRuro/raw+store_paired", addRuroPaired)
        ->Iterations(plan::AddRuroCalls)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}
