#!/usr/bin/env bash
# Builds the whole suite with clang 14 (warnings as errors) into build-clang/
# (or the folder in BUILD_DIR) and runs every test there, so that the tree
# keeps building with the compiler of the fuzz build. JOBS limits the
# parallel jobs (default: all processors).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build-clang}
jobs=${JOBS:-$(nproc)}
bash "$top/scripts/install-deps.sh" clang-14
CC=clang-14 CXX=clang++-14 cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g0 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g0 -DNDEBUG" \
  -DQUENDRA_WERROR=ON "$@" >/dev/null
cmake --build "$build" -j"$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 600
