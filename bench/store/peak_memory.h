#pragma once

#include <string>
#include <vector>

// Resident memory of this process, from /proc/self/status.
struct ResidentMemory
{
    long long currentBytes = 0; // VmRSS
    long long peakBytes = 0;    // VmHWM
};

ResidentMemory residentMemory();

// Starts the peak (VmHWM) again from the current resident size; false where the
// kernel does not allow it, and the peak then still holds earlier highs.
bool resetPeakMemory();

// Runs this same executable with the given arguments in a fresh process, so that its
// peak memory belongs to one measurement only, and returns what it printed.
std::string runSelfInChildProcess(const std::vector<std::string>& arguments);
