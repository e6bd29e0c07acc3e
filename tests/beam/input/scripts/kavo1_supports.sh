#!/usr/bin/env bash
# The supports step of kavo1 headless on the demo position 1.01 (two fields,
# three nodes per level, units m / kN; the step opens in direction Z), each
# case on a fresh installation; the data file saved by the temporary save
# (menu command 118) is read back:
#   t) the temporary save while the step shows its MN settings keeps the
#      user's units, and the position is saved at step 4;
#   f) left forwards and saved in the next step: the units unchanged;
#   s) kind 4 at node 1: 0.000005 refused in the first column (-76),
#      taken in the second; 5 MN/m and 2 MNm stored as 5000 kN/m and
#      2000 kNm, shown as 5.00 and 2.00; kind 2 then clears both;
#   k) kind 3 at the inner node 2: -109; at the end node 3 taken;
#   y) 9 in direction Y: -74;
#   x) all nodes of X sliding: leaving gives -75 and shows X;
#   sk) the sketch button: the sketch, and after Esc the step goes on;
#   sel) a click into the kind selector takes the kind as if typed;
#   c) 9 in Z opens the column window; left by Esc: -68, kind not taken;
#   w) a column below of its own values: A and I kept as typed (I of
#      1.71e-5 m4, not the 0.000017 of the field's six decimals), the
#      springs shown;
#   h) a HEB 100 column below (I = 450 cm4) taken, its springs shown;
#   p) the row above takes the proposals of the row below exactly;
#   r) A and I below passed again with Enter keep their exact values;
#   xs) kind 4 in X: warping spring in the first column, twist in the second.
#   kavo1_supports.sh BIN_DIR DEMO_SOURCE WORK_DIR
set -euo pipefail
bin=$1
source_dir=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen

. "$(dirname "${BASH_SOURCE[0]}")/../../../script_helpers.sh"
. "$(dirname "${BASH_SOURCE[0]}")/kavo1_fresh.sh"

# kavo1 on position 1.01: item 4 of the step menu, then the script of the
# remaining arguments; the question after Esc is answered No.
run() {
  local name=$1
  shift
  fresh "$name"
  kavo1_run "$name" 'answer no' 'wait 1' 'text 4' 'key Enter' 'wait 1' "$@" 'key Esc' 'wait 1' 'key Esc' 'wait 1'
}

has() { grep -qxF "$2" "$work/$1.txt" || fail "$1: nicht gefunden: $2"; }
said() { grep -q "Hilfe $2:" "$work/$1.out" || fail "$1: keine Meldung $2"; }
user_units() {
  for line in 'Istr(4) = 2' 'Istr(15) = 1' 'Rstr(8) = 1' 'Gcode(8) = "f9.3"' 'Gcode(9) = "f8.2"' \
    'Gcode(1) = "f8.3"' 'Einhk = "kN  "' 'Einhs = "kN/m"' 'Einhm = "kNm "'; do
    has "$1" "$line"
  done
}

# t) saved while the step is shown.
run t "dump $work/t.screen" 'menu 118' 'wait 1'
grep -q "Richtung  Z" "$work/t.screen" || fail "t: Richtung Z nicht gezeigt"
grep -q "MN/m" "$work/t.screen" || fail "t: Federn nicht in MN/m"
user_units t
contains "$("$bin/quendra-files" plann "$project/PLANN")" '^1 | 1.01 | K.418 | [01]* | 4.50 4 1 |' ||
  fail "t: die Position ist nicht mit Schritt 4 zwischengesichert"

# f) forwards (the table's end button), saved in the next step.
run f 'key PgDn' 'key PgDn' 'wait 1' "dump $work/f.screen" 'menu 118' 'wait 1'
grep -q "Einwirkungen und Lasten" "$work/f.screen" || fail "f: nicht im nächsten Schritt"
user_units f

# s) springs in MN: 0.000005 is within the sign tolerance of the first
# column, above 0 for the second (kept as typed, not rounded to 0.00).
run s 'text 4' 'key Enter' 'text 0.000005' 'key Enter' 'text 5' 'key Enter' 'text 0.000005' 'key Enter' \
  'wait 1' 'menu 118' 'wait 1'
