#!/usr/bin/env bash
# Every tool that a script checks for before it runs ("command -v TOOL >/dev/null 2>&1 || ...",
# alone or in a "for tool in ...; do" loop) comes from a package that scripts/deps.sh installs.
# dpkg names the tool's package from /usr/bin, /bin, /usr/sbin or /sbin, never from a PATH lookup
# (a shim such as pyenv's python3 would answer there); the package must be in deps.sh's list or
# be a direct dependency of one in it (python3's program belongs to python3-minimal).
# First a small tree that lacks a package shows the check catches it, then the real tree.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# tools TREE: the tools the scripts under TREE's scripts/, tests/ and bench/ check for, one a line.
tools() {
  find "$1/scripts" "$1/tests" "$1/bench" -type f -name '*.sh' ! -path "$self" -print0 2>/dev/null |
    xargs -0 -r awk '
      { sub(/^[ \t]+/, "") }
      loop != "" && index($0, "command -v \"$tool\"") { print loop }
      { loop = "" }
      /^for tool in [^;]*; do/ { loop = $0; sub(/^for tool in /, "", loop); sub(/; do.*/, "", loop) }
      { line = $0
        while (match(line, /command -v [A-Za-z0-9_.+-]+ >\/dev\/null 2>&1 \|\|/)) {
          word = substr(line, RSTART + 11); sub(/ .*/, "", word); print word
          line = substr(line, RSTART + RLENGTH)
        } }' |
    tr ' ' '\n' | grep -v '^$' | sort -u
}

# listed DEPS_SH: the packages in the script's pkgs=(...) list, one a line.
listed() {
  awk '/^pkgs=\(/ { on = 1; sub(/^pkgs=\(/, "") } on { l = $0; done = sub(/\).*/, "", l); print l; if (done) exit }' "$1" |
    tr ' \t' '\n\n' | grep -v '^$' | sort -u
}

# owner TOOL: the package (no architecture) that owns the tool in a system folder, or nothing.
owner() {
  local d out
  for d in /usr/bin /bin /usr/sbin /sbin; do
    out=$(dpkg -S "$d/$1" 2>/dev/null | grep -v '^diversion by' | grep -F ": $d/$1" | head -n 1) || true
    if [ -n "$out" ]; then
      echo "${out%%: *}" | tr ',' '\n' | sed 's/^ *//; s/:.*//' | head -n 1
      return
    fi
  done
}

# check TREE: prints "TOOL: PACKAGE" for every tool found, and a problem line for each tool whose
# package deps.sh does not install; fails when there is one, or when no tool is found at all.
check() {
  local tree=$1 list deps t p bad=0
  list=$(listed "$tree/scripts/deps.sh")
  [ -n "$list" ] || { echo "no package list in $tree/scripts/deps.sh"; return 1; }
  # shellcheck disable=SC2086
  deps=$(dpkg-query -W -f='${Depends}, ${Pre-Depends}\n' $list 2>/dev/null |
    tr ',|' '\n\n' | sed 's/([^)]*)//g; s/:[a-z0-9]*//; s/^ *//; s/ *$//' | grep -v '^$' | sort -u)
  local found
  found=$(tools "$tree")
  [ -n "$found" ] || { echo "no tool checks found under $tree"; return 1; }
  for t in $found; do
    p=$(owner "$t")
    if [ -z "$p" ]; then
      echo "$t: no package owns it in /usr/bin, /bin, /usr/sbin or /sbin (is it installed?)"
      bad=1
    elif grep -qxF "$p" <<<"$list"; then
      echo "$t: $p"
    elif grep -qxF "$p" <<<"$deps"; then
      echo "$t: $p (through a listed package)"
    else
      echo "$t: its package $p is not in the list of scripts/deps.sh"
      bad=1
    fi
  done
  return $bad
}

# A tree whose deps.sh lists python3 but not x11-utils (xprop) nor poppler-utils (pdftotext), with
# both forms of the check, and a python3 shim first on PATH that no package owns.
mkdir -p "$work/tree/scripts" "$work/tree/tests/e2e" "$work/tree/bench" "$work/shim"
printf '#!/usr/bin/env bash\npkgs=(cmake\n      xvfb python3)\n' > "$work/tree/scripts/deps.sh"
{
  printf 'for tool in Xvfb xprop python3; do\n'
  printf '  command -v "$tool" >/dev/null 2>&1 || exit 1\n'
  printf 'done\n'
  printf 'check() {\n  command -v pdftotext >/dev/null 2>&1 || fail "missing"\n}\n'
} > "$work/tree/tests/e2e/run.sh"
printf '#!/bin/sh\nexit 0\n' > "$work/shim/python3"
chmod +x "$work/shim/python3"
out=$(PATH="$work/shim:$PATH" check "$work/tree") && fail "a tree without x11-utils and poppler-utils passed: $out"
grep -qx "xprop: its package x11-utils is not in the list of scripts/deps.sh" <<<"$out" ||
  fail "xprop's missing package is not named: $out"
grep -qx "pdftotext: its package poppler-utils is not in the list of scripts/deps.sh" <<<"$out" ||
  fail "pdftotext's missing package (a lone check) is not named: $out"
grep -qx "python3: python3-minimal (through a listed package)" <<<"$out" ||
  fail "python3 is not found through its listed package past the shim: $out"
grep -qx "Xvfb: xvfb" <<<"$out" || fail "Xvfb is not found in its listed package: $out"

out=$(check "$root") || fail "scripts/deps.sh misses packages:
$out"
echo "$out"
