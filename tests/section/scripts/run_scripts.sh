#!/usr/bin/env bash
# The section masks headless on a fresh demo installation: section_probe
# runs each script of this folder, and the runner checks what the script's
# head asks for:
#   #@ ARGS        the probe's arguments (default "W 1"), e.g. "--listing FILE S 1"
#   #> LINE        a line of the probe log (the section table at exit), exactly
#   #! TOPIC       a message shown: "quendra-host: Hilfe TOPIC:" on standard error
#   #- TOPIC       a message not shown
#   #= FILE FIXT   the file the run wrote (relative to the work folder) equals
#                  the fixture FIXT of this folder byte for byte
#   #~ SHOT        the screenshot SHOT the script took exists and is a PNG
#   #% RES CODES   the script runs once per screen-resolution code (Res of
#                  "quendra.ini"), @RES@ in the script and its head standing
#                  for the code
#   run_scripts.sh BIN_DIR PROBE DEMO_SOURCE SCRIPT_DIR WORK_DIR [NAME...]
# With names, only the scripts NAME.script run (the suite registers one test
# per script, so that the scripts run side by side).
set -euo pipefail
bin=$1
probe=$2
source_dir=$3
scripts=$4
work=$5
shift 5
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() {
  echo "FEHLER $1: $2" >&2
  failures=$((failures + 1))
}
# Resolution code, window and cell area and the screen lines of "bconf" as
# the window set-up keeps them for each code (code 4 takes its size from
# the ini file).
set_resolution() {
  local dir=$1 res=$2 size
  case $res in
    0) size="640 350 0.729" ;;
    1) size="640 475 0.989" ;;
    2) size="800 600 1.000" ;;
    3) size="960 750 1.042" ;;
    *) size="1200 900 1.000" ;;
  esac
  read -r w h scale <<<"$size"
  sed -i -e "s/^Res=.*/Res=$res/" -e "s/^xpixels=.*/xpixels=$w/" -e "s/^x=.*/x=$w/" \
         -e "s/^ypixels=.*/ypixels=$h/" -e "s/^y=.*/y=$h/" "$dir/quendra.ini"
  sed -i -e "3s/.*/0 $((h - 1)) $((w - 1)) 0\r/" -e "4s/.*/   $scale\r/" "$dir/bconf"
}

run_one() {
  local script=$1 name=$2 res=$3
  local run="$work/$name"
  mkdir -p "$run"
  "$bin/mkdemo" "$source_dir" "$run/demo" >/dev/null
  export QUENDRA_DRIVE_C="$run/demo/C"
  export QT_QPA_PLATFORM=offscreen
  local program_dir="$QUENDRA_DRIVE_C/QUENDRA/P1W"
  cp "$probe" "$program_dir/"
  if [ -n "$res" ]; then set_resolution "$program_dir" "$res"; fi
  sed -e "s|@WORK@|$run|g" -e "s|@RES@|$res|g" "$script" > "$run/script"
  local args
  args=$(sed -n '/^#@ /{s///;p;q}' "$run/script")
  [ -n "$args" ] || args="W 1"
  # shellcheck disable=SC2086
  if ! (cd "$program_dir" && QUENDRA_PROBE_LOG="$run/log.txt" timeout 120 ./section_probe --script "$run/script" \
        --exit-dump "$run/exit.txt" $args) >"$run/out.txt" 2>"$run/err.txt"; then
    fail "$name" "section_probe endete mit Fehler"
    cat "$run/err.txt" >&2
    return
  fi
  local before=$failures
  while IFS= read -r line; do
    grep -qxF -- "$line" "$run/log.txt" || fail "$name" "Protokollzeile fehlt: $line"
  done < <(sed -n 's/^#> //p' "$run/script")
  while IFS= read -r topic; do
    grep -q -- "quendra-host: Hilfe $topic:" "$run/err.txt" || fail "$name" "Meldung $topic fehlt"
  done < <(sed -n 's/^#! //p' "$run/script")
  while IFS= read -r topic; do
    if grep -q -- "quendra-host: Hilfe $topic:" "$run/err.txt"; then fail "$name" "Meldung $topic unerwartet"; fi
  done < <(sed -n 's/^#- //p' "$run/script")
  while read -r file fixture; do
    cmp -s "$run/$file" "$scripts/$fixture" || fail "$name" "$file weicht von $fixture ab"
  done < <(sed -n 's/^#= //p' "$run/script")
  while read -r shot; do
    head -c 4 "$run/$shot" 2>/dev/null | grep -q PNG || fail "$name" "Bildschirmfoto $shot fehlt"
  done < <(sed -n 's/^#~ //p' "$run/script")
  if [ "$failures" -gt "$before" ]; then
    echo "--- $name: Protokoll" >&2
    cat "$run/log.txt" >&2 || true
    echo "--- $name: Meldungen" >&2
    grep "Hilfe" "$run/err.txt" >&2 || true
  fi
}
if [ $# -gt 0 ]; then
  chosen=()
  for name in "$@"; do
    [ -f "$scripts/$name.script" ] || { echo "FEHLER: kein Skript $name" >&2; exit 1; }
    chosen+=("$scripts/$name.script")
  done
else
  chosen=("$scripts"/*.script)
fi
for script in "${chosen[@]}"; do
  name=$(basename "$script" .script)
  codes=$(sed -n '/^#% RES /{s///;p;q}' "$script")
  if [ -z "$codes" ]; then
    run_one "$script" "$name" ""
  else
    for res in $codes; do run_one "$script" "$name-res$res" "$res"; done
  fi
done
[ "$failures" -eq 0 ] || { echo "$failures Fehler" >&2; exit 1; }
echo "alle Skripte bestanden"
