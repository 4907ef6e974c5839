#!/usr/bin/env bash
# Builds the Debian package tabloria_VERSION_ARCH.deb (both programs, the CLI's print helper,
# desktop entry, icon) into OUTDIR (default: BUILD_DIR/package). BUILD_DIR chooses the build
# folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -gt 1 ]; then
  echo "usage: scripts/package.sh [OUTDIR]" >&2
  exit 2
fi
build=${BUILD_DIR:-build}
out=$(realpath -m "${1:-$build/package}")

command -v cpack >/dev/null && command -v dpkg-shlibdeps >/dev/null || bash scripts/install-deps.sh
if [ ! -f "$build/CPackConfig.cmake" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target tabloria tabloria-cli tabloria-cli-print

mkdir -p "$out"
rm -f "$out"/tabloria_*.deb
# A private staging folder, so that two runs on one build folder do not share one.
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$staging" >&2
mv "$staging"/tabloria_*.deb "$out"/
ls "$out"/tabloria_*.deb
