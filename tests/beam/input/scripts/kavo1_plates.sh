#!/usr/bin/env bash
# The end-plate window of the system step headless on the demo position
# 1.01 (fields of 6.00 and 4.50 m with the same section 1, the only plate in
# field 1 at 4.50 m, bolt type 4, clearance 2 mm), each case on a fresh
# installation, opened by the end-plate button of the system step and
# saved by the temporary save afterwards:
#   e) the plate moved to the end of field 1 (6.00 m, the next field has
#      the same section): taken, and the final check passes;
#   l) a plate made in field 2 takes the layout of the first (not its
#      place); at the end of the last field it is refused (-94);
#   c) a clearance of 2.001 mm is refused (-62), 1.5 mm taken;
#   b) both projection boxes: Ueberst 3;
#   d) deleting the only plate closes the window: no plate left.
# A screenshot of the open window (plates.png) is kept to look at.
#   kavo1_plates.sh BIN_DIR DEMO_SOURCE WORK_DIR
set -euo pipefail
bin=$1
source_dir=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen

. "$(dirname "${BASH_SOURCE[0]}")/../../../script_helpers.sh"
. "$(dirname "${BASH_SOURCE[0]}")/kavo1_fresh.sh"

# Step 3, the end-plate button, the remaining arguments in the window.
run() {
  local name=$1
  shift
  fresh "$name"
  kavo1_run "$name" 'answer no' 'wait 1' 'text 3' 'key Enter' 'wait 1' 'click 26 19' 'wait 1' "$@" 'menu 118' 'wait 1' \
    'key Esc' 'wait 1' 'key Esc' 'wait 1'
}

has() { grep -qxF "$2" "$work/$1.txt" || fail "$1: nicht gefunden: $2"; }
said() { grep -q "Hilfe $2:" "$work/$1.out" || fail "$1: keine Meldung $2"; }
silent() { if grep -q "Hilfe $2:" "$work/$1.out"; then fail "$1: Meldung $2"; fi; }

run e "shot $work/plates.png" "dump $work/e.screen" 'text 6' 'key Enter' 'wait 1' 'key PgDn' 'wait 1' 'key Enter' \
  'wait 1' "dump $work/e_closed.screen"
grep -q "Stirnplatte im Feld  1" "$work/e.screen" || fail "e: Fenster nicht auf Feld 1"
grep -q "Lage im Feld    4.500  m" "$work/e.screen" || fail "e: Lage 4.500 nicht gezeigt"
grep -q "Stirnplatte im Feld" "$work/e_closed.screen" && fail "e: Fenster nach der Prüfung nicht geschlossen"
silent e -94
has e 'Stplatte(1) = 1 6 0 0 4 0.002 0 0'
has e 'Istr(21) = 1'

run l 'click 9 5' 'wait 1' "dump $work/l.screen" 'text 4.5' 'key Enter' 'wait 1' 'text 2' 'key Enter' 'wait 1' \
  'key Esc' 'wait 1'
grep -q "Stirnplatte im Feld  2" "$work/l.screen" || fail "l: Feld 2 nicht gewählt"
said l -94
has l 'Istr(21) = 2'
has l 'Stplatte(2) = 1 2 0 0 4 0.002 0 0'

run c 'key Tab' 'key Tab' 'key Tab' 'key Tab' 'text 2.001' 'key Enter' 'wait 1' 'text 1.5' 'key Enter' 'wait 1' \
  'key PgDn' 'wait 1' 'key Enter' 'wait 1'
said c -62
has c 'Stplatte(1) = 1 4.5 0 0 4 0.0015 0 0'

run b 'click 18 11' 'wait 1' 'click 25 11' 'wait 1' 'key PgDn' 'wait 1' 'key Enter' 'wait 1'
has b 'Stplatte(1) = 1 4.5 0 0 4 0.002 0 3'

run d 'click 6 21' 'wait 1' "dump $work/d.screen"
grep -q "Stirnplatte im Feld" "$work/d.screen" && fail "d: Fenster nach dem Löschen nicht geschlossen"
has d 'Istr(21) = 0'
grep -q '^Stplatte(1) = 0 4.5' "$work/d.txt" || fail "d: Platte nicht gelöscht"

echo "kavo1 Stirnplatten auf der Demoposition 1.01: in Ordnung"
