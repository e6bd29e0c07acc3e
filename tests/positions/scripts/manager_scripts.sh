#!/usr/bin/env bash
# The position manager with the test input qprobe1, run headless from its
# scripts on a fresh demo installation, one after the other (each starts
# where the one before left it): new_position, open_copy, batch (chained
# to qprobe2), temporary; then the batch again (refused), the output of the
# temporarily saved position (refused) and a normal save. The files are
# checked after each run.
#   manager_scripts.sh BIN_DIR DEMO_SOURCE WORK_DIR LOCK_PROBE
# The chained qprobe2 is waited for until its chain holds the batch lock
# no more (LOCK_PROBE, positions_probe of the tests).
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../script_helpers.sh"
. "$(dirname "${BASH_SOURCE[0]}")/qprobe1_run.sh"
bin=$1
source_dir=$2
work=$3
probe=$4
scripts=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work/dumps"
demo_installation "$source_dir" "$work/demo"
export QT_QPA_PLATFORM=offscreen
cp "$bin/qprobe1" "$bin/qprobe2" "$program_dir/"
cp "$project/PLANN" "$work/PLANN.fresh"
user=$(id -un)

record() { dd if="$project/PLANN" bs=400 skip=$(($1 - 1)) count=1 2>/dev/null; }
fresh_record() { dd if="$work/PLANN.fresh" bs=400 skip=$(($1 - 1)) count=1 2>/dev/null; }
line_of() { sed -n "${2}p" "$1" | tr -d '\r'; }
padded() { printf "%-${2}s" "$1"; }

# --- new_position.script -------------------------------------------------
run new "$scripts/new_position.script"
grep -q "Positionsverwaltung" "$work/dumps/new_menu.txt" || fail "nach der Eingabe nicht im Menü"

# Record 3: flags of codes 1, 16 and 17; numbers 0 with the version text
# "1.00 " in columns 81-85; lock holder cleared; creator the user; created
# = changed; texts blank; name and code.
r=$(record 3 | od -An -c | tr -s ' ')
rec=$(record 3 | tr '\0' '@')
[ "${rec:0:20}" = "10000000000000011000" ] || fail "Satz 3 Programmkennungen: ${rec:0:20}"
[ "${rec:20:60}" = "$(printf '%5d' 0 0 0 0 0 0 0 0 0 0 0 0)" ] || fail "Satz 3 Zahlen 1-12: ${rec:20:60}"
[ "${rec:80:5}" = "1.00 " ] || fail "Satz 3 Versionstext: '${rec:80:5}'"
[ "${rec:85:10}" = "    0    0" ] || fail "Satz 3 Zahlen 14/15: '${rec:85:10}'"
[ "${rec:95:50}" = "@$(padded '' 49)" ] || fail "Satz 3 Sperrspalte nicht frei: '${rec:95:50}'"
[ "${rec:145:50}" = "$(padded "$user" 50)" ] || fail "Satz 3 Ersteller: '${rec:145:50}'"
[ "${rec:195:25}" = "${rec:220:25}" ] || fail "Satz 3 erstellt ≠ geändert"
[[ "${rec:195:25}" =~ ^[0-3][0-9]/[01][0-9]/20[0-9][0-9]\ [0-2][0-9]:[0-5][0-9]:[0-5][0-9]\ {6}$ ]] ||
  fail "Satz 3 Datum: '${rec:195:25}'"
[ "${rec:245:100}" = "$(padded '' 100)" ] || fail "Satz 3 Texte 1 und 2"
[ "${rec:345:21}" = "1.03            K.990" ] || fail "Satz 3 Name/Code: '${rec:345:21}'"
[ "${rec:366:34}" = "$(padded '' 34)" ] || fail "Satz 3 Text 3"
for n in 1 2 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
  cmp -s <(record $n) <(fresh_record $n) || fail "Satz $n der Planliste verändert"
done
[ "$(stat -c %s "$project/PLANN")" = "$(stat -c %s "$work/PLANN.fresh")" ] || fail "Planliste hat neue Länge"

