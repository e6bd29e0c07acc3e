#!/usr/bin/env bash
# The sketch window headless over the fixture beam of sketch_probe, once
# per mode (3 system, 4 supports, 5 actions, 6 extra lists), each on a
# fresh demo installation: a screenshot of the window to look at (kept in
# the work folder as modeN.png) and the screen dump of the window, which
# must show the level captions, the system length 6.000 m and, in mode 5,
# the label of all actions.
#   sketch_window.sh BIN_DIR PROBE DEMO_SOURCE WORK_DIR
set -euo pipefail
bin=$1
probe=$2
source_dir=$3
work=$4
rm -rf "$work"
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen
. "$(dirname "${BASH_SOURCE[0]}")/../../../script_helpers.sh"

for mode in 3 4 5 6; do
  run="$work/mode$mode"
  mkdir -p "$run"
  "$bin/mkdemo" "$source_dir" "$run/demo" >/dev/null
  export QUENDRA_DRIVE_C="$run/demo/C"
  program_dir="$QUENDRA_DRIVE_C/QUENDRA/P1W"
  cp "$probe" "$program_dir/"
  printf '%s\n' 'wait 1' "shot $work/mode$mode.png" "dump $run/window.screen" 'key Esc' 'wait 1' > "$run/script"
  (cd "$program_dir" && timeout 120 ./sketch_probe --script "$run/script" "$mode") > "$run/out.txt" 2>&1 ||
    { cat "$run/out.txt"; fail "sketch_probe $mode endete mit Fehler"; }
  head -c 4 "$work/mode$mode.png" | grep -q PNG || fail "mode $mode: kein Bildschirmfoto"
  for text in "Richtung X" "Richtung Y" "Richtung Z" "L gesamt" "6.000  m" "Neigungswinkel =   .00"; do
    grep -qF -- "$text" "$run/window.screen" || fail "mode $mode: nicht im Fenster: $text"
  done
  if [ "$mode" = 5 ]; then
    grep -qF "EW: alle Einwirkungen" "$run/window.screen" || fail "mode 5: keine Einwirkung"
  fi
done
# The choice of the shown action, starting from all actions (-1): the
# list offers both actions and "alle Einwirkungen"; 2 typed and Enter shows
# action 2, Esc keeps -1.
choice() {
  local name=$1
  shift
  local run="$work/$name"
  mkdir -p "$run"
  "$bin/mkdemo" "$source_dir" "$run/demo" >/dev/null
  export QUENDRA_DRIVE_C="$run/demo/C"
  local program_dir="$QUENDRA_DRIVE_C/QUENDRA/P1W"
  cp "$probe" "$program_dir/"
  printf '%s\n' 'wait 1' "$@" > "$run/script"
  (cd "$program_dir" && timeout 120 ./sketch_probe --script "$run/script" wahl) > "$run/out.txt" 2>&1 ||
    { cat "$run/out.txt"; fail "sketch_probe wahl ($name) endete mit Fehler"; }
}
choice enter 'text 2' 'key Enter' 'wait 1'
grep -qx "gezeigt 2" "$work/enter/out.txt" || { cat "$work/enter/out.txt"; fail "Einwirkung 2 nicht gezeigt"; }
choice esc 'text 2' 'key Esc' 'wait 1'
grep -qx "gezeigt -1" "$work/esc/out.txt" || { cat "$work/esc/out.txt"; fail "Esc hat die Einwirkung geaendert"; }

# Mode 5: the action button beside the system length (column 44, row 22)
# opens the choice; action 2 chosen, the sketch is drawn again with its
# label in the three caption rows.
run="$work/button"
mkdir -p "$run"
"$bin/mkdemo" "$source_dir" "$run/demo" >/dev/null
export QUENDRA_DRIVE_C="$run/demo/C"
program_dir="$QUENDRA_DRIVE_C/QUENDRA/P1W"
cp "$probe" "$program_dir/"
printf '%s\n' 'wait 1' 'click 45 22' 'wait 1' 'text 2' 'key Enter' 'wait 1' "dump $run/window.screen" 'key Esc' \
  'wait 1' > "$run/script"
(cd "$program_dir" && timeout 120 ./sketch_probe --script "$run/script" 5) > "$run/out.txt" 2>&1 ||
  { cat "$run/out.txt"; fail "sketch_probe 5 (Knopf) endete mit Fehler"; }
[ "$(grep -c "EW:    2 Nutzlast" "$run/window.screen")" = 3 ] ||
  { cat "$run/window.screen"; fail "mode 5: Einwirkung 2 nach der Wahl nicht in den drei Zeilen"; }
grep -qF "EW: alle Einwirkungen" "$run/window.screen" && fail "mode 5: alte Beschriftung stehen geblieben"

echo "Skizzenfenster in allen Modi"
