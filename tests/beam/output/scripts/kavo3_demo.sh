#!/usr/bin/env bash
# kavo3 headless on demo position 1.11 of a fresh demo installation, started
# as kavo2 leaves it (the start interface file "arbi" of the batch start),
# on result files built byte by byte (arb8_fixture, each read back by the
# kernel side's arb8dump), a recording text
# output program in place of Textavo32:
#   a) a calculation without remarks: the input echo (the input listing in
#      the result program's form), heading, the first-order method lines
#      with the stability note, the note on the result sections;
#   b) 20/1/17: its text after the heading, no method lines; the named
#      values of an earlier run (code 7) removed, the load-transfer data
#      (code 17) the names-only set of the beam, the removal line;
#   c) warning 4: its text, and the listing goes on;
#   d) 20/5/1 with warning 4 after an earlier computed run: both texts, no
#      method lines, the earlier results removed as in b);
#   e) no result file; f) a result file cut short; g) the disk-full file;
#   h) no message file with an error record; i) the position's data file
#      missing (the work file of another beam is never listed); j) print
#      mode 2: the chain goes to the batch program; k) second order
#      (position 1.14): its method lines with the stiffness factor; l) self
#      weight (position 1.15): its line from the result file; m) second
#      order with the deflection check: the capacity is not verified; n) the
#      kernel's golden result file of 1.11; o) that file cut short at five
#      places: incomplete, no method lines; n12 to n15) the kernel's golden
#      result files of 1.12 to 1.15: the result sections, the named values
#      (code 7) and the load-transfer data (code 17) checked against hand
#      values, the names of the latter those of the input program's set.
# Each against its golden print list in LISTINGS; in every case the plan
# list has flag 3, flag 7 and the file with code 7 exactly for the
# first-order calculations that were listed, "arbi" names the batch
# program, the position is free again and the chain went on to the text
# output.
#   kavo3_demo.sh BIN_DIR DEMO_SOURCE LISTINGS WORK_DIR LOCK_PROBE
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../../script_helpers.sh"
bin=$1
source_dir=$2
listings=$3
work=$4
probe=$5
rm -rf "$work"
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen

# fresh CASE [NUMBER NAME]: a new installation with "arbi" and "stap" for
# position 1.11 or the one given.
fresh() {
  number=${2:-11}
  name=${3:-1.11}
  nnnn=$(printf '%04d' "$number")
  rm -rf "$work/$1"
  demo_installation "$source_dir" "$work/$1"
  cp "$bin/kavo3" "$program_dir/"
  # the text output program records its start
  printf '#!/bin/sh\necho "Textavo32 $*" > "%s/duvo.started"\n' "$work/$1" > "$program_dir/Textavo32"
  chmod +x "$program_dir/Textavo32"
  {
    printf '10000000000000000000\r\n'
    printf '%5d' 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0; printf '\r\n'
    printf '%10.3f' 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0; printf '\r\n'
    printf '%5d\r\n' "$number"
    printf '%5d\r\n' 0
    printf 'Stahltr\x84ger\r\n'
    printf ' \r\n'
    printf '\r\n'
    printf '%-16s\r\n' "$name"
    printf 'dat%s.000   \r\n' "$nnnn"
    printf 'K.418\r\n'
    printf '%5d\r\n' 1
    printf '     \r\n'
    printf 'STAHLTR\x8eGER                                      \r\n'
    printf 'dat%s.003   \r\n' "$nnnn"
    printf '              \r\n'
    printf '              \r\n'
    printf 'C:\\QUENDRA\\W1\\D1\\\r\n'
    printf 'kavo2.EXE   \r\n'
    printf '              \r\n'
  } > "$program_dir/arbi"
  {
    printf '%-16s%-5s%4d   0       ' "$name" K.418 "$number"
    for _ in $(seq 2 60); do printf 'xxxxxxxxxxxxxxxxxxxxxxxxx           '; done
  } > "$program_dir/stap"
  printf 'wait 1\n' > "$work/$1.script"
}

run() {
  (cd "$program_dir" && timeout 120 ./kavo3 --script "$work/$1.script") > "$work/$1.out" 2>&1 ||
    { cat "$work/$1.out"; fail "kavo3 endete mit Fehler ($1)"; }
}

