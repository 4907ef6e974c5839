#!/usr/bin/env bash
# Installs what is missing, builds, and opens the program on the demo school.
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
"$cli" "$@" dump --kind programs
