#!/usr/bin/env bash
# Builds the platform, the services, the kernels and the framework's core as
# if Qt were not installed (into build-core/, or the folder in BUILD_DIR),
# runs their tests and checks that no core test links a Qt library. JOBS
# limits the parallel jobs (default: all processors).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build-core}
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON \
  -DQUENDRA_DIRS="platform;services;kernels;framework-core" "$@" >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}"
ctest --test-dir "$build" --output-on-failure -j"${JOBS:-$(nproc)}" --timeout 600
if ldd "$build/tests/framework/framework_core_test" | grep -i 'libQt'; then
  echo "framework_core_test links Qt" >&2
  exit 1
fi
echo "framework_core_test links no Qt library"