plan_flags() { "$bin/quendra-files" plann "$project/PLANN" | awk -F' [|] ' -v n="$name" '$2 == n { print $4 }'; }

# The cases whose first-order results are listed: they write the named
# values.
computed=" a c j l n n12 n13 n15 "
# handed_back CASE: plan list, "arbi", lock and chain.
handed_back() {
  local flags values=0
  case $computed in *" $1 "*) values=1 ;; esac
  flags=$(plan_flags)
  [ "${flags:2:1}" = 1 ] || fail "PLANN-Kennung 3 nicht gesetzt: $flags ($1)"
  [ "${flags:6:1}" = "$values" ] || fail "PLANN-Kennung 7 ist ${flags:6:1}, erwartet $values ($1)"
  if [ "$values" = 1 ]; then
    [ -e "$project/dat$nnnn.007" ] || fail "keine Datei mit Kennung 7 ($1)"
  else
    [ ! -e "$project/dat$nnnn.007" ] || fail "Datei mit Kennung 7 vorhanden ($1)"
  fi
  [ "$(sed -n 19p "$program_dir/arbi" | tr -d '\r')" = "STAVRO.EXE" ] || fail "arbi Zeile 19 nicht STAVRO.EXE ($1)"
  wait_for "$work/$1/duvo.started" || { cat "$work/$1.out"; fail "Textausgabe nicht gestartet ($1)"; }
  # the recording text output program holds the batch lock handed on to it
  # until it has ended
  "$probe" batchfree || fail "die Textausgabe endet nicht ($1)"
  "$probe" pllir "$work/lock_$1.txt" >/dev/null 2>&1 || fail "die Sperrprobe endete nicht sauber ($1)"
  grep -qx "taken" "$work/lock_$1.txt" || { cat "$work/lock_$1.txt"; fail "Position $name blieb gesperrt ($1)"; }
}

# listed CASE: the print list against its golden file (in UTF-8), and its
# key values against the table below.
listed() {
  iconv -f CP850 -t UTF-8 "$project/dat$nnnn.003" | tr -d '\r' > "$work/$1.lst"
  diff -u "$listings/$1.lst" "$work/$1.lst" || fail "Druckliste weicht vom Sollstand ab ($1)"
  key_values "$1"
}

