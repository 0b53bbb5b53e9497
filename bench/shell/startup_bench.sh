#!/usr/bin/env bash
# Start-up to first paint of the main window under Xvfb: Sodwick on a database with a
# profile and ROWS accounts, side by side with a bare Qt program of the same frame.
#   bench/shell/startup_bench.sh [ROWS=100000] [RUNS=15]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
rows="${1:-100000}"
runs="${2:-15}"
bench="$root/build/bench/bench_shell_startup"
[ -x "$bench" ] || { echo "Build first: $bench is missing" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -a "$root/build/program/help" "$root/build/program/images" "$root/build/program/text" "$work/"
"$bench" prepare "$work" "$rows"

cat > "$work/measure.sh" <<'MEASURE'
#!/usr/bin/env bash
set -euo pipefail
bench="$1"; folder="$2"; runs="$3"
measure() { # mode args...
    local start output paint
    start=$(date +%s%N)
    output="$("$bench" "$@")"
    paint=$(echo "$output" | awk '/first-paint-ns/ {print $2}')
    echo "$(( (paint - start) / 1000 )) $(echo "$output" | awk '/in-process-ms/ {print $2}')"
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
"$bench" bare >/dev/null; "$bench" sodwick "$folder" >/dev/null   # warm the caches
: > "$folder/bare.txt"; : > "$folder/sodwick.txt"
for _ in $(seq 1 "$runs"); do
    measure bare >> "$folder/bare.txt"
    rm -f "$folder/sodwick.lock"
    measure sodwick "$folder" >> "$folder/sodwick.txt"
done
for name in bare sodwick; do
    launch=$(awk '{print $1 / 1000}' "$folder/$name.txt" | median)
    inproc=$(awk '{print $2}' "$folder/$name.txt" | median)
    printf '%-8s launch-to-first-paint %7.1f ms   main()-to-first-paint %7.1f ms   (median of %d)\n' \
        "$name" "$launch" "$inproc" "$runs"
done
MEASURE
chmod +x "$work/measure.sh"
echo "Accounts in the database: $rows"
xvfb-run -a -s "-screen 0 1280x800x24" "$work/measure.sh" "$bench" "$work" "$runs"
