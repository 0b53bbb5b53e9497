#pragma once

#include <cstdint>

// How many calls each repetition of a benchmark times; both sides use the same plan.
// Repetitions are short so that, interleaved at random, a burst of disk or processor
// load from elsewhere falls on both sides alike: run.sh asks for 10 of them, which
// makes 2,000 AddRuro round trips per side. The AddRuro round trips of the two sides
// alternate call by call, since a commit waits on the disk that other work shares.
namespace plan {

inline constexpr int AddRuroCalls = 200;
inline constexpr int SmallListCalls = 10;
inline constexpr int LargeListCalls = 2;
inline constexpr int NewIdCalls = 100;
inline constexpr int RefreshCalls = 10;

// The accounts that the AddRuro round trips insert.
inline constexpr std::uint32_t InsertSeed = 41;

inline constexpr const char* LoadLawnsSql = "SELECT * FROM tblMain;";
inline constexpr const char* GetNewRuroIdSql = "SELECT seq AS [NewRuroID] FROM sqlite_sequence WHERE name = 'tblMain'";
inline constexpr const char* RefreshLawnsSql = "SELECT RuroID FROM tblMain;";

} // namespace plan

void registerRawSqliteBenchmarks();
void registerStoreBenchmarks();
void registerPairedAddRuroBenchmark();
