#!/usr/bin/env bash
# The actions and loads step of kavo1 headless on the demo position 1.01
# (two fields of 6.00 m and 4.50 m, units m / mm / kN, four line loads of
# the actions 1 and 2, the self weight on), each case on a fresh
# installation; the data file and the bind table saved by the temporary
# save (menu command 118) are read back:
#   b) a point load of action 3 typed into the entry row, its value bound
#      through the load-transfer dialog to the support force Fz of 1.02
#      with the factor 1.5: row 5 of the data file and cell (1, 5, 1);
#   i) a load inserted before the bound row: the new row 5 is a copy of
#      action, code, reference field and kind with zero values, and the
#      binding moves with its load to cell (1, 6, 1);
#   d) row 1 deleted: the bound load and its cell move up to row 4;
#   l) a line load from 8.00 m with the length 3.00 m: -57, the remaining
#      2.50 m offered and taken;
#   t) a point load in Z at 6.00 m from the beam start: leaving gives -96;
#   w) leaving forwards opens the combinations window: the actions 0, 1
#      and 2 (one variable action): 2 + 1 - 1 = 2 combinations (and its
#      screenshot, with the symbols of the factor columns);
#   s) the sketch button shows the loads of all actions and Esc returns to
#      the table; the self-weight button then switches the self weight off
#      and action 0 leaves the action table.
#   kavo1_loads.sh BIN_DIR DEMO_SOURCE WORK_DIR
set -euo pipefail
bin=$1
source_dir=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen

. "$(dirname "${BASH_SOURCE[0]}")/../../../script_helpers.sh"
. "$(dirname "${BASH_SOURCE[0]}")/kavo1_fresh.sh"

# kavo1 on position 1.01: item 5 of the step menu (the loads), then the
# script of the remaining arguments; the question after Esc is answered No.
run() {
  local name=$1
  shift
  fresh "$name"
  kavo1_run "$name" 'answer no' 'wait 1' 'text 5' 'key Enter' 'wait 1' "$@" 'key Esc' 'wait 1' 'key Esc' 'wait 1'
  "$bin/quendra-files" bind "$project/dat0001.016" > "$work/$name.cells" || fail "Bindungstabelle ($name)"
}

has() { grep -qxF "$2" "$work/$1.txt" || { cat "$work/$1.txt"; fail "$1: nicht gefunden: $2"; }; }
cells() { diff <(printf '%s\n' "${@:2}") "$work/$1.cells" || fail "$1: Bindungstabelle"; }
said() { grep -q "Hilfe $2:" "$work/$1.out" || fail "$1: keine Meldung $2"; }
silent() { ! grep -q "Hilfe -" "$work/$1.out" || { grep "Hilfe" "$work/$1.out"; fail "$1: Meldung"; }; }

# The point load of action 3 in field 1 at 2.50 m, value 1 bound: the
# dialog's choice ends the field.
point_load=('text 3' 'key Enter' 'key Enter' 'text P' 'key Enter' 'text 1' 'key Enter' 'text 2.5' 'key Enter'
  'key Ctrl+L' 'transfer bind 1.02 "Ri-Z Nr.1" "Gleichlast" Fz 1.5' 'wait 1')
bound_cell='1 5 1 | 1 | 0 0 0 | 1.5 | 0 | dat0002'

# b) typed and bound.
run b "${point_load[@]}" "dump $work/b.screen" 'menu 118' 'wait 1'
silent b
has b 'Istr(9) = 5'
has b 'Last(5) = 3 1 "Z  " "P" 2.5 0 0 0 0 0'
cells b "$bound_cell"
grep -q "^    3  Z     P    1  2.500  .*V1$" "$work/b.screen" || { cat "$work/b.screen"; fail "b: keine Marke V1"; }

# i) inserted before the bound row: from the entry row one up to row 5,
# whose bound value passes the cursor on back to the position.
run i "${point_load[@]}" 'key Up' 'wait 1' 'click 10 23' 'wait 1' 'menu 118' 'wait 1'
silent i
has i 'Istr(9) = 6'
has i 'Last(5) = 3 1 "Z  " "P" 0 0 0 0 0 0'
has i 'Last(6) = 3 1 "Z  " "P" 2.5 0 0 0 0 0'
cells i "${bound_cell/1 5 1/1 6 1}"

# d) row 1 deleted: every row below moves up with its cells.
run d "${point_load[@]}" 'key PgUp' 'wait 1' 'click 4 23' 'wait 1' 'menu 118' 'wait 1'
silent d
has d 'Istr(9) = 4'
has d 'Last(1) = 1 2 "Z  " "q" 0 0 0 4.5 4 4'
has d 'Last(4) = 3 1 "Z  " "P" 2.5 0 0 0 0 0'
cells d "${bound_cell/1 5 1/1 4 1}"

# l) a line load past the beam end: the remaining length is offered.
run l 'text 3' 'key Enter' 'key Enter' 'text q' 'key Enter' 'key Enter' 'text 8' 'key Enter' 'text 3' 'key Enter' \
  'wait 1' 'key Enter' 'text 2' 'key Enter' 'text 2' 'key Enter' 'wait 1' 'menu 118' 'wait 1'
said l -57
has l 'Last(5) = 3 0 "Z  " "q" 8 0 0 2.5 2 2'

# t) a point load on the boundary of the fields, measured from the start.
run t 'text 3' 'key Enter' 'key Enter' 'text P' 'key Enter' 'key Enter' 'text 6' 'key Enter' 'text 5' 'key Enter' \
  'wait 1' 'key PgDn' 'key PgDn' 'wait 1' "dump $work/t.screen" 'menu 118' 'wait 1'
said t -96
grep -q "Anzahl der Kombinationen" "$work/t.screen" && fail "t: das Kombinationsfenster trotz -96"
has t 'Last(5) = 3 0 "Z  " "P" 6 0 0 0 5 0'

# w) forwards into the combinations window.
run w 'key PgDn' 'key PgDn' 'wait 1' "dump $work/w.screen" "shot $work/w.png" 'menu 118' 'wait 1'
head -c 4 "$work/w.png" | grep -q PNG || fail "w: kein Bildschirmfoto des Kombinationsfensters"
silent w
grep -q "^       0  Eigengewicht          G         1.35" "$work/w.screen" || { cat "$work/w.screen"; fail "w: Zeile 0"; }
grep -q "^       2  Nutzlast              Q         1.50" "$work/w.screen" || fail "w: Zeile 2"
grep -Eq "^       Anzahl der Kombinationen +2$" "$work/w.screen" || fail "w: nicht 2 Kombinationen"
has w 'Istr(50) = 2'

# s) the sketch, then the self weight off.
run s 'click 69 23' 'wait 1' "dump $work/s_sketch.screen" 'key Esc' 'wait 1' 'click 56 23' 'wait 1' \
  "dump $work/s.screen" 'menu 118' 'wait 1'
silent s
grep -q "Richtung Z     EW: alle Einwirkungen" "$work/s_sketch.screen" || { cat "$work/s_sketch.screen"; fail "s: keine Skizze"; }
sed -n 3p "$work/s.screen" | grep -q "^  Einwirkungen und Lasten" || fail "s: nicht zurück in der Tabelle"
has s 'Istr(22) = 0'
has s 'Istr(45) = 2'
has s 'Einw(1) = 1 "Ausbaulast      " "G " 1.35 1 0 1 1'

echo "kavo1 Einwirkungen und Lasten auf der Demoposition 1.01: in Ordnung"
