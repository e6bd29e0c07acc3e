#!/usr/bin/env bash
# The check options step of kavo1 headless on the demo position 1.01
# (variant 1, Istr(25) = 0, end plates, no evaluation points):
#   o) group 1 preset 3 by its hot key, then preset 1 and group 2 preset 2
#      by clicks; the options stored as defaults: "kavo_ein.opt" holds 31
#      records with the words of the presets; the data file the same words;
#   e) the per-action choice window and the all-actions switch;
#   w) the warning -112 for pictures along a field of fewer than 5
#      elements (position 1.13), none on 1.01.
#   kavo1_options.sh BIN_DIR DEMO_SOURCE WORK_DIR
set -euo pipefail
bin=$1
source_dir=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen

. "$(dirname "${BASH_SOURCE[0]}")/../../../script_helpers.sh"
. "$(dirname "${BASH_SOURCE[0]}")/kavo1_fresh.sh"

# kavo1 on position 1.01: the check options from the step menu (its item
# 7 without extra segment lists), then the remaining arguments; the
# question before leaving a changed input is answered No.
run() {
  local name=$1
  shift
  fresh "$name"
  if declare -F "prepare_$name" > /dev/null; then "prepare_$name"; fi
  kavo1_run "$name" 'answer no' 'wait 1' 'text 7' 'key Enter' 'wait 1' "$@" 'answer no' 'key Esc' 'wait 1' 'key Esc' 'wait 1'
}

has() { grep -qxF "$2" "$work/$1.txt" || fail "$1: nicht gefunden: $2"; }

run o "dump $work/o.screen" 'key Alt+K' 'wait 1' 'click 10 6' 'wait 1' 'click 50 7' 'wait 1' 'click 50 23' 'wait 1' \
  'menu 118' 'wait 1'
grep -q "Nachweisoptionen" "$work/o.screen" || fail "o: nicht die Nachweisoptionen"
grep -q "Optionen als Vorgabe speichern" "$work/o.screen" || fail "o: kein Speicherknopf"
"$bin/quendra-files" beamopt "$program_dir/kavo_ein.opt" > "$work/o.opt" || fail "o: keine Optionsdatei"
grep -qx "records: 31" "$work/o.opt" || fail "o: nicht 31 Datensätze"
grep -qx "record 1 = 1 2 0" "$work/o.opt" || fail "o: Datensatz 1"
# preset 1 of group 1: Nopt1(9), (10), (13) and, with end plates, (14)
for k in $(seq 2 16); do
  expected=0
  case $k in 9 | 10 | 13 | 14) expected=1 ;; esac
  grep -qx "record $k = $expected" "$work/o.opt" || fail "o: Datensatz $k nicht $expected"
  has o "Nopt1($k) = $expected"
done
# preset 2 of group 2: no pictures
for k in $(seq 17 31); do grep -qx "record $k = 0" "$work/o.opt" || fail "o: Datensatz $k nicht 0"; done
has o 'Nopt2(1) = 2'
has o 'Nopt2(2) = 0'

# e) group 2 own choice, the per-action window: action 2 chosen gives
# Nopt2(3) = 1; the all-actions switch afterwards clears action 2 and
# keeps Nopt2(3) = 1.
run e 'click 50 8' 'wait 1' 'click 50 12' 'wait 1' "dump $work/e.screen" 'key Down' 'text 1' 'key Enter' 'wait 1' \
  'key PgDn' 'key Enter' 'wait 1' 'menu 118' 'wait 1'
grep -q "Lastskizzen der Einwirkungen" "$work/e.screen" || fail "e: kein Fenster der Einwirkungen"
has e 'Nopt2(1) = 3'
has e 'Nopt3(2) = 0'
has e 'Nopt3(3) = 1'
has e 'Nopt2(3) = 1'
has e 'Nopt2(9) = 0'
run e2 'click 50 8' 'wait 1' 'click 50 12' 'wait 1' 'key Down' 'text 1' 'key Enter' 'wait 1' 'click 30 21' 'wait 1' \
  'key PgDn' 'key Enter' 'wait 1' 'menu 118' 'wait 1'
has e2 'Nopt3(3) = 0'
has e2 'Nopt2(9) = 1'
has e2 'Nopt2(3) = 1'

# f) the defaults cannot be stored (the scratch name beside the options
# file is taken by a folder): the message, and no options file.
prepare_f() { mkdir "$program_dir/kavo_ein.neu"; }
run f 'click 50 23' 'wait 1' 'menu 118' 'wait 1'
grep -q 'Hilfe -123: Die Voreinstellungen konnten nicht in "kavo_ein.opt" gespeichert werden;' "$work/f.out" ||
  fail "f: keine Meldung des misslungenen Speicherns"
[ ! -e "$program_dir/kavo_ein.opt" ] || fail "f: eine Optionsdatei geschrieben"

# w) all pictures (group 2 preset 1) and leaving forwards: on the cantilever
# 1.13 (one field of 4 elements) the warning -112; on 1.01 (10 and more
# elements a field) none.
run w0 'click 50 6' 'wait 1' 'key PgDn' 'wait 1'
grep -q "Hilfe -112:" "$work/w0.out" && fail "w0: -112 bei genug Elementen"
position=1.13 data_file=dat0013.001 run w 'click 50 6' 'wait 1' 'key PgDn' 'wait 1'
grep -q "Hilfe -112: Für die gewählten Verlaufsbilder hat ein Feld weniger als 5 Elemente" "$work/w.out" ||
  fail "w: keine Warnung -112"

echo "kavo1 Nachweisoptionen auf den Demopositionen 1.01 und 1.13: in Ordnung"