said s -76
has s 'Knoten3(1) = 1 4 5000 0.005 0'
user_units s
# forwards and back again: the stored values shown in MN
run s2 'text 4' 'key Enter' 'text 5' 'key Enter' 'text 2' 'key Enter' 'key PgDn' 'key PgDn' 'wait 1' 'key PgUp' 'key PgUp' \
  'wait 1' "dump $work/s2.screen" 'menu 118' 'wait 1'
has s2 'Knoten3(1) = 1 4 5000 2000 0'
user_units s2
grep -q "    1        .000  4       5.00        2.00" "$work/s2.screen" || fail "s2: Federn nicht als 5.00 und 2.00"
# changing kind 4 to 2 clears both springs
run s3 'text 4' 'key Enter' 'text 5' 'key Enter' 'text 2' 'key Enter' 'key Up' 'text 2' 'key Enter' 'wait 1' \
  'menu 118' 'wait 1'
has s3 'Knoten3(1) = 1 2 0 0 0'

# k) kind 3 inside and at the end.
run k 'key Down' 'text 3' 'key Enter' 'wait 1' 'key Down' 'text 3' 'key Enter' 'wait 1' 'menu 118' 'wait 1'
said k -109
has k 'Knoten3(2) = 1 2 0 0 0'
has k 'Knoten3(3) = 1 3 0 0 0'

# y) direction Y by its button, 9 refused.
run y 'click 61 16' 'wait 1' "dump $work/y.screen" 'text 9' 'key Enter' 'wait 1' 'menu 118' 'wait 1'
grep -q "Richtung  Y" "$work/y.screen" || fail "y: Richtung Y nicht gezeigt"
said y -74
has y 'Knoten2(1) = 1 2 0 0 0'

# x) node 1 of X made sliding; leaving is refused.
run x 'click 59 16' 'wait 1' 'click 56 10' 'wait 1' 'key PgDn' 'key PgDn' 'wait 1' "dump $work/x.screen" \
  'menu 118' 'wait 1'
said x -75
grep -q "Richtung  X" "$work/x.screen" || fail "x: Richtung X nicht gezeigt"
has x 'Knoten1(1) = 1 2 0 0 0'
user_units x

# sk) the sketch button opens the sketch of the shown level; after Esc the
# step goes on in the row it left: kind 3 typed at node 3 is stored.
run sk 'click 67 16' 'wait 1' "dump $work/sk_sketch.screen" 'key Esc' 'wait 1' "dump $work/sk.screen" \
  'key Down' 'key Down' 'text 3' 'key Enter' 'wait 1' 'menu 118' 'wait 1'
grep -q "L gesamt *= *10.500" "$work/sk_sketch.screen" || fail "sk: keine Skizze"
grep -q "Richtung  Z" "$work/sk.screen" || fail "sk: Schritt nach der Skizze nicht wieder gezeigt"
has sk 'Knoten3(3) = 1 3 0 0 0'

# sel) a click into the selector's fifth button (kind 4 in Z: 6 cells from
# 7 * 4 + 4.5 = 32.5, rows from 19.5; the click at the middle of cell 35 of
# row 21) takes kind 4 as if typed: its springs are asked next.
run sel 'click 35 21' 'wait 1' "dump $work/sel.screen" 'text 5' 'key Enter' 'text 2' 'key Enter' 'wait 1' \
  'menu 118' 'wait 1'
grep -q "^   4 - " "$work/sel.screen" || fail "sel: Beschreibung der Lagerart 4 nicht gezeigt"
has sel 'Knoten3(1) = 1 4 5000 2000 0'

# c) the column window left without a column.
run c 'text 9' 'key Enter' 'wait 1' "dump $work/c_window.screen" 'key Esc' 'wait 1' 'menu 118' 'wait 1'
grep -q "Stützen am Knoten *1" "$work/c_window.screen" || fail "c: kein Stützenfenster"
grep -q "Länge" "$work/c_window.screen" || fail "c: keine Spaltenköpfe"
said c -68
has c 'Knoten3(1) = 1 2 0 0 0'
has c 'Lager3(1) = 0 0 0 0 0 0 0 0 0 0 0 0 0 0'

