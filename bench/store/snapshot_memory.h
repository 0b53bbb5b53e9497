#pragma once

#include <QString>
#include <optional>
#include <string>

// What holding the whole account list in memory costs: measured in a fresh process
// per side, so that one side's peak never hides in another's.
struct SnapshotMemory
{
    long long peakGrowth = 0;     // VmHWM after the load minus VmRSS before it
    long long retainedGrowth = 0; // VmRSS while the rows are held minus VmRSS before
    long long recordSetBytes = 0; // RecordSet::byteSize(), store side only
    long long rows = 0;
    bool peakWasReset = false;    // false: the peak may include earlier highs
};

// The sides measured: "store" (dllRuro::LoadLawns), "raw" (rows stepped into
// std::string) and "raw_qstring" (rows stepped into QString).
SnapshotMemory measureSnapshotInChildProcess(const std::string& side, const QString& folder);

// The child's side of it: the arguments that ask for a measurement, and running it.
std::optional<int> runSnapshotProbeIfAsked(int argc, char** argv);
