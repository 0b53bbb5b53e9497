#pragma once

#include "snapshot_memory.h"

#include <map>
#include <string>

// The figures of one run side by side: medians per call, store against raw, and the
// list's memory against its raw text size, each against its target.
void printTimingComparison();
void printMemoryComparison(long long rawTextBytes, int accounts, const std::map<std::string, SnapshotMemory>& sides);
