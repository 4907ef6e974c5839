#!/usr/bin/env bash
# Both front ends print the project's version, the text the log lines carry.
# usage: version_test.sh TABLORIA TABLORIA_CLI VERSION
set -euo pipefail
gui=$1 cli=$2 version=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "version '$version' is not major.minor.release.build"
out=$("$cli" --version) || fail "tabloria-cli --version exits $?"
[ "$out" = "tabloria-cli $version" ] || fail "tabloria-cli --version printed '$out'"
# The desktop program answers without a display (a terminal over ssh, a packaging script).
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$gui" --version) ||
  fail "tabloria --version exits $?"
[ "$out" = "Tabloria $version" ] || fail "tabloria --version printed '$out'"
echo "ok: both programs print $version"
