#!/usr/bin/env bash
# The project manager QFMAN headless on the demo installation, with the
# programs it starts beside it in the program directory:
#   a) the positions of the demo project in number order with their
#      programs and states; a position held by another program shows the
#      holder, and opening it starts nothing;
#   b) opening 1.01 starts kavo1 on it (the command file asks for the
#      chosen position); kavo1 ends its input, the manager is told to read
#      the plan list and comes to the front: 1.01 shows its new change
#      date and is free again;
#   c) a second start with "/s KAVO" reaches the running manager and ends:
#      it shows the steel-beam positions only; "/s kavo1w", a name the
#      program-name file does not know, shows them all with a note;
#   d) "Ausgabe" on 1.01 starts the text output program as the chain does;
#      on 1.11, which has no print list, it says so;
#   e) "Berechnen" on the marked positions 1.11 and 1.12 writes the batch
#      list with both, not started yet, and starts the batch program;
#   f) "Neu" starts kavo1 without a position (its own position manager);
#      opening the joint 1.05, whose input program is not part of the
#      suite, starts nothing.
#   qfman_demo.sh BIN_DIR DEMO_SOURCE WORK_DIR POSITIONS_PROBE
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../script_helpers.sh"
bin=$1
source_dir=$2
work=$3
probe=$4
rm -rf "$work"
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen

fresh() {
  rm -rf "$work/$1"
  demo_installation "$source_dir" "$work/$1"
  cp "$bin/QFMAN" "$bin/kavo1" "$bin/Textavo32" "$program_dir/"
}

# The manager with the script of the remaining arguments (one line each).
manager() {
  local name=$1
  shift
  printf '%s\n' "$@" > "$work/$name.script"
  (cd "$program_dir" && timeout 120 ./QFMAN ${words:-} --script "$work/$name.script" --exit-dump "$work/$name.txt") \
    > "$work/$name.out" 2>&1 || { cat "$work/$name.out"; fail "QFMAN endete mit Fehler ($name)"; }
}

# The list line of a position in a dump: name, code, program and state.
row() { grep -E "^ (» |  )$1 " "$work/$2" | awk '{ print ($1 == "»" ? "» " $2 : $1), $(NF - 2), $(NF - 1), $NF }'; }
# The position names a dump lists.
names() { grep -oE '^ (» |  )[0-9]\.[0-9]{2} ' "$work/$1" | awk '{ print $NF }'; }
changed() { "$bin/quendra-files" plann "$project/PLANN" | awk -F' [|] ' -v p="$1" '$2 == p { print $0 }'; }

# a) the list.
fresh a
"$probe" hold 12 "Ing. Huber" "$work/a.ready" &
holder=$!
trap 'kill $holder 2>/dev/null || true' EXIT
wait_for "$work/a.ready" || true
[ "$(cat "$work/a.ready")" = "0" ] || fail "die Sperre von 1.12 kam nicht zustande"
manager a "dump $work/a_top.txt" 'key End' "dump $work/a_end.txt" 'key Home' 'key Down' 'key Down' 'key Down' \
  'key Down' 'key Down' 'key Down' "dump $work/a_held.txt" 'key Enter' "dump $work/a_open.txt"
grep -q "Projekt:  Demoprojekt Bürohaus Süd" "$work/a_top.txt" || fail "kein Projektname"
expected="1.01 1.02 1.05 1.06 1.08 1.11 1.12 1.13 1.14 1.15 1.16 1.17 1.18 1.19 1.20"
shown=$( (names a_top.txt; names a_end.txt) | sort -u | tr '\n' ' ' | sed 's/ $//')
[ "$shown" = "$expected" ] || fail "Positionen: $shown"
# 1.01 is neither computed nor listed (the demo ships no report that its
# programs did not write); 1.02 holds result values (flag 7); 1.12 is held.
[ "$(row 1.01 a_top.txt)" = "1.01 K.418 KAVO E----" ] || fail "1.01: $(row 1.01 a_top.txt)"
[ "$(row 1.02 a_top.txt)" = "1.02 K.990 QPROBE EB---" ] || fail "1.02: $(row 1.02 a_top.txt)"
[ "$(row 1.05 a_top.txt)" = "1.05 K.206 DRELWIK E----" ] || fail "1.05: $(row 1.05 a_top.txt)"
[ "$(row 1.12 a_top.txt)" = "1.12 K.418 KAVO E---G" ] || fail "1.12: $(row 1.12 a_top.txt)"
[ "$(row 1.20 a_end.txt)" = "1.20 K.731 KUVI E----" ] || fail "1.20: $(row 1.20 a_end.txt)"
grep -q "in Arbeit bei Ing. Huber (Prozess $holder)" "$work/a_held.txt" || fail "kein Halter von 1.12"
grep -q "Position 1.12 ist in Arbeit bei Ing. Huber" "$work/a_open.txt" || fail "1.12 ohne Meldung"
! grep -q "startet" "$work/a.out" || fail "die gesperrte Position wurde geöffnet"
kill $holder
trap - EXIT

