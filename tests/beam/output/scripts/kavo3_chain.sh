#!/usr/bin/env bash
# The steel-beam chain end to end on a fresh demo installation: for each of
# the demo beams 1.11 to 1.15 and 1.17 (its end-plate joint through the
# kernel trovix_k), kavo1 headless with its compute script from
# scripts/demo (the batch list, printing on), then kavo2, kavo3 and the text
# output program by themselves, which ends with the position's PDF. Per
# position the print list holds the heading, the echo with its section and
# the closing control record 2; plan-list flag 3 is set, flag 7 exactly when
# the file with code 7 exists, and the position is free again. When kavo2
# computed the beam, the method lines follow (first order for 1.11 to 1.13
# and 1.15 with the stability note, second order for 1.14 with the
# stiffness factor 1.10) and 1.15 lists its self weight g = 78.5 A of the
# IPE 300 in the result file (0.422 kN/m, printed .42); when it did not,
# the text of its error record follows and no method line.
# Then kavo3 again on 1.11 with the error record of its result file set to
# 20/5/1 with warning 4: both texts, no method lines, the earlier results
# removed; and once more without a result file: the message, and the chain
# goes on.
# Last, another position takes over the loads that 1.12 published: a new
# position 1.03 of the test input qprobe1; the "L" key in its point load
# F2 (kN) lists 1.12 among the positions with named values and then its
# support forces (3/8, 10/8 and 3/8 of G L = 48 kN; of the field-wise Q
# 7/16 and -1/16 of Q L = 60 kN at the ends, 10/16 + 10/16 in the middle),
# and the largest force of the middle support lands in the field, 75.000;
# F1 bound through the load-transfer dialog to support "Ri-Z Nr.2" of 1.12,
# load case "2 - Nutzlast", reaction "Fz 1" (the largest), shows 75.00 kN.
#   kavo3_chain.sh BIN_DIR DEMO_SOURCE COMPUTE_SCRIPTS WORK_DIR LOCK_PROBE
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../../script_helpers.sh"
bin=$1
source_dir=$2
scripts=$(cd "$3" && pwd)
work=$4
probe=$5
rm -rf "$work"
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen
demo_installation "$source_dir" "$work/demo"
cp "$bin/kavo1" "$bin/kavo2" "$bin/kavo3" "$bin/Textavo32" "$bin/trovix_k" "$program_dir/"

listing_of() { iconv -f CP850 -t UTF-8 "$project/dat00$1.003" | tr -d '\r' | sed 's/ *$//'; }
plan_flags() { "$bin/quendra-files" plann "$project/PLANN" | awk -F' [|] ' -v n="$1" '$2 == n { print $4 }'; }
# The error record of the program directory's result file: "Code1 Code2
# Code3 Warnung".
record_of() {
  "$bin/arb8dump" "$program_dir/arb8" | sed -n 's/.* Fehlersatz Code1=\([0-9-]*\) Code2=\([0-9-]*\) Code3=\([0-9-]*\) .*Warnung=\([0-9-]*\) .*/\1 \2 \3 \4/p' | sed -n 1p
}

# wait_chain POSITION: the PDF of the position written anew, the chain
# ended, the position free again. The text output program writes the PDF
# before it ends: it keeps the batch lock for the batch program, which it
# names next, until it has ended; so the lock is probed once no program of
# the chain holds it any more.
wait_chain() {
  local pdf="$project/PDF/$1.pdf"
  wait_for "$pdf" || fail "die Kette endete ohne PDF ($1)"
  [ "$(head -c 5 "$pdf")" = "%PDF-" ] || fail "$pdf ist kein PDF"
  "$probe" batchfree || fail "die Kette von $1 endet nicht"
  "$probe" pllir "$work/lock_$1.txt" >/dev/null 2>&1 || fail "die Sperrprobe endete nicht sauber ($1)"
  grep -qx "taken" "$work/lock_$1.txt" || { cat "$work/lock_$1.txt"; fail "Position $1 blieb gesperrt"; }
}

