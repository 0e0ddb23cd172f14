#!/usr/bin/env bash
# scripts/deps.sh on a machine with missing packages, run by a user: without sudo, and with a
# sudo that fails, it stops and prints the command to run as root; with nothing missing it is silent.
set -u
deps=$(cd "$(dirname "$0")/../.." && pwd)/scripts/deps.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# stubs DIR INSTALLED [SUDO_RC]: a PATH of grep, an id of a user, a dpkg-query that reports every
# package installed or none, and a sudo that exits with SUDO_RC when given.
stubs() {
  mkdir -p "$1"
  ln -s "$(command -v grep)" "$1/grep"
  printf '#!/bin/sh\necho 1000\n' > "$1/id"
  if [ "$2" = yes ]; then
    printf '#!/bin/sh\nprintf "install ok installed"\n' > "$1/dpkg-query"
  else
    printf '#!/bin/sh\nexit 1\n' > "$1/dpkg-query"
  fi
  [ $# -ge 3 ] && printf '#!/bin/sh\nexit %s\n' "$3" > "$1/sudo"
  chmod +x "$1"/*
}
bash=$(command -v bash)

stubs "$work/nosudo" no
out=$(PATH="$work/nosudo" "$bash" "$deps" 2>&1) && fail "deps.sh without sudo succeeded"
grep -q "Run this as root" <<<"$out" || fail "no hint to run as root without sudo: $out"
grep -q "apt-get install -y --no-install-recommends build-essential .* x11-apps" <<<"$out" ||
  fail "the root command does not name the missing packages: $out"

stubs "$work/badsudo" no 1
out=$(PATH="$work/badsudo" "$bash" "$deps" 2>&1) && fail "deps.sh with a failing sudo succeeded"
grep -q "Run this as root" <<<"$out" || fail "no hint to run as root when sudo fails: $out"

stubs "$work/present" yes
out=$(PATH="$work/present" "$bash" "$deps" 2>&1) || fail "deps.sh with everything present failed: $out"
[ -z "$out" ] || fail "deps.sh with everything present printed: $out"
echo "deps.sh: ok"
