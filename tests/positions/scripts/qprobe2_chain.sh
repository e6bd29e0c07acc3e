#!/usr/bin/env bash
# The test calculation on a fresh demo installation: position 1.06 handed
# to qprobe2 through "arbi" as the batch start hands it, qprobe2 run
# headless, its files checked against the hand calculation, and the text
# output program writing the report as PDF.
#   qprobe2_chain.sh BIN_DIR DEMO_SOURCE WORK_DIR [LOCK_PROBE]
# With LOCK_PROBE (positions_probe of the tests) the position's lock is
# checked to be free again after the run.
# Simply supported beam, L = 6.000 m, q = 12.500 kN/m:
#   max M = q L^2 / 8 = 12.5 * 36 / 8 = 56.250 kNm, A = B = q L / 2 = 37.500 kN.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../script_helpers.sh"
bin=$1
source_dir=$2
work=$3
probe=${4:-}
rm -rf "$work"
mkdir -p "$work"
demo_installation "$source_dir" "$work/demo"
export QT_QPA_PLATFORM=offscreen
# The suite's programs are started from the program directory.
cp "$bin/qprobe2" "$bin/Textavo32" "$program_dir/"

# "arbi" as the batch start writes it for position 6 "1.06".
{
  printf '10000000000000000000\r\n'
  printf '%5d' 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0; printf '\r\n'
  printf '%10.3f' 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0; printf '\r\n'
  printf '%5d\r\n' 6
  printf '%5d\r\n' 0
  printf 'Einfeldtr\x84ger Testrechnung\r\n'
  printf 'Pr\x81fweg Berechnung und Ausgabe\r\n'
  printf '\r\n'
  printf '1.06            \r\n'
  printf 'dat0006.000   \r\n'
  printf 'K.990\r\n'
  printf '%5d\r\n' 1
  printf '     \r\n'
  printf 'TESTRECHNUNG                                      \r\n'
  printf '              \r\n'
  printf '              \r\n'
  printf '              \r\n'
  printf 'C:\\QUENDRA\\W1\\D1\\\r\n'
  printf 'qprobe1.EXE \r\n'
  printf '              \r\n'
} > "$program_dir/arbi"

# The batch list "stap" of one entry, as the batch start leaves it: 60
# records of 36 bytes, a free one "x" x 25 and blanks.
{
  printf '%-16s%-5s%4d   0       ' 1.06 K.990 6
  for _ in $(seq 2 60); do printf 'xxxxxxxxxxxxxxxxxxxxxxxxx           '; done
} > "$program_dir/stap"

printf 'wait 1\n' > "$work/qprobe2.script"
(cd "$program_dir" && ./qprobe2 --script "$work/qprobe2.script" --exit-dump "$work/qprobe2.txt") \
  > "$work/qprobe2.out" 2>&1 || { cat "$work/qprobe2.out"; fail "qprobe2 endete mit Fehler"; }
cat "$work/qprobe2.out"

grep -q "BERECHNUNG" "$work/qprobe2.txt" || fail "kein Fenster BERECHNUNG im Bildschirm beim Ende"
grep -q "1.06" "$work/qprobe2.txt" || fail "Positionsname fehlt im Fenster"

# The named result values, columns 1-15 name, 16-18 key, 20-27 the value.
values="$project/DAT0006.007"
[ -f "$values" ] || fail "DAT0006.007 fehlt"
expected=$(printf '%-15s%-4s%8s \r\n' "max M" "M" "56.250" "Auflager A" "V" "37.500" "Auflager B" "V" "37.500")
[ "$(cat "$values")" = "$expected" ] || { cat -A "$values"; fail "DAT0006.007 weicht ab"; }

# The print list: the input and the results as lines, the sketch records.
list="$project/dat0006.003"
[ -f "$list" ] || fail "dat0006.003 fehlt"
grep -q "L =     6.000 m" "$list" || fail "Stützweite fehlt in der Druckliste"
grep -q "q =    12.500 kN/m" "$list" || fail "Gleichlast fehlt in der Druckliste"
grep -q "=    56.250 kNm" "$list" || fail "max M fehlt in der Druckliste"
grep -q "=    37.500 kN" "$list" || fail "Auflagerkraft fehlt in der Druckliste"
grep -q '^\\  25   0  11dat0006.101' "$list" || fail "Skizzensatz fehlt in der Druckliste"
head -1 "$project/dat0006.101" | grep -q "ANFANG METAFILE" || fail "Skizze dat0006.101 fehlt"

