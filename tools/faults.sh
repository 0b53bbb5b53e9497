#!/usr/bin/env bash
# Runs Sodwick under a virtual X display, on a copy of its program folder with a fresh
# database, while another program holds that database: the sqlite3 tool inside an
# exclusive transaction for 5 seconds. An account and a payment saved meanwhile must
# fail without ending the program, say so, keep what was typed, and save it when Save
# is pressed again afterwards. Then, in the account edit list driven by the arrow keys
# alone, Save must change the highlighted account and no other.
#   tools/faults.sh [output-folder]     (default: build/faults)
# Output: NN-*.png for every step and every message box, log.txt with the figures:
# tries (saves made during a lock), failures survived, records lost.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-$root/build/faults}")"
source "$root/tools/fresh-program-copy.sh"
fresh_program_copy "$root"
rm -rf "$out"
mkdir -p "$out"

cat > "$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -euo pipefail
program="$1"; out="$2"
database="$program/ruro/ruro.mow"
step=0
tries=0
survived=0
lost=0

say() { echo "$*" | tee -a "$out/log.txt"; }
fail() { say "FAILED: $*"; kill "$pid" 2>/dev/null || true; exit 1; }
alive() { kill -0 "$pid" 2>/dev/null; }
wait_for() { # window title
    for _ in $(seq 1 100); do
        id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)"
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
sql() { sqlite3 -batch -noheader -cmd ".timeout 10000" "$database" "$1"; }
shot() { # name
    sleep 0.6
    step=$((step + 1))
    local file
    file="$(printf '%s/%02d-%s.png' "$out" "$step" "$1")"
    import -window root "$file"
    say "picture $file"
}
type_text() { xdotool type --delay 20 "$1"; }
key() { xdotool key --delay 60 "$@"; }
# Without a window manager nobody hands the focus back when a box closes.
refocus() { xdotool windowfocus --sync "$main" 2>/dev/null || true; sleep 0.3; }
# The windows of the program other than the main window: its message boxes.
boxes() { xdotool search --onlyvisible --class sodwick 2>/dev/null | grep -vx "$main" || true; }
# Answers every message box with its default button, picturing each first; how many
# there were is left in $count.
close_boxes() { # name
    local box
    count=0
    for _ in $(seq 1 100); do
        box="$(boxes | head -1)"
        if [ -z "$box" ]; then
            [ "$count" -gt 0 ] && break
            sleep 0.1
            continue
        fi
        count=$((count + 1))
        xdotool windowfocus --sync "$box" 2>/dev/null || true
        shot "$1-box-$count"
        say "  box $count: $(xdotool getwindowname "$box")"
        key Return
        sleep 0.5
    done
    refocus
}
# Another program holds the database inside an exclusive transaction for a while.
hold_lock() { # seconds
    (echo "BEGIN EXCLUSIVE;"; sleep "$1"; echo "COMMIT;") | sqlite3 -batch "$database" &
    locker=$!
    sleep 0.5
}
try_under_lock() { # name: Save pressed while the lock is held
    tries=$((tries + 1))
    hold_lock 5
    key alt+s
    close_boxes "$1"
    alive || fail "the program ended during $1"
    [ "$count" -gt 0 ] || fail "nothing said that $1 failed"
    survived=$((survived + 1))
    wait "$locker"
    shot "$1-kept"
}

# Three accounts to pick from; the first owes 100, 20 of it past due.
sql "INSERT INTO tblMain (RuroID, LName, FName, Company, RuroName, Address, City, State, Zip, Phone1, Fee, Schedule,
                          StartDate, PastDueAmount, AcctBalance)
     VALUES ('L-1', 'Ash', 'Ann', 'Ash Court', 'Ann Ash', '1 Elm Rd', 'Riverton', 'IL', '62704', '217-555-0101', 40,
             'Weekly', '4/1/2020', 20, 100),
            ('L-2', 'Birch', 'Bo', 'Birch Farm', 'Bo Birch', '2 Elm Rd', 'Riverton', 'IL', '62704', '217-555-0102', 45,
             'Weekly', '4/1/2020', 0, 0),
            ('L-3', 'Cedar', 'Cy', 'Cedar Hill', 'Cy Cedar', '3 Elm Rd', 'Riverton', 'IL', '62704', '217-555-0103', 50,
             'Weekly', '4/1/2020', 0, 0);"