# The data file in the layout qprobe2 reads, and the description.
printf '%-30s%10s\r\n' "Pfette" "5.000" "Dach und Schnee" "4.200" "Einzellast F1 bei L/3" ".000" \
  "Einzellast F2 bei 2L/3" ".000" > "$work/dat0003.001.expected"
cmp -s "$project/dat0003.001" "$work/dat0003.001.expected" || { cat -A "$project/dat0003.001"; fail "dat0003.001"; }
{
  printf '%-66s\r\n' "Pfette Achse 3"
  printf '%-66s\r\n' "Dach $(printf '\x81')ber OG"
  for _ in $(seq 3 25); do printf '%66s\r\n' ""; done
} > "$work/dat0003.000.expected"
cmp -s "$project/dat0003.000" "$work/dat0003.000.expected" || { cat -A "$project/dat0003.000"; fail "dat0003.000"; }
for f in "$project"/dat0004.* "$project"/dat0003.016 "$project"/dat0003.017; do
  [ ! -e "$f" ] || fail "$(basename "$f") geschrieben"
done

# The command file: 43 lines, state 1 after Esc, the current position.
[ "$(wc -l < "$program_dir/stapcom")" = 43 ] || fail "stapcom hat nicht 43 Zeilen"
[ "$(line_of "$program_dir/stapcom" 22)" = "$(padded 1 14)" ] || fail "stapcom Zeile 22 (Zustand) nicht 1"
[ "$(line_of "$program_dir/stapcom" 25)" = "$(padded 3 14)" ] || fail "stapcom Zeile 25 (Position) nicht 3"
[ "$(line_of "$program_dir/stapcom" 34)" = "$(padded 1.03 16)" ] || fail "stapcom Zeile 34 (Name)"
[ "$(line_of "$program_dir/stapcom" 35)" = "qprobe1.EXE " ] || fail "stapcom Zeile 35 (Programm)"
printf '%-14s\r\n%-16s\r\n%50s\r\n%50s\r\n%s\r\n' 3 1.03 "" "" K.990 > "$work/LPOSN.expected"
cmp -s "$project/LPOSN" "$work/LPOSN.expected" || { cat -A "$project/LPOSN"; fail "LPOSN"; }
[ "$(wc -l < "$program_dir/arbi")" = 20 ] || fail "arbi hat nicht 20 Zeilen"
[ "$(line_of "$program_dir/arbi" 4)" = "    3" ] || fail "arbi Position"
[ "$(line_of "$program_dir/arbi" 9)" = "$(padded 1.03 16)" ] || fail "arbi Name"
grep -q '"ENDE "\|QFMAN' "$work/new.out" || { cat "$work/new.out"; fail "kein Ende zum Manager"; }
echo "new_position: Position 1.03 angelegt und gesichert"

# --- open_copy.script ----------------------------------------------------
cp "$project/PLANN" "$work/PLANN.after_new"
run open_copy "$scripts/open_copy.script"
for d in open_mask copy_mask; do
  grep -q "Bauteil:              Pfette" "$work/dumps/$d.txt" || { cat "$work/dumps/$d.txt"; fail "$d: Eingabe fehlt"; }
  grep -q "Stützweite L \[m\]:          5.000" "$work/dumps/$d.txt" || fail "$d: Stützweite fehlt"
  grep -q "Gleichlast q \[kN/m\]:       4.200" "$work/dumps/$d.txt" || fail "$d: Gleichlast fehlt"
