#!/usr/bin/env bash
# The cross-sections step of kavo1 headless on the demo position 1.01 (one
# section, number 1, IPE 300, used by both fields), each case on a fresh
# installation; the data file of the temporary save (menu command 118) is
# read back:
#   a) the list with its empty row proposing 2, the sketch of IPE 300;
#   b) number 1 on the empty row gives -69; renumbering the used section
#      gives -91; "x" as type gives -70;
#   c) delete of the used section gives -91, delete on the empty row -34;
#   d) insert: the copy in the current row gets 2, the copied section
#      keeps 1 one row lower;
#   e) the haunch window with only W sections offers only "0 - keine Voute";
#      the section's own number typed into its field is refused;
#   f) leaving forwards reaches the system step.
#   kavo1_sections.sh BIN_DIR DEMO_SOURCE WORK_DIR
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../../script_helpers.sh"
. "$(dirname "${BASH_SOURCE[0]}")/kavo1_fresh.sh"
bin=$1
source_dir=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen

# kavo1 on position 1.01 at step 2 with the script of the remaining
# arguments; after Esc the position manager's question is answered No.
run() {
  local name=$1
  shift
  fresh "$name"
  kavo1_run "$name" 'wait 1' 'text 2' 'key Enter' 'wait 1' "$@" 'answer no' 'key Esc' 'wait 1'
}
message() { grep -q "Hilfe $2:" "$work/$1.out" || fail "$1: keine Meldung $2"; }
row() { sed -n "${2}p" "$work/$1" | cut -c1-30 | sed 's/ *$//'; }

run a "dump $work/a.screen" "shot $work/a.png"
[ "$(row a.screen 6)" = "    1 W  IPE 300" ] || fail "a: Zeile 1: $(row a.screen 6)"
[ "$(row a.screen 7)" = "    2" ] || fail "a: leere Zeile ohne Vorschlag 2: $(row a.screen 7)"
grep -q "IPE 300" <(sed -n 4p "$work/a.screen" | cut -c40-) || fail "a: Skizze nicht IPE 300"

run b 'key Down' 'key Down' 'wait 1' 'text 1' 'key Enter' 'wait 1' 'key Up' 'wait 1' 'text 5' 'key Enter' 'wait 1' \
  'key Down' 'wait 1' 'text x' 'key Enter' 'wait 1'
message b -69
message b -91
message b -70

run c 'click 4 23' 'wait 1' 'key Down' 'key Down' 'wait 1' 'click 4 23' 'wait 1'
message c -91
message c -34

run d 'click 9 23' 'wait 1' "dump $work/d.screen" 'menu 118' 'wait 1'
[ "$(row d.screen 6)" = "    2 W  IPE 300" ] || fail "d: Kopie nicht Nummer 2: $(row d.screen 6)"
[ "$(row d.screen 7)" = "    1 W  IPE 300" ] || fail "d: kopierter Querschnitt nicht 1: $(row d.screen 7)"
grep -qx "Istr(20) = 2" "$work/d.txt" || fail "d: nicht zwei Querschnitte gesichert"
grep -q '^Qszuord(1) = 2 0 "W"' "$work/d.txt" || fail "d: Qszuord(1)"
grep -q '^Qszuord(2) = 1 0 "W"' "$work/d.txt" || fail "d: Qszuord(2)"

run e 'click 15 23' 'wait 1' "dump $work/e.screen" 'text 1' 'key Enter' 'wait 1' 'key Esc' 'wait 1'
message e -122
grep -q "  0 - keine Voute" "$work/e.screen" || fail "e: keine Zeile 0 - keine Voute"
[ "$(grep -c " - " "$work/e.screen")" = 1 ] || fail "e: weitere Voutenpartner angeboten"

run f 'key PgDn' 'wait 1' 'key PgDn' 'wait 1' "dump $work/f.screen"
grep -q "System" "$work/f.screen" || fail "f: nicht im Systemschritt"
echo "Querschnitte von kavo1: in Ordnung"
