#!/usr/bin/env bash
# kavo1 headless on the demo position 1.01 (a two-span beam IPE 300 whose
# data file mkdemo writes with the work-file writer), on a fresh demo
# installation for each run:
#   a) the step menu first; item 3 starts at the system step, going back
#      reaches the cross-sections and the general data; item 5 (no extra
#      segment lists) leads to the actions step, back from there to the
#      supports; Esc writes nothing;
#   b) item 8, "end": the data file comes back byte for byte, the
#      load-transfer data set is written again (names only), the program
#      returns to the manager;
#   c) Esc in a step of a new position saves nothing;
#   d) "Profilbibliothek": the editor is not installed, the manager goes on;
#   e) a damaged data file: the message, the file unchanged;
#   f) a position name longer than 16 characters is refused, one whose
#      rest is blank names the position;
#   g) output of a position without print list: the input listing with its
#      sketches and the chain to the text output; a damaged data file:
#      the message, no print list, no text output;
#   h) quendra-files lists the beam work file and refuses a damaged one;
#   i) a work file that cannot be written: the message, the step menu
#      again, nothing saved;
#   j) the temporary save in a step (menu command 118): the data file
#      written, the position saved with its step.
#   kavo1_demo.sh BIN_DIR DEMO_SOURCE WORK_DIR
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../../script_helpers.sh"
. "$(dirname "${BASH_SOURCE[0]}")/kavo1_fresh.sh"
bin=$1
source_dir=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen

# kavo1 with the script of the remaining arguments (one line each).
run() {
  local name=$1
  shift
  printf '%s\n' "$@" > "$work/$name.script"
  (cd "$program_dir" && timeout 120 ./kavo1 ${position:+"$position"} --script "$work/$name.script") \
    > "$work/$name.out" 2>&1 || { cat "$work/$name.out"; fail "kavo1 endete mit Fehler ($name)"; }
}

title_of() { sed -n 5p "$work/$1" | sed 's/^ *//; s/ *$//'; }

# a) steps of a chosen position.
fresh a
position=1.01
cp "$project/dat0001.001" "$work/a.001"
run a 'wait 1' "dump $work/a_menu.txt" 'text 3' 'key Enter' 'wait 1' "dump $work/a3.txt" 'key PgUp' 'wait 1' \
  "dump $work/a2.txt" 'key PgUp' 'wait 1' "dump $work/a1.txt" 'key Esc' 'wait 1'
grep -q "8 Ende der Eingabe" "$work/a_menu.txt" || fail "das Schrittmenü kommt nicht zuerst"
[ "$(sed -n 3p "$work/a3.txt" | sed 's/^ *//; s/ *$//')" = "System" ] ||
  fail "Punkt 3 beginnt nicht beim System: $(sed -n 3p "$work/a3.txt")"
