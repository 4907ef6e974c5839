#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need.
# Idempotent: packages that are already present are skipped, so a second run costs nothing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git clang-format
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  zlib1g-dev libxlsxwriter-dev libzip-dev libpugixml-dev libfreexl-dev
  libcurl4-openssl-dev libsodium-dev nlohmann-json3-dev libcli11-dev
  coinor-libcbc-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core
  python3 python3-openpyxl poppler-utils xvfb xauth
  python3-xlwt
  clang libclang-rt-14-dev llvm
  desktop-file-utils

)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Node.js runs the S3 test server. A machine that already has node and npm (from any source) keeps
# them: Debian's npm package conflicts with Node.js builds that bundle their own npm.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends nodejs npm
fi

# s3rver, the S3-compatible server the object-store tests start on loopback, pinned by
# tools/s3rver/package-lock.json and installed into that folder only when it is missing.
S3RVER_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tools/s3rver"
if [ ! -f "$S3RVER_DIR/node_modules/s3rver/package.json" ]; then
  echo "install-deps: installing s3rver into $S3RVER_DIR"
  (cd "$S3RVER_DIR" && npm ci --no-audit --no-fund --loglevel=error)
fi

# curl is the independent S3 client the tests compare ours with (its --aws-sigv4 signing).
if ! command -v curl >/dev/null 2>&1; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends curl
fi
