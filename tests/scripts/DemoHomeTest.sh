#!/usr/bin/env bash
# The demo's settings folder: the first run makes it from the demo files; a later run keeps it as the user left
# it (the configuration the settings file names, the files saved there); the demo script deletes nothing.
set -euo pipefail
repo="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

export XDG_STATE_HOME="$work/state"
home=$("$repo/scripts/demo-home" 2>/dev/null)
[ "$home" = "$work/state/tavorlin-demo" ] || fail "folder $home"
ini="$home/config/VX/VXTavorlin.ini"
[ -f "$ini" ] || fail "no settings file"
cmp -s "$home/demo.xml" "$repo/scripts/demo-config.xml" || fail "the demo configuration is not copied"
grep -q "^CFILENAME=$home/demo.xml"$'\r'"$" "$ini" || fail "the settings file does not name the demo configuration"
grep -q "^PORT=7000"$'\r'"$" "$ini" || fail "the settings file does not name the simulator's port"
grep -q "^PresentPath=$home"$'\r'"$" "$ini" || fail "the default folder is not the settings folder"

# What the user does in a session: saves a filter table and a configuration of their own there.
echo "table" > "$home/mine.rft"
echo "config" > "$home/mine.xml"
sed -i "s|^CFILENAME=.*|CFILENAME=$home/mine.xml\r|" "$ini"
cp "$ini" "$work/ini.before"

again=$("$repo/scripts/demo-home" 2>/dev/null)
[ "$again" = "$home" ] || fail "another folder the second time: $again"
cmp -s "$ini" "$work/ini.before" || fail "the settings file was written again"
[ "$(cat "$home/mine.rft")" = "table" ] || fail "the saved filter table is gone"
[ -f "$home/mine.xml" ] || fail "the saved configuration is gone"

# The demo script removes nothing when it ends but a smoke run's own temporary folder.
if grep -nE '(^|[^[:alnum:]_])rm ' "$repo/scripts/demo" | grep -vF 'rm -rf "$scratch"'; then fail "scripts/demo removes files"; fi
echo "ok"
