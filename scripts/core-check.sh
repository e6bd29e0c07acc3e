#!/usr/bin/env bash
# Builds the platform, the services, the kernels and the framework's core as
# if Qt were not installed (into build-core/, or the folder in BUILD_DIR),
# runs their tests and checks with ldd that no core test links a Qt library.
# Then checks with ldd that the calculation programs without a window
# (kavo2kern, trovix_k, fea, sectionvalues) link no Qt library in the
# suite's own build, where Qt is at hand (build/, or the folder in
# SUITE_BUILD_DIR; the four are built there when missing). JOBS limits the
# parallel jobs (default: all processors).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build-core}
suite_build=${SUITE_BUILD_DIR:-$top/build}
jobs=${JOBS:-$(nproc)}
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON \
  -DQUENDRA_DIRS="platform;services;kernels;framework-core" "$@" >/dev/null
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 600

# No Qt library among the shared libraries of a program (ldd's list).
links_no_qt() {
  local program=$1 libraries
  if [ ! -x "$program" ]; then
    echo "core-check: $program fehlt" >&2
    return 1
  fi
  libraries=$(ldd "$program")
  if grep -i 'libQt' <<< "$libraries"; then
    echo "core-check: $program bindet Qt" >&2
    return 1
  fi
  echo "core-check: $program bindet kein Qt"
}

links_no_qt "$build/tests/framework/framework_core_test"

programs=(kavo2kern trovix_k fea sectionvalues)
missing=()
for p in "${programs[@]}"; do
  [ -x "$suite_build/bin/$p" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  cmake -S "$top" -B "$suite_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  for p in "${missing[@]}"; do cmake --build "$suite_build" -j"$jobs" --target "$p"; done
fi
for p in "${programs[@]}"; do links_no_qt "$suite_build/bin/$p"; done
