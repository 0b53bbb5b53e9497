#!/usr/bin/env bash
# The account list to PDF for 10,000 and 100,000 accounts, side by side: the report
# engine, a bare QPdfWriter + QPainter ruled table, and LibreOffice Calc converting
# the same rows from CSV. Wall time and peak memory per process; the engine and the
# bare table also print their own render time (without start-up and fetching). Each
# figure is the fastest of REPEATS runs (3 unless set), as other work on the machine
# only ever adds time.
#   bench/reports/compare_pdf.sh BUILD_DIR [ROWS...]
set -euo pipefail
build="$(cd "${1:?build directory}" && pwd)"
shift
sizes=("${@:-10000 100000}")
bench="$build/bench/report_pdf_bench"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

repeats=${REPEATS:-3}

measure() { # label, then the command; the fastest of $repeats runs: wall seconds, peak MiB
    local label=$1 best="" line
    shift
    for ((run = 0; run < repeats; run++)); do
        /usr/bin/time -f "%e %M" -o "$work/time" "$@" >"$work/out" 2>/dev/null
        read -r wall kib <"$work/time"
        line=$(printf '%-11s wall_s=%-6s peak_mib=%-7.1f %s' "$label" "$wall" "$(echo "$kib / 1024" | bc -l)" \
            "$(grep -E '^(engine|bare)' "$work/out" || true)")
        if [ -z "$best" ] || (($(echo "$wall < $best" | bc -l))); then
            best=$wall
            best_line=$line
        fi
    done
    echo "$best_line"
}

have_soffice=0
if command -v soffice >/dev/null; then
    have_soffice=1
    profile="file://$work/lo-profile"
    # The first start builds LibreOffice's profile; it is not part of the measurement.
    echo 'a,b' >"$work/warm.csv"
    soffice -env:UserInstallation="$profile" --headless --convert-to pdf --outdir "$work" "$work/warm.csv" >/dev/null 2>&1
fi

for rows in ${sizes[@]}; do
    data="$work/data-$rows"
    "$bench" make-data "$data" "$rows"
    echo "== $rows accounts"
    measure engine "$bench" engine "$data" "$work/engine.pdf"
    measure bare "$bench" bare "$data" "$work/bare.pdf"
    echo "            pdf pages: engine $(pdfinfo "$work/engine.pdf" | awk '/^Pages/ {print $2}')," \
        "bare $(pdfinfo "$work/bare.pdf" | awk '/^Pages/ {print $2}')"
    if [ "$have_soffice" = 1 ]; then
        measure libreoffice soffice -env:UserInstallation="$profile" --headless --convert-to pdf \
            --outdir "$work" "$data/accounts.csv"
        echo "            pdf pages: libreoffice $(pdfinfo "$work/accounts.pdf" | awk '/^Pages/ {print $2}')"
    fi
done
