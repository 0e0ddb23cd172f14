#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test; skips what is present.
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config
      libgtest-dev libgmock-dev libbenchmark-dev
      libjpeg62-turbo-dev libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
      libvorbis-dev libfreetype-dev libcups2-dev libxdamage-dev libxtst-dev libxext-dev fonts-liberation2
      xvfb xauth openbox xdotool x11-apps x11-utils poppler-utils python3
      clang libclang-rt-14-dev)
missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
as_root="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "Cannot install them without root or sudo. Run this as root, then start again:" >&2
  echo "  $as_root" >&2
  exit 1
fi
if ! { "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq &&
       "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"; }; then
  echo "Installing failed. Run this as root, then start again:" >&2
  echo "  $as_root" >&2
  exit 1
fi
