#!/usr/bin/env bash
# The structural system step of kavo1 headless on the demo position 1.01
# (one common division: fields of 6.00 and 4.50 m, 12 and 10 elements,
# section 1, the only end plate in field 1), each case on a fresh
# installation; the data file saved by the temporary save (menu command 118)
# is read back:
#   p) delete_plate_field.script: field 1 with the end plate deleted by the
#      table's delete button: one field less, no end plate, field 1 the old
#      field 2, its plate record empty; the supports notice -117;
#   a) a length typed on the empty row appends field 3 (10 elements,
#      section 1) and a new empty row;
#   e) insert and delete on the empty row: -36 and -34;
#   n) 4 elements typed: -114, the 12 kept;
#   c) one common division: the direction buttons do not react;
#   s) the sketch button shows the sketch, and after Esc the step goes on;
#   h) the hinge window (stored in all three divisions; Esc keeps the record);
#   d) the steps and section-change windows, -104, -73 and -35.
#   kavo1_system.sh BIN_DIR DEMO_SOURCE WORK_DIR
set -euo pipefail
bin=$1
source_dir=$2
work=$3
scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
rm -rf "$work"
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen

. "$scripts/../../../script_helpers.sh"
. "$scripts/kavo1_fresh.sh"

# kavo1 on position 1.01 with a script file.
run_script() {
  fresh "$1"
  kavo1_run_script "$1" "$2"
}
# kavo1 in step 3 with the remaining arguments, saved by the temporary save.
run() {
  local name=$1
  shift
  fresh "$name"
  kavo1_run "$name" 'answer no' 'wait 1' 'text 3' 'key Enter' 'wait 1' "$@" 'menu 118' 'wait 1' 'key Esc' 'wait 1' \
    'key Esc' 'wait 1'
}

has() { grep -qxF "$2" "$work/$1.txt" || fail "$1: nicht gefunden: $2"; }
hasnt() { if grep -qxF "$2" "$work/$1.txt"; then fail "$1: unerwartet: $2"; fi; }
said() { grep -q "Hilfe $2:" "$work/$1.out" || fail "$1: keine Meldung $2"; }

# p) the scripted run of the demo.
run_script p "$scripts/delete_plate_field.script"
has p 'Istr(49) = 1'
has p 'Istr(21) = 0'
has p 'Feld(1) = 4.5 1 10 0 0 0 0 0 0 0 0 0 0'
has p 'Stplatte(1) = 0 0 0 0 0 0 0 0'
said p -117

# a) field 3 appended on the empty row (the third row of the table, screen
# row 10; the table's rows start at row 8).
run a 'click 9 10' 'wait 1' 'text 2' 'key Enter' 'wait 1' "dump $work/a.screen"
has a 'Istr(49) = 3'
has a 'Feld(3) = 2 1 10 0 0 0 0 0 0 0 0 0 0'
grep -Eq '^ +3 +2\.000 10  1 Gelenke' "$work/a.screen" || fail "a: Feld 3 nicht gezeigt"
grep -Eq '^ +4 +\.000$' "$work/a.screen" || fail "a: keine leere Zeile 4"

# e) insert and delete on the empty row.
run e 'click 9 10' 'wait 1' 'click 10 19' 'wait 1' 'click 4 19' 'wait 1'
said e -36
said e -34
has e 'Istr(49) = 2'

# n) 4 elements at entry.
run n 'key Tab' 'text 4' 'key Enter' 'wait 1'
said n -114
has n 'Feld(1) = 6 1 12 0 0 0 0 0 0 0 0 0 0'

# c) one common division: Y clicked, the step stays in the common division.
run c 'click 62 19' 'wait 1' "dump $work/c.screen"
grep -q "gemeinsame Teilung" "$work/c.screen" || fail "c: nicht mehr die gemeinsame Teilung"

# s) the sketch and back.
run s 'click 70 19' 'wait 1' "dump $work/s_sketch.screen" 'key Esc' 'wait 1' 'key Tab' 'text 11' 'key Enter' 'wait 1'
grep -q "L gesamt *= *10.500" "$work/s_sketch.screen" || fail "s: keine Skizze"
has s 'Feld(1) = 6 1 11 0 0 0 0 0 0 0 0 0 0'

# h) the hinge window of field 1: one hinge at 2 m, with the common
# division in the field and both segment lists; Esc in the window keeps
# the record as it was.
run h 'click 23 8' 'wait 1' "shot $work/hinges.png" 'text 1' 'key Enter' 'wait 1' 'text 2' 'key Enter' 'wait 1' \
  'key Enter' 'wait 1'
has h 'Feld(1) = 6 1 12 1 1 0 0 0 0 0 0 0 0'
has h 'Feld(1).Gelpos(1) = 2'
has h 'Abschn1(1) = 6 1 1'
has h 'Abschn2(1).Gelpos(1) = 2'
run hx 'click 23 8' 'wait 1' 'text 1' 'key Enter' 'wait 1' 'text 2' 'key Enter' 'wait 1' 'key Esc' 'wait 1'
has hx 'Feld(1) = 6 1 12 0 0 0 0 0 0 0 0 0 0'

# d) the steps window: a count of 3 is refused (-104) and the old count 0
# leaves the cursor on the end button; back to the count, one step from
# 1 m over 2 m of 50 mm; the section-change window: kind U from 3 m over
# 1 m with section 1; hole regions refused without holes in the section
# (-73), haunches without a haunch partner (-35).
run d 'click 43 8' 'wait 1' 'text 3' 'key Enter' 'wait 1' 'key PgUp' 'wait 1' 'text 1' 'key Enter' 'wait 1' \
  'text 1' 'key Enter' 'text 2' 'key Enter' 'text 50' 'key Enter' 'wait 1' 'key Enter' 'wait 1' \
  'click 54 8' 'wait 1' 'text 1' 'key Enter' 'wait 1' 'text U' 'key Enter' 'text 3' 'key Enter' 'text 1' \
  'key Enter' 'text 1' 'key Enter' 'wait 1' 'key Enter' 'wait 1' 'click 67 8' 'wait 1' 'click 33 8' 'wait 1'
said d -104
said d -73
said d -35
has d 'Feld(1) = 6 1 12 0 0 0 0 1 1 1 1 0 0'
has d 'Feld(1).Absatz(1) = 1 2 0.05'
has d 'Feld(1).Sprung(1) = "U" 3 1 1'

echo "kavo1 Systemschritt auf der Demoposition 1.01: in Ordnung"
