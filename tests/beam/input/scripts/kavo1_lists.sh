#!/usr/bin/env bash
# The extra segment lists step of kavo1 headless on the demo position 1.01
# (fields of 6.00 and 4.50 m): variant 2 chosen in the general data turns
# the lists on, and the steps are passed forwards to the lists (step 5);
# each case on a fresh installation, saved by the temporary save:
#   g) a list never edited has one group per field with f = length / 300
#      (20.0 and 15.0 mm), signs alternating; the last field of group 1 set
#      to 2 leaves one group over both fields with the value of group 1;
#   f) a negative value f is refused, 12.5 mm is stored as 0.0125 m.
#   kavo1_lists.sh BIN_DIR DEMO_SOURCE WORK_DIR
set -euo pipefail
bin=$1
source_dir=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen

. "$(dirname "${BASH_SOURCE[0]}")/../../../script_helpers.sh"
. "$(dirname "${BASH_SOURCE[0]}")/kavo1_fresh.sh"

# Step 1, variant 2, then forwards through steps 2, 3 and 4 to the lists.
run() {
  local name=$1
  shift
  fresh "$name"
  kavo1_run "$name" 'answer no' 'wait 1' 'key Enter' 'wait 1' 'click 25 19' 'wait 1' 'key PgDn' 'wait 1' 'key PgDn' \
    'wait 1' 'key PgDn' 'wait 1' 'key PgDn' 'wait 1' 'key PgDn' 'wait 1' 'key PgDn' 'wait 1' 'key PgDn' 'wait 1' \
    'key PgDn' 'wait 1' "dump $work/$name.first" "$@" 'menu 118' 'wait 1' 'key Esc' 'wait 1' 'key Esc' 'wait 1'
}

has() { grep -qxF "$2" "$work/$1.txt" || fail "$1: nicht gefunden: $2"; }

run g 'text 2' 'key Enter' 'wait 1'
grep -q "Zusatzabschnitte" "$work/g.first" || fail "g: nicht die Zusatzabschnitte"
grep -Eq '^ +1 +1 +1 .* 6\.000 +6\.000 +20\.0$' "$work/g.first" || fail "g: Gruppe 1 nicht 6 m, f = 20.0 mm"
# (the pick-list of the last field, open in row 1, covers the starts)
grep -Eq '^ +2 +2 +2 .* 10\.500 +4\.500 +15\.0$' "$work/g.first" || fail "g: Gruppe 2 nicht 4,5 m, f = 15.0 mm"
has g 'Istr(43) = 2'
has g 'Zusatz(1,1) = 1 1 0 6 6 1 0.02'
has g 'Zusatz(1,2) = 2 2 6 10.5 4.5 -1 0.015'
has g 'Istr(44) = 1'
has g 'Zusatz(2,1) = 1 2 0 10.5 10.5 1 0.02'

run f 'key Tab' 'text -5' 'key Enter' 'wait 1' 'text 12.5' 'key Enter' 'wait 1'
has f 'Istr(44) = 2'
has f 'Zusatz(2,1) = 1 1 0 6 6 1 0.0125'

echo "kavo1 Zusatzabschnittslisten auf der Demoposition 1.01: in Ordnung"
