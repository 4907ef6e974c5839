#!/usr/bin/env bash
# Installs what is missing, builds, and opens the program on the demo school (without a display:
# places the demo school's groups through the command line and reports).
# Data lives in $KOVRIN_HOME (default: ~/.local/share/kovrin); pass --home DIR to choose another.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build

cli=build/src/cli/tabloria-cli
"$cli" "$@" init
# A new home opens on the demo school.
"$cli" "$@" demo --if-empty

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/tabloria "$@" --demo
fi
# No display: the same main job through the command line — place every group and report.
echo "No display found; running the automatic placement on the demo school instead."
"$cli" "$@" otomat
