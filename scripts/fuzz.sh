#!/usr/bin/env bash
# Builds the whole tree with clang into build-fuzz, failing on any warning (so the tree stays clean under
# clang as the normal build keeps it under gcc), and runs the fuzz targets (tests/fuzz/README.md).
#   fuzz.sh              every target on its seeds and regression cases, then 20 s of fuzzing,
#                        the targets in parallel; fails on any finding (the test command runs this)
#   fuzz.sh long [T...]  each target (or those named) for 1,000,000 runs, at most 4 at once,
#                        capped at 4 minutes each; prints runs, coverage and findings per target
# FUZZ_JOBS caps the build's and the short run's parallelism (default: the number of cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-short}
[ $# -gt 0 ] && shift
jobs=${FUZZ_JOBS:-$(nproc)}
build=$root/build-fuzz
out=$build/fuzz

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVA_SANITIZE=ON -DMORVA_FUZZ=ON -DMORVA_BENCH=ON -DMORVA_WERROR=ON >/dev/null
cmake --build "$build" --parallel "$jobs"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$out"/fuzz_*; do targets+=("${exe##*/fuzz_}"); done
fi

case $mode in
  short) limits=(-max_total_time=20); parallel=$jobs ;;
  long) limits=(-runs=1000000 -max_total_time=240); parallel=4 ;;
  *) echo "usage: fuzz.sh [short|long [TARGET...]]" >&2; exit 2 ;;
esac

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy
rm -rf "$out/logs" "$out/artifacts"
mkdir -p "$out/logs"

# One target: its working corpus first (new inputs go there), then the seeds and the regressions.
run_one() {
  local t=$1
  local dirs=("$out/work/$t")
  mkdir -p "$out/work/$t" "$out/artifacts/$t"
  for d in "$out/seeds/$t" "$root/tests/fuzz/regressions/$t"; do
    [ -d "$d" ] && dirs+=("$d")
  done
  "$out/fuzz_$t" -timeout=2 -malloc_limit_mb=512 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/artifacts/$t/" "${limits[@]}" "${dirs[@]}" >"$out/logs/$t.log" 2>&1
}
export -f run_one
export out root
export limits_str="${limits[*]}"
status=0
printf '%s\n' "${targets[@]}" |
  xargs -P "$parallel" -I{} bash -c 'limits=($limits_str); run_one "$1" || echo "$1" >>"$out/logs/failed"' _ {} ||
  status=1

printf '%-10s %10s %8s %8s %8s %s\n' target runs seconds cov ft findings
for t in "${targets[@]}"; do
  log=$out/logs/$t.log
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || true)
  secs=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | grep -o 'in [0-9]*' | grep -o '[0-9]*' || true)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || true)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || true)
  findings=$(find "$out/artifacts/$t" -type f | wc -l)
  printf '%-10s %10s %8s %8s %8s %s\n' "$t" "${runs:-?}" "${secs:-?}" "${cov:-?}" "${ft:-?}" "$findings"
done
if [ -f "$out/logs/failed" ]; then
  for t in $(cat "$out/logs/failed"); do
    echo "=== fuzz target $t found a fault (inputs in $out/artifacts/$t/):"
    tail -40 "$out/logs/$t.log"
  done
  exit 1
fi
exit $status