# handed_back NN POSITION: closing record, plan-list flags 3 and 7.
handed_back() {
  local flags
  [ "$(listing_of "$1" | tail -1)" = '\   2   0   1' ] || fail "Druckliste ohne Schlusssatz 2 ($2)"
  flags=$(plan_flags "$2")
  [ "${flags:2:1}" = 1 ] || fail "PLANN-Kennung 3 nicht gesetzt: $flags ($2)"
  if [ -e "$project/dat00$1.007" ]; then want=1; else want=0; fi
  [ "${flags:6:1}" = "$want" ] || fail "PLANN-Kennung 7 ist ${flags:6:1}, Datei mit Kennung 7: $want ($2)"
}

section_of() { case $1 in 14) echo "HEB 200" ;; 15) echo "automatisch" ;; *) echo "IPE 300" ;; esac; }

for n in 11 12 13 14 15 17; do
  position=1.$n
  rm -f "$project/PDF/$position.pdf"
  (cd "$program_dir" && timeout 120 ./kavo1 --script "$scripts/compute-$position.script") > "$work/$n.out" 2>&1 ||
    { cat "$work/$n.out"; fail "kavo1 endete mit Fehler ($position)"; }
  wait_chain "$position"
  listing_of "$n" > "$work/$n.lst"
  grep -q 'Ergebnisse der Stahlträgerberechnung' "$work/$n.lst" || fail "Überschrift fehlt ($position)"
  grep -q "Walzprofil.*$(section_of "$n")" "$work/$n.lst" || fail "Eingabeecho ohne $(section_of "$n") ($position)"
  handed_back "$n" "$position"
  read -r c1 c2 c3 warning <<< "$(record_of)"
  if [ "$c1" = 0 ] || { [ "$c2" = 0 ] && [ "$c3" = 0 ]; }; then
    if [ "$n" = 14 ]; then
      grep -q "Schubmittelpunkt" "$work/$n.lst" || fail "Zeilen Theorie II. Ordnung fehlen ($position)"
      grep -q "Steifigkeitsfaktor 1.10" "$work/$n.lst" || fail "Steifigkeitsfaktor 1.10 fehlt ($position)"
    else
      grep -q "Biegedrillknicken" "$work/$n.lst" && grep -q "nicht nachgewiesen" "$work/$n.lst" ||
        fail "Zeilen Theorie I. Ordnung fehlen ($position)"
    fi
    if [ "$n" = 15 ]; then
      [ "$(grep -c 'Eigengew\.' "$work/$n.lst")" = 1 ] || fail "nicht genau eine Eigengewichtszeile ($position)"
      grep -q 'Eigengew\..* 6\.000 .*\.42 .*\.42' "$work/$n.lst" || fail "Eigengewicht 0.422 kN/m fehlt ($position)"
    fi
  else
    text=$(iconv -f CP850 -t UTF-8 "$program_dir/kavo.err" | awk -v a="$c2" -v b="$c3" \
      'substr($0, 5, 6) != " 0 0 " && substr($0, 5, 3) + 0 == a && substr($0, 8, 3) + 0 == b { print substr($0, 14, 40); exit }')
    [ -n "$text" ] || fail "kein Text für 20/$c2/$c3 in kavo.err ($position)"
    grep -qF "$text" "$work/$n.lst" || fail "Fehlertext 20/$c2/$c3 fehlt ($position)"
    ! grep -q "Biegedrillknicken\|Schubmittelpunkt" "$work/$n.lst" || fail "Verfahrenszeilen trotz Fehler ($position)"
    if [ "$n" = 15 ]; then
      # a failed calculation lists the input program's note on the self weight
      grep -q "Eigengewicht der Querschnitte als Einwirkung" "$work/$n.lst" || fail "Eigengewichtshinweis fehlt ($position)"
      ! grep -q 'Eigengew\.' "$work/$n.lst" || fail "Eigengewichtslast trotz Fehler ($position)"
    fi
  fi
  if [ "$n" = 17 ]; then
    # the end-plate joint over the middle support: designed by trovix_k in
    # the scratch folder, its block with the flange force Zd = 116.1 /
    # (0.300 - 0.0107) = 401.3 kN and the two drawings of plate and welds
    [ -s "$program_dir/stp/sp000000.000" ] && [ -s "$program_dir/stp/sp000000.001" ] ||
      fail "die Dateien des Stoßes fehlen in stp ($position)"
    grep -q '^\\  30   0  34Stirnplattenstoß bei x =   6.000 m$' "$work/$n.lst" || fail "Kopf des Stoßes fehlt ($position)"
    grep -q "Zugkraft des Zugflansches           Zd =       401.31 kN" "$work/$n.lst" || fail "Zd des Stoßes ($position)"
    [ "$(sed -n '/Stirnplattenstoß bei/,$p' "$work/$n.lst" | grep -c '^\\  25')" = 2 ] ||
      fail "nicht die zwei Bilder des Stoßes ($position)"
  fi
  [ "$n" = 11 ] && cp "$program_dir/arb8" "$work/arb8.11"
