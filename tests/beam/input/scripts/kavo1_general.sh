#!/usr/bin/env bash
# The general data step of kavo1 headless on the demo position 1.01 (units
# m / mm / kN, scheme 1, variant 1), each case on a fresh installation; the
# data file saved by the temporary save (menu command 118) is read back:
#   a) mm, cm and N clicked, then the temporary save while the step is
#      shown: the factors, formats and unit texts of the new units;
#   b) mm, mm and N, left forwards; the temporary save in the next step;
#      m, mm and kN the same way;
#   c) scheme 3 with its window left by Esc keeps scheme 1 and mask 14;
#   d) scheme 2: 90 refused with -9, 89.99 taken;
#   e) variant 2 sets the switch of the extra lists, 2 typed there is
#      refused; variant 1 clears it with the group counts;
#   e5) 5 typed into the other switch is refused, 1 taken;
#   f) Esc after a unit click writes nothing.
#   kavo1_general.sh BIN_DIR DEMO_SOURCE WORK_DIR
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../../script_helpers.sh"
. "$(dirname "${BASH_SOURCE[0]}")/kavo1_fresh.sh"
bin=$1
source_dir=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen

# kavo1 on position 1.01 with the script of the remaining arguments; the
# step menu's first item (general data) is taken first, the question of the
# position manager after Esc is answered No.
run() {
  local name=$1
  shift
  kavo1_run "$name" 'answer no' 'wait 1' 'key Enter' 'wait 1' "$@" 'key Esc' 'wait 1'
}

has() { grep -qxF "$2" "$work/$1.txt" || fail "$1: nicht gefunden: $2"; }

# a) the unit buttons at their cells, the temporary save while shown.
fresh a
run a 'click 67 8' 'click 67 13' 'click 66 16' 'wait 1' 'menu 118' 'wait 1'
for line in 'Istr(2) = 1' 'Istr(3) = 2' 'Istr(4) = 1' 'Rstr(6) = 1000' 'Rstr(5) = 100' 'Rstr(8) = 1000' \
  'Gcode(3) = "f4.0"' 'Gcode(6) = "f7.0"' 'Gcode(7) = "f5.0"' 'Gcode(4) = "f5.1"' 'Gcode(5) = "f6.2"' \
  'Gcode(8) = "f8.0"' 'Gcode(9) = "f8.1"' 'Gcode(1) = "f8.0"' 'Einhl = "mm"' 'Einhq = "cm"' 'Einhk = " N  "' \
  'Einhs = " N/m"' 'Einhm = " Nm "'; do
  has a "$line"
done

# b) left forwards (the field, then the end control); saved in step 2.
fresh b
run b 'click 67 8' 'click 67 12' 'click 66 16' 'key PgDn' 'key PgDn' 'wait 1' "dump $work/b2.screen" 'menu 118' 'wait 1'
grep -q "Querschnitte" "$work/b2.screen" || fail "b: nicht im nächsten Schritt"
for line in 'Rstr(6) = 1000' 'Rstr(5) = 1000' 'Rstr(8) = 1000' 'Einhl = "mm"' 'Einhq = "mm"' 'Einhk = " N  "' \
  'Einhs = " N/m"' 'Einhm = " Nm "'; do
  has b "$line"
done
fresh b3
run b3 'click 67 10' 'click 67 12' 'click 66 17' 'key PgDn' 'key PgDn' 'wait 1' 'menu 118' 'wait 1'
for line in 'Rstr(6) = 1' 'Rstr(5) = 1000' 'Rstr(8) = 1' 'Gcode(3) = "f5.3"' 'Gcode(4) = "f4.0"' \
  'Gcode(8) = "f9.3"' 'Einhl = " m"' 'Einhk = "kN  "'; do
  has b3 "$line"
done

# c) scheme 3, its window left without a value.
fresh c
run c 'click 25 10' 'wait 1' "dump $work/c_window.screen" 'key Esc' 'wait 1' "dump $work/c.screen" 'menu 118' 'wait 1'
grep -q "Winkel =" "$work/c_window.screen" || fail "c: kein Winkelfenster"
grep -q "Neigungswinkel" "$work/c.screen" || fail "c: nicht Maske 14"
has c 'Istr(46) = 1'
has c 'Rstr(28) = 0'

# d) scheme 2: the angle limits.
fresh d
run d 'click 25 9' 'wait 1' 'text 90' 'key Enter' 'wait 1' 'text 89.99' 'key Enter' 'key Enter' 'wait 1' \
  "dump $work/d.screen" 'menu 118' 'wait 1'
grep -q "Hilfe -9: Der Winkel muß zwischen" "$work/d.out" || fail "d: 90 Grad nicht abgewiesen"
[ "$(grep -c "Hilfe -9:" "$work/d.out")" = 1 ] || fail "d: 89,99 Grad abgewiesen"
has d 'Istr(46) = 2'
has d 'Rstr(28) = 89.99'
grep -q "Winkel  89.99°" "$work/d.screen" || fail "d: Winkel nicht angezeigt"

# e) variant 2, then 2 typed into the switch, then variant 1.
fresh e
run e 'click 25 19' 'wait 1' 'text 2' 'key Enter' 'wait 1' 'menu 118' 'wait 1'
grep -q "Hilfe -120: In diesem Feld ist nur 0" "$work/e.out" || fail "e: 2 nicht abgewiesen"
has e 'Istr(19) = 2'
has e 'Istr(18) = 1'
fresh e5
run e5 'click 25 8' 'wait 1' 'text 5' 'key Enter' 'wait 1' 'text 1' 'key Enter' 'wait 1' 'menu 118' 'wait 1'
grep -q "Hilfe -120: In diesem Feld ist nur 0" "$work/e5.out" || fail "e5: 5 nicht abgewiesen"
has e5 'Istr(25) = 1'
fresh e1
run e1 'click 25 19' 'wait 1' 'click 25 18' 'wait 1' 'menu 118' 'wait 1'
for line in 'Istr(19) = 1' 'Istr(18) = 0' 'Istr(43) = 0' 'Istr(44) = 0'; do has e1 "$line"; done

# f) Esc after a unit click.
fresh f
cp "$project/dat0001.001" "$work/f.001"
run f 'click 67 8' 'wait 1'
cmp -s "$project/dat0001.001" "$work/f.001" || fail "f: Esc hat die Datendatei verändert"
echo "Allgemeine Daten von kavo1: in Ordnung"
