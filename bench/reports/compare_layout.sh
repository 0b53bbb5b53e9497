#!/usr/bin/env bash
# The account list's layout (every page's items, no painting) before and after a
# change, in one run: the report engine of REVISION is built with this bench in a
# scratch folder, and the two are timed in turn on the same sample rows, so that other
# work on the machine weighs on both alike. Prints the fastest of ROUNDS runs (6
# unless set) of each, and after/before.
#   bench/reports/compare_layout.sh BUILD_DIR REVISION [ACCOUNTS]
set -euo pipefail
build="$(cd "${1:?build directory}" && pwd)"
revision="${2:?revision to compare with}"
rows="${3:-100000}"
rounds=${ROUNDS:-6}
root="$(git -C "$(dirname "${BASH_SOURCE[0]}")" rev-parse --show-toplevel)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

mkdir "$work/src"
git -C "$root" archive "$revision" | tar -x -C "$work/src"
rm -rf "$work/src/bench/reports"
cp -r "$root/bench/reports" "$work/src/bench/reports"
echo "building the report engine of $revision ..." >&2
cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$work/build" --target report_pdf_bench >/dev/null

"$build/bench/report_pdf_bench" make-data "$work/data" "$rows" 2>/dev/null

seconds() { sed -E 's/.*layout_s=([0-9.]+).*/\1/'; }
fastest() { # label, binary: the line of the fastest run so far, kept in $work/label
    local line
    line=$("$2" layout "$work/data" 5 2>/dev/null)
    if [ ! -f "$work/$1" ] || (($(echo "$(seconds <<<"$line") < $(seconds <"$work/$1")" | bc -l))); then
        echo "$line" >"$work/$1"
    fi
}
for ((round = 0; round < rounds; round++)); do
    fastest before "$work/build/bench/report_pdf_bench"
    fastest after "$build/bench/report_pdf_bench"
done
echo "before ($revision) $(cat "$work/before")"
echo "after              $(cat "$work/after")"
echo "after/before $(echo "scale=3; $(seconds <"$work/after") / $(seconds <"$work/before")" | bc -l)"