done

# kavo3 again on 1.11: "arbi" of 1.11 and its result file, the error record
# set to 20/5/1 with warning 4, named values of an earlier run in place.
rearbi() {
  cp "$work/arbi.11" "$program_dir/arbi"
  rm -f "$project/PDF/1.11.pdf"
}
# "arbi" of position 1.11 as the batch start writes it: take it from a
# batch start that chains to a recording program in place of kavo2.
mv "$program_dir/kavo2" "$work/kavo2.saved"
printf '#!/bin/sh\ncp arbi "%s/arbi.11"\n' "$work" > "$program_dir/kavo2"
chmod +x "$program_dir/kavo2"
run_in "$program_dir" 0 "$work/arbi.out" timeout 120 ./kavo1 --script "$scripts/compute-1.11.script"
wait_for "$work/arbi.11" || { cat "$work/arbi.out"; fail "kein arbi für 1.11"; }
mv "$work/kavo2.saved" "$program_dir/kavo2"

rearbi
cp "$work/arb8.11" "$program_dir/arb8"
"$bin/arb8_fixture" --fehlersatz "$program_dir/arb8" 5 1 4
printf 'alte Werte\r\n' > "$project/dat0011.007"
printf 'wait 1\n' > "$work/kavo3.script"
(cd "$program_dir" && timeout 120 ./kavo3 --script "$work/kavo3.script") > "$work/again.out" 2>&1 ||
  { cat "$work/again.out"; fail "kavo3 endete mit Fehler (20/5/1)"; }
wait_chain 1.11
listing_of 11 > "$work/again.lst"
grep -q "Nachweise: die Ergebnisdatei kann nicht angelegt" "$work/again.lst" || fail "Text 20/5/1 fehlt"
grep -q "Warnung: Theorie II. Ordnung" "$work/again.lst" || fail "Text der Warnung 4 fehlt"
! grep -q "Biegedrillknicken" "$work/again.lst" || fail "Verfahrenszeilen nach 20/5/1"
grep -q "einer früheren Berechnung" "$work/again.lst" || fail "Zeile zu den entfernten Ergebnissen fehlt"
[ ! -e "$project/dat0011.007" ] || fail "Datei mit Kennung 7 nach 20/5/1 nicht entfernt"
contains "$("$bin/quendra-files" reactions "$project/dat0011.017")" '^values: no$' || fail "Lastweiterleitung nicht nur Namen"
handed_back 11 1.11

# And without a result file.
rearbi
rm -f "$program_dir/arb8"
(cd "$program_dir" && timeout 120 ./kavo3 --script "$work/kavo3.script") > "$work/none.out" 2>&1 ||
  { cat "$work/none.out"; fail "kavo3 endete mit Fehler (ohne ARB8)"; }
