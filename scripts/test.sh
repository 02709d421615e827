#!/usr/bin/env bash
# Installs what is missing, checks that no engine folder includes one above it, builds everything
# with AddressSanitizer and UndefinedBehaviorSanitizer, runs every test under a virtual display, runs
# the threaded programs' tests under ThreadSanitizer, then runs each fuzz target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each phase's time is printed as it ends and again in a summary, so a phase that grows is seen the day it does.
phase_times=()
phase_started=$SECONDS
phase_done() {
  local took=$((SECONDS - phase_started))
  phase_times+=("$(printf '%-22s %4d s' "$1" "$took")")
  echo "== $1 took ${took} s"
  phase_started=$SECONDS
}
phase_summary() {
  echo "== Phase times:"
  printf '   %s\n' "${phase_times[@]}"
  echo "   total                  $SECONDS s"
}

trap phase_summary EXIT

scripts/setup.sh
scripts/check-engine-layers.sh
phase_done "setup and checks"

build=build/test
jobs=$(nproc)
# The code under test is built optimised, as the sanitizers run it fastest; the tests' own driving code is
# not, which takes a third of the time to compile.
test_code_flags="-O0 -gline-tables-only"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DENGINE_SANITIZE=ON -DENGINE_FUZZ=ON -DENGINE_BENCH=OFF -DENGINE_WERROR=ON -DCMAKE_CXX_FLAGS="-O1 -g" \
  -DENGINE_TEST_CODE_FLAGS="$test_code_flags"
phase_done "configure"
cmake --build "$build" -j "$jobs"
phase_done "build"

export ALSOFT_DRIVERS=null
# The sanitizer's own record of dynamic TLS guesses block bounds from a header it assumes glibc
# writes; where a block lands at a page offset of 16 it reads a stray size and its leak check
# crashes at exit. Those blocks are heap blocks reached from each thread's TLS anyway.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
source scripts/on-screen-tests.sh
# The slowest of these takes under 15 s on two cores: one that hangs is stopped at 2 minutes and run again.
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 120 --repeat until-pass:2 -E "$on_screen"
phase_done "parallel tests"

# --- ThreadSanitizer: the programs with threads of their own (core, the audio update thread), built apart with
# clang since one program cannot carry both sanitizers. Reports inside OpenAL Soft and Mesa are suppressed
# in scripts/tsan.supp; any other fails the run, and none is retried away.
tsan_build=build/tsan
CC=clang CXX=clang++ cmake -S . -B "$tsan_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DENGINE_TSAN=ON -DENGINE_FUZZ=OFF -DENGINE_BENCH=OFF -DENGINE_WERROR=ON -DCMAKE_CXX_FLAGS="-O1 -g" \
  -DENGINE_TEST_CODE_FLAGS="$test_code_flags"
cmake --build "$tsan_build" -j "$jobs" --target test_core test_audio
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan.supp" \
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  ctest --test-dir "$1" --output-on-failure -j "$2" --timeout 300 -E "_NOT_BUILT\$|$3" &&
  ctest --test-dir "$1" --output-on-failure --timeout 300 -R "$3"
' _ "$tsan_build" "$jobs" "$on_screen"
phase_done "ThreadSanitizer"

xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$build" --output-on-failure --timeout 900 --repeat until-pass:2 -R "$on_screen"

# The full-screen roads again on a wide desktop run by a window manager that takes the full-screen state,
# as a player's desktop is.
xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  openbox --sm-disable >/dev/null 2>&1 &
  manager=$!
  for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.1; done
  GAME_ROADS_WINDOW_MANAGER=openbox ctest --test-dir "$1" --output-on-failure --timeout 900 --repeat until-pass:2 \
    -R "^FullScreenRoadScreens\."
  status=$?
  kill "$manager" 2>/dev/null
  exit $status
' _ "$build"
phase_done "on-screen tests"

# One fuzz target a core at a time; a failing target's log is shown and fails the run.
fuzz_one() {
  target=$1 seconds=$2
  name=$(basename "$target")
  log="${target%/fuzz/*}/$name.log"
  corpus="fuzz/corpus/${name#fuzz_}"
  work=$(mktemp -d)
  seeds=()
  [ -d "$corpus" ] && seeds=("$corpus")
  echo "Fuzzing $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 -print_final_stats=0 \
    "$work" "${seeds[@]}" > "$log" 2>&1; then
    echo "FAILED: $name"; tail -50 "$log"; rm -rf "$work"; return 1
  fi
  rm -rf "$work"
}
export -f fuzz_one
shopt -s nullglob
targets=()
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] && [ -f "$target" ] && targets+=("$target")
done
# The phase has a fixed budget on any number of cores: the targets share it, each between 5 and 20 s.
fuzz_budget=${FUZZ_BUDGET_SECONDS:-240}
if [ ${#targets[@]} -gt 0 ]; then
  share=$((fuzz_budget * jobs / ${#targets[@]}))
  fuzz_seconds=${FUZZ_SECONDS:-$((share < 5 ? 5 : share > 20 ? 20 : share))}
  printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'fuzz_one "$1" "$2"' _ {} "$fuzz_seconds"
fi
phase_done "fuzzing"
echo "All tests and fuzz runs passed."