# The key values of the print lists, typed from the demo beams' input
# (data/demo/C/QUENDRA/W1/D1/dat00NN.001.src: position, profile, span,
# method, loads with their actions and factors) and from the message file
# kavo.err (the text each fixture's error record calls for), not from the
# golden lists: a changed number in a golden list is caught by a value, not
# only by a byte. Each line must stand in the list as written here (blanks
# run together, the control words of the list left out).
beam_111=(
  "POS.: 1.11 Stahlträger nach DIN 18800"
  "Berechnung nach Theorie I. Ordnung"
  "Walzprofil IPE 300 Lage 0 Grad"
  "Statisches System Länge L = 6.000 m"
  "1 6.000 10 1"
  "1 Z q 1 .000 .00 .00 6.000 8.00 8.00"
  "2 Z q 1 .000 .00 .00 6.000 10.00 10.00"
  "1 Ständige Last ständig 1.35 1.00"
  "2 Nutzlast veränderlich 1.50 .90 1.00 1.00"
  "Anzahl der Lastkombinationen: 2"
)
first_order=(
  "Theorie I. Ordnung: Biegeknicken und Biegedrillknicken nach"
  "DIN 18800 Teil 2 sind nicht nachgewiesen (nur Querschnitte)."
  "Ständige Einwirkungen stets mit gamma F = 1.35, auch entlastend."
)
column_114=(
  "POS.: 1.14 Stahlträger nach DIN 18800"
  "Berechnung nach Theorie II. Ordnung"
  "Teilsicherheitsbeiwert Steifigkeit gamma_M 1.10"
  "Walzprofil HEB 200 Lage 0 Grad"
  "Statisches System Länge L = 4.000 m"
  "1 4.000 8 1"
  "1 X P 1 4.000 .00 .00 -800.00"
  "1 Ständige Last 1.00 1.00"
)
warning_4=(
  "Warnung: Theorie II. Ordnung vergrößert die Schnittgrößen um"
  "weniger als 10 %; die Berechnung nach Theorie I. Ordnung genügt"
)
removed=("Die Ergebniswerte und Lagerkräfte einer früheren Berechnung" "wurden entfernt.")
# The result sections of the golden result files, from hand calculations
# of the demo beams (the values as the listing rounds them).
# 1.11, IPE 300 (A = 53.8 cm2, Iy = 8356 cm4, Wy = 557 cm3) on 6 m, G 8
# and Q 10 kN/m: reactions per action qL/2 = 24.0 and 30.0 kN; GK1 = 1.35
# G, GK2 = 1.35 G + 1.5 Q = 25.8 kN/m: M = qL2/8 = 116.1 kNm at 3 m,
# V = qL/2 = 77.4 kN; sigma = M/Wy = 208.4 N/mm2 against 240/1.1 =
# 218.2 (ratio 0.955); the deflection under G + Q = 18 kN/m,
# 5qL4/(384EI) = 17.3 mm against 20.0 (ratio 0.866).
results_111=(
  "Querschnitt 1: IPE 300"
  "1 GK 1 G 1.35 1.00 1," "2 GK 2 G 1.35 1.00 1," "Q 1.50 1.00 2,"
  "Auflagerkräfte der Einwirkung 1 Ständige Last" "1 24.00 .00" "2 24.00 .00"
  "Auflagerkräfte der Einwirkung 2 Nutzlast" "1 30.00 .00" "2 30.00 .00"
  "Schnittgrößen der Kombination 2" "1 3.000 .00 116.10 .00 .00 .00" "1 .000 .00 .00 .00 77.40 .00"
  "Auflagerkräfte der Kombination 2" "1 77.40 .00"
  "Achse Z 2 3.000 17.3 < 20.0 .87"
  "Sigma 208.4 < 218.2 .96 747" "Sigma-Vergl. 208.4 < 218.2 .96 747"
  "Grenzwerte b/t nach DIN 18800 Teil 1, Tabellen 12 bis 14:" "erfüllt."
  "Lokale Spannungen Sigma-Lokal y und z: Nachweis nicht geführt"
)
# 1.12, two spans of 6 m: G 8 kN/m gives 3/8 qL = 18.0 kN at the ends and
# 10/8 qL = 60.0 kN in the middle; Q 10 kN/m field by field: on one field
# 7/16 qL = 26.25 kN at its end, 10/16 qL = 37.5 kN in the middle and
# -1/16 qL = -3.75 kN at the far end, so per support the largest 26.25 and
# the smallest -3.75 kN, in the middle 37.5 + 37.5 = 75.0 kN and 0 (Q
# absent); under GK2 with Q on both fields the support moment -qL2/8 =
# -(1.35 x 8 + 1.5 x 10) 36/8 = -116.1 kNm with the shears 5/8 qL = 96.75
# kN beside the middle support; without the deflection check
# the combination table gives the load-bearing factors only.
results_112=(
  "Auflagerkräfte der Einwirkung 1 Ständige Last" "1 18.00 .00" "2 60.00 .00" "3 18.00 .00"
  "Auflagerkräfte der Einwirkung 2 Nutzlast"
  "1 26.25 .00 -3.75 .00" "2 75.00 .00 .00 .00" "3 26.25 .00 -3.75 .00"
  "2 GK 2 G 1.35 1," "Q 1.50 2z1," "3 GK 2 G 1.35 1," "Q 1.50 2z2," "4 GK 2 G 1.35 1," "Q 1.50 2z1, 2z2,"
  "Schnittgrößen der Kombination 4" "1 6.000 .00 -116.10 .00 -96.75 .00" "1 6.000 .00 -116.10 .00 96.75 .00"
)
# 1.13, cantilever 2 m, 10 kN at its tip 75 mm beside the shear centre,
# GK1 = 1.35 G: at the clamp Fz = 13.5 kN, My = 13.5 x 2 = 27.0 kNm, the
# torque 13.5 x 0.075 = 1.01 kNm.
results_113=(
  "Auflagerkräfte der Kombination 1" "1 13.50 27.00"
)
key_values() {
  local -a expected
  case $1 in
    a | j) expected=("${beam_111[@]}" "${first_order[@]}") ;;
    n) expected=("${beam_111[@]}" "${first_order[@]}" "${results_111[@]}") ;;
    n12) expected=("POS.: 1.12 Stahlträger nach DIN 18800" "${first_order[@]}" "${results_112[@]}") ;;
    n13) expected=("POS.: 1.13 Stahlträger nach DIN 18800" "${first_order[@]}" "${results_113[@]}") ;;
    n14) expected=("${column_114[@]}" "Theorie II. Ordnung: keine Auflagerkräfte je Einwirkung; Lasten"
                   "anderer Positionen aus einer Berechnung nach Theorie I. Ordnung." "Spannungsnachweise") ;;
    n15) expected=("POS.: 1.15 Stahlträger nach DIN 18800" "${first_order[@]}"
                   "Querschnitt 1: IPE 300 automatisch gewählt") ;;
    b) expected=("${beam_111[@]}" "Das System ist in z-Richtung kinematisch: Lager und Gelenke" "halten den Träger nicht"
                 "${removed[@]}") ;;
    c) expected=("${beam_111[@]}" "${warning_4[@]}" "${first_order[@]}") ;;
    d) expected=("${beam_111[@]}" "Nachweise: die Ergebnisdatei kann nicht angelegt werden oder der"
                 "Speicher reicht nicht" "${warning_4[@]}" "${removed[@]}") ;;
    e) expected=("${beam_111[@]}" "Die Ergebnisdatei ARB8 fehlt.") ;;
    f) expected=("${beam_111[@]}" "Die Ergebnisdatei ARB8 ist unvollständig.") ;;
    g) expected=("${beam_111[@]}" "Die Festplatte ist voll: die Ergebnisdatei konnte nicht" "geschrieben werden") ;;
    h) expected=("${beam_111[@]}" "Die Meldungsdatei kavo.err fehlt.") ;;
    i) expected=("Die Eingabedaten der Position fehlen oder sind nicht lesbar; die"
                 "Ergebnisse werden nicht ausgegeben.") ;;
    k) expected=("${column_114[@]}" "Theorie II. Ordnung: Imperfektionen wie eingegeben; Lastangriff im"
                 "eingegeben, ohne Lastbilder; Steifigkeitsfaktor 1.10") ;;
    l) expected=("POS.: 1.15 Stahlträger nach DIN 18800" "Walzprofil automatisch IPE automatisch Lage 0 Grad"
                 "Statisches System Länge L = 6.000 m" "${first_order[@]}") ;;
    m) expected=("${column_114[@]}" "Nur Gebrauchstauglichkeit: Tragsicherheit ist nicht nachgewiesen.") ;;
    *) fail "keine Schlüsselwerte für den Fall $1" ;;
  esac
  # The list's lines without control words, blanks run together.
  sed 's/^\\ *[0-9]* *[0-9]* *[0-9]*//; s/^  *//; s/  *$//; s/   */ /g; s/  */ /g' "$work/$1.lst" > "$work/$1.keys"
  local line
  for line in "${expected[@]}"; do
    grep -qxF -- "$line" "$work/$1.keys" || fail "Druckliste ohne den Schlüsselwert \"$line\" ($1)"
  done
}

