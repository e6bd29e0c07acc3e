#!/usr/bin/env bash
# The help viewer on the help files of a fresh demo installation:
#   a) help command 115 in kavo1 opens kavo1's help file (the one
#      helpquen.ini names for K.418) in the viewer's contents view; the
#      commands 112, 124 and 126 find their files;
#   b) the index lists the words of all help files, the search finds the
#      topics of every file that hold the words, and Enter on a hit in
#      another file shows that file with the topic;
#   c) a second start hands its file to the running viewer, which shows it.
#   helpview_demo.sh BIN_DIR DEMO_SOURCE WORK_DIR
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../script_helpers.sh"
bin=$1
source_dir=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen
demo_installation "$source_dir" "$work/demo"
cp "$bin/kavo1" "$bin/helpview" "$program_dir/"
help_dir="$program_dir/HILFE"

# a) the help commands of kavo1.
export QUENDRA_EXIT_DUMP_HELPVIEW="$work/a_help.txt"
printf '%s\n' 'wait 1' 'menu 115' 'wait 1' > "$work/a.script"
(cd "$program_dir" && timeout 120 ./kavo1 --script "$work/a.script") > "$work/a.out" 2>&1 || fail "kavo1 (a)"
grep -q "Hilfe: Datei $help_dir/kavo1.hlp, Inhalt" "$work/a.out" || { cat "$work/a.out"; fail "115 nicht kavo1.hlp"; }
wait_for "$work/a_help.txt" || fail "das Hilfefenster zeigte nichts"
grep -q "Hilfe zum Stahlträger (kavo1)" "$work/a_help.txt" || fail "nicht die Hilfe des Stahlträgers"
grep -q "^ Die Eingabeschritte " "$work/a_help.txt" || fail "kein Inhalt"
grep -q "Der Stahlträger berechnet" "$work/a_help.txt" || fail "kein Text des ersten Themas"
unset QUENDRA_EXIT_DUMP_HELPVIEW
printf '%s\n' 'wait 1' 'menu 112' 'menu 124' 'menu 126' 'wait 1' > "$work/a2.script"
(cd "$program_dir" && timeout 120 ./kavo1 --script "$work/a2.script") > "$work/a2.out" 2>&1 || fail "kavo1 (a2)"
for f in onld0012.hlp Onld0104.hlp onld0011.hlp; do
  grep -q "Hilfe: Datei $help_dir/$f, Inhalt" "$work/a2.out" || { cat "$work/a2.out"; fail "$f nicht geöffnet"; }
done
! grep -q "nicht gefunden" "$work/a2.out" || fail "eine Hilfedatei fehlt"

# b) index and search, on an installation of its own (the viewers that a)
# started may still be ending there).
demo_installation "$source_dir" "$work/demo_b"
cp "$bin/helpview" "$program_dir/"
printf '%s\n' 'key Tab' "dump $work/b_index.txt" 'key Tab' 'text Stirnplatte Schrauben' 'key Enter' \
  "dump $work/b_search.txt" 'key Enter' "dump $work/b_hit.txt" > "$work/b.script"
(cd "$program_dir" && timeout 120 ./helpview HILFE/onld0000.hlp --script "$work/b.script") > "$work/b.out" 2>&1 ||
  fail "helpview (b)"
grep -q "^ Auflager " "$work/b_index.txt" || fail "Index ohne Auflager"
grep -q "^ Abschnitte " "$work/b_index.txt" || fail "Index ohne die Wörter anderer Dateien (kavo3.hlp)"
# Both words stand in the first topic of drelwik4.hlp only.
[ "$(sed -n '8,23p' "$work/b_search.txt" | cut -c1-27 | grep -c '[^ ]')" = 1 ] || fail "Suche: nicht genau ein Treffer"
grep -q "^ Der Stirnplattenstoß " "$work/b_search.txt" || fail "Suche ohne den Stirnplattenstoß"
grep -q "Hilfe zum Stirnplattenstoß (drelwik4)" "$work/b_hit.txt" || fail "der Treffer öffnet nicht drelwik4.hlp"
grep -q "drelwik4 berechnet einen Stirnplattenstoß" "$work/b_hit.txt" || fail "nicht der Text des Treffers"

# c) a second start hands over.
printf '%s\n' 'await onld0011' "dump $work/c_after.txt" > "$work/c.script"
(cd "$program_dir" && timeout 120 ./helpview HILFE/kavo1.hlp --script "$work/c.script") > "$work/c.out" 2>&1 &
running=$!
wait_for_text "$work/c.out" "nimmt Aufträge an" || true
grep -q "nimmt Aufträge an" "$work/c.out" || { cat "$work/c.out"; fail "das Hilfefenster nimmt keine Aufträge an"; }
(cd "$program_dir" && timeout 20 ./helpview HILFE/onld0011.hlp) > "$work/c2.out" 2>&1 || fail "zweiter Start"
wait $running || fail "das laufende Hilfefenster endete mit Fehler"
grep -q "Die Positionsverwaltung" "$work/c_after.txt" || fail "die übergebene Datei nicht gezeigt"
[ ! -s "$work/c2.out" ] || { cat "$work/c2.out"; fail "der zweite Start öffnete ein Fenster"; }
echo "helpview_demo: alle Fälle bestanden"