# The load-transfer data set: two supports with one force each.
[ -f "$project/dat0006.017" ] || fail "dat0006.017 fehlt"
# 37.5 as a little-endian IEEE double, once per support.
forces=$(od -An -v -tx1 "$project/dat0006.017" | tr -d ' \n' | grep -o "0000000000c04240" | wc -l)
[ "$forces" -eq 2 ] || fail "dat0006.017: $forces Auflagerkräfte 37,5 kN statt 2"

# The chain "DUVO": the text output program, started headless and without
# a printer, has written the position's report as PDF (put in place whole).
wait_for "$project/PDF/1.06.pdf" || fail "die Kette DUVO hat kein PDF geschrieben"
[ "$(head -c 5 "$project/PDF/1.06.pdf")" = "%PDF-" ] || fail "die Kette DUVO hat kein PDF geschrieben"
grep -q "Aktion      Einfeldtr" "$work/qprobe2.txt" || fail "Fortschrittstext fehlt"

# The lock is released: another program that locks positions takes it,
# once the text output program, which ends after its PDF, has ended.
if [ -n "$probe" ]; then
  "$probe" batchfree || fail "die Textausgabe endet nicht"
  "$probe" pllir "$work/lock.txt" >/dev/null 2>&1 || true
  grep -qx "taken" "$work/lock.txt" || { cat "$work/lock.txt"; fail "Position 1.06 blieb gesperrt"; }
fi

# Without its data file the position is not computed: a message, no print
# list, no values, and the lock released all the same.
mkdir -p "$work/first"
mv "$project/dat0006.003" "$project/DAT0006.007" "$project/dat0006.017" "$work/first/"
mv "$project/dat0006.001" "$work/first/"
run_in "$program_dir" 0 "$work/missing.out" timeout 120 ./qprobe2 --script "$work/qprobe2.script" \
  --exit-dump "$work/missing.txt"
grep -q "dat0006.001 der Position fehlt" "$work/missing.out" || { cat "$work/missing.out"; fail "keine Meldung"; }
for f in dat0006.003 DAT0006.007 dat0006.017; do
  [ ! -e "$project/$f" ] || fail "$f ohne Eingabe geschrieben"
done
if [ -n "$probe" ]; then
  "$probe" pllir "$work/lock_missing.txt" >/dev/null 2>&1 || true
  grep -qx "taken" "$work/lock_missing.txt" || fail "Position 1.06 blieb nach der Meldung gesperrt"
fi
mv "$work/first/"* "$project/"

# Printing off (print slot 3, line 4 of "stapcom", 2): computed, but no
# text output; the program returns to the manager.
rm -rf "$project/PDF" "$project/dat0006.003"
sed -i '4s/^[0-9]*/2/' "$program_dir/stapcom"
run_in "$program_dir" 0 "$work/noprint.out" timeout 120 ./qprobe2 --script "$work/qprobe2.script" \
  --exit-dump "$work/noprint.txt"
[ -f "$project/dat0006.003" ] || fail "ohne Druck keine Druckliste"
grep -q '"QFMAN"' "$work/noprint.out" || { cat "$work/noprint.out"; fail "ohne Druck nicht zum Manager"; }
# The chain went to the manager: nothing starts the text output.
[ ! -e "$project/PDF" ] || fail "ohne Druck trotzdem Textausgabe"

# The report as PDF under a name of our own.
pdf="$work/Position 1.06.pdf"
"$bin/Textavo32" --pdf "$pdf" /p /s QPROBE /prj "C:\\Demoprojekt Bürohaus Süd" /pos 1.06 >/dev/null
head -c 5 "$pdf" | grep -q "%PDF" || fail "kein PDF"
echo "qprobe2: Position 1.06 berechnet, Bericht $pdf"
