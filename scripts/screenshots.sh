#!/usr/bin/env bash
# Saves a PNG of the main window and of every screen into OUTDIR, taken under a virtual X server
# on the 1000-student demo school in a fresh home folder (the preparation screen also before,
# during and after "Otomat", and on its longest texts; the students screen with a twelve-letter
# class; the preview also on the teachers, at 1366 x 768 and in "Yalnız değişenler" after a
# teacher was taken off a group). BUILD_DIR chooses the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ne 1 ]; then
  echo "usage: scripts/screenshots.sh OUTDIR" >&2
  exit 2
fi
out=$(realpath -m "$1")
build=${BUILD_DIR:-build}

command -v xvfb-run >/dev/null || bash scripts/install-deps.sh
if [ ! -x "$build/tabloria" ] || [ ! -x "$build/src/cli/tabloria-cli" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build" --target tabloria tabloria-cli
fi

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$out"
"$build/src/cli/tabloria-cli" --home "$home" demo --students 1000 >/dev/null
# The real X platform, so that fonts and the style are those a user sees; a screen that holds
# the 1366 x 768 preview.
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1200x24" \
  "$build/tabloria" --home "$home" --demo --screenshots "$out"
ls "$out"/*.png
