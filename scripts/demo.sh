#!/usr/bin/env bash
# Builds the suite, builds the demo installation into build/demo from the
# sources in data/demo, and runs the program start of the steel-beam input
# program on it. Drive C of the installation is build/demo/C
# (QUENDRA_DRIVE_C). With a display the program opens its window; without
# one it runs headless from a short script and prints its screen. At the
# end the demo position's report is written as PDF by the text output
# program (headless), the test calculation qprobe2 computes position 1.06
# and chains to the text output, which writes its report as PDF, and the
# end-plate program drelwik4 computes the joint 1.05 with the kernel
# trovix_k, whose report the text output writes as PDF as well.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
bin="$build/bin"
bash "$top/scripts/install-deps.sh"
bash "$top/scripts/build.sh"
rm -rf "$build/demo"
"$bin/mkdemo" "$top/data/demo" "$build/demo" >/dev/null
export QUENDRA_DRIVE_C="$build/demo/C"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$bin/quendra-start"
else
  printf 'wait 1\nkey Enter\n' > "$build/demo/start.script"
  "$bin/quendra-start" --script "$build/demo/start.script" \
    --exit-shot "$build/demo/start.png" --exit-dump "$build/demo/start.txt" 2>/dev/null
  echo "Bildschirm beim Programmende (Bild: $build/demo/start.png):"
  cat "$build/demo/start.txt"
fi
report="$build/demo/Position 1.01.pdf"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$bin/Textavo32" --pdf "$report" \
  /p /s KAVO /prj "C:\\Demoprojekt Bürohaus Süd" /pos 1.01
echo "Ausgabe der Position 1.01 als PDF: $report"
# The test calculation: position 1.06 of a fresh demo installation computed
# by qprobe2 (simply supported beam) and its report written as PDF by the
# text output program it chains to.
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} bash "$top/tests/positions/scripts/qprobe2_chain.sh" \
  "$bin" "$top/data/demo" "$build/demo-qprobe2" | tail -1
# The end-plate joint: position 1.05 of a fresh demo installation started
# from its start job arbi.105, computed by drelwik4 with the kernel
# trovix_k; the report of the computed joint is left as PDF.
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} bash "$top/tests/endplate/scripts/drelwik4_chain.sh" \
  "$bin" "$top/data/demo" "$build/demo-drelwik4" "$build/tests/positions/positions_probe" keep | tail -1
echo "Stirnplattenstoß der Position 1.05 als PDF: $build/demo-drelwik4/Position 1.05.pdf"
