// The record store against a raw SQLite C API program doing the same work on the
// same files, in one run: every benchmark of both sides (interleave them with
// --benchmark_enable_random_interleaving), then the comparison tables, then the
// list's memory measured in fresh processes.

#include "bench_files.h"
#include "benchmark_plan.h"
#include "comparison_table.h"
#include "raw_sqlite_operations.h"
#include "same_statement_check.h"
#include "snapshot_memory.h"

#include <benchmark/benchmark.h>

#include <QDir>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <thread>

namespace {

const char* const SkipMemoryOption = "--skip-memory";

std::string loadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string line;
    std::getline(file, line);
    return line;
}

bool takeOption(int& argc, char** argv, const char* option)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0) {
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            return true;
        }
    }
    return false;
}

void measureListMemory()
{
    BenchDatabase& file = benchfiles::accounts(benchfiles::LargeList);
    const long long textBytes = rawsqlite::tableTextBytes(file.path(), "tblMain");
    std::map<std::string, SnapshotMemory> sides;
    for (const char* side : {"store", "raw", "raw_qstring"})
        sides[side] = measureSnapshotInChildProcess(side, file.folder());
    printMemoryComparison(textBytes, file.accounts(), sides);
}

} // namespace

int main(int argc, char** argv)
{
    if (const auto probeResult = runSnapshotProbeIfAsked(argc, argv))
        return *probeResult;

    const bool skipMemory = takeOption(argc, argv, SkipMemoryOption);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    const std::string mismatch = firstAddRuroStatementMismatch(500);
    if (!mismatch.empty()) {
        std::fprintf(stderr, "The raw program does not execute the store's INSERT:\n%s\n", mismatch.c_str());
        return 1;
    }

    std::printf("Databases in %s; %u cores; load average at start: %s\n", qPrintable(QDir::tempPath()),
                std::thread::hardware_concurrency(), loadAverage().c_str());
    std::fflush(stdout);

    registerPairedAddRuroBenchmark();
    registerRawSqliteBenchmarks();
    registerStoreBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    printTimingComparison();
    if (!skipMemory)
        measureListMemory();
    std::printf("\nLoad average at end: %s\n", loadAverage().c_str());
    return 0;
}
