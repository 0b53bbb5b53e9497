#!/usr/bin/env bash
# Runs the record store and the raw SQLite program side by side and prints the
# comparison. Build first (Release):
#   cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build -j2
# Usage: bench/store/run.sh [build folder] [flags...]
#   Google Benchmark flags (--benchmark_filter=LoadLawns, --benchmark_repetitions=3 ...)
#   and --skip-memory, which leaves out the memory measurement.
# The database files go below $TMPDIR (default /tmp): keep it on a real disk, since
# the AddRuro round trip is measured with durable commits.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
[[ $# -gt 0 ]] && shift
binary="$build/bench/store_bench"
if [[ ! -x "$binary" ]]; then
    echo "No $binary: build the project first (Release)." >&2
    exit 1
fi
grep -q 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt" ||
    echo "Warning: $build is not a Release build; its figures are not comparable." >&2
exec "$binary" \
    --benchmark_repetitions=10 \
    --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    "$@"