wait_chain 1.11
contains "$(listing_of 11)" "Die Ergebnisdatei ARB8 fehlt." || fail "Meldung der fehlenden Ergebnisdatei fehlt"
handed_back 11 1.11

# 1.12 taken over by the new position 1.03 of qprobe1.
cp "$bin/qprobe1" "$program_dir/"
mkdir -p "$work/dumps"
qprobe1_steps() {
  local name=$1
  shift
  printf '%s\n' "$@" > "$work/$name.script"
  (cd "$program_dir" && timeout 120 ./qprobe1 --script "$work/$name.script") > "$work/$name.out" 2>&1 ||
    { cat "$work/$name.out"; fail "qprobe1 endete mit Fehler ($name)"; }
}
sed "s|@DUMP@|$work/dumps|g" "$(dirname "${BASH_SOURCE[0]}")/../../../positions/scripts/new_position.script" \
  > "$work/new_position.script"
(cd "$program_dir" && timeout 120 ./qprobe1 --script "$work/new_position.script") > "$work/new_position.out" 2>&1 ||
  { cat "$work/new_position.out"; fail "qprobe1: neue Position 1.03"; }
# open 1.03 in the input mask, on its first field
open_103=('text 2' 'key Enter' 'text 1.03' 'key Enter' 'key Enter' 'key Enter' 'key PgDn' 'key Enter')
# "L" in F2: the positions (1.12 the second of the list), then the values
# of 1.12 (the middle support's largest the sixth), then the field
qprobe1_steps l_key "${open_103[@]}" 'key Down' 'key Down' 'key Down' 'key Down' 'key Down' 'text L' \
  "dump $work/dumps/l_positions.txt" 'key Down' 'key Down' 'key Enter' "dump $work/dumps/l_values.txt" \
  'key Down' 'key Down' 'key Down' 'key Down' 'key Down' 'key Down' 'key Enter' "dump $work/dumps/l_picked.txt" \
  'key Esc' 'answer no' 'key Esc'
grep -q "^ *1\.12 *$\| 1\.12 " "$work/dumps/l_positions.txt" || { cat "$work/dumps/l_positions.txt"; fail "1.12 nicht in der Liste der L-Taste"; }
for line in " 1 G  Fz A      =   18.000" " 1 G  Fz B      =   60.000" " 1 G  Fz C      =   18.000" \
            " 2 Q  Fz A  max =   26.250" " 2 Q  Fz A  min =   -3.750" " 2 Q  Fz B  max =   75.000" \
            " 2 Q  Fz C  max =   26.250" " 2 Q  Fz C  min =   -3.750"; do
  grep -qF -- "$line" "$work/dumps/l_values.txt" || { cat "$work/dumps/l_values.txt"; fail "L-Taste ohne \"$line\""; }
done
[ "$(sed -n 11p "$work/dumps/l_picked.txt" | cut -c25-34)" = "    75.000" ] ||
  { cat "$work/dumps/l_picked.txt"; fail "die Auflagerkraft 75.000 steht nicht im Feld F2"; }
# F1 bound to the middle support's largest force of Q through menu 120,
# dialog 122 of its marker
qprobe1_steps bind "${open_103[@]}" 'key Down' 'key Down' 'key Down' 'key Down' 'menu 120' \
  'transfer bind 1.12 "Ri-Z Nr.2" "2 - Nutzlast" "Fz 1" 1' 'click 33 10' 'button ok' 'key Enter' 'key Esc'
grep -q 'Dialog 122 "Lastübernahme V1":    75.00 \[kN\]' "$work/bind.out" ||
  { cat "$work/bind.out"; fail "F1 nicht an Ri-Z Nr.2 von 1.12 mit 75.00 kN gebunden"; }
echo "kavo3_chain: alles in Ordnung"
