#!/usr/bin/env bash
# The selection mask of the governing combinations, headless in kavo2 on
# the demo beam 1.16 (three fields of 6.00 m, G 8.0 kN/m, a variable action
# of 10.0 kN/m field by field: 8 combinations, G alone (1) and the seven
# patterns of Q, of which test 1 keeps six and drops {1} (2) and {3} (5))
# with the check options asking for the mask and the combination table in
# the listing, started as the batch list starts it (through "arbi").
#
# The mask's table has one row a display line: G alone takes one ("G 1.35
# on action 1"), every pattern two (G, and Q with its fields): 15 lines,
# 12 of them in the window (rows 8 to 19), combination c from 2 on at
# display line 2c - 2. A composition line starts at column 17 of the
# screen; its entries are centred at its column 21 + (32 - length) div 2:
# "1, " at 21 + 14 = 35 (screen 51), "2z1, 2z2, " at 21 + 11 = 32 (screen
# 48), "2z1, 2z2, 2z3, " at 21 + 8 = 29 (screen 45).
#
# a) the mouse: the scroll bar pages (window from line 4), the "Nein" of
#    {1,2,3} (8, line 14, screen row 7 + 14 - 3 = 18), the finish button:
#    the combination file keeps types 1 0 2 2 0 2 2 0, the design runs for
#    5, kavo3's listing says "Kombinationen: 8, gewählt: 5", that the mask
#    confirmed them, and its combination table holds the five;
# b) the keys: Alt+N on G alone, Down to {1,2,3} and "0" Enter, Up to {1}
#    and "1" Enter, PgDn and Enter on the table's end button: types
#    0 2 2 2 0 2 2 0;
# c) every combination dropped: the finish button is refused with help
#    message -106 and the mask stays (0 chosen in its summary); Esc: error
#    20/0/6 in the result file;
# d) the batch rule: in a batch of more than one position that prints
#    nothing (second batch counter 2, print mode 2) the mask does not run
#    and test 1's choice stands (error record 0 with a script of no keys);
#    with printing, or as the first of a batch, it runs (the script's end
#    is Esc: 20/0/6).
#   selection_mask.sh BIN_DIR SOURCE_DATA WORK_DIR
set -euo pipefail
bin=$1
data=$(cd "$2" && pwd)
work=$3
. "$(dirname "${BASH_SOURCE[0]}")/../../../script_helpers.sh"
rm -rf "$work"
mkdir -p "$work/data"
export QT_QPA_PLATFORM=offscreen

