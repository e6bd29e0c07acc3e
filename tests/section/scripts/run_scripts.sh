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
#   run_scripts.sh BIN_DIR PROBE DEMO_SOURCE SCRIPT_DIR WORK_DIR
set -euo pipefail
bin=$1
probe=$2
source_dir=$3
scripts=$4
work=$5
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() {
  echo "FEHLER $1: $2" >&2
  failures=$((failures + 1))
}
for script in "$scripts"/*.script; do
  name=$(basename "$script" .script)
  run="$work/$name"
  mkdir -p "$run"
  "$bin/mkdemo" "$source_dir" "$run/demo" >/dev/null
  export QUENDRA_DRIVE_C="$run/demo/C"
  export QT_QPA_PLATFORM=offscreen
  program_dir="$QUENDRA_DRIVE_C/QUENDRA/P1W"
  cp "$probe" "$program_dir/"
  args=$(sed -n 's/^#@ //p' "$script" | head -1)
  [ -n "$args" ] || args="W 1"
  args=${args//@WORK@/$run}
  sed "s|@WORK@|$run|g" "$script" > "$run/script"
  # shellcheck disable=SC2086
  if ! (cd "$program_dir" && QUENDRA_PROBE_LOG="$run/log.txt" timeout 120 ./section_probe --script "$run/script" \
        --exit-dump "$run/exit.txt" $args) >"$run/out.txt" 2>"$run/err.txt"; then
    fail "$name" "section_probe endete mit Fehler"
    cat "$run/err.txt" >&2
    continue
  fi
  while IFS= read -r line; do
    grep -qxF -- "$line" "$run/log.txt" || fail "$name" "Protokollzeile fehlt: $line"
  done < <(sed -n 's/^#> //p' "$script")
  while IFS= read -r topic; do
    grep -q -- "quendra-host: Hilfe $topic:" "$run/err.txt" || fail "$name" "Meldung $topic fehlt"
  done < <(sed -n 's/^#! //p' "$script")
  while IFS= read -r topic; do
    if grep -q -- "quendra-host: Hilfe $topic:" "$run/err.txt"; then fail "$name" "Meldung $topic unerwartet"; fi
  done < <(sed -n 's/^#- //p' "$script")
  while read -r file fixture; do
    cmp -s "$run/$file" "$scripts/$fixture" || fail "$name" "$file weicht von $fixture ab"
  done < <(sed -n 's/^#= //p' "$script")
  while read -r shot; do
    head -c 4 "$run/$shot" 2>/dev/null | grep -q PNG || fail "$name" "Bildschirmfoto $shot fehlt"
  done < <(sed -n 's/^#~ //p' "$script")
  if [ "$failures" -gt 0 ]; then
    echo "--- $name: Protokoll" >&2
    cat "$run/log.txt" >&2 || true
    echo "--- $name: Meldungen" >&2
    grep "Hilfe" "$run/err.txt" >&2 || true
  fi
done
[ "$failures" -eq 0 ] || { echo "$failures Fehler" >&2; exit 1; }
echo "alle Skripte bestanden"
