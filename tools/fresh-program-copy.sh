# Sourced by the scripts that drive the real program: a copy of the built program
# folder in a temporary folder, with a fresh empty database and no error log or lock,
# so that the user's own records are never touched. Sets $work (removed on exit).
fresh_program_copy() { # root
    local root="$1" program="$1/build/program"
    [ -x "$program/sodwick" ] || { echo "Build first: $program/sodwick is missing" >&2; exit 1; }
    "$root/tools/install-dependencies.sh" --desktop
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    cp -a "$program" "$work/program"
    rm -f "$work/program/ruro/ruro.mow" "$work/program/error.log" "$work/program/sodwick.lock"
    "$root/build/tools/make_empty_database" "$work/program/ruro/ruro.mow"
}