"$program/sodwick" &
pid=$!

say "Company profile, entered at the first start"
form="$(xdotool search --sync --onlyvisible --class sodwick | head -1)" || fail "no window at start-up"
xdotool windowfocus --sync "$form" 2>/dev/null || true
for text in "Reed" "Dana" "Greenway Lawn Care" "4 Elm Street" "Springfield" "IL" "62701" "217-555-0199" \
            "dana@greenway.example" "www.greenway.example"; do
    type_text "$text"
    key Return                 # Enter moves on; from Web Address to the invoice layout
done
key Return                     # Classic stays; from the invoice layout to Save
key Return                     # Save
sleep 0.5
key Return                     # "Profile Information Saved!"
main="$(wait_for 'Sodwick  -  2.0')" || fail "no main window"
sleep 1.5                      # the splash window plays before the main window takes input
refocus

say "A new account saved while the database is locked"
key alt+a
sleep 0.4
key Return                     # Add New Customer Account
sleep 1
for text in "Hale" "Morgan" "Oak Hill Estates" "9 Bay Road" "Riverton" "IL" "62704" "217-555-0142"; do
    type_text "$text"
    key Return                 # from Telephone on to the start date
done
type_text "03/15/2025"         # as people write dates
key Tab
type_text "W"                  # Weekly
key Tab
type_text "40"
shot account-typed
try_under_lock account-locked
key alt+s                      # the same Save, the lock gone
close_boxes account-saved      # saved; No to another: the form closes
entered="$(sql "SELECT printf('%s|%s|%g|%s|%s', RuroID, Company, Fee, StartDate, Schedule) FROM tblMain
                WHERE LName = 'Hale'")"
say "account as saved: $entered"
[ "$entered" = "L-4|Oak Hill Estates|40|3/15/2025|Weekly" ] || { lost=$((lost + 1)); say "LOST: the account"; }

say "A payment saved while the database is locked"
key ctrl+r                     # Add Payment Received
sleep 1
key Return                     # picks the highlighted account, Ash Court
sleep 0.3
key Tab
type_text "50"
shot payment-typed
try_under_lock payment-locked
key alt+s
close_boxes payment-saved
paid="$(sql "SELECT printf('%g|%g|%g', AcctBalance, PastDueAmount, LastPayment) FROM tblMain WHERE RuroID = 'L-1'")"
say "account L-1 after the payment (balance|past due|last payment): $paid"
[ "$paid" = "50|0|50" ] || { lost=$((lost + 1)); say "LOST: the payment"; }

say "The account edit list, driven by the arrow keys alone"
others() { sql "SELECT group_concat(RuroID || City || IFNULL(ModDate, ''), ';') FROM tblMain WHERE RuroID <> 'L-3'"; }
before="$(others)"
key alt+e
sleep 0.4
key Return                     # Edit Account
sleep 1
key Down Down                  # the focus arrives on the first row; two down: Cedar Hill
shot edit-highlighted
key Tab Tab Tab Tab Tab        # Last Name ... City
key ctrl+a
type_text "Newtown"
shot edit-typed
key alt+s
close_boxes edit-saved
city="$(sql "SELECT City FROM tblMain WHERE RuroID = 'L-3'")"
say "L-3's city: $city"
[ "$city" = "Newtown" ] || fail "the highlighted account was not the one saved"
[ "$(others)" = "$before" ] || fail "another account changed"

say "faults: tries=$tries survived=$survived lost=$lost"
alive || fail "the program ended"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
[ "$lost" = 0 ] || exit 1
SESSION
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1280x900x24" "$work/session.sh" "$work/program" "$out"
echo "passed; pictures in $out" | tee -a "$out/log.txt"
