#!/usr/bin/env bash
# The home view's first paint against the main window's first paint of a build without
# it, side by side in one run under Xvfb, each on a database of ROWS accounts with two
# invoices each (and one payment each where the build keeps payments). BASELINE is a
# build folder, or a revision whose start-up bench is built in a scratch folder first.
#   bench/shell/home_bench.sh BUILD_DIR BASELINE [ROWS=100000] [RUNS=15]
set -euo pipefail
build="$(cd "${1:?build directory}" && pwd)"
baseline="${2:?baseline build folder or revision}"
rows="${3:-100000}"
runs="${4:-15}"
root="$(git -C "$(dirname "${BASH_SOURCE[0]}")" rev-parse --show-toplevel)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [ -x "$baseline/bench/bench_shell_startup" ]; then
    before="$(cd "$baseline" && pwd)"
else
    mkdir "$work/src"
    git -C "$root" archive "$baseline" | tar -x -C "$work/src"
    cp "$root/bench/shell/StartupBench.cpp" "$work/src/bench/shell/StartupBench.cpp"
    echo "building the start-up bench of $baseline ..." >&2
    cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$work/build" --target bench_shell_startup >/dev/null
    before="$work/build"
fi

for side in before after; do
    [ "$side" = before ] && from="$before" || from="$build"
    mkdir -p "$work/$side"
    cp -a "$from/program/help" "$from/program/images" "$from/program/text" "$work/$side/"
    "$from/bench/bench_shell_startup" prepare "$work/$side" "$rows"
done

cat > "$work/measure.sh" <<'MEASURE'
#!/usr/bin/env bash
set -euo pipefail
work="$1"; before="$2"; after="$3"; runs="$4"
# One launch: milliseconds from launch to each clock the bench prints.
measure() { # binary mode folder clock...
    local bench="$1" mode="$2" folder="$3" start output line=""
    shift 3
    rm -f "$folder/sodwick.lock"
    start=$(date +%s%N)
    output="$(timeout 60 "$bench" "$mode" "$folder")"
    for clock in "$@"; do
        line+="$(( ($(echo "$output" | awk -v c="$clock" '$1 == c {print $2}') - start) / 1000 )) "
    done
    echo "$line"
}
median() { sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)] / 1000}'; }
measure "$before/bench/bench_shell_startup" sodwick "$work/before" first-paint-ns >/dev/null  # warm the caches
measure "$after/bench/bench_shell_startup" home "$work/after" first-paint-ns figures-ns >/dev/null
: > "$work/before.txt"; : > "$work/main.txt"; : > "$work/home.txt"
for _ in $(seq 1 "$runs"); do
    measure "$before/bench/bench_shell_startup" sodwick "$work/before" first-paint-ns >> "$work/before.txt"
    measure "$after/bench/bench_shell_startup" sodwick "$work/after" first-paint-ns >> "$work/main.txt"
    measure "$after/bench/bench_shell_startup" home "$work/after" first-paint-ns figures-ns >> "$work/home.txt"
done
first=$(awk '{print $1}' "$work/before.txt" | median)
main=$(awk '{print $1}' "$work/main.txt" | median)
home=$(awk '{print $1}' "$work/home.txt" | median)
figures=$(awk '{print $2}' "$work/home.txt" | median)
printf 'launch to ...                                     median of %d, ms\n' "$runs"
printf '  baseline: the main window'"'"'s first paint          %7.1f\n' "$first"
printf '  this build: the main window'"'"'s first paint        %7.1f\n' "$main"
printf '  this build: the home view'"'"'s first paint          %7.1f   (%.2f x the baseline)\n' "$home" \
    "$(echo "$home / $first" | bc -l)"
printf '  this build: the home view'"'"'s figures on screen    %7.1f   (%.2f x the baseline)\n' "$figures" \
    "$(echo "$figures / $first" | bc -l)"
MEASURE
chmod +x "$work/measure.sh"
echo "Accounts in each database: $rows"
xvfb-run -a -s "-screen 0 1280x800x24" "$work/measure.sh" "$work" "$before" "$build" "$runs"