[ "$(sed -n 2p "$work/a2.txt" | sed "s/^ *//; s/ *$//")" = "Querschnitte" ] || fail "zurück vom System nicht zu den Querschnitten"
[ "$(title_of a1.txt)" = "Allgemeine Daten" ] || fail "zurück nicht zu den allgemeinen Daten"
cmp -s "$project/dat0001.001" "$work/a.001" || fail "Esc hat die Datendatei verändert"
[ ! -e "$program_dir/arb1.neu" ] || fail "Esc hat geschrieben"

fresh a5
cp "$project/dat0001.001" "$work/a5.001"
"$bin/quendra-files" plann "$project/PLANN" | sed -n 1p | cut -d'|' -f1-5,7- > "$work/a5.plann"
# The loads table opens on its entry row: a page up goes to the first row,
# a second one back to the supports.
run a5 'wait 1' 'text 5' 'key Enter' 'wait 1' "dump $work/a5.txt" 'key PgUp' 'key PgUp' 'wait 1' "dump $work/a4.txt" \
  'key PgDn' 'key PgDn' 'wait 1' "dump $work/a6.txt" 'key Esc' 'wait 1'
sed -n 3p "$work/a5.txt" | grep -q "^  Einwirkungen und Lasten" || fail "Punkt 5 führt nicht zu den Einwirkungen"
sed -n 3p "$work/a4.txt" | grep -q "^  Auflager und Stützen" || fail "zurück von den Einwirkungen nicht zu den Auflagern"
sed -n 3p "$work/a6.txt" | grep -q "^  Einwirkungen und Lasten" || fail "vor von den Auflagern nicht zu den Einwirkungen"
cmp -s "$project/dat0001.001" "$work/a5.001" || fail "Esc in den Einwirkungen hat die Datendatei verändert"
# The position's record without its lock-holder column: no save.
"$bin/quendra-files" plann "$project/PLANN" | sed -n 1p | cut -d'|' -f1-5,7- | cmp -s - "$work/a5.plann" ||
  fail "Esc in den Einwirkungen hat gesichert"

# b) "end" writes and saves.
fresh b
cp "$project/dat0001.001" "$work/b.001"
cp "$project/dat0001.017" "$work/b.017"
printf 'alt' > "$project/dat0001.017"
run b 'wait 1' 'text 8' 'key Enter' 'wait 1'
cmp -s "$project/dat0001.001" "$work/b.001" || fail "die Datendatei kommt nicht byte-gleich zurück"
cmp -s "$project/dat0001.017" "$work/b.017" || fail "der Lastweiterleitungsdatensatz wurde nicht neu geschrieben"
"$bin/quendra-files" reactions "$project/dat0001.017" > "$work/b.reactions"
head -1 "$work/b.reactions" | grep -qx "values: no" || fail "der Datensatz hat Werte"
for k in 1 2 3; do grep -qx "support $((k - 1)): Ri-Z Nr.$k" "$work/b.reactions" || fail "Ri-Z Nr.$k fehlt"; done
grep -qx "reaction 2 2 0: kind 3 name Fz" "$work/b.reactions" || fail "Kraftreaktion Art 3 fehlt"
grep -q 'Das Programm "QFMAN"' "$work/b.out" || fail "keine Rückkehr zur Verwaltung"

# c) a new position left with Esc.
fresh c 1
position=1.09
cp "$project/PLANN" "$work/c.PLANN"
run c 'wait 1' 'key PgDn' 'wait 1' 'key PgDn' 'key PgDn' 'key PgDn' 'key PgDn' 'key PgDn' 'wait 1' "dump $work/c.txt" \
  'key Esc' 'wait 1'
grep -Eq "Dieser Eingabeschritt|Nr Typ  Bezeichnung" "$work/c.txt" || fail "kein Eingabeschritt der neuen Position"
cmp -s "$project/PLANN" "$work/c.PLANN" || fail "Esc in der neuen Position hat gesichert"
[ -z "$(ls "$project" | grep -i '^dat0003')" ] || fail "Dateien der neuen Position angelegt"

# d) the profile-library editor is not installed.
fresh d
position=
run d 'wait 1' 'text 5' 'key Enter' 'wait 1' "dump $work/d.txt" 'key Esc' 'wait 1'
grep -q 'Das Programm "TARLO_N" (Profilbibliothek) ist im Programmverzeichnis' "$work/d.out" || fail "keine Meldung des Editors"
grep -q "Positionsverwaltung" "$work/d.txt" || fail "nicht zurück im Menü der Verwaltung"

# e) a damaged data file.
fresh e
position=1.01
head -c 1200 "$project/dat0001.001" > "$work/e.001"
cp "$work/e.001" "$project/dat0001.001"
run e 'wait 1' 'wait 1'
grep -q "Hilfe -125: Die Trägerdatei der Position ist beschädigt oder unvollständig." "$work/e.out" ||
  fail "keine Meldung der beschädigten Datei"
cmp -s "$project/dat0001.001" "$work/e.001" || fail "die beschädigte Datei wurde verändert"

# f) long position names.
fresh f
position=1.01xxxxxxxxxxxxxx
run f 'wait 1'
grep -q "1.01xxxxxxxxxxxx.* POSITION NICHT VORHANDEN" "$work/f.out" || fail "ein langer Name wird nicht abgewiesen"
[ ! -e "$program_dir/arb1" ] || fail "ein langer Name hat eine Position geöffnet"
position="1.01              "
run f2 'wait 1' "dump $work/f2.txt" 'key Esc' 'wait 1'
grep -q "8 Ende der Eingabe" "$work/f2.txt" || fail "Name mit Leerzeichen am Ende öffnet die Position nicht"

# g) output without print list: the input listing as dat0001.003, one
#    sketch record group (27/15 .. 25/0) per action (the demo's check
#    options ask for all pictures), each naming a drawing file of the
#    position, closed by control record 2, then the chain to the text
#    output, which writes the PDF.
fresh g 5
cp "$bin/Textavo32" "$program_dir/"
position=1.01
rm -f "$project/dat0001.003"
rm -rf "$project/PDF"
run g 'wait 1' 'wait 1'
list="$project/dat0001.003"
[ -s "$list" ] || fail "keine Druckliste geschrieben"
tr -d '\r' < "$list" > "$work/g.lst"
[ "$(tail -1 "$work/g.lst")" = '\   2   0   1 ' ] || fail "die Druckliste endet nicht mit dem Steuersatz 2"
[ "$(grep -c '^\\  27  15  1180 6 8 24 0$' "$work/g.lst")" = 3 ] || fail "nicht drei Lastskizzen"
[ "$(grep -c '^\\   9  25   1 $' "$work/g.lst")" = 3 ] || fail "nicht drei Skizzenblöcke"
for f in $(grep -A4 '^\\  27  15  1180 6 8 24 0$' "$work/g.lst" | sed -n 's/^\\  25   0  11//p'); do
  [ -s "$project/$f" ] || fail "die Zeichnungsdatei $f der Skizze fehlt"
  head -1 "$project/$f" | grep -q "ANFANG METAFILE" || fail "$f ist keine Zeichnung"
done
[ "$(grep -A4 '^\\  27  15  1180 6 8 24 0$' "$work/g.lst" | grep -c '^\\  25   0  11dat0001\.1')" = 3 ] ||
  fail "die Skizzen nennen nicht je eine Zeichnungsdatei"
grep -q "IPE 300" "$work/g.lst" || fail "der Querschnitt fehlt in der Liste"
wait_for "$project/PDF/1.01.pdf" || fail "die Kette DUVO hat kein PDF geschrieben"
head -c 5 "$project/PDF/1.01.pdf" | grep -q "%PDF" || fail "die Kette DUVO hat kein PDF geschrieben"
# g2) a damaged work file: the message, no print list, no text output.
fresh g2 5
cp "$bin/Textavo32" "$program_dir/"
rm -f "$project/dat0001.003"
rm -rf "$project/PDF"
head -c 1200 "$project/dat0001.001" > "$work/g2.001"
cp "$work/g2.001" "$project/dat0001.001"
run g2 'wait 1' 'wait 1'
grep -q "Hilfe -125: Die Trägerdatei der Position ist beschädigt oder unvollständig." "$work/g2.out" ||
  fail "keine Meldung der beschädigten Datei bei der Ausgabe"
[ -z "$(ls "$project" | grep -i '^dat0001\.003$')" ] || fail "trotz beschädigter Datei eine Druckliste"
# The chain goes back to the manager, not to the text output: nothing writes a PDF.
grep -q 'Meldung "Programmstart": Das Programm "QFMAN"' "$work/g2.out" || fail "nach der Meldung nicht zum Manager"
[ ! -e "$project/PDF/1.01.pdf" ] || fail "trotz beschädigter Datei die Textausgabe"

# h) the listing of the work file.
fresh h
"$bin/quendra-files" beam "$project/dat0001.001" > "$work/h.txt" || fail "quendra-files beam"
[ "$(head -2 "$work/h.txt" | tr '\n' ' ')" = "format = 7 version = 4.503 " ] || fail "Kopf der Liste"
grep -qx "Istr(49) = 2" "$work/h.txt" || fail "zwei Felder"
grep -qx 'Qszuord(1) = 1 0 "W" 0 0 "IPE 300         " "                " "                " 14 0.15 0.3' \
  "$work/h.txt" || fail "Querschnitt IPE 300"
grep -qx 'Einw(3) = 2 "Nutzlast        " "Q " 1.5 0 0 1 1' "$work/h.txt" || fail "Einwirkung Nutzlast"
head -c 900 "$project/dat0001.001" > "$work/h.cut"
if "$bin/quendra-files" beam "$work/h.cut" > /dev/null 2> "$work/h.err"; then fail "beschädigte Datei gelistet"; fi
grep -q "Trägerdatei" "$work/h.err" || fail "keine Meldung der beschädigten Datei"
# i) the work file cannot be written.
fresh i
position=1.01
cp "$project/dat0001.001" "$work/i.001"
mkdir "$program_dir/arb1.neu"
run i 'wait 1' 'text 8' 'key Enter' 'wait 1' "dump $work/i.txt" 'key Esc' 'wait 1'
grep -q "Hilfe -124: Die Trägerdatei konnte nicht geschrieben werden." "$work/i.out" || fail "keine Meldung"
grep -q "8 Ende der Eingabe" "$work/i.txt" || fail "nicht zurück im Schrittmenü"
cmp -s "$project/dat0001.001" "$work/i.001" || fail "die Datendatei wurde verändert"
[ -e "$program_dir/pr_tmp.tmp" ] || fail "die temporäre Profildatei ging verloren"
# j) the temporary save in the system step.
fresh j
position=1.01
cp "$project/dat0001.001" "$work/j.001"
run j 'wait 1' 'text 3' 'key Enter' 'wait 1' 'menu 118' 'wait 1' 'key Esc' 'wait 1'
grep -q '^1 | 1.01 | K.418 | [01]* | 4.50 3 1 |' <("$bin/quendra-files" plann "$project/PLANN") ||
  fail "die Position ist nicht mit ihrem Schritt zwischengesichert"
cmp -s "$project/dat0001.001" "$work/j.001" || fail "die zwischengesicherte Datendatei weicht ab"
echo "kavo1 auf der Demoposition 1.01: in Ordnung"
