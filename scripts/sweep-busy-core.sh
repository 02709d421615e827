#!/usr/bin/env bash
# Runs every test of a finished build on one core that a busy process shares with them, so a test that races a
# thread or the clock fails here rather than by chance in CI. Builds nothing. Usage:
#   scripts/sweep-busy-core.sh [build dir, default build/test]
# SWEEP_CORE picks the core (default the last one), SWEEP_JOBS how many test programs share it at once outside the
# on-screen tests (default 2), SWEEP_TIMEOUT a test's time limit in seconds (default 900). No test is retried.
# To spread a sweep over several cores, run one per core: SWEEP_PART=off-screen or on-screen runs just that part,
# and SWEEP_SHARD=k/n just every n-th of the build's tests from the k-th (each run has its own virtual display).
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
if [ ! -f "$build/CTestTestfile.cmake" ]; then
  echo "No tests in $build: build it first (scripts/test.sh does)." >&2
  exit 2
fi
core=${SWEEP_CORE:-$(($(nproc) - 1))}
jobs=${SWEEP_JOBS:-2}
timeout=${SWEEP_TIMEOUT:-900}
part=${SWEEP_PART:-all}
shard=()
if [ -n "${SWEEP_SHARD:-}" ]; then shard=(-I "${SWEEP_SHARD%/*},,${SWEEP_SHARD#*/}"); fi
source scripts/on-screen-tests.sh

taskset -c "$core" sh -c 'while :; do :; done' &
busy=$!
trap 'kill "$busy" 2>/dev/null; wait "$busy" 2>/dev/null' EXIT
echo "== Busy process $busy and the tests on core $core"

export ALSOFT_DRIVERS=null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failures=()
output=$(mktemp)
# phase name, then ctest's selection. Failures are read from ctest's own report, since parallel sweeps on one
# build share its list of the last failures.
run_phase() {
  local name=$1
  shift
  echo "== $name"
  if ! taskset -c "$core" xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$build" --output-on-failure --timeout "$timeout" "${shard[@]}" "$@" | tee "$output"; then
    local listed=0
    while IFS= read -r line; do
      failures+=("$line")
      listed=1
    done < <(sed -n '/The following tests FAILED:/,$p' "$output" | grep -E '^\s+[0-9]+ - ' | sed -E 's/^\s+[0-9]+ - //')
    [ $listed -eq 1 ] || failures+=("($name: ctest failed without a list)")
  fi
}
if [ "$part" != on-screen ]; then run_phase "tests off screen, $jobs at a time" -j "$jobs" -E "_NOT_BUILT\$|$on_screen"; fi
if [ "$part" != off-screen ]; then run_phase "on-screen tests, one at a time" -R "$on_screen"; fi
rm -f "$output"

if [ ${#failures[@]} -gt 0 ]; then
  echo "== ${#failures[@]} failed beside a busy core:"
  printf '   %s\n' "${failures[@]}"
  exit 1
fi
echo "== Every test passed beside a busy core."