done
grep -q "Position :   1.04" "$work/dumps/copy_mask.txt" || fail "Kopie nicht unter 1.04"
grep -q "Pfette Achse 3" "$work/dumps/open_description.txt" || fail "Bild auf führt nicht zur Beschreibung"
for f in "$project"/dat0004.*; do [ ! -e "$f" ] || fail "$(basename "$f") ohne Sicherung geschrieben"; done
cmp -s <(record 4) <(fresh_record 4) || fail "Satz 4 ohne Sicherung geschrieben"
# Opened and left without a save: the user stays the lock holder of record 3
# (only a save releases the lock).
rec=$(record 3 | tr '\0' '@')
[ "${rec:95:50}" = "$(padded "$user" 50)" ] || fail "Satz 3 nach dem Öffnen ohne Sperre des Benutzers: '${rec:95:50}'"
echo "open_copy: 1.03 geöffnet, Kopie 1.04 ohne Sicherung verworfen"

# --- batch.script --------------------------------------------------------
printf 'wait 1\n' > "$work/qprobe2.script"
export QUENDRA_SCRIPT_QPROBE2="$work/qprobe2.script"
export QUENDRA_EXIT_DUMP_QPROBE2="$work/dumps/qprobe2.exit.txt"
run batch "$scripts/batch.script"
wait_for "$work/dumps/qprobe2.exit.txt" || { cat "$work/batch.out"; fail "qprobe2 nicht gestartet"; }
"$probe" batchfree || fail "die Kette von qprobe2 endet nicht"
# qprobe2 has handed the position back: its lock file is empty again.
[ ! -s "$project/pos0003.lck" ] || fail "qprobe2 hat die Position nicht freigegeben"
grep -q "BERECHNUNG" "$work/dumps/qprobe2.exit.txt" || fail "qprobe2 ohne Fenster BERECHNUNG"
grep -q "Position    1.03" "$work/dumps/qprobe2.exit.txt" || fail "qprobe2 ohne Positionsname"
grep -q "%" "$work/dumps/qprobe2.exit.txt" && fail "qprobe2 zeigt einen Balken bei einem Eintrag"
for f in dat0003.003 DAT0003.007 dat0003.017; do [ -s "$project/$f" ] || fail "$f fehlt nach der Berechnung"; done
# max M = q L^2 / 8 = 4.2 * 25 / 8 = 13.125 kNm; A = B = q L / 2 = 10.500 kN.
grep -q "max M          M     13.125" "$project/DAT0003.007" || { cat -A "$project/DAT0003.007"; fail "max M"; }
grep -q "Auflager A     V     10.500" "$project/DAT0003.007" || fail "Auflager A"
sc="$program_dir/stapcom"
[ "$(wc -l < "$sc")" = 43 ] || fail "stapcom nach der Berechnung nicht 43 Zeilen"
for l in 22:4 23:1 24:1 25:3; do
  [ "$(line_of "$sc" "${l%%:*}")" = "$(padded "${l##*:}" 14)" ] || fail "stapcom Zeile ${l%%:*} nicht ${l##*:}"
done
# Print option "Druck": print slot 3 (line 4) = 2, slots 16-19 (lines 17-20) = 0.
[ "$(line_of "$sc" 4)" = "$(padded 2 14)" ] || fail "stapcom Druckplatz 3"
for l in 17 18 19 20; do [ "$(line_of "$sc" $l)" = "$(padded 0 14)" ] || fail "stapcom Druckplatz $((l - 1))"; done
{
  printf '%-16s%-5s%4d   0       ' 1.03 K.990 3
  for _ in $(seq 2 60); do printf 'xxxxxxxxxxxxxxxxxxxxxxxxx           '; done
} > "$work/STAP.expected"
cmp -s "$program_dir/STAP" "$work/STAP.expected" || { head -c 160 "$program_dir/STAP" | od -c; fail "STAP"; }
[ "$(wc -l < "$program_dir/arbi")" = 20 ] || fail "arbi nach der Berechnung nicht 20 Zeilen"
[ "$(line_of "$program_dir/arbi" 1 | cut -c3,7)" = "11" ] || fail "arbi: Druckliste und Ergebnisse nicht gemeldet"
echo "batch: 1.03 mit qprobe2 berechnet"

# --- temporary.script ----------------------------------------------------
run temporary "$scripts/temporary.script"
# The save came while the field F1 (input step 5) waited.
rec=$(record 3 | tr '\0' '@')
[ "${rec:85:5}" = "    5" ] || fail "Satz 3 Zahl 14 (Eingabeschritt) '${rec:85:5}' statt 5"
[ "${rec:90:5}" = "    1" ] || fail "Satz 3 Zahl 15 (Zwischenspeicherung) '${rec:90:5}' statt 1"
grep -q "4.500" "$project/dat0003.001" || fail "zwischengespeicherte Eingabe fehlt"
echo "temporary: 1.03 zwischengespeichert"

# --- batch.script again: refused with message text A, nothing chained ----
rm -f "$work/dumps/qprobe2.exit.txt"
cp "$program_dir/STAP" "$work/STAP.before"
run batch_again "$scripts/batch.script"
grep -q 'Meldung "Fehler": Position nicht vorhanden' "$work/batch_again.out" ||
  { cat "$work/batch_again.out"; fail "Stapel nicht mit Meldungstext A abgewiesen"; }
grep -q "Stapelliste" "$work/dumps/batch_refused.txt" || fail "nach der Abweisung nicht in der Stapelliste"
# a program chained from the batch start would hold its lock until it ends
"$probe" batchfree || fail "nach der Abweisung hält eine Kette die Stapelsperre"
[ ! -e "$work/dumps/qprobe2.exit.txt" ] || fail "trotz Abweisung qprobe2 gestartet"
cmp -s "$program_dir/STAP" "$work/STAP.before" || fail "STAP trotz Abweisung geschrieben"

# --- output of the temporarily saved position: message -100 --------------
cat > "$work/output.src" <<'EOF'
text 4
key Enter
text 1.03
key Enter
dump @DUMP@/output_refused.txt
key Esc
key Esc
EOF
run output "$work/output.src"
grep -q 'Meldung "Fehler": Die Position ist keine Position dieses Programms' "$work/output.out" ||
  { cat "$work/output.out"; fail "Ausgabe ohne Meldung -100"; }

# --- a normal save clears both marks -------------------------------------
cat > "$work/save.src" <<'EOF'
text 2
key Enter
text 1.03
key Enter
key Enter
key Enter
key PgDn
key Enter
key PgDn
key Enter
key Esc
EOF
run save "$work/save.src"
rec=$(record 3 | tr '\0' '@')
[ "${rec:85:10}" = "    0    0" ] || fail "Sicherung löscht die Zwischenspeicherung nicht: '${rec:85:10}'"
[ "${rec:95:1}" = "@" ] || fail "Sperrspalte nach der Sicherung nicht frei"
echo "Zwischenspeicherung: Stapel abgewiesen, Ausgabe abgewiesen, Sicherung löscht die Marken"

# --- a lock-holder column left by a program that died --------------------
# Another user's name in record 3 while no program holds the position: the
# open takes it over with a notice, and the save succeeds.
printf '%-50s' "fremder.benutzer" | dd of="$project/PLANN" bs=1 seek=$((2 * 400 + 95)) conv=notrunc 2>/dev/null
cat > "$work/stale.src" <<'EOF2'
text 2
key Enter
text 1.03
key Enter
key Enter
key Enter
key PgDn
key Enter
key Down
key Down
key Down
text 3.9
key Enter
key PgDn
key Enter
key Esc
EOF2
run stale "$work/stale.src"
grep -q 'fremder.benutzer" eingetragen, wird aber von keinem Programm bearbeitet' "$work/stale.out" ||
  { cat "$work/stale.out"; fail "keine Meldung zur verwaisten Sperre"; }
grep -q "nicht gesichert" "$work/stale.out" && fail "Sicherung nach der Übernahme abgewiesen"
grep -q "     3.900" "$project/dat0003.001" || fail "Sicherung nach der Übernahme fehlt"
rec=$(record 3 | tr '\0' '@')
[ "${rec:95:1}" = "@" ] || fail "Sperrspalte nach der Sicherung nicht frei"
echo "verwaiste Sperre: übernommen, gesichert"

# --- single-position start ------------------------------------------------
snapshot() { (cd "$QUENDRA_DRIVE_C/QUENDRA" && find W1 P1W -type f ! -name '*.lck' -print0 | sort -z | xargs -0 md5sum); }
run_single() {
  local name=$1 script=$2 argument=$3
  sed "s|@DUMP@|$work/dumps|g" "$script" > "$work/$name.script"
  (cd "$program_dir" && timeout 120 ./qprobe1 --script "$work/$name.script" --exit-dump "$work/dumps/$name.exit.txt" \
    "$argument") > "$work/$name.out" 2>&1 || { cat "$work/$name.out"; fail "qprobe1 ($name) endete mit Fehler"; }
}
# The command file asks for no new position (action 3).
sed -i '22s/^[0-9]*/3/' "$program_dir/stapcom"
# A name of 17 characters names no position: the message, nothing written.
printf 'key Esc\n' > "$work/none.src"
before=$(snapshot)
run_single long "$work/none.src" "1.03XXXXXXXXXXXXX"
grep -q "1.03XXXXXXXXXXXXX POSITION NICHT VORHANDEN" "$work/long.out" || { cat "$work/long.out"; fail "17 Zeichen"; }
[ "$before" = "$(snapshot)" ] || fail "nach dem Namen von 17 Zeichen wurde geschrieben"
run_single unknown "$work/none.src" "9.99"
grep -q "9.99             POSITION NICHT VORHANDEN" "$work/unknown.out" || fail "unbekannte Position ohne Meldung"

# "qprobe1 1.03": opened at once (state 3), Esc hands it back and ends the
# program without a chain.
cp "$program_dir/stapcom" "$work/stapcom.before"
printf 'dump @DUMP@/single_mask.txt\nkey Esc\n' > "$work/single.src"
run_single single "$work/single.src" "1.03"
grep -q "Bauteil:              Pfette" "$work/dumps/single_mask.txt" || fail "1.03 nicht geöffnet"
grep -q "Stützweite L \[m\]:          5.000" "$work/dumps/single_mask.txt" || fail "1.03 ohne Eingabe"
grep -q 'Meldung "Programmstart"' "$work/single.out" && fail "Einzelstart endet mit einer Verkettung"
cmp -s "$program_dir/stapcom" "$work/stapcom.before" || fail "Einzelstart schreibt stapcom"

# With the new-position flag (action 1 in stapcom) and sixteen "X": the
# name field starts blank; after the pass the program ends.
sed -i '22s/^[0-9]*/1/' "$program_dir/stapcom"
cat > "$work/single_new.src" <<'EOF2'
dump @DUMP@/single_new_name.txt
text 1.07
key Enter
key Enter
key PgDn
key Enter
text Sparren
key Enter
text 4
key Enter
text Dach
key Enter
text 2
key Enter
key PgDn
key Enter
dump @DUMP@/single_new_after.txt
EOF2
run_single single_new "$work/single_new.src" "XXXXXXXXXXXXXXXX"
grep -q "^  Position: *$" "$work/dumps/single_new_name.txt" || { cat "$work/dumps/single_new_name.txt"; fail "Namensfeld nicht leer"; }
[ ! -e "$work/dumps/single_new_after.txt" ] || fail "nach dem Durchgang nicht beendet"
found=0
for n in $(seq 1 20); do [ "$(record "$n" | cut -c346-361)" = "$(padded 1.07 16)" ] && found=$n; done
[ "$found" -gt 0 ] || fail "1.07 nicht angelegt"
grep -q "Sparren" "$project/$(printf 'dat%04d.001' "$found")" || fail "1.07 ohne Eingabe"
echo "Einzelstart: 17 Zeichen abgewiesen, 1.03 geöffnet und zurückgegeben, 1.07 neu angelegt"

# --- two programs on one position ----------------------------------------
bash "$scripts/two_programs.sh" "$program_dir" 1.06
