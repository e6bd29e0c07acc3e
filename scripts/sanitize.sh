#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer
# (gcc) into build-asan/ and runs every test there: the programs that the
# tests start run sanitized as well. A finding ends the program that made it
# (undefined behaviour included), so its test fails and names it; the log
# of the run is build-asan/sanitize.log. Not part of the test run of CI: a
# sanitized build and run take about three times as long.
#
#   bash scripts/sanitize.sh                 # build and every test
#   bash scripts/sanitize.sh -R kavo         # build and the tests matching kavo
#
# Leaks are reported as well; scripts/lsan.supp names the ones of the
# window system's libraries (fontconfig, the Qt platform plugins), which
# keep their caches until the process ends.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build-asan}
jobs=${JOBS:-6}
bash "$top/scripts/install-deps.sh"

flags="-O1 -g1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENDRA_SANITIZE=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j"$jobs"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:exitcode=86:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=87"
export LSAN_OPTIONS="suppressions=$top/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
if QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" -j8 --timeout 1800 --output-on-failure "$@" \
    > "$build/sanitize.log" 2>&1; then
  grep -E 'tests passed' "$build/sanitize.log"
  echo "sanitize: every test ran clean under AddressSanitizer and UndefinedBehaviorSanitizer"
else
  grep -E 'tests passed|\*\*\*Failed|Timeout|runtime error|ERROR: (Address|Leak)Sanitizer' "$build/sanitize.log" | head -60
  echo "sanitize: findings, see $build/sanitize.log"
  exit 1
fi
