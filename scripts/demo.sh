#!/usr/bin/env bash
# Builds the suite, builds the demo installation into build/demo from the
# sources in data/demo, and runs the program start of the steel-beam input
# program on it. Drive C of the installation is build/demo/C
# (QUENDRA_DRIVE_C). With a display the program opens its window; without
# one it runs headless from a short script and prints its screen.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
bash "$top/scripts/install-deps.sh"
bash "$top/scripts/build.sh"
rm -rf "$build/demo"
"$build/framework/programs/mkdemo" "$top/data/demo" "$build/demo" >/dev/null
export QUENDRA_DRIVE_C="$build/demo/C"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$build/framework/programs/quendra-start"
else
  printf 'wait 1\nkey Enter\n' > "$build/demo/start.script"
  "$build/framework/programs/quendra-start" --script "$build/demo/start.script" \
    --exit-shot "$build/demo/start.png" --exit-dump "$build/demo/start.txt" 2>/dev/null
  echo "Bildschirm beim Programmende (Bild: $build/demo/start.png):"
  cat "$build/demo/start.txt"
fi
