#!/usr/bin/env bash
# kuvi1 headless on fresh demo installations:
#   a) wall-new.script: a new position through the manager and the menu
#      (wall mask, the groups not available yet, listing switches, end):
#      its data file holds the wall of 1.18 and the defaults of a new
#      position (wall-new.expected, derived by hand from those defaults);
#      the plausibility checks find no layer, Esc passes over all faults
#      and the closing notice follows;
#   b) wall-open.script: kuvi1 1.18 never shows the manager; point 2 moved
#      and Esc with the question (N back, then J): the data file unchanged;
#   c) kuvi1 1.18 and the end entry at once: the position is written and
#      saved, the program ends with the blank chain (back to the manager);
#   d) two arguments: the manager as without one;
#   e) output of 1.18 (no print list yet): the description, the input
#      listing and control record 2 in the print list, the chain to the text
#      output;
#   f) a position name longer than 16 characters is refused, one whose rest
#      is blank names the position;
#   g) the temporary save (menu command 118) in the wall mask: the position
#      data written, the position saved as a temporary save of group 1;
#   h) damaged position data: the message, nothing written;
#   i) the batch list of kuvi1's manager starts kuvi2 on 1.18;
#   j) wall-soil.script: a new position with the wall and the soil of 1.18
#      (layer, terrain, boundary line, soil values): its data file holds
#      the values of demo 1.18 in every record the masks fill;
#   k) wall-1.19.script: 1.18 opened, the groundwater and the strip load of
#      1.19 entered: the records of the wall, the soil, the groundwater and
#      the loads are those of demo 1.19;
#   j2) wall-calc.script on 1.32 of j): no design and the calculation type
#      of 1.18: the data file is that of demo 1.18 but for what no mask of a
#      new position gives;
#   l) wall-design.script: 1.20 opened and designed by DIN: the stem foot and
#      the two base sections with their points inserted on the base;
#   m) one fault per group of the plausibility checks (wall, boundary lines,
#      soil values, groundwater, loads, anchors, calculation type, design)
#      in a demo data file, answered with correct (the mask opens), skip or
#      skip all (the closing notice).
#   kuvi1_scripts.sh BIN_DIR DEMO_SOURCE WORK_DIR
set -euo pipefail
bin=$1
source_dir=$2
work=$3
scripts=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work/dumps"
export QT_QPA_PLATFORM=offscreen
. "$(dirname "${BASH_SOURCE[0]}")/../../../script_helpers.sh"

# fresh NAME: a demo installation with kuvi1 and kuvi2 in its program
# directory, the command file's state word 0 (the demo's says "new
# position"), recording programs for the batch program and the text output.
fresh() {
  demo_installation "$source_dir" "$work/$1"
  cp "$bin/kuvi1" "$bin/kuvi2" "$program_dir/"
  sed -i "22s/.*/0\r/" "$program_dir/stapcom"
  for p in STAVRO Textavo32; do
    printf '#!/bin/sh\necho "%s $*" > "%s/%s.started"\n' "$p" "$work/$1" "$p" > "$program_dir/$p"
    chmod +x "$program_dir/$p"
  done
}

# kuvi1_run NAME SCRIPT ARGS...: kuvi1 with the script (@DUMP@ standing for
# $work/dumps) and the arguments, its output into $work/NAME.out.
kuvi1_run() {
  local name=$1 script=$2
  shift 2
  sed "s|@DUMP@|$work/dumps|g" "$script" > "$work/$name.script"
  run_in "$program_dir" 0 "$work/$name.out" timeout 180 ./kuvi1 "$@" --script "$work/$name.script" \
    --exit-dump "$work/dumps/$name.exit.txt" --exit-shot "$work/dumps/$name.exit.png"
}

# The number of the position named $1 in the plan list.
position_number() {
  "$bin/quendra-files" plann "$project/PLANN" | awk -F' [|] ' -v name="$1" '$2 == name { print $1 + 0 }'
}

