#!/usr/bin/env bash
# Starts Sodwick under a virtual X display on a copy of its program folder and saves
# pictures of the company-profile entry form, the main window and About in the given
# folder (default: build/screenshots). The build's own database is never touched.
#   tools/screenshots.sh [output-folder]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-$root/build/screenshots}")"
source "$root/tools/fresh-program-copy.sh"
fresh_program_copy "$root"
mkdir -p "$out"

cat > "$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -euo pipefail
program="$1"; out="$2"
wait_for() { # window name
    for _ in $(seq 1 100); do
        id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)"
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "window '$1' did not appear" >&2
    return 1
}
wait_for_class() { # any visible window of the program
    for _ in $(seq 1 100); do
        id="$(xdotool search --onlyvisible --class sodwick 2>/dev/null | head -1 || true)"
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
shot() { sleep 0.6; import -window root "$out/$1"; echo "saved $out/$1"; }

"$program/sodwick" &
pid=$!
form="$(wait_for_class)"
xdotool windowfocus --sync "$form" 2>/dev/null || true
for text in "Reed" "Dana" "Greenway Lawn Care" "4 Elm Street" "Springfield" "IL" "62701" "217-555-0199" \
            "dana@greenway.example" "www.greenway.example"; do
    xdotool type --delay 5 "$text"
    xdotool key Return         # Enter moves on; from Web Address to the invoice layout
done
xdotool key Return             # Classic stays; from the invoice layout to Save
shot entry-form.png
xdotool key Return             # Save
sleep 0.5
xdotool key Return             # "Profile Information Saved!"
main="$(wait_for 'Sodwick  -  2.0')"
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key alt+e; sleep 0.3; xdotool key Up Return     # Edit > EditCompany Profile
shot main-window.png
xdotool key alt+w; sleep 0.3
shot window-menu.png
xdotool key Escape; sleep 0.2
xdotool key alt+w; sleep 0.2; xdotool key Right; sleep 0.3  # into Help, which has no access key
xdotool key Up Return
about="$(wait_for 'About Sodwick')"
shot about.png
xdotool key Return
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
SESSION
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1100x760x24" "$work/session.sh" "$work/program" "$out"