# b) open 1.01 in kavo1, which ends its input; the manager re-reads.
fresh b
before=$(changed 1.01)
printf '%s\n' 'wait 1' 'text 8' 'key Enter' 'wait 1' > "$work/b_kavo1.script"
export QUENDRA_SCRIPT_KAVO1="$work/b_kavo1.script" QUENDRA_EXIT_DUMP_KAVO1="$work/b_kavo1.txt"
manager b 'key Enter' 'await /vordergrund' "dump $work/b_after.txt"
unset QUENDRA_SCRIPT_KAVO1 QUENDRA_EXIT_DUMP_KAVO1
grep -q "startet kavo1.EXE 1.01" "$work/b.out" || fail "kavo1 nicht gestartet"
grep -q "STAHLTRÄGER DIN 18800" "$work/b_kavo1.txt" || fail "kavo1 lief nicht"
[ "$(sed -n 22p "$program_dir/stapcom" | tr -d '\r ')" = "3" ] || fail "Befehlsdatei nicht für die gewählte Position"
[ "$(sed -n 34p "$program_dir/stapcom" | tr -d '\r ')" = "1.01" ] || fail "Befehlsdatei ohne die Position"
after=$(changed 1.01)
[ "$before" != "$after" ] || fail "kavo1 hat 1.01 nicht gesichert"
grep -q "Auftrag /aktualisieren" "$work/b.out" || fail "die Verwaltung wurde nicht aufgefrischt"
date=$(echo "$after" | awk -F' [|] ' '{ print $9 }' | cut -c1-16)
grep -q "geändert $date" "$work/b_after.txt" || fail "neuer Stand nicht gezeigt ($date)"
[ "$(row 1.01 b_after.txt)" = "1.01 K.418 KAVO E----" ] || fail "1.01 nach kavo1: $(row 1.01 b_after.txt)"

# c) later starts hand over to the running manager.
fresh c
manager_out="$work/c.out"
printf '%s\n' 'await KAVO' "dump $work/c_kavo.txt" 'await kavo1w' "dump $work/c_unknown.txt" > "$work/c.script"
(cd "$program_dir" && timeout 120 ./QFMAN --script "$work/c.script" --exit-dump "$work/c.txt") > "$manager_out" 2>&1 &
running=$!
# Handed over once the running one takes requests.
wait_for_text "$manager_out" "nimmt Aufträge an" || true
grep -q "nimmt Aufträge an" "$manager_out" || { cat "$manager_out"; fail "die Verwaltung nimmt keine Aufträge an"; }
(cd "$program_dir" && timeout 20 ./QFMAN /s KAVO) > "$work/c2.out" 2>&1 || fail "zweiter Start endete mit Fehler"
(cd "$program_dir" && timeout 20 ./QFMAN /s kavo1w) > "$work/c3.out" 2>&1 || fail "dritter Start endete mit Fehler"
wait $running || fail "die laufende Verwaltung endete mit Fehler"
grep -q "Programm: KAVO  Stahlträger DIN 18800 (K.418)" "$work/c_kavo.txt" || fail "/s KAVO nicht übernommen"
[ "$(names c_kavo.txt | tr '\n' ' ')" = "1.01 1.11 1.12 1.13 1.14 1.15 1.16 1.17 " ] || fail "nicht die acht Stahlträger"
grep -q 'Das Programm "kavo1w" ist nicht verzeichnet: alle Positionen.' "$work/c_unknown.txt" || fail "kavo1w ohne Hinweis"
[ ! -s "$work/c3.out" ] || { cat "$work/c3.out"; fail "der Übergebende hat ein Fenster geöffnet"; }