dump_has() { contains "$(cat "$work/dumps/$1")" "$2" || { cat "$work/dumps/$1"; fail "$1 zeigt nicht: $2"; }; }
dump_lacks() { ! contains "$(cat "$work/dumps/$1")" "$2" || { cat "$work/dumps/$1"; fail "$1 zeigt: $2"; }; }
# The records of demo data as the plausibility checks leave them: the
# inclination of the pressure at rest of the demo's layer, 0, is repaired
# to 0.0001 degrees (a zero that would divide).
repaired() { sed 's/Kennw(1,6) = 0 |/Kennw(1,6) = 1e-04 |/'; }

# Row N of a dump without its leading and trailing blanks.
row() { sed -n "${2}p" "$work/dumps/$1" | sed 's/^ *//; s/ *$//'; }
# The status line of a dump without the clock time it begins with (two dumps
# a second apart show different times).
status_line() { row "$1" 25 | sed 's/^[0-9][0-9]:[0-9][0-9]:[0-9][0-9] *//'; }

# --- a) a new position ----------------------------------------------------
fresh a
kuvi1_run a "$scripts/wall-new.script"
# The menu of a new position numbers only entry 1 and the end.
[ "$(row new_menu.txt 7)" = "1andquerschnitt   1" ] ||
  { cat "$work/dumps/new_menu.txt"; fail "Menü: Eintrag 1"; }
[ "$(row new_menu.txt 8)" = "Bodenschichten" ] || fail "Menü: Eintrag 2 angeboten"
dump_has new_menu.txt "Ende der Eingabe 10"
dump_has new_wall_defaults.txt "in kN/m³    25.00"
dump_has new_wall_defaults.txt "in Grad     27.00"
dump_has new_wall.txt "  4   20.00   15.00"
[ "$(row new_menu_after_wall.txt 8)" = "Bodenschichten    2" ] ||
  { cat "$work/dumps/new_menu_after_wall.txt"; fail "nach der Wand: Eintrag 2 nicht angeboten"; }
dump_has new_menu_after_soil.txt "Bemessung         7"
dump_has new_switches.txt "AUSGABESTEUERUNG"
dump_has new_manager.txt "Positionsverwaltung"
[ "$(status_line new_menu.txt)" = "$(status_line new_wall.txt)" ] || fail "Statuszeile geändert"
# The checks: no layer (text 270) with the three choices; the closing notice.
dump_has new_check.txt "Es sind weniger als 1 oder mehr als 20 Bodenschichten eingegeben."
dump_has new_check.txt "alle übergehen"
dump_has new_check_end.txt "Es wurden nicht alle Fehler korrigiert:"
dump_lacks new_check_end.txt "alle übergehen"
number=$(position_number 1.31)
[ -n "$number" ] || fail "1.31 nicht in der Planliste"
data=$(printf 'dat%04d.001' "$number")
"$bin/quendra-files" wall "$project/$data" > "$work/a.wall" || fail "Positionsdaten von 1.31"
diff "$scripts/wall-new.expected" "$work/a.wall" > "$work/a.diff" || { cat "$work/a.diff"; fail "Positionsdaten von 1.31"; }
echo "a) neue Position 1.31 ($data) eingegeben und gesichert"

# --- b) open 1.18, move a point, throw the change away ---------------------
fresh b
cp "$project/dat0018.001" "$work/b.001"
kuvi1_run b "$scripts/wall-open.script" 1.18
for d in open_menu open_moved open_question open_back; do dump_lacks $d.txt "Positionsverwaltung"; done
dump_has open_menu.txt "DIREKTANSPRUNG DER EINGABEZIELE"
dump_has open_moved.txt "  2   23.00    9.00"
dump_has open_question.txt "Eingabe verwerfen? (J/N)"
dump_lacks open_back.txt "Eingabe verwerfen?"
dump_has open_back.txt "WANDQUERSCHNITT"
cmp -s "$project/dat0018.001" "$work/b.001" || fail "1.18 wurde geschrieben"
echo "b) 1.18 geöffnet, Punkt 2 verschoben und verworfen"

