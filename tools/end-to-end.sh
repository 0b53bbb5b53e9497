#!/usr/bin/env bash
# Runs Sodwick end to end under a virtual X display, on a copy of its program folder
# with a fresh database, driving the real windows with the keyboard: the company
# profile at first start, one customer account, one invoice (its report saved as PDF),
# one payment, and an invoice deletion that is declined. Each step leaves a picture;
# the amounts are checked in the database at the end.
#   tools/end-to-end.sh [output-folder]     (default: build/end-to-end)
# Output: step-NN-*.png, invoice.pdf, invoice-1.png (the PDF's page), log.txt.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-$root/build/end-to-end}")"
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

say() { echo "$*" | tee -a "$out/log.txt"; }
fail() { say "FAILED: $*"; kill "$pid" 2>/dev/null || true; exit 1; }
wait_for() { # window title
    for _ in $(seq 1 100); do
        id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)"
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
wait_for_class() {
    for _ in $(seq 1 100); do
        id="$(xdotool search --onlyvisible --class sodwick 2>/dev/null | head -1 || true)"
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
sql() { sqlite3 -batch -noheader "$database" "$1"; }
wait_for_row() { # query that returns a row once the step has been saved
    for _ in $(seq 1 50); do
        [ -n "$(sql "$1")" ] && return 0
        sleep 0.1
    done
    return 1
}
shot() { # name
    sleep 0.7
    step=$((step + 1))
    local file
    file="$(printf '%s/step-%02d-%s.png' "$out" "$step" "$1")"
    import -window root "$file"
    say "picture $file"
}
type_text() { xdotool type --delay 20 "$1"; }
key() { xdotool key --delay 60 "$@"; }

"$program/sodwick" &
pid=$!

say "Company profile, entered at the first start"
form="$(wait_for_class)" || fail "no window at start-up"
xdotool windowfocus --sync "$form" 2>/dev/null || true
for text in "Reed" "Dana" "Greenway Lawn Care" "4 Elm Street" "Springfield" "IL" "62701" "217-555-0199" \
            "dana@greenway.example" "www.greenway.example"; do
    type_text "$text"
    key Return                 # Enter moves on; from Web Address to the invoice layout
done
key Return                     # Classic stays; from the invoice layout to Save
shot profile
key Return                     # Save
sleep 0.5
shot profile-saved
key Return                     # "Profile Information Saved!"
main="$(wait_for 'Sodwick  -  2.0')" || fail "no main window"
xdotool windowfocus --sync "$main" 2>/dev/null || true
sleep 1.5                      # the splash window plays before the main window takes input
wait_for_row "SELECT OwnerID FROM tblOwner" || fail "profile not saved"

say "One customer account: Add > Add New Customer Account"
xdotool windowfocus --sync "$main" 2>/dev/null || true
key alt+a
sleep 0.4
key Return                     # the first entry
sleep 1
for text in "Hale" "Morgan" "Oak Hill Estates" "9 Bay Road" "Riverton" "IL" "62704" "217-555-0142"; do
    type_text "$text"
    key Return                 # Enter moves on; from Telephone to the start date
done
key Tab                        # the schedule list
type_text "W"                  # Weekly
key Tab                        # Fee
type_text "40"
key Tab space Tab space        # Mow and Edge
key Tab Tab Tab Tab Tab Tab space  # Blower
key Tab Tab Tab                # the notes
type_text "Dog in the yard"
shot account-form
key Tab Return                 # Save
sleep 0.5
shot account-saved
key Return                     # No other account: the form closes
wait_for_row "SELECT RuroID FROM tblMain WHERE RuroID = 'L-1'" || fail "account not entered"

say "Invoice: Add > Add and Print New Invoice"
xdotool windowfocus --sync "$main" 2>/dev/null || true
key alt+a
sleep 0.4
shot add-menu
key Down Return
sleep 1
key Return                     # in the account list: picks the account
sleep 0.3
key Tab Tab                    # date, Current Charge (the fee, 40.00)
key ctrl+a
type_text "65"                 # Invoice Amount follows: 65.00
key Return Return Return       # Enter moves through Past Due and Invoice Amount to the notes
type_text "Spring clean-up: edging and blowing."
shot invoice-form
key Tab Return                 # Save and Print
sleep 0.5
shot invoice-saved
key Return                     # OK: the invoice report opens a second later
wait_for_row "SELECT InvoiceID FROM tblInvoice WHERE InvoiceID = 'I-1'" || fail "invoice not saved"
sleep 2
shot invoice-report

say "The invoice report saved as PDF"
# Without a window manager nobody hands the focus back when a message box closes.
xdotool windowfocus --sync "$main" 2>/dev/null || true
key ctrl+shift+s               # the preview that opened has the keys
sleep 1
shot save-dialog
key ctrl+a
type_text "$out/invoice.pdf"
key Return
for _ in $(seq 1 50); do [ -s "$out/invoice.pdf" ] && break; sleep 0.1; done
[ -s "$out/invoice.pdf" ] || fail "no PDF written"
sleep 0.5

say "Payment: Add > Add Payment Received (Ctrl+R)"
xdotool windowfocus --sync "$main" 2>/dev/null || true
key ctrl+r
sleep 1
key Return                     # picks the account
sleep 0.3
key Tab
type_text "50"
shot payment-form
key alt+s                      # Save: the date, method and reference stand between the amount and Save
sleep 0.5
shot payment-saved
key Return                     # No other payment: the form closes
sleep 0.5
shot after-payment

say "Invoice delete form: Utils > Delete Invoices, the deletion declined"
xdotool windowfocus --sync "$main" 2>/dev/null || true
key alt+u
sleep 0.4
key Down Return
sleep 1
key Return                     # picks the invoice
sleep 0.3
shot delete-form
key Tab Return                 # Delete: the record store asks first
sleep 0.5
shot delete-confirmation
key Return                     # No is the default
sleep 0.5
shot delete-declined
key Return
sleep 0.3
[ "$(sql "SELECT COUNT(*) FROM tblInvoice")" = 1 ] || fail "the declined deletion removed the invoice"

kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
SESSION
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1280x900x24" "$work/session.sh" "$work/program" "$out"

pdftoppm -png -r 60 "$out/invoice.pdf" "$out/invoice"

# What the windows should have left in the database.
db="$work/program/ruro/ruro.mow"
account="$(sqlite3 -batch "$db" "SELECT printf('%g|%g|%g|%s', AcctBalance, PastDueAmount, LastPayment, UpToDate)
                                 FROM tblMain WHERE RuroID = 'L-1'")"
invoice="$(sqlite3 -batch "$db" "SELECT printf('%s|%s|%g|%g|%g|%s', InvoiceID, RuroID, CurrentCharge, PastDueAmount,
                                 InvoiceAmount, Notes) FROM tblInvoice")"
entered="$(sqlite3 -batch "$db" "SELECT printf('%s|%s|%g|%s%s%s|%s|%s', RuroName, Company, Fee, Mow, Edge, Blow,
                                 Schedule, Notes) FROM tblMain WHERE RuroID = 'L-1'")"
echo "account L-1 as entered: $entered" | tee -a "$out/log.txt"
[ "$entered" = "Morgan Hale|Oak Hill Estates|40|YESYESYES|Weekly|Dog in the yard" ] ||
    { echo "FAILED: account as entered" | tee -a "$out/log.txt"; exit 1; }
echo "account L-1: balance|past due|last payment|up to date = $account" | tee -a "$out/log.txt"
echo "invoice: $invoice" | tee -a "$out/log.txt"
[ "$account" = "15|0|50|YES" ] || { echo "FAILED: account amounts" | tee -a "$out/log.txt"; exit 1; }
[ "$invoice" = "I-1|L-1|65|0|65|Spring clean-up: edging and blowing." ] ||
    { echo "FAILED: invoice row" | tee -a "$out/log.txt"; exit 1; }
pdftotext "$out/invoice.pdf" - | grep -q "I-1" || { echo "FAILED: PDF without the invoice" | tee -a "$out/log.txt"; exit 1; }
[ ! -e "$work/program/error.log" ] || { echo "FAILED: error.log written" | tee -a "$out/log.txt"; exit 1; }
echo "passed; pictures in $out" | tee -a "$out/log.txt"
