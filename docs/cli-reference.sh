#!/usr/bin/env bash
# Rewrites the CLI reference of docs/guide.md (between the cli-help markers) from the --help
# output of tabloria-cli, of each command and of each command's own subcommands.
# CLI chooses the program (default: build/src/cli/tabloria-cli).
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${CLI:-build/src/cli/tabloria-cli}
guide=docs/guide.md

# Names listed under "Komutlar:" in a help text.
subcommands() { awk '/^Komutlar:/ {on = 1; next} on && NF {print $1}'; }

# The help of "tabloria-cli WORDS...", then that of every subcommand below it.
emit() {
  local help
  help=$("$cli" "$@" --help)
  if [ $# -gt 0 ]; then printf '\n### `%s`\n\n' "$*"; fi
  printf '```text\n%s\n```\n' "$help"
  local sub
  for sub in $(subcommands <<<"$help"); do emit "$@" "$sub"; done
}

section=$(mktemp)
trap 'rm -f "$section"' EXIT
{
  echo '<!-- cli-help:begin -->'
  echo
  emit
  echo
  echo '<!-- cli-help:end -->'
} >"$section"

awk -v section="$section" '
  /<!-- cli-help:begin -->/ { while ((getline line < section) > 0) print line; skip = 1; next }
  /<!-- cli-help:end -->/ { skip = 0; next }
  !skip { print }
' "$guide" >"$guide.new"
mv "$guide.new" "$guide"