# --- c) one argument: the end entry saves and ends with the blank chain -----
fresh c
"$bin/quendra-files" wall "$project/dat0018.001" | repaired > "$work/c.before"
changed_before=$(dd if="$project/PLANN" bs=400 skip=17 count=1 2>/dev/null | cut -c221-245)
printf 'wait 1\ndump @DUMP@/c_menu.txt\ntext 10\nkey Enter\n' > "$work/c.src"
kuvi1_run c "$work/c.src" 1.18
dump_lacks c_menu.txt "Positionsverwaltung"
dump_lacks c.exit.txt "Positionsverwaltung"
contains "$(cat "$work/c.out")" 'Das Programm "QFMAN"' || { cat "$work/c.out"; fail "kein Ende zur Verwaltung (c)"; }
"$bin/quendra-files" wall "$project/dat0018.001" > "$work/c.after"
diff "$work/c.before" "$work/c.after" > /dev/null || fail "1.18 nach dem Sichern verändert (außer der Reparatur)"
# The save rewrote the plan record: its date of change is the save's.
[ "$(dd if="$project/PLANN" bs=400 skip=17 count=1 2>/dev/null | cut -c221-245)" != "$changed_before" ] ||
  fail "1.18 nicht gesichert (Änderungsdatum)"
echo "c) kuvi1 1.18: gesichert, Ende ohne Verwaltung"

# --- d) two arguments: as without one --------------------------------------
fresh d
printf 'wait 1\ndump @DUMP@/d_start.txt\nkey Esc\n' > "$work/d.src"
kuvi1_run d "$work/d.src" 1.18 1.19
dump_has d_start.txt "Positionsverwaltung"
echo "d) zwei Argumente: die Positionsverwaltung"

# --- e) output of 1.18 without a print list --------------------------------
fresh e
printf 'text 4\nkey Enter\ntext 1.18\nkey Enter\nkey Enter\nwait 1\n' > "$work/e.src"
kuvi1_run e "$work/e.src"
started() { wait_for "$work/$1/$2.started"; }
started e Textavo32 || { cat "$work/e.out"; fail "Textausgabe nicht gestartet (e)"; }
contains "$(cat "$work/e/Textavo32.started")" "/pos 1.18" || fail "Textausgabe nicht für 1.18"
iconv -f CP850 -t UTF-8 "$project/dat0018.003" | tr -d '\r' > "$work/e.list"
for text in "POS.: 1.18" "Wandquerschnitt"; do
  grep -qF "$text" "$work/e.list" || { cat "$work/e.list"; fail "Druckliste ohne: $text"; }
done
[ "$(tail -1 "$work/e.list")" = '\   2   0   1 ' ] || fail "die Druckliste endet nicht mit dem Steuersatz 2"
[ "$(grep -c '^\\   2   0' "$work/e.list")" = 1 ] || fail "der Steuersatz 2 steht mehr als einmal in der Druckliste"
echo "e) Ausgabe der Eingabe von 1.18"

# --- f) long position names ------------------------------------------------
fresh f
printf 'wait 1\n' > "$work/f.src"
kuvi1_run f "$work/f.src" 1.18xxxxxxxxxxxxxx
contains "$(cat "$work/f.out")" "1.18xxxxxxxxxxxx.* POSITION NICHT VORHANDEN" || { cat "$work/f.out"; fail "langer Name"; }
[ ! -e "$program_dir/arb1" ] && [ ! -e "$program_dir/ARB1" ] || fail "ein langer Name hat eine Position geöffnet"
printf 'wait 1\ndump @DUMP@/f2.txt\nkey Esc\n' > "$work/f2.src"
kuvi1_run f2 "$work/f2.src" "1.18              "
dump_has f2.txt "DIREKTANSPRUNG DER EINGABEZIELE"
echo "f) lange Positionsnamen"