# case NAME ARB8_FIXTURE_ARGUMENTS...: a run on a fresh installation.
case_run() {
  local c=$1
  shift
  fresh "$c"
  if [ "$1" != "-" ]; then
    "$bin/arb8_fixture" "$program_dir/arb8" "$@"
    # the independent reader of the kernel's side takes the file as written,
    # except the one cut short
    local dumped=0
    "$bin/arb8dump" "$program_dir/arb8" > "$work/$c.dump" 2>&1 || dumped=$?
    if [ $# -gt 4 ]; then [ "$dumped" = 1 ] || fail "arb8dump nimmt die gekürzte Datei an ($c)"
    else [ "$dumped" = 0 ] || { cat "$work/$c.dump"; fail "arb8dump lehnt die Datei ab ($c)"; }; fi
  fi
  run "$c"
  listed "$c"
  handed_back "$c"
}

case_run a 0 0 0 0
# earlier_results CASE: the files an earlier computed run leaves: named
# values, and load-transfer data with values in place of this beam's
# names-only set (kept aside to compare with).
earlier_results() {
  cp "$project/dat0011.017" "$work/$1.017.demo"
  "$bin/arb8_fixture" --lastwerte 'C:\QUENDRA\W1\D1\dat0011.017'
  printf 'alte Werte\r\n' > "$project/dat0011.007"
}
# names_only CASE: the load-transfer data is this beam's names-only set.
names_only() {
  "$bin/quendra-files" reactions "$project/dat0011.017" > "$work/$1.017.after" || fail "Lastweiterleitung unlesbar ($1)"
  "$bin/quendra-files" reactions "$work/$1.017.demo" > "$work/$1.017.names" || fail "Lastweiterleitung der Demo unlesbar ($1)"
  diff -u "$work/$1.017.names" "$work/$1.017.after" || fail "Lastweiterleitung nicht die Namen des Trägers ($1)"
}

fresh b
earlier_results b
"$bin/arb8_fixture" "$program_dir/arb8" 20 1 17 0
run b
listed b
handed_back b
names_only b

case_run c 20 0 0 4
fresh d
earlier_results d
"$bin/arb8_fixture" "$program_dir/arb8" 20 5 1 4
run d
listed d
handed_back d
names_only d
case_run e -
case_run f 0 0 0 0 100
case_run g voll 0 0 0
fresh h
"$bin/arb8_fixture" "$program_dir/arb8" 20 3 5 0
rm "$program_dir/kavo.err"
run h
listed h
handed_back h
# i) the position's data file missing, the work file from another beam:
#    no echo of that beam, the message, and the chain as always
fresh i
"$bin/arb8_fixture" "$program_dir/arb8" 0 0 0 0
rm "$project/dat0011.001"
printf 'alter Traeger' > "$program_dir/arb1"
run i
listed i
handed_back i
# j) print mode 2 (line 4 of "stapcom"): on to the batch program, which is
#    not installed, in place of the text output
fresh j
"$bin/arb8_fixture" "$program_dir/arb8" 0 0 0 0
sed -i '4s/^[0-9]*/2/' "$program_dir/stapcom"
run j
listed j
grep -q 'Programm "STAVRO" (Stapelverarbeitung) ist im Programmverzeichnis' "$work/j.out" || { cat "$work/j.out"; fail "keine Kette STAVRO (j)"; }
# The chain went to the batch program: nothing starts the text output.
[ ! -f "$work/j/duvo.started" ] || fail "Textausgabe trotz Druckart 2 gestartet (j)"
# k) second order, position 1.14: the second-order lines with the
#    stiffness factor 1.10 of its work file
case_run_at() {
  local c=$1 n=$2 p=$3
  shift 3
  fresh "$c" "$n" "$p"
  "$bin/arb8_fixture" "$program_dir/arb8" "$@"
  run "$c"
  listed "$c"
  handed_back "$c"
}
case_run_at k 14 1.14 0 0 0 0
# l) position 1.15, self weight 78.5 kN/m3 with the profile chosen: one
#    self-weight line from the result file's section, g = 78.5 * 53.8e-4 =
#    0.422 kN/m over 6.000 m, in place of the input program's note
case_run_at l 15 1.15 0 0 0 0
grep -q "Eigengew\..* 6\.000 .*\.42 .*\.42" "$work/l.lst" || fail "Eigengewichtszeile 0.422 kN/m fehlt (l)"
# m) second order with the deflection check (1.14 with control word 25 = 1,
#    made by mkdemo from a copy of the shipped data): the line that the
#    load-bearing capacity is not verified, in place of the second-order
#    lines
cp -r "$source_dir/.." "$work/data_m"
sed -i 's/^istr 25 0/istr 25 1/' "$work/data_m/demo/C/QUENDRA/W1/D1/dat0014.001.src"
shipped_source=$source_dir
source_dir="$work/data_m/demo"
case_run_at m 14 1.14 0 0 0 0
source_dir=$shipped_source
# n) position 1.11 on the kernel's own golden result file of the demo beam
#    (beside the kernel input fixtures): the listing of a computed beam
golden="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../calc/fixtures" && pwd)/dat0011.arb8"
if [ -f "$golden" ]; then
  fresh n
  cp "$golden" "$program_dir/arb8"
  run n
  listed n
  handed_back n