# w) column below: L 3.5 m, section 0, A 0.00781 m2, I 1.71e-6 m4,
# E 210000 MN/m2, far end hinged; EA/L = 468.6 MN/m, 3EI/L = 3.078 MNm.
run w 'text 9' 'key Enter' 'wait 1' 'key Enter' 'wait 1' 'text 3.5' 'key Enter' 'key Enter' 'text 0.00781' \
  'key Enter' 'text 1.71e-5' 'key Enter' 'text 210000' 'key Enter' 'wait 1' "dump $work/w_window.screen" \
  'key PgDn' 'key Enter' 'wait 1' "dump $work/w.screen" 'menu 118' 'wait 1'
has w 'Knoten3(1) = 1 9 0 0 0'
has w 'Lager3(1) = 1 0 3.5 0 0.00781 0 1.71e-05 0 210000 0 0 0 0 0'
grep -q "    1        .000  9     468.60        3.08" "$work/w.screen" || fail "w: Federn aus der Stütze nicht gezeigt"
user_units w

# h) a HEB 100 column below: A 26.0 cm2 and I 450 cm4 lie below the sign
# tolerance of 1e-5 in m2 and m4 and are taken all the same; hinged far end,
# EA/L = 210000 * 0.0026 / 3.5 = 156.00 MN/m, 3EI/L = 3 * 210000 * 4.5e-6 / 3.5
# = 0.81 MNm.
run h 'text 9' 'key Enter' 'wait 1' 'key Enter' 'wait 1' 'text 3.5' 'key Enter' 'key Enter' 'text 0.0026' \
  'key Enter' 'text 4.5e-6' 'key Enter' 'text 210000' 'key Enter' 'wait 1' 'key PgDn' 'key Enter' 'wait 1' \
  "dump $work/h.screen" 'menu 118' 'wait 1'
grep -q "Hilfe -1:" "$work/h.out" && fail "h: A oder I der HEB 100 abgewiesen"
has h 'Knoten3(1) = 1 9 0 0 0'
has h 'Lager3(1) = 1 0 3.5 0 0.0026 0 4.5e-06 0 210000 0 0 0 0 0'
grep -Eq "    1        \.000  9     156\.00 +0?\.81$" "$work/h.screen" || fail "h: Federn der HEB 100 nicht gezeigt"

# p) the row above proposes the values of the row below: the column above
# turned on and every field's proposal taken by Tab.
run p 'text 9' 'key Enter' 'wait 1' 'key Enter' 'wait 1' 'text 3.5' 'key Enter' 'key Enter' 'text 0.00781' \
  'key Enter' 'text 1.71e-5' 'key Enter' 'text 210000' 'key Enter' 'wait 1' 'key Down' 'wait 1' 'key Enter' \
  'wait 1' 'key Tab' 'key Tab' 'key Tab' 'key Tab' 'key Tab' 'wait 1' "dump $work/p_window.screen" \
  'key PgDn' 'key Enter' 'wait 1' 'menu 118' 'wait 1'
has p 'Lager3(1) = 1 1 3.5 3.5 0.00781 0.00781 1.71e-05 1.71e-05 210000 210000 0 0 0 0'

# r) back to I and E below and passed with Enter: the shown .000017 keeps
# the stored 1.71e-5.
run r 'text 9' 'key Enter' 'wait 1' 'key Enter' 'wait 1' 'text 3.5' 'key Enter' 'key Enter' 'text 0.00781' \
  'key Enter' 'text 1.71e-5' 'key Enter' 'text 210000' 'key Enter' 'wait 1' 'key Up' 'key Up' 'key Enter' \
  'key Enter' 'wait 1' 'key PgDn' 'key Enter' 'wait 1' 'menu 118' 'wait 1'
has r 'Lager3(1) = 1 0 3.5 0 0.00781 0 1.71e-05 0 210000 0 0 0 0 0'

# xs) kind 4 at node 1 of X: 3 MNm2 in the first column (warping spring),
# 2 MNm in the second (twist spring), stored in kN as 3000 and 2000; the
# node stays fixed in the beam axis.
run xs 'click 59 16' 'wait 1' 'text 4' 'key Enter' 'text 3' 'key Enter' 'text 2' 'key Enter' 'wait 1' \
  "dump $work/xs.screen" 'menu 118' 'wait 1'
grep -q "Art   Wölbfeder  Drillfede" "$work/xs.screen" || fail "xs: nicht Wölb- vor Drillfeder"
has xs 'Knoten1(1) = -1 4 3000 2000 0'
user_units xs

echo "kavo1 Auflager auf der Demoposition 1.01: in Ordnung"