# --- g) the temporary save --------------------------------------------------
fresh g
"$bin/quendra-files" wall "$project/dat0018.001" > "$work/g.before"
printf 'wait 1\nkey Enter\nwait 1\nmenu 118\nwait 1\nkey Esc\nwait 1\n' > "$work/g.src"
kuvi1_run g "$work/g.src" 1.18
# Numbers 14 and 15 of the plan record: the input group 1, the temporary-save marker.
rec=$(dd if="$project/PLANN" bs=400 skip=17 count=1 2>/dev/null | tr '\0' '@')
[ "${rec:85:10}" = "    1    1" ] || fail "1.18 nicht als Zwischenspeicherung der Gruppe 1 gesichert: '${rec:85:10}'"
"$bin/quendra-files" wall "$project/dat0018.001" > "$work/g.after"
diff "$work/g.before" "$work/g.after" > /dev/null || fail "die zwischengesicherten Positionsdaten weichen ab"
echo "g) Zwischenspeicherung in der Wandmaske"

# --- h) damaged position data ----------------------------------------------
fresh h
head -c 200 "$project/dat0018.001" > "$work/h.001"
cp "$work/h.001" "$project/dat0018.001"
printf 'wait 1\nwait 1\n' > "$work/h.src"
kuvi1_run h "$work/h.src" 1.18
contains "$(cat "$work/h.out")" "Die Positionsdaten sind beschädigt" || { cat "$work/h.out"; fail "keine Meldung (h)"; }
cmp -s "$project/dat0018.001" "$work/h.001" || fail "beschädigte Positionsdaten verändert"
echo "h) beschädigte Positionsdaten: Meldung, nichts geschrieben"

# --- i) the batch list starts kuvi2 ----------------------------------------
fresh i
printf 'wait 1\n' > "$work/kuvi2.script"
export QUENDRA_SCRIPT_KUVI2="$work/kuvi2.script"
export QUENDRA_EXIT_DUMP_KUVI2="$work/dumps/kuvi2.exit.txt"
printf 'text 3\nkey Enter\ntext 1.18\nkey Enter\nclick 16 11\nclick 16 8\nwait 1\n' > "$work/i.src"
kuvi1_run i "$work/i.src"
wait_for "$work/dumps/kuvi2.exit.txt" || { cat "$work/i.out"; fail "kuvi2 nicht gestartet"; }
for _ in $(seq 1 3000); do { [ -s "$work/i/STAVRO.started" ] || [ -s "$work/i/Textavo32.started" ]; } && break; sleep 0.2; done
[ -f "$work/i/STAVRO.started" ] || [ -f "$work/i/Textavo32.started" ] || fail "kuvi2 hat nicht weitergekettet"
iconv -f CP850 -t UTF-8 "$project/dat0018.003" | tr -d '\r' > "$work/i.list"
grep -qF "POS.: 1.18" "$work/i.list" || { cat "$work/i.list"; fail "keine Druckliste von kuvi2 für 1.18"; }
echo "i) Stapelliste: kuvi2 für 1.18 gestartet, Druckliste geschrieben"

# The records that the masks of the wall, the soil, the groundwater, the
# loads and the anchors fill, of the data file $1: the wall (W4 to W6), the
# layers, lines and soil values (W8 to W11), the switches of groundwater,
# loads and anchors (W12), their tables (W13 to W16). A name typed in a mask
# ends with the text terminator (NUL), one written by mkdemo does not.
mask_records() {
  "$bin/quendra-files" wall "$1" | tr -d '\000' | grep -E '^W(4|5|6|8|9|10|11|13|14|15|16) |^W12 Opt\((1|3|4|8)\) '
}

# --- j) the soil of 1.18 entered -------------------------------------------
fresh j
kuvi1_run j "$scripts/wall-soil.script"
number=$(position_number 1.32)
[ -n "$number" ] || fail "1.32 nicht in der Planliste"
mask_records "$project/$(printf 'dat%04d.001' "$number")" > "$work/j.new"
mask_records "$project/dat0018.001" | repaired > "$work/j.demo"
diff "$work/j.demo" "$work/j.new" > "$work/j.diff" || { cat "$work/j.diff"; fail "Boden von 1.32 nicht wie 1.18"; }
dump_has soil_line1.txt "GRENZLINIEN DER SCHICHTEN"
dump_has soil_values.txt "BODENKENNWERTE"
echo "j) Wand und Boden von 1.18 als neue Position 1.32 eingegeben"

