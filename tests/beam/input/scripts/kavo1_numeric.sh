#!/usr/bin/env bash
# The numeric parameters step of kavo1 headless on the demo position 1.01
# (two fields of 6 and 4.5 m, grade 1, variant 1, Istr(25) = 0), each case
# on a fresh installation; the data file saved by the temporary save (menu
# command 118) is read back:
#   s) the screen: title, the seven grades, the switches;
#   g) a click on grade 2 takes its values (fy,k 360, fu,k 510 N/mm2);
#   o) grade 7 keeps the values of grade 1; an own E of 205000 N/mm2 is
#      stored as 2.05e8 kN/m2, a value of 0 is refused (-1);
#   f) the stiffness factor 0.9 is refused (-105), 1.2 taken; the material
#      factor passed with Enter keeps its 1.1;
#   w) the switch of method 750 toggles Istr(24); option 3 sets Istr(27) 2;
#   p) the evaluation points: field 3 (the beam has two) is refused with
#      -82, field 2 at 4.5 m (its end) taken;
#   pd) delete in the points window moves the points behind up;
#   pm) the window opened again on the two points saved before takes three
#       more below them: five points;
#   d) position 1.11 (deflection check, wy = wz = 20 mm): the two limits
#      shown in mm; 0 refused (-52), 15 mm stored as 0.015 m.
#   kavo1_numeric.sh BIN_DIR DEMO_SOURCE WORK_DIR
set -euo pipefail
bin=$1
source_dir=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen

. "$(dirname "${BASH_SOURCE[0]}")/../../../script_helpers.sh"
. "$(dirname "${BASH_SOURCE[0]}")/kavo1_fresh.sh"

# kavo1 on position 1.01: item 6 of the step menu (no extra segment
# lists), then the script of the remaining arguments.
run() {
  local name=$1
  shift
  fresh "$name"
  kavo1_run "$name" 'answer no' 'wait 1' 'text 6' 'key Enter' 'wait 1' "$@" 'key Esc' 'wait 1' 'key Esc' 'wait 1'
}

has() { grep -qxF "$2" "$work/$1.txt" || fail "$1: nicht gefunden: $2"; }
said() { grep -q "Hilfe $2:" "$work/$1.out" || fail "$1: keine Meldung $2"; }

run s "dump $work/s.screen"
for text in "Numerische Parameter" "St 37-2" "St 52-3" "Feinkornbaustahl StE 355" "Stahlguß GS-52.3" \
  "Stahlguß GS-20 Mn 5" "Vergütungsstahl C 35 N" "Eigene Werte" "Spannungsnachweis Verfahren 750" \
  "Auswertungspunkte" "Auswahlmaske der Kombinationen"; do
  grep -qF "$text" "$work/s.screen" || fail "s: nicht gezeigt: $text"
done

run g 'click 15 6' 'wait 1' 'menu 118' 'wait 1'
has g 'Istr(1) = 2'
has g 'Rstr(2) = 360000'
has g 'Rstr(3) = 510000'

run o 'click 15 11' 'wait 1' 'text 0' 'key Enter' 'wait 1' 'text 205000' 'key Enter' 'wait 1' 'menu 118' 'wait 1'
said o -1
has o 'Istr(1) = 7'
has o 'Rstr(1) = 2.05e+08'
has o 'Rstr(2) = 240000'

run f 'text .9' 'key Enter' 'wait 1' 'text 1.2' 'key Enter' 'wait 1' 'key Enter' 'wait 1' 'menu 118' 'wait 1'
said f -105
has f 'Rstr(31) = 1.2'
has f 'Rstr(30) = 1.1'

run w 'click 45 6' 'wait 1' 'click 45 20' 'wait 1' 'menu 118' 'wait 1'
has w 'Istr(24) = 1'
has w 'Istr(27) = 2'

run p 'click 45 13' 'wait 1' "dump $work/p.screen" 'text 3' 'key Enter' 'wait 1' 'text 1' 'key Enter' 'wait 1' \
  'key Up' 'text 2' 'key Enter' 'wait 1' 'text 4.5' 'key Enter' 'wait 1' 'menu 118' 'wait 1'
grep -q "Bezug" "$work/p.screen" || fail "p: kein Fenster der Auswertungspunkte"
said p -82
has p 'Istr(26) = 1'
grep -q '^Paramtab(1) = 2 4.5' "$work/p.txt" || { grep Paramtab "$work/p.txt"; fail "p: Punkt 1 nicht Feld 2 bei 4.5 m"; }

# pd) two points, then the first deleted with the window's delete button:
#     the second moves up.
run pd 'click 45 13' 'wait 1' 'text 0' 'key Enter' 'wait 1' 'text 2' 'key Enter' 'wait 1' 'text 1' 'key Enter' \
  'wait 1' 'text 3' 'key Enter' 'wait 1' 'key Up' 'key Up' 'wait 1' "dump $work/pd.screen" 'click 23 21' 'wait 1' \
  'menu 118' 'wait 1'
has pd 'Istr(26) = 1'
grep -q '^Paramtab(1) = 1 3' "$work/pd.txt" || { grep Paramtab "$work/pd.txt"; fail "pd: Punkt 2 nicht nach oben gerückt"; }

# pm) two points saved in a first run; the second run opens the window on
#     them, passes both rows with Enter and appends three more.
points() { for p in "$@"; do printf '%s\n' "text ${p%:*}" 'key Enter' 'wait 1' "text ${p#*:}" 'key Enter' 'wait 1'; done; }
fresh pm
mapfile -t typed < <(points 1:2 1:3)
kavo1_run pm 'answer no' 'wait 1' 'text 6' 'key Enter' 'wait 1' 'click 45 13' 'wait 1' "${typed[@]}" 'menu 118' \
  'wait 1' 'key Esc' 'wait 1' 'key Esc' 'wait 1'
has pm 'Istr(26) = 2'
mapfile -t typed < <(points 2:1 2:2 2:3)
kavo1_run pm 'answer no' 'wait 1' 'text 6' 'key Enter' 'wait 1' 'click 45 13' 'wait 1' 'key Enter' 'key Enter' \
  'key Enter' 'key Enter' 'wait 1' "${typed[@]}" 'menu 118' 'wait 1' 'key Esc' 'wait 1' 'key Esc' 'wait 1'
has pm 'Istr(26) = 5'
for point in '1 2' '1 3' '2 1' '2 2' '2 3'; do
  grep -q "^Paramtab([1-5]) = $point\$" "$work/pm.txt" || { grep Paramtab "$work/pm.txt"; fail "pm: Punkt $point fehlt"; }
done
grep -q '^Paramtab(5) = 2 3$' "$work/pm.txt" || fail "pm: der fünfte Punkt ist nicht Feld 2 bei 3 m"

position=1.11 data_file=dat0011.001 run d "dump $work/d.screen" 'key Enter' 'key Enter' 'wait 1' 'text 0' \
  'key Enter' 'wait 1' 'text 15' 'key Enter' 'wait 1' 'menu 118' 'wait 1'
grep -Eq "zul. Durchbiegung wy +mm +20\.? *$" "$work/d.screen" || fail "d: wy nicht in mm gezeigt"
grep -Eq "zul. Durchbiegung wz +mm +20\.? *$" "$work/d.screen" || fail "d: wz nicht in mm gezeigt"
said d -52
has d 'Parlen1 = 0.015'
has d 'Parlen2 = 0.02'

echo "kavo1 numerische Parameter auf der Demoposition 1.01: in Ordnung"
