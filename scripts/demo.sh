#!/usr/bin/env bash
# Builds the suite, builds the demo installation into build/demo from the
# sources in data/demo, and runs the program start of the steel-beam input
# program on it. Drive C of the installation is build/demo/C
# (QUENDRA_DRIVE_C).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
bash "$top/scripts/install-deps.sh"
bash "$top/scripts/build.sh"
rm -rf "$build/demo"
"$build/framework/programs/mkdemo" "$top/data/demo" "$build/demo" >/dev/null
export QUENDRA_DRIVE_C="$build/demo/C"
"$build/framework/programs/quendra-start"