# --- j2) the calculation type of 1.18 for 1.32 ------------------------------
# The whole data file of 1.32 is that of demo 1.18, but for what no mask of
# a new position can give: the title (W1, no mask edits it), the mask state
# words (W35, a completed input), the grades and distances a first visit of
# the design page sets and no design leaves as they are (W36 Ibo, W39), the
# grid's corners 2 and 4, which the checks derived from corners 1 and 3
# when 1.32 was first saved with the grid on (W19), and soil value 6
# repaired by the checks.
# The manager's new position left its state word "new position" behind.
sed -i "22s/.*/0\r/" "$program_dir/stapcom"
kuvi1_run j2 "$scripts/wall-calc.script" 1.32
contains "$(cat "$work/j2.out")" 'Das Programm "QFMAN"' || { cat "$work/j2.out"; fail "kein Ende nach dem Sichern (j2)"; }
dump_has calc_resultant.txt "BERECHNUNGSART"
comparable() { grep -vE '^W(1|35|39) |^W19 Bva\((2|4)\)' | sed 's/^\(W36 Ibem = [0-9]*\).*/\1/'; }
"$bin/quendra-files" wall "$project/$(printf 'dat%04d.001' "$number")" | tr -d '\000' | comparable > "$work/j2.new"
"$bin/quendra-files" wall "$project/dat0018.001" | repaired | comparable > "$work/j2.demo"
diff "$work/j2.demo" "$work/j2.new" > "$work/j2.diff" || { cat "$work/j2.diff"; fail "1.32 nicht wie 1.18"; }
echo "j2) Berechnungsart von 1.18 für 1.32 eingegeben: die Positionsdaten sind die von 1.18"

# --- k) groundwater and strip load of 1.19 ---------------------------------
fresh k
kuvi1_run k "$scripts/wall-1.19.script" 1.18
contains "$(cat "$work/k.out")" 'Das Programm "QFMAN"' || { cat "$work/k.out"; fail "kein Ende nach dem Sichern (k)"; }
mask_records "$project/dat0018.001" > "$work/k.new"
mask_records "$project/dat0019.001" | repaired > "$work/k.demo"
diff "$work/k.demo" "$work/k.new" > "$work/k.diff" || { cat "$work/k.diff"; fail "Grundwasser und Lasten nicht wie 1.19"; }
dump_has groundwater.txt "Grundwasser vorhanden"
dump_has strip_load.txt "STREIFENLASTEN"
echo "k) Grundwasser und Streifenlast von 1.19 in 1.18 eingegeben"

