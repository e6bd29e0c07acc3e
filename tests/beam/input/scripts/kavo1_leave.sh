#!/usr/bin/env bash
# Leaving the input of kavo1 with a changed input: the question "Die Eingabe
# der Position 1.01 wurde geändert. Änderungen speichern?" comes first, on
# demo position 1.01 (each case on a fresh installation; the length of field
# 1 changed from 6.000 to 7.000 in the system step, screen row 8):
#   no      "Nein" after Esc: the data file byte for byte as shipped, the plan
#           list record without a temporary-save mark;
#   yes     "Ja" after "Datei - Beenden" (menu 108): saved as the end of the
#           input saves, field 1 is 7 m long, no temporary-save mark;
#   cancel  "Abbrechen" after Esc: back in the system step with the changed
#           length; then Esc and "Nein";
#   default no answer in the script: the default button "Abbrechen";
#   same    the steps passed without a change: no question;
#   kept    the temporary save (menu 118) and Esc without a further change:
#           no question, the temporary save stays (step 3 marked);
#   drop    the temporary save, then field 2 changed to 5.000, Esc and "Nein":
#           the temporary save is dropped: data file and record as shipped.
#   kavo1_leave.sh BIN_DIR DEMO_SOURCE WORK_DIR
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../../script_helpers.sh"
. "$(dirname "${BASH_SOURCE[0]}")/kavo1_fresh.sh"
bin=$1
source_dir=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen

question='Meldung "Eingabe beenden": Die Eingabe der Position 1.01 wurde geändert. Änderungen speichern?'
system_step=('wait 1' 'text 3' 'key Enter' 'wait 1')
field_1_seven=('click 7 8' 'text 7' 'key Enter' 'wait 1')

# run CASE LINE...: kavo1 on 1.01 in a fresh installation with the script;
# the shipped data file and plan-list record kept for the comparison.
run() {
  local name=$1
  shift
  fresh "$name"
  cp "$project/dat0001.001" "$work/$name.shipped"
  record "$name" > "$work/$name.shipped_record"
  kavo1_run "$name" "$@"
}
# The plan-list record of 1.01: flags, version, step and mark of a
# temporary save, dates (the lock-holder column left out).
record() { "$bin/quendra-files" plann "$project/PLANN" | sed -n 1p | cut -d'|' -f1-5,7-; }
asked() { [ "$(grep -cF "$question" "$work/$1.out")" = "$2" ] || fail "$1: die Frage kam nicht $2-mal"; }
unchanged() {
  cmp -s "$project/dat0001.001" "$work/$1.shipped" || fail "$1: die Datendatei wurde verändert"
  [ "$(record "$1")" = "$(cat "$work/$1.shipped_record")" ] || fail "$1: Planlistensatz $(record "$1")"
}
mark() { record "$1" | cut -d'|' -f5 | sed 's/^ *//; s/ *$//'; }

run no "${system_step[@]}" "${field_1_seven[@]}" 'answer no' 'key Esc' 'wait 1'
asked no 1
unchanged no

run yes "${system_step[@]}" "${field_1_seven[@]}" 'answer yes' 'menu 108' 'wait 1'
asked yes 1
grep -qxF 'Feld(1) = 7 1 12 0 0 0 0 0 0 0 0 0 0' "$work/yes.txt" || fail "yes: Feld 1 nicht gesichert"
grep -qxF 'Feld(2) = 4.5 1 10 0 0 0 0 0 0 0 0 0 0' "$work/yes.txt" || fail "yes: Feld 2 verändert"
[ "$(mark yes)" = "4.50 0 0" ] || fail "yes: Kennzeichen $(mark yes)"

run cancel "${system_step[@]}" "${field_1_seven[@]}" 'answer cancel' 'key Esc' 'wait 1' "dump $work/cancel.screen" \
  'answer no' 'key Esc' 'wait 1'
asked cancel 2
grep -Eq '^ +1 +7\.000 12  1 Gelenke' "$work/cancel.screen" || fail "cancel: nicht zurück im Schritt System"
unchanged cancel

run default "${system_step[@]}" "${field_1_seven[@]}" 'key Esc' 'wait 1' "dump $work/default.screen" 'answer no' \
  'key Esc' 'wait 1'
grep -qF 'keine Skript-Antwort für Meldung "Eingabe beenden": Vorgabe-Knopf' "$work/default.out" ||
  fail "default: keine Vorgabe"
grep -Eq '^ +1 +7\.000 12  1 Gelenke' "$work/default.screen" || fail "default: nicht zurück im Schritt System"
unchanged default

run same "${system_step[@]}" 'key PgDn' 'wait 1' 'key PgDn' 'wait 1' 'key Esc' 'wait 1'
asked same 0
unchanged same

run kept "${system_step[@]}" "${field_1_seven[@]}" 'menu 118' 'wait 1' 'key Esc' 'wait 1'
asked kept 0
grep -qxF 'Feld(1) = 7 1 12 0 0 0 0 0 0 0 0 0 0' "$work/kept.txt" || fail "kept: nicht zwischengesichert"
[ "$(mark kept)" = "4.50 3 1" ] || fail "kept: Kennzeichen $(mark kept)"

run drop "${system_step[@]}" "${field_1_seven[@]}" 'menu 118' 'wait 1' 'click 7 9' 'text 5' 'key Enter' 'wait 1' \
  'answer no' 'key Esc' 'wait 1'
asked drop 1
unchanged drop
[ -z "$(ls "$program_dir" | grep -i '^zws')" ] || fail "drop: Kopien der Position liegen noch im Arbeitsverzeichnis"

echo "kavo1: Frage vor dem Verlassen einer geänderten Eingabe in Ordnung"
