#!/usr/bin/env bash
# Builds the libFuzzer targets with AddressSanitizer and UndefinedBehaviorSanitizer (clang, in
# build-fuzz/) and runs each for the given seconds (default 60), starting from its corpus in
# tests/fuzz/corpus/<target>/. Prints one line per target; fails when any target crashed.
# The inputs a run finds go to build-fuzz/corpus/, crashes to build-fuzz/crashes/<target>/:
# copy a crash into the target's corpus folder once its fault is fixed.
# Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
dir="$root/build-fuzz"
targets=(fuzz_records fuzz_envelope fuzz_panel_layout fuzz_form_body fuzz_multipart)

compiler=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$compiler" ]; then
  echo "fuzz.sh: clang is needed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
options=(-DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" -DSHOP_FUZZ=ON -DSHOP_BUILD_TESTS=OFF
  -DSHOP_BUILD_BENCH=OFF)
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$dir" -G Ninja "${options[@]}" >/dev/null
cmake --build "$dir" --target "${targets[@]}" -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
failed=0
for target in "${targets[@]}"; do
  work="$dir/corpus/$target"
  crashes="$dir/crashes/$target"
  log="$dir/$target.log"
  mkdir -p "$work" "$crashes"
  dictionary=()
  case "$target" in
    fuzz_records | fuzz_envelope | fuzz_panel_layout) dictionary=(-dict="$root/tests/fuzz/json.dict") ;;
  esac
  status=0
  "$dir/tests/fuzz/$target" "${dictionary[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$crashes/" "$work" "$root/tests/fuzz/corpus/$target" \
    >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  added=$(sed -n 's/^stat::new_units_added: *//p' "$log" | tail -1)
  first=$(sed -n '/INITED/{s/.* cov: \([0-9]*\).*/\1/p;q}' "$log")
  last=$(sed -n 's/^#[0-9].* cov: \([0-9]*\).*/\1/p' "$log" | tail -1)
  crashed=$([ "$status" -ne 0 ] && echo 1 || echo 0)
  printf '%-18s %4ss  runs: %-9s new coverage: +%s edges (%s new inputs)  crashes: %s\n' \
    "$target" "$seconds" "${runs:-0}" "$(( ${last:-0} - ${first:-0} ))" "${added:-0}" "$crashed"
  if [ "$status" -ne 0 ]; then
    failed=1
    grep -m1 -E 'ERROR|SUMMARY|abort|does not settle' "$log" | sed 's/^/    /' || true
    echo "    input and log: $crashes/, $log"
  fi
done
exit "$failed"