# --- l) the design of 1.20 ---------------------------------------------------
# 1.20 with its design by DIN: the stem foot as the demo holds it, the two
# base sections as the section finder proposes them with their points
# inserted on the base (worked out by hand from the points: the heel root
# at x 21.4 on the heel's top edge from point 2, the toe root at x 21.0 at
# the end of the toe's top edge, point 7 before and 9 after the two
# insertions); every other record as the demo holds it, soil value 6
# repaired, the mask state words apart.
fresh l
"$bin/quendra-files" wall "$project/dat0020.001" > "$work/l.demo"
kuvi1_run l "$scripts/wall-design.script" 1.20
contains "$(cat "$work/l.out")" 'Das Programm "QFMAN"' || { cat "$work/l.out"; fail "kein Ende nach dem Sichern (l)"; }
dump_has design_page1.txt "STAHLBETONBEMESSUNG"
dump_has design_stem.txt "  10.50     2     7    5.0    5.0"
dump_has design_base.txt "  21.40     2     5    5.0    5.0"
dump_has design_base.txt "  21.00     9     6    5.0    5.0"
"$bin/quendra-files" wall "$project/dat0020.001" > "$work/l.new"
designed='^W(5|6|35|36|41|42|43|44) '
grep -vE "$designed" "$work/l.demo" | repaired > "$work/l.demo.rest"
grep -vE "$designed" "$work/l.new" > "$work/l.new.rest"
diff "$work/l.demo.rest" "$work/l.new.rest" > "$work/l.diff" || { cat "$work/l.diff"; fail "1.20: Sätze außer der Bemessung verändert"; }
cat > "$work/l.expected" <<'END'
W5 Nwp = 10 | Iwp1 = 4 | Iwp2 = 7
W6 Xw(1) = 21.4 | Yw(1) = 15.5
W6 Xw(2) = 21.4 | Yw(2) = 10.5
W6 Xw(3) = 23.4 | Yw(3) = 10.5
W6 Xw(4) = 23.4 | Yw(4) = 10
W6 Xw(5) = 21.4 | Yw(5) = 10
W6 Xw(6) = 21 | Yw(6) = 10
W6 Xw(7) = 20 | Yw(7) = 10
W6 Xw(8) = 20 | Yw(8) = 10.5
W6 Xw(9) = 21 | Yw(9) = 10.5
W6 Xw(10) = 21 | Yw(10) = 15.5
W36 Ibem = 2 | Ibo(1) = 2 | Ibo(2) = 3 | Ibo(3) = 3
W41 Bsa(1) = 10.5 | Bsb(1) = 5 | Bsc(1) = 5
W41 Bsi(1) = 2 | Bsj(1) = 9
W42 Nbt = 2
W43 Bta(1) = 21.4 | Btb(1) = 5 | Btc(1) = 5
W43 Bti(1) = 2 | Btj(1) = 5
W43 Bta(2) = 21 | Btb(2) = 5 | Btc(2) = 5
W43 Bti(2) = 9 | Btj(2) = 6
W44 Iwpart(1) = 1 | Iwpart(2) = 1 | Iwpart(3) = 1 | Iwpart(4) = 1 | Iwpart(5) = 0 | Iwpart(6) = 0 | Iwpart(7) = 1 | Iwpart(8) = 1 | Iwpart(9) = 1 | Iwpart(10) = 1
END
grep -E "^W(5|6|36|41|42|43|44) " "$work/l.new" > "$work/l.designed"
diff "$work/l.expected" "$work/l.designed" > "$work/l.diff2" || { cat "$work/l.diff2"; fail "1.20: Bemessung nicht wie erwartet"; }
echo "l) Bemessung von 1.20: die Schnitte der Sohle mit ihren eingefügten Wandpunkten"