# d) the report of a position in the text output program: 1.01 with a
#    print list of one line.
fresh d
printf '%s\r\n' '\   1   0   1 ' 'Bericht der Position 1.01' > "$project/dat0001.003"
manager d 'key a' "dump $work/d_shown.txt" 'key End' 'key Home' 'key Down' 'key Down' 'key Down' 'key Down' 'key Down' \
  'key a' "dump $work/d_none.txt"
grep -q "startet Textavo32 /s KAVO /prj C:.Demoprojekt Bürohaus Süd /pos 1.01" "$work/d.out" || fail "keine Ausgabe von 1.01"
wait_for_text "$work/d.out" "^Textausgabe: Position 1.01" || true
grep -q "^Textausgabe: Position 1.01, " "$work/d.out" || { cat "$work/d.out"; fail "die Textausgabe zeigte 1.01 nicht"; }
grep -q "Zur Position 1.11 gibt es noch keine Druckliste." "$work/d_none.txt" || fail "1.11 ohne Hinweis"

# e) a batch of the marked positions.
fresh e
manager e 'key End' 'key Home' 'key Down' 'key Down' 'key Down' 'key Down' 'key Down' 'key Space' 'key Space' \
  "dump $work/e_marked.txt" 'key b' "dump $work/e_batch.txt"
[ "$(row 1.11 e_marked.txt)" = "» 1.11 K.418 KAVO E----" ] || fail "1.11 nicht markiert"
[ "$(row 1.12 e_marked.txt)" = "» 1.12 K.418 KAVO E----" ] || fail "1.12 nicht markiert"
grep -q "Stapel 1.11, 1.12" "$work/e.out" || fail "kein Stapel"
stap=$(od -An -c -w36 -N108 "$program_dir/STAP" | tr -s ' ')
[ "$(head -c 72 "$program_dir/STAP")" = "1.11            K.418  11           1.12            K.418  12           " ] ||
  fail "STAP: $stap"
[ "$(tail -c +73 "$program_dir/STAP" | head -c 36)" = "xxxxxxxxxxxxxxxxxxxxxxxxx           " ] || fail "STAP Satz 3 nicht leer"
# While a batch holds the work files, a second one is refused and the batch
# list stays.
cp "$program_dir/STAP" "$work/e.STAP"
"$probe" batchhold 15 "$work/e2.ready" &
batch=$!
trap 'kill $batch 2>/dev/null || true' EXIT
wait_for "$work/e2.ready" || true
[ "$(cat "$work/e2.ready")" = "0" ] || fail "der Stapel des Prüfprogramms kam nicht zustande"
manager e2 'key b' "dump $work/e2_refused.txt"
kill $batch
trap - EXIT
grep -q "Es läuft schon eine Berechnung" "$work/e2_refused.txt" || fail "zweiter Stapel nicht abgewiesen"
cmp -s "$program_dir/STAP" "$work/e.STAP" || fail "die Stapelliste des laufenden Stapels wurde überschrieben"

# f) a new position, and a joint without input program.
fresh f
printf '%s\n' 'wait 1' 'key Esc' 'wait 1' > "$work/f_kavo1.script"
export QUENDRA_SCRIPT_KAVO1="$work/f_kavo1.script" QUENDRA_EXIT_DUMP_KAVO1="$work/f_kavo1.txt"
manager f 'key n' 'await /vordergrund' 'key Down' 'key Down' 'key Enter' "dump $work/f_joint.txt"
unset QUENDRA_SCRIPT_KAVO1 QUENDRA_EXIT_DUMP_KAVO1
grep -q "startet kavo1.EXE$" "$work/f.out" || fail "kavo1 nicht ohne Position gestartet"
grep -q "Positionsverwaltung" "$work/f_kavo1.txt" || fail "kavo1 zeigte seine Positionsverwaltung nicht"
grep -q "Das Eingabeprogramm der Positionen K.206 gehört nicht zum Programmpaket." "$work/f_joint.txt" || fail "1.05 ohne Hinweis"
[ "$(grep -c "startet" "$work/f.out")" = 1 ] || fail "für 1.05 wurde etwas gestartet"
echo "qfman_demo: alle Fälle bestanden"