fi
# n12 to n15) the kernel's golden result files of 1.12 to 1.15.
# row CASE TEXT: the first row of the list that begins with TEXT, blanks
# run together.
row() { grep -m1 -- "^$2" "$work/$1.keys" || true; }
# row_after CASE HEAD TEXT: the first row beginning with TEXT behind the
# first one beginning with HEAD.
row_after() { awk -v h="$2" -v t="$3" 'index($0, h) == 1 { seen = 1 } seen && index($0, t) == 1 { print; exit }' "$work/$1.keys"; }
# near WHAT GOT WANT REL: |GOT| within REL of |WANT|.
near() {
  awk -v g="$2" -v w="$3" -v r="$4" 'BEGIN { if (g < 0) g = -g; if (w < 0) w = -w; exit !(g - w <= r * w && w - g <= r * w) }' ||
    fail "$1: $2 statt $3 (Toleranz $4)"
}
# values CASE NUMBER: the named values (code 7) of position 1.NUMBER of the
# case without line ends, and its load-transfer data (code 17) as
# quendra-files lists it.
values() {
  local files
  files="$work/$1/C/QUENDRA/W1/D1/dat$(printf '%04d' "$2")"
  [ ! -e "$files.007" ] || tr -d '\r' < "$files.007" | sed 's/ *$//' > "$work/$1.007"
  "$bin/quendra-files" reactions "$files.017" > "$work/$1.017" || fail "Lastweiterleitung unlesbar ($1)"
}
# has_line FILE LINE: FILE holds LINE exactly.
has_line() { grep -qxF -- "$2" "$1" || fail "$(basename "$1") ohne \"$2\""; }
golden_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../calc/fixtures" && pwd)"
for n in 12 13 14 15; do
  fresh "n$n" "$n" "1.$n"
  # the names-only set that the input program's export left (mkdemo writes
  # it with kavo1's routine)
  cp "$project/dat00$n.017" "$work/n$n.017.input"
  cp "$golden_dir/dat00$n.arb8" "$program_dir/arb8"
  run "n$n"
  listed "n$n"
  handed_back "n$n"
