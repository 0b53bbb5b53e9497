#!/usr/bin/env bash
# Drives Restore Database... and Import Accounts from CSV... under a virtual X display on
# a copy of the program folder and saves pictures of the Utils menu, the restore's
# confirmation and refusal, the import's mapping and preview and its report, in the
# given folder (default: build/screenshots). The build's own database is never touched.
#   tools/data-screenshots.sh [output-folder]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-$root/build/screenshots}")"
source "$root/tools/fresh-program-copy.sh"
fresh_program_copy "$root"
mkdir -p "$out"

program="$work/program"
sqlite3 "$program/ruro/ruro.mow" \
    "INSERT INTO tblOwner (OwnerID, Company) VALUES ('O-1', 'Greenway Lawn Care');
     INSERT INTO tblMain (RuroID, LName, FName, Address) VALUES ('L-1', 'Kim', 'Bo', '1 Elm St');"
# A backup with a few records, a text file posing as one, and a CSV with faults.
cp "$program/ruro/ruro.mow" "$work/backup.mow"
sqlite3 "$work/backup.mow" \
    "INSERT INTO tblMain (RuroID, LName) VALUES ('L-2', 'Ray'), ('L-3', 'Fay');
     INSERT INTO tblEquip (EquipID) VALUES ('M-1');
     INSERT INTO tblInvoice (InvoiceID, InvoiceDate) VALUES ('I-1', '3/15/2026'), ('I-2', '12/1/2025');"
echo "Last Name,First Name" > "$work/notes.mow"
printf '%s\r\n' \
    'Family Name,First Name,Company,Address,City,State,ZIP,Phone,Fee,Schedule,Start Date,Mow,Notes,Account Balance' \
    'Ray,Bo,,2 Elm St,Springfield,IL,62701,217-555-0101,25,Weekly,2026-03-01,YES,Gate code 42,120.50' \
    'Kim,Bo,,1 Elm St,Springfield,IL,62701,217-555-0102,30,Monthly,2026-03-01,NO,,' \
    'Øberg,Åsa,Grön AB,3 Elm St,Springfield,IL,62701,217-555-0103,abc,Weekly,,YES,,' \
    'Lee,,,4 Elm St,Springfield,IL,62701,217-555-0104,35,Weekly,,NO,,' \
    'Day,Al,,5 Elm St,Springfield,IL,62701,217-555-0105,40,Fortnightly,,NO,,' \
    'Fay,Jo,Fay Gardens,6 Elm St,Springfield,IL,62701,217-555-0106,45,Bi-Weekly,2026-04-01,YES,Front only,-15' \
    > "$work/accounts.csv"

cat > "$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -euo pipefail
program="$1"; out="$2"; work="$3"
wait_for() { # window name
    for _ in $(seq 1 100); do
        id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)"
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "window '$1' did not appear" >&2
    return 1
}
focus() { xdotool windowfocus --sync "$1" 2>/dev/null || true; }
shot() { sleep 0.8; import -window root "$out/$1"; echo "saved $out/$1"; }
# Types a path into the file dialog that has the focus and opens it.
choose() { sleep 0.8; focus "$(wait_for "$1")"; xdotool type --delay 2 "$2"; xdotool key Return; }

"$program/sodwick" &
pid=$!
main="$(wait_for 'Sodwick  -  2.0')"
focus "$main"
sleep 0.5
xdotool key alt+u
shot utils-menu.png
xdotool key Escape Escape; focus "$main"

# Restore: a text file is refused, then a real backup is confirmed.
xdotool key alt+u; sleep 0.3; xdotool key Up Up Up Return
choose 'Restore Database' "$work/notes.mow"
focus "$(wait_for 'Sodwick')"
shot restore-refused.png
xdotool key Return; focus "$main"
xdotool key alt+u; sleep 0.3; xdotool key Up Up Up Return
choose 'Restore Database' "$work/backup.mow"
focus "$(wait_for 'Sodwick - Restore')"
shot restore-confirm.png
xdotool key y
sleep 1
shot restore-done.png
xdotool key Return; focus "$main"

# Import: the last name's column has another name, so it is chosen by hand.
xdotool key alt+u; sleep 0.3; xdotool key Up Return
choose 'Import Accounts from CSV' "$work/accounts.csv"
preview="$(wait_for 'Import Accounts from CSV')"
focus "$preview"
shot import-mapping.png
xdotool key Down                # the first field's column: the file's first
shot import-preview.png
xdotool key Return              # Import
sleep 0.8
focus "$(wait_for 'Duplicates')"
shot import-duplicates.png
xdotool key n
focus "$(wait_for 'Import Report')"
shot import-report.png
xdotool key Escape
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
SESSION
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1100x760x24" "$work/session.sh" "$program" "$out" "$work"
