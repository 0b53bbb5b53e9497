#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Sodwick need,
# skipping those already present. Runs apt-get as root, or through sudo. The
# PostgreSQL server is for the tests, which start a private one of their own.
#   --desktop   also what the screenshot and end-to-end scripts drive the program
#               with: a virtual X display, xdotool, ImageMagick and sqlite3
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev qt6-charts-dev libqt6opengl6-dev
    libsqlite3-dev
    libpq-dev postgresql
    libgtest-dev libbenchmark-dev
    fonts-liberation fonts-dejavu-core
    poppler-utils
)
if [ "${1:-}" = "--desktop" ]; then
    packages+=(xvfb xauth xdotool imagemagick sqlite3)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null; then
    as_root=(sudo)
else
    echo "These Debian packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