done
# 1.11: the shear stress at the support, V Sy/(Iy s) = 77.4 x 314 /
# (8356 x 0.71) = 41 N/mm2 (the thin-walled model within 5 %), against
# tau R,d = 218.2/sqrt(3) = 126.0; the named values and the load transfer
# of the reactions per action (the loads on the supports, positive down).
set -- $(row n "Tau ")
near "1.11 tau" "$2" 41.0 0.05
[ "$4" = 126.0 ] || fail "1.11 tau R,d $4 statt 126.0"
values n 11
[ "$(wc -l < "$work/n.007")" = 4 ] || { cat "$work/n.007"; fail "1.11: vier Ergebniswerte erwartet"; }
for line in " 1 G  Fz A     V     24.000" " 1 G  Fz B     V     24.000" " 2 Q  Fz A     V     30.000" \
            " 2 Q  Fz B     V     30.000"; do has_line "$work/n.007" "$line"; done
for line in "values: yes" "support 0: Ri-Z Nr.1" "support 1: Ri-Z Nr.2" "reaction 0 0 0: kind 3 name Fz value 24" \
            "reaction 1 1 0: kind 3 name Fz value 30"; do has_line "$work/n.017" "$line"; done
# 1.12: the largest and smallest reactions of the field-wise Q in the named
# values ("max"/"min" in columns 13-15, the key "V" in 16; the middle
# support's minimum 0 not written) and in
# the load transfer (kavo1's names: load cases of at most 16 characters).
values n12 12
for line in " 1 G  Fz A     V     18.000" " 1 G  Fz B     V     60.000" " 1 G  Fz C     V     18.000" \
            " 2 Q  Fz A  maxV     26.250" " 2 Q  Fz A  minV     -3.750" " 2 Q  Fz B  maxV     75.000" \
            " 2 Q  Fz C  maxV     26.250" " 2 Q  Fz C  minV     -3.750"; do has_line "$work/n12.007" "$line"; done
! grep -q "Fz B  min" "$work/n12.007" || fail "1.12: der Kleinstwert 0 des Mittelauflagers steht in den Ergebniswerten"
# the supports, load cases and reaction names are those that the input
# program published, so that a binding made on them finds the values
"$bin/quendra-files" reactions "$work/n12.017.input" > "$work/n12.017.names" || fail "Lastweiterleitung der Eingabe unlesbar"
sed 's/^values: yes$/values: no/; s/ value [^ ]*$//' "$work/n12.017" | diff -u "$work/n12.017.names" - ||
  fail "1.12: die Namen der Lastweiterleitung weichen von denen der Eingabe ab"
