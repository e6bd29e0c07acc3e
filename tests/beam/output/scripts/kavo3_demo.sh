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
#      places: incomplete, no method lines.
# Each against its golden print list in LISTINGS; in every case the plan
# list has flag 3 and not flag 7, "arbi" names the batch program, the
# position is free again and the chain went on to the text output.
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

# handed_back CASE: plan list, "arbi", lock and chain.
handed_back() {
  local flags
  flags=$(plan_flags)
  [ "${flags:2:1}" = 1 ] || fail "PLANN-Kennung 3 nicht gesetzt: $flags ($1)"
  [ "${flags:6:1}" = 0 ] || fail "PLANN-Kennung 7 gesetzt: $flags ($1)"
  [ ! -e "$project/dat$nnnn.007" ] || fail "Datei mit Kennung 7 vorhanden ($1)"
  [ "$(sed -n 19p "$program_dir/arbi" | tr -d '\r')" = "STAVRO.EXE" ] || fail "arbi Zeile 19 nicht STAVRO.EXE ($1)"
  "$probe" pllir "$work/lock_$1.txt" >/dev/null 2>&1 || true
  grep -qx "taken" "$work/lock_$1.txt" || { cat "$work/lock_$1.txt"; fail "Position $name blieb gesperrt ($1)"; }
  wait_for "$work/$1/duvo.started" || { cat "$work/$1.out"; fail "Textausgabe nicht gestartet ($1)"; }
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
key_values() {
  local -a expected
  case $1 in
    a | j | n) expected=("${beam_111[@]}" "${first_order[@]}") ;;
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
