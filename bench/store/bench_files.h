#pragma once

#include "bench_database.h"

#include <string>

// The database files shared by the raw and the store benchmarks of one run, made on
// first use so that a filtered run builds only what it needs.
namespace benchfiles {

// A file with this many accounts, never written to.
BenchDatabase& accounts(int count);

// The file that the AddRuro round trips of both sides append to.
BenchDatabase& inserts();

inline constexpr int InsertFileStartAccounts = 10000;
inline constexpr int LargeList = 100000;
inline constexpr int SmallList = 10000;

std::string benchmarkName(const char* operation, int accounts, const char* side);

} // namespace benchfiles
