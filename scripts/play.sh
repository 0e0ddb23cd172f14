#!/usr/bin/env bash
# Installs what is missing, builds the game and its data folder (nothing else), and starts the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --parallel "$(nproc)" --target morva-lek morva_datadir
exec "$root/build/morva-lek"
