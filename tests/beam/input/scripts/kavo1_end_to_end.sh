#!/usr/bin/env bash
# kavo1 headless from the first step to the end and then the output, on
# the demo position 1.01 of one installation:
#   1) the step menu's item 1, each step left forwards (the actions step
#      is not part of this version yet), "Ende der Eingabe": the data file
#      written and the position saved;
#   2) then, with the command file's state "output", kavo1 writes the
#      input listing as the print list dat0001.003 with its sketch files
#      and chains to the text output, which writes the PDF.
#   kavo1_end_to_end.sh BIN_DIR DEMO_SOURCE WORK_DIR
set -euo pipefail
bin=$1
source_dir=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen

. "$(dirname "${BASH_SOURCE[0]}")/../../../script_helpers.sh"
. "$(dirname "${BASH_SOURCE[0]}")/kavo1_fresh.sh"

title_of() { sed -n "$2p" "$work/$1" | sed 's/^ *//; s/ *$//'; }

fresh a
cp "$bin/Textavo32" "$program_dir/"
# Two PgDn leave a step of fields (the end button, then forwards); the
# step not yet available, the numeric parameters and the check options
# leave on one.
printf '%s\n' 'wait 1' 'text 1' 'key Enter' 'wait 1' "dump $work/s1.txt" \
  'key PgDn' 'wait 1' 'key PgDn' 'wait 1' "dump $work/s2.txt" \
  'key PgDn' 'wait 1' 'key PgDn' 'wait 1' "dump $work/s3.txt" \
  'key PgDn' 'wait 1' 'key PgDn' 'wait 1' "dump $work/s4.txt" \
  'key PgDn' 'wait 1' 'key PgDn' 'wait 1' "dump $work/s6.txt" \
  'key PgDn' 'wait 1' 'key PgDn' 'wait 1' "dump $work/s6w.txt" 'key PgDn' 'wait 1' 'key PgDn' 'wait 1' "dump $work/s7.txt" \
  'key PgDn' 'wait 1' "dump $work/s8.txt" \
  'key PgDn' 'wait 1' "dump $work/menu.txt" 'key Enter' 'wait 1' > "$work/input.script"
touch -d '2000-01-01' "$project/dat0001.001"
(cd "$program_dir" && timeout 120 ./kavo1 1.01 --script "$work/input.script") > "$work/input.out" 2>&1 ||
  { cat "$work/input.out"; fail "kavo1 endete mit Fehler (Eingabe)"; }
[ "$(title_of s1.txt 5)" = "Allgemeine Daten" ] || fail "Schritt 1 nicht die allgemeinen Daten"
[ "$(title_of s2.txt 2)" = "Querschnitte" ] || fail "Schritt 2 nicht die Querschnitte"
[ "$(title_of s3.txt 3)" = "System" ] || fail "Schritt 3 nicht das System"
grep -q "Auflager und Stützen" "$work/s4.txt" || fail "Schritt 4 nicht die Auflager"
[ "$(title_of s6.txt 3)" = "Einwirkungen und Lasten" ] || fail "Schritt 6 nicht die Einwirkungen"
grep -q "Anzahl der Kombinationen" "$work/s6w.txt" || fail "Schritt 6 vorwärts ohne das Kombinationsfenster"
[ "$(title_of s7.txt 3)" = "Numerische Parameter" ] || fail "Schritt 7 nicht die numerischen Parameter"
[ "$(title_of s8.txt 3)" = "Nachweisoptionen" ] || fail "Schritt 8 nicht die Nachweisoptionen"
grep -q "8 Ende der Eingabe" "$work/menu.txt" || fail "kein Schrittmenü nach dem letzten Schritt"
[ "$project/dat0001.001" -nt "$work/input.script" ] || fail "die Datendatei wurde nicht geschrieben"

sed -i "22s/.*/5\r/" "$program_dir/stapcom"
rm -f "$project/dat0001.003"
rm -rf "$project/PDF"
printf '%s\n' 'wait 1' 'wait 1' > "$work/output.script"
(cd "$program_dir" && timeout 120 ./kavo1 1.01 --script "$work/output.script") > "$work/output.out" 2>&1 ||
  { cat "$work/output.out"; fail "kavo1 endete mit Fehler (Ausgabe)"; }
[ -s "$project/dat0001.003" ] || fail "keine Druckliste"
iconv -f CP850 -t UTF-8 "$project/dat0001.003" | tr -d '\r' > "$work/list.txt"
for text in "POS.: 1.01" "Werkstoff .* St 37-2" "Walzprofil  *IPE 300" "Auflager in z-Richtung" "Belastungen" \
  "Einwirkungen"; do
  grep -q "$text" "$work/list.txt" || fail "die Druckliste zeigt nicht: $text"
done
for f in $(sed -n 's/^\\  25   0  11//p' "$work/list.txt"); do
  [ -s "$project/$f" ] || fail "die Zeichnungsdatei $f fehlt"
done
wait_for "$project/PDF/1.01.pdf" || fail "die Textausgabe hat kein PDF geschrieben"
head -c 5 "$project/PDF/1.01.pdf" | grep -q "%PDF" || fail "die Textausgabe hat kein PDF geschrieben"
echo "kavo1 von der Eingabe bis zur Ausgabe auf der Demoposition 1.01: in Ordnung"