# The demo sources with 1.16 asking for the mask (Istr 28 = 1) and the
# combination table (output switch 3).
for entry in "$data"/*; do [ "$(basename "$entry")" = demo ] || ln -s "$entry" "$work/data/"; done
cp -r "$data/demo" "$work/data/demo"
beam="$work/data/demo/C/QUENDRA/W1/D1/dat0016.001.src"
sed -i 's/^istr 28 0$/istr 28 1/' "$beam"
grep -q '^istr 28 1$' "$beam" || fail "Vorlage nicht geändert"
echo 'nopt1 4 1' >> "$beam"

# run CASE [COUNTER_2 PRINT_MODE]: kavo2 on 1.16 of a fresh installation
# with the script $work/CASE.script, up to its chain to a kavo3 that only
# notes its start; the files of the run in $work/CASE.
run() {
  local case=$1 counter=${2:-1} print=${3:-0} out="$work/$1"
  mkdir -p "$out"
  demo_installation "$work/data/demo" "$out/demo"
  cp "$bin/kavo2" "$program_dir/"
  printf '#!/bin/sh\necho "kavo3 $*" > "%s/kavo3.started"\n' "$out" > "$program_dir/kavo3"
  chmod +x "$program_dir/kavo3"
  # "stapcom" line 4 the print mode, line 24 the second batch counter
  tr -d '\r' < "$program_dir/stapcom" |
    awk -v mode="$print" -v counter="$counter" 'NR == 4 { $0 = mode } NR == 24 { $0 = counter } { printf "%s\r\n", $0 }' \
      > "$out/stapcom" && cp "$out/stapcom" "$program_dir/stapcom"
  beam_batch_start 16 1.16 'Dreifeldtr\x84ger IPE 300, Kombinationsauswahl'
  sed "s#@OUT@#$out#g" "$work/$case.script" > "$out/kavo2.script"
  (cd "$program_dir" && timeout 120 ./kavo2 --script "$out/kavo2.script") > "$out/kavo2.out" 2>&1 ||
    { cat "$out/kavo2.out"; fail "kavo2 endete mit Fehler ($case)"; }
  wait_for "$out/kavo3.started" || { cat "$out/kavo2.out"; fail "kavo3 nicht gestartet ($case)"; }
  # the combination file before kavo3 takes its name for a work file of its own
  cp "$program_dir/arb7" "$out/arb7"
}

# listing CASE: kavo3 after kavo2 of the case, up to the start of the text
# output; its listing in $work/CASE/listing.lst.
listing() {
  local out="$work/$1"
  QUENDRA_DRIVE_C="$out/demo/C"
  program_dir="$QUENDRA_DRIVE_C/QUENDRA/P1W"
  project="$QUENDRA_DRIVE_C/QUENDRA/W1/D1"
  cp "$bin/kavo3" "$program_dir/kavo3"
  printf '#!/bin/sh\necho "Textavo32 $*" > "%s/duvo.started"\n' "$out" > "$program_dir/Textavo32"
  chmod +x "$program_dir/Textavo32"
  printf 'wait 1\n' > "$out/kavo3.script"
  (cd "$program_dir" && timeout 120 ./kavo3 --script "$out/kavo3.script") > "$out/kavo3.out" 2>&1 ||
    { cat "$out/kavo3.out"; fail "kavo3 endete mit Fehler ($1)"; }
  wait_for "$out/duvo.started" || { cat "$out/kavo3.out"; fail "kavo3 hat die Textausgabe nicht gestartet ($1)"; }
  iconv -f CP850 -t UTF-8 "$project/dat0016.003" | tr -d '\r' > "$out/listing.lst"
}

# types CASE: the type words of the combination file's table (entries of
# 12 bytes from byte 180: 4 load cases of 38 bytes after the 28-byte head).
types() {
  od -An -t d2 --endian=little -j 180 -N 96 "$work/$1/arb7" |
    tr -s ' \n' '  ' | awk '{ print $1, $7, $13, $19, $25, $31, $37, $43 }'
}

# record CASE: the error record in kavo2's output.
record() { grep -o 'kavo2 Fehlersatz: [-0-9 ]*' "$work/$1/kavo2.out" | sed 's/kavo2 Fehlersatz: //; s/ *$//'; }

# row DUMP N: row N of a screen dump.
row() { sed -n "$2p" "$1"; }

# a) the mouse.
cat > "$work/a.script" <<'EOF'
wait 1
dump @OUT@/start.txt
shot @OUT@/start.png
click 79 15
dump @OUT@/paged.txt
click 74 18
dump @OUT@/dropped.txt
click 30 24
EOF
run a
[ "$(record a)" = "0 0 0 0 0 0 0" ] || { cat "$work/a/kavo2.out"; fail "Fehlersatz $(record a) (a)"; }
[ "$(types a)" = "1 0 2 2 0 2 2 0" ] || fail "Typen in arb7: $(types a) (a)"
start="$work/a/start.txt"
# the table as the combinations and the tests give it
head -c 4 "$work/a/start.png" | grep -q PNG || fail "kein Bildschirmfoto der Maske (a)"
row "$start" 2 | grep -q 'Auswahl der maßgebenden Lastkombinationen' || fail "Titel der Maske (a)"
[ "$(row "$start" 8 | cut -c4-21)" = "      1 GK 1 G    " ] || fail "Zeile 8: $(row "$start" 8) (a)"
[ "$(row "$start" 8 | cut -c51-52)" = "1," ] || fail "Zeile 8 nicht zentriert: $(row "$start" 8) (a)"
[ "$(row "$start" 13 | cut -c4-26)" = "      4 GK 2 G    1.350" ] || fail "Zeile 13: $(row "$start" 13) (a)"
[ "$(row "$start" 14 | cut -c3-26)" = "              Q    1.500" ] || fail "Zeile 14: $(row "$start" 14) (a)"
[ "$(row "$start" 14 | cut -c48-56)" = "2z1, 2z2," ] || fail "Zeile 14 nicht zentriert: $(row "$start" 14) (a)"
# the buttons only on a combination's first line; no serviceability column
row "$start" 13 | grep -q 'Ja    Nein$' || fail "Knöpfe auf der ersten Zeile (a)"
if row "$start" 14 | grep -q 'Ja\|Nein'; then fail "Knöpfe auf einer Folgezeile (a)"; fi
row "$start" 6 | grep -q 'Tragf\.' || fail "Spalte Tragfähigkeit (a)"
if row "$start" 6 | grep -q 'Gebr\.'; then fail "Spalte Gebrauchstauglichkeit ohne eigene Beiwerte (a)"; fi
row "$start" 21 | grep -q 'Lastfälle  4 gewählt     6 von     8' || fail "Summenzeile: $(row "$start" 21) (a)"
# paged: the window from display line 4 ({2} first), {1,2,3} on rows 18-19
[ "$(row "$work/a/paged.txt" 8 | cut -c4-17)" = "      3 GK 2 G" ] || fail "geblättert: $(row "$work/a/paged.txt" 8) (a)"
[ "$(row "$work/a/paged.txt" 19 | cut -c45-58)" = "2z1, 2z2, 2z3," ] || fail "Zeile 19: $(row "$work/a/paged.txt" 19) (a)"
row "$work/a/dropped.txt" 21 | grep -q 'gewählt     5 von     8' || fail "Summenzeile nach Nein (a)"
listing a
lst="$work/a/listing.lst"
grep -q 'Kombinationen: 8, gewählt: 5' "$lst" || fail "Kombinationen: 8, gewählt: 5 fehlt (a)"
grep -q 'Die Kombinationen wurden in der Auswahlmaske bestätigt.' "$lst" || fail "Zeile der Auswahlmaske (a)"
table=$(sed -n '/Lastkombinationen/,/^\\  15/p' "$lst")
[ "$(grep -c 'GK [12]' <<< "$table")" = 5 ] || { echo "$table"; fail "Kombinationstabelle nicht mit 5 (a)"; }
if contains "$table" '2z1, 2z2, 2z3'; then fail "{1,2,3} in der Kombinationstabelle (a)"; fi

# b) the keys.
{
  echo 'wait 1'
  echo 'key Alt+N'
  for _ in $(seq 13); do echo 'key Down'; done
  echo 'text 0'
  echo 'key Enter'
  for _ in $(seq 13); do echo 'key Up'; done
  echo 'text 1'
  echo 'key Enter'
  echo 'key PgDn'
  echo 'key Enter'
} > "$work/b.script"
run b
[ "$(record b)" = "0 0 0 0 0 0 0" ] || { cat "$work/b/kavo2.out"; fail "Fehlersatz $(record b) (b)"; }
[ "$(types b)" = "0 2 2 2 0 2 2 0" ] || fail "Typen in arb7: $(types b) (b)"
listing b
grep -q 'Kombinationen: 8, gewählt: 5' "$work/b/listing.lst" || fail "Kombinationen: 8, gewählt: 5 fehlt (b)"

# c) every combination dropped (the "Nein" of 1, 3, 4, 6 and 7 in the
#    first window, of 8 after paging), the finish refused, Esc.
cat > "$work/c.script" <<'EOF'
wait 1
click 74 8
click 74 11
click 74 13
click 74 17
click 74 19
click 79 15
click 74 18
click 30 24
dump @OUT@/refused.txt
key Esc
EOF
run c
grep -q 'Hilfe -106: Bitte mindestens eine Kombination wählen' "$work/c/kavo2.out" ||
  { cat "$work/c/kavo2.out"; fail "Meldung -106 fehlt (c)"; }
[ "$(record c)" = "20 0 6 0 0 0 0" ] || { cat "$work/c/kavo2.out"; fail "Fehlersatz $(record c) (c)"; }
listing c
grep -q 'Die Auswahl der maßgebenden Kombinationen wurde abgebrochen' "$work/c/listing.lst" ||
  fail "Fehlertext 20/0/6 in der Liste (c)"

# d) the batch rule: (second batch counter, print mode) -> the mask runs.
printf 'wait 1\n' > "$work/d.script"
for rule in "2 2 no" "2 0 yes" "1 2 yes"; do
  read -r counter print shown <<< "$rule"
  case="d$counter$print"
  cp "$work/d.script" "$work/$case.script"
  run "$case" "$counter" "$print"
  if [ "$shown" = no ]; then
    [ "$(record "$case")" = "0 0 0 0 0 0 0" ] || { cat "$work/$case/kavo2.out"; fail "Maske im Stapel ohne Druck ($case)"; }
    [ "$(types "$case")" = "1 0 2 2 0 2 2 2" ] || fail "Typen in arb7: $(types "$case") ($case)"
  else
    [ "$(record "$case")" = "20 0 6 0 0 0 0" ] || { cat "$work/$case/kavo2.out"; fail "Maske nicht gezeigt ($case)"; }
  fi
done
echo "selection_mask: alles in Ordnung"
