#!/usr/bin/env bash
# Installs what is missing, builds the game twice (normal and with ASan + UBSan) and runs every test in both
# (the soak bot for 60 s under the sanitizers),
# then builds the whole tree with clang (warnings are errors in all three builds) and runs each fuzz
# target briefly (scripts/fuzz.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
jobs=$(nproc)

bash "$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVA_WERROR=ON
(cd "$root/build" && ctest --output-on-failure -j "$jobs")

bash "$root/scripts/build.sh" build-asan -DCMAKE_BUILD_TYPE=Debug -DMORVA_WERROR=ON \
  -DMORVA_SANITIZE=ON -DMORVA_BENCH=OFF -DCMAKE_CXX_FLAGS=-O1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The soak bot plays for a minute here, beside the other tests (a few seconds in the normal build).
(cd "$root/build-asan" && MORVA_SOAK_SECONDS=60 ctest --output-on-failure -j "$jobs")

bash "$root/scripts/fuzz.sh"
echo "All tests passed."