# --- m) the plausibility checks, group by group ------------------------------
# A demo position whose data file carries one fault of a check group (its
# source line changed before mkdemo writes it), opened and ended at once:
# the checks show the fault with the three buttons and take the answer.
#   check_group NAME POSITION 'SED' KEYS...: the installation, the run
#   (KEYS are script lines after the fault's window), the dump of that
#   window as NAME_fault.txt and the listing of the data file as NAME.wall.
check_group() {
  local name=$1 position=$2 edit=$3
  shift 3
  local number=${position#1.}
  # The demo sources with the data beside them (profiles, texts, masks).
  local data="$work/src_$name"
  rm -rf "$data"
  mkdir -p "$data"
  for entry in "$source_dir"/../*; do ln -s "$(cd "$entry" 2>/dev/null && pwd || echo "$entry")" "$data/"; done
  rm "$data/demo"
  cp -r "$source_dir" "$data/demo"
  sed -i "$edit" "$data/demo/C/QUENDRA/W1/D1/dat00$number.001.src"
  local kept=$source_dir
  source_dir="$data/demo"
  fresh "$name"
  source_dir=$kept
  { printf 'wait 1\ntext 10\nkey Enter\nwait 1\ndump @DUMP@/%s_fault.txt\n' "$name"; printf '%s\n' "$@"; printf 'wait 1\n'; } \
    > "$work/$name.src"
  kuvi1_run "$name" "$work/$name.src" "$position"
  contains "$(cat "$work/$name.out")" 'Das Programm "QFMAN"' || { cat "$work/$name.out"; fail "kein Ende nach den Prüfungen ($name)"; }
  dump_has "${name}_fault.txt" "korrigieren"
  "$bin/quendra-files" wall "$project/dat00$number.001" | tr -d '\000' > "$work/$name.wall"
}
wall_has() { grep -qF -- "$2" "$work/$1.wall" || { grep -F -- "${2%% *}" "$work/$1.wall"; fail "$1: nicht in den Positionsdaten: $2"; }; }

# Wall (check 1), corrected: the wall mask opens, the unit weight 24 typed.
check_group wall 1.18 's/^wand 24.0 /wand -24.0 /' 'key Enter' 'wait 1' 'dump @DUMP@/wall_mask.txt' 'text 24' \
  'key Enter' 'key PgDn' 'key Enter'
dump_has wall_fault.txt "Die Wichte des Wandbaustoffs ist negativ."
dump_has wall_mask.txt "WANDQUERSCHNITT"
wall_has wall "W4 Wandw1 = 24 | Wandw2 = 30"
# Boundary lines (check 10), skipped: the closing notice; the line as it was.
check_group layers 1.18 's/^linienpunkt 1 | 50.0 | 0.0/linienpunkt 1 | 45.0 | 0.0/' 'key Alt+B' 'key Enter' 'wait 1' \
  'dump @DUMP@/layers_notice.txt' 'key Enter'
dump_has layers_fault.txt "Die Grenzlinie 1 beginnt oder endet nicht"
dump_has layers_notice.txt "Die Eingabe wird so gespeichert"
wall_has layers "Xl(1,2) = 45"
# Soil values (check 15), all skipped: the notice; the value as it was.
check_group soil 1.18 's/^schicht Sand, mitteldicht | 18.0 /schicht Sand, mitteldicht | -18.0 /' 'key Esc' 'wait 1' \
  'dump @DUMP@/soil_notice.txt' 'key Enter'
dump_has soil_fault.txt "Eine Wichte oder der Steifemodul"
dump_has soil_notice.txt "Die Eingabe wird so gespeichert"
wall_has soil "Kennw(1,1) = -18"
# Groundwater (check 19), corrected: the groundwater mask opens; left with
# Esc, which ends the checks without the notice (which would wait for a
# key the script does not give): the position is saved.
check_group water 1.19 's/^grundwasser 50.0 | 13.0/grundwasser 45.0 | 13.0/' 'key Enter' 'wait 1' \
  'dump @DUMP@/water_mask.txt' 'key Esc'
dump_has water_fault.txt "Die Grundwasserlinie beginnt oder endet nicht"
dump_has water_mask.txt "Grundwasser vorhanden"
# Loads (check 26, a row message), skipped.
check_group loads 1.19 's/^streifenlast 23.0 | 50.0 /streifenlast 23.0 | 60.0 /' 'key Alt+B' 'key Enter' 'wait 1' 'key Enter'
dump_has loads_fault.txt "Die Streifenlast in Zeile 1 reicht über die Geländelinie hinaus."
wall_has loads "Lbx(2,1) = 60"
# Anchors (check 32, a row message): a varied anchor with a positive force,
# all skipped.
check_group anchors 1.18 's/^opt 8 | 2/opt 8 | 1\nanker 23.0 | 14.0 | 10.0 | 0.0 | 5.0 | 1/' 'key Esc' 'wait 1' 'key Enter'
dump_has anchors_fault.txt "Ein Anker mit variierter Kraft"
# Calculation type (check 36), corrected: the calculation type opens; Esc.
check_group calc 1.18 's/^bv 4 | 1.0/bv 4 | 1.5/' 'key Enter' 'wait 1' 'dump @DUMP@/calc_mask.txt' 'key Esc'
dump_has calc_fault.txt "Der Faktor auf den Gleitflächenwinkel liegt außerhalb"
dump_has calc_mask.txt "BERECHNUNGSART"
# Design (check 57) with DIN: an axis distance of 0.3 cm, skipped.
check_group design 1.20 's/^bemessung 1 | 2 | 3 | 3/bemessung 2 | 2 | 3 | 3/; s/^schnitt 10.5 | 5.0 /schnitt 10.5 | 0.3 /' \
  'key Alt+B' 'key Enter' 'wait 1' 'key Enter'
dump_has design_fault.txt "Ein Randabstand der Bewehrung"
wall_has design "Bsb(1) = 0.3"
echo "m) Plausibilitätsprüfung: je Gruppe ein Fehler, korrigiert, übergangen oder alle übergangen"