for line in "values: yes" "support 0: Ri-Z Nr.1" "support 1: Ri-Z Nr.2" "support 2: Ri-Z Nr.3" \
            "loadcase 0: 1 - Ständige Las" "loadcase 1: 2 - Nutzlast" \
            "reaction 0 0 0: kind 3 name Fz value 18" "reaction 1 0 0: kind 3 name Fz value 60" \
            "reaction 0 1 0: kind 3 name Fz 1 value 26.25" "reaction 0 1 1: kind 3 name Fz 2 value -3.75" \
            "reaction 1 1 0: kind 3 name Fz 1 value 75" "reaction 1 1 1: kind 3 name Fz 2 value 0"; do
  has_line "$work/n12.017" "$line"
done
# 1.13: the clamp's torque and sigma = My/Wy + B omega/Iomega = 48.5 +
# 101.9 = 150.4 N/mm2 (2 %, torsion), ratio 0.69; the named values per
# action: Fz 10.0 kN, My -20.0 kNm (the moment the beam exerts on the
# clamp), the torque 0.75 kNm.
set -- $(row_after n13 "Kn Fx Mx" "1 ")
near "1.13 Mx an der Einspannung" "$3" 1.0125 0.01
set -- $(row n13 "Sigma ")
near "1.13 sigma" "$2" 150.4 0.02
[ "$5" = .69 ] || fail "1.13 Ausnutzung $5 statt .69"
values n13 13
for line in " 1 G  Fz A     V     10.000" " 1 G  My A     My   -20.000" " 1 G  Mx A     Mx      .750"; do
  has_line "$work/n13.007" "$line"
done
# 1.14: second order publishes names only; HEB 200 (A = 78.1 cm2, Wy =
# 570 cm3) under N = -800 kN with My = 12.11 kNm at 2 m: sigma = 102.4 +
# 21.2 = 123.7 N/mm2 (1 %).
values n14 14
has_line "$work/n14.017" "values: no"
set -- $(row n14 "Sigma ")
near "1.14 sigma" "$2" 123.7 0.01
# 1.15: the profile chosen (candidate 11 of the IPE family, IPE 300) and
# the self-weight reaction 78.5 x 53.8e-4 x 6 / 2 = 1.267 kN per support;
# sigma with the self weight (25.8 + 1.35 x 0.4224) 36/8 / 557 = 213.0
# N/mm2 (1 %).
values n15 15
for line in " 0 G  Fz A     V      1.267" " 0 G  Fz B     V      1.267" " 1 G  Fz A     V     24.000" \
            " 2 Q  Fz B     V     30.000"; do has_line "$work/n15.007" "$line"; done
set -- $(row n15 "Sigma ")
near "1.15 sigma" "$2" 213.0 0.01

# o) the golden result file of 1.11 cut short (a calculation killed while it
#    wrote, a full disk): inside the head, inside a combination record,
#    inside the error record, inside the stations of a load case (the head,
#    the error record and the general block intact), one byte short. Each is
#    a failed calculation: the line that the file is incomplete after the
#    heading and no method line; the position is handed back as always.
if [ -f "$golden" ]; then
  size=$(stat -c %s "$golden")
  for cut in 6 30 2000 5500 $((size - 1)); do
    fresh "o$cut"
    head -c "$cut" "$golden" > "$program_dir/arb8"
    run "o$cut"
    # the lines behind the heading of the results
    iconv -f CP850 -t UTF-8 "$project/dat$nnnn.003" | tr -d '\r' |
      sed -n '/Ergebnisse der Stahlträgerberechnung/,$p' > "$work/o$cut.lst"
    grep -qx 'Die Ergebnisdatei ARB8 ist unvollständig\. *' "$work/o$cut.lst" ||
      fail "keine Meldung der unvollständigen Ergebnisdatei (Schnitt bei Byte $cut)"
    ! grep -q "Theorie I\. Ordnung\|Ergebnisabschnitte" "$work/o$cut.lst" ||
      fail "Verfahrenszeilen aus einer unvollständigen Ergebnisdatei (Schnitt bei Byte $cut)"
    handed_back "o$cut"
  done
fi
echo "kavo3_demo: alles in Ordnung"
