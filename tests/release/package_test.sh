#!/usr/bin/env bash
# Looks into the Debian package and runs the programs unpacked from it, as a new user would.
# usage: package_test.sh PACKAGE_DIR VERSION
set -euo pipefail
dir=$1 version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

debs=("$dir"/tabloria_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one package in $dir: ${debs[*]}"
deb=${debs[0]}
[ "$(basename "$deb")" = "tabloria_${version}_$(dpkg --print-architecture).deb" ] ||
  fail "package file name $(basename "$deb")"

# Contents: the two programs and the CLI's print helper (executable), the desktop entry and the
# icon; nothing outside /usr.
listing=$(dpkg-deb --contents "$deb")
for f in usr/bin/tabloria usr/bin/tabloria-cli usr/libexec/tabloria/tabloria-cli-print; do
  grep -Eq "^-rwxr-xr-x root/root .* \./$f\$" <<<"$listing" || fail "no executable $f"
done
for f in usr/share/applications/tabloria.desktop usr/share/icons/hicolor/scalable/apps/tabloria.svg; do
  grep -Eq "^-rw-r--r-- root/root .* \./$f\$" <<<"$listing" || fail "no $f"
done
outside=$(awk '{print $NF}' <<<"$listing" | grep -Ev '^\./(usr(/.*)?)?$' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

# Control fields: name, version, and the libraries and fonts the programs need.
[ "$(dpkg-deb -f "$deb" Package)" = tabloria ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6gui6 libcurl4 libsodium23 libzip4 libxlsxwriter coinor-libcbc3 \
  fonts-liberation fonts-dejavu-core; do
  grep -q "$d" <<<"$depends" || fail "Depends lacks $d: $depends"
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp/root"
desktop-file-validate "$tmp/root/usr/share/applications/tabloria.desktop" || fail "desktop entry"
grep -qx 'Exec=tabloria' "$tmp/root/usr/share/applications/tabloria.desktop" || fail "Exec line"
grep -q '<svg' "$tmp/root/usr/share/icons/hicolor/scalable/apps/tabloria.svg" || fail "icon"

# The unpacked programs run on their own: a demo school and its automatic placement.
bin=$tmp/root/usr/bin
[ "$("$bin/tabloria-cli" --version)" = "tabloria-cli $version" ] || fail "tabloria-cli --version"
[ "$("$bin/tabloria" --version)" = "Tabloria $version" ] || fail "tabloria --version"
"$bin/tabloria-cli" --home "$tmp/x" demo >"$tmp/demo.out" || fail "demo: $(cat "$tmp/demo.out")"
"$bin/tabloria-cli" --home "$tmp/x" otomat >"$tmp/otomat.out" || fail "otomat: $(cat "$tmp/otomat.out")"
grep -q "Kalan" "$tmp/otomat.out" || fail "otomat printed no counts: $(cat "$tmp/otomat.out")"
# Printing is done by the helper, found from the unpacked tabloria-cli.
"$bin/tabloria-cli" --home "$tmp/x" print --students --only 1 --pdf "$tmp/one.pdf" >"$tmp/print.out" ||
  fail "print: $(cat "$tmp/print.out")"
head -c 5 "$tmp/one.pdf" | grep -q '%PDF-' || fail "print wrote no PDF"
[ -d "$tmp/x/Tabloria" ] || fail "no data root under --home"

# Run from a writable folder, the log lies beside the program and its lines carry the version.
log=$bin/tabloria-cli.txt
[ -f "$log" ] || fail "no log beside the program"
iconv -f UTF-16LE -t UTF-8 "$log" | grep -q "^tabloria-cli V$version;" || fail "log lines lack V$version"
echo "ok: $(basename "$deb") holds and runs both programs"
