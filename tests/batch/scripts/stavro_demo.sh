#!/usr/bin/env bash
# The batch program STAVRO headless on fresh demo installations, started by
# the project manager QFMAN for the positions it marked:
#   a) the five demo beams 1.11 to 1.15 as one batch with printing: each
#      chain kavo2 -> kavo3 -> text output comes back to the batch program,
#      which takes the next position; every position has its print list with
#      the results read from its ARB8 (the method lines) and its PDF; the
#      progress window shows position n of m; at the end the protocol, the
#      batch lock free, and the manager in front showing all five computed;
#   b) a batch without printing (kavo3 chains the batch program itself) in
#      which 1.12 is held by another program and the data file of 1.13 is
#      gone: both are skipped with their reason, 1.11 and 1.14 computed;
#   c) a chain that breaks (kavo2 computes, but its output program is
#      missing) leaves the batch with a taken entry; a start of the batch program while another
#      batch holds the work files changes nothing; once that holder is
#      killed, the next start takes the lock over, notes the broken entry
#      and computes the rest;
#   d) a batch of calculations that come back through their chains, three
#      of them failed: the joint 1.05 whose kernel refuses it (web height
#      20 mm below the two flanges), the beam 1.13 with a partial factor
#      that no input gives (kavo2's input-check error in ARB8) and the wall
#      1.19 whose groundwater line ends inside the wall ("Berechnung
#      abgebrochen"); each is noted "fehlgeschlagen" with the reason its
#      report gives first, and the end counts them apart from the beam 1.11
#      and the wall 1.18, which are computed.
#   stavro_demo.sh BIN_DIR DEMO_SOURCE WORK_DIR POSITIONS_PROBE WALL_FIXTURES
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../script_helpers.sh"
bin=$1
source_dir=$2
work=$3
probe=$4
wall_fixtures=$5
rm -rf "$work"
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen

fresh() {
  rm -rf "$work/$1"
  demo_installation "$source_dir" "$work/$1"
}

# QFMAN of the folder $manager_dir with the script of the remaining
# arguments (one line each): the positions 1.11 to 1.14 or 1.15 marked
# (the sixth to the tenth line of the list), then the given steps.
manager() {
  local name=$1
  shift
  printf '%s\n' 'key Home' 'key Down' 'key Down' 'key Down' 'key Down' 'key Down' "$@" > "$work/$name.script"
  (cd "$program_dir" && timeout 600 "$manager_dir/QFMAN" --script "$work/$name.script" --exit-dump "$work/$name.txt") \
    > "$work/$name.out" 2>&1 || { cat "$work/$name.out"; fail "QFMAN endete mit Fehler ($name)"; }
}

protocol() { tr -d '\r' < "$program_dir/stapel.txt"; }
# Record n of the batch list: start mark and status.
entry_state() { head -c $((36 * $1)) "$program_dir/STAP" | tail -c 11; }
# The text of the print list of a position (code 3) in UTF-8.
print_list() { iconv -f CP850 -t UTF-8 "$project/dat00$1.003" | tr -d '\r'; }
# The first method line after the results heading of a print list: kavo3
# writes it only from a result file ARB8 that it has read.
method_line() {
  print_list "$1" | awk '/^\\  30 .*Ergebnisse der Stahlträgerberechnung/ { after = 1; next }
                         after && /^(Theorie|Nur Gebrauch)/ { sub(/ +$/, ""); print; exit }'
}
row() { grep -E "^ (» |  )$1 " "$work/$2" | awk '{ print $1, $NF }'; }

# a) the five demo beams as one batch, printed.
fresh a
manager_dir=$bin
export QUENDRA_EXIT_DUMP_KAVO2="$work/a_kavo2.txt"
manager a 'key Space' 'key Space' 'key Space' 'key Space' 'key Space' 'answer yes' 'key b' 'await /vordergrund 600' \
  "dump $work/a_end.txt"
unset QUENDRA_EXIT_DUMP_KAVO2
grep -q "Stapel 1.11, 1.12, 1.13, 1.14, 1.15 (mit Druck)" "$work/a.out" || { cat "$work/a.out"; fail "kein Stapel (a)"; }
for n in 1 2 3 4 5; do
  grep -q "Stapelprogramm: Position $n von 5: 1.1$n, startet kavo2.EXE" "$work/a.out" ||
    { cat "$work/a.out"; fail "Position $n von 5 nicht gestartet (a)"; }
  [ "$(entry_state $n)" = "   ${n}fertig " ] || fail "STAP Satz $n: '$(entry_state $n)' (a)"
  [ "$(protocol | grep -c "^Position 1.1$n ($n von 5): berechnet.$")" = 1 ] || { protocol; fail "Protokoll 1.1$n (a)"; }
  [ "$(head -c 5 "$project/PDF/1.1$n.pdf")" = "%PDF-" ] || fail "kein PDF von 1.1$n (a)"
  [ "$(row 1.1$n a_end.txt)" = "1.1$n EBD--" ] || fail "1.1$n in der Verwaltung: $(row 1.1$n a_end.txt)"
done
# Each position's results: 1.14 is the column of second-order theory, the
# other four first order.
for n in 11 12 13 15; do
  case "$(method_line $n)" in Theorie\ I.\ Ordnung*) ;; *) fail "Ergebnisse von 1.$n: '$(method_line $n)'" ;; esac
done
case "$(method_line 14)" in Theorie\ II.\ Ordnung*) ;; *) fail "Ergebnisse von 1.14: '$(method_line 14)'" ;; esac
"$bin/arb8dump" "$program_dir/arb8" > "$work/a_arb8.txt" || fail "ARB8 der letzten Position nicht lesbar"
[ "$(sed -n 1,3p "$program_dir/berechnung.txt" | tr '\n' '|')" = "Nummer: 15|Name: 1.15|Ergebnis: berechnet|" ] ||
  fail "kavo3 hat 1.15 nicht als berechnet vermerkt (a)"
protocol | tail -1 | grep -q ": 5 von 5 Positionen berechnet.$" || { protocol; fail "Protokollende (a)"; }
protocol | grep -q "^Ausgaben: gedruckt" || fail "Protokoll ohne Druckangabe (a)"
# The progress window of the last position: name and the bar of the batch.
grep -q "1.15" "$work/a_kavo2.txt" && grep -q "Berechnete Positionen" "$work/a_kavo2.txt" ||
  { cat "$work/a_kavo2.txt"; fail "Fortschrittsfenster ohne Stapel (a)"; }
# The manager came to the front after the batch program's end.
end_line=$(grep -n "Stapelprogramm: Ende" "$work/a.out" | cut -d: -f1)
front_line=$(grep -n "Projektverwaltung: Auftrag /vordergrund" "$work/a.out" | cut -d: -f1)
[ -n "$end_line" ] && [ -n "$front_line" ] && [ "$front_line" -gt "$end_line" ] ||
  { cat "$work/a.out"; fail "die Verwaltung kam nicht nach dem Stapel nach vorn (a)"; }
"$probe" batchfree || fail "die Stapelsperre blieb gehalten (a)"
! grep -q "nicht vorhanden" "$work/a.out" || { cat "$work/a.out"; fail "ein Programm fehlte (a)"; }

# b) without printing; 1.12 held, the data file of 1.13 gone.
fresh b
manager_dir=$bin
"$probe" hold 12 "Ing. Huber" "$work/b.ready" &
holder=$!
trap 'kill $holder 2>/dev/null || true' EXIT
wait_for "$work/b.ready" && [ "$(cat "$work/b.ready")" = "0" ] || fail "die Sperre von 1.12 kam nicht zustande"
rm "$project/dat0013.001"
manager b 'key Space' 'key Space' 'key Space' 'key Space' 'answer no' 'key b' 'await /vordergrund 600'
kill $holder
trap - EXIT
grep -q "Stapel 1.11, 1.12, 1.13, 1.14 (ohne Druck)" "$work/b.out" || { cat "$work/b.out"; fail "kein Stapel (b)"; }
protocol | grep -qx "Position 1.11 (1 von 4): berechnet." || { protocol; fail "1.11 (b)"; }
protocol | grep -qx "Position 1.12 (2 von 4): übersprungen, in Arbeit bei Ing. Huber (Prozess $holder)." ||
  { protocol; fail "1.12 nicht als gesperrt übersprungen (b)"; }
protocol | grep -qx "Position 1.13 (3 von 4): übersprungen, die Eingabedatei dat0013.001 fehlt." ||
  { protocol; fail "1.13 nicht als ohne Eingabedatei übersprungen (b)"; }
protocol | grep -qx "Position 1.14 (4 von 4): berechnet." || { protocol; fail "1.14 (b)"; }
protocol | tail -1 | grep -q ": 2 von 4 Positionen berechnet, 2 übersprungen.$" || { protocol; fail "Protokollende (b)"; }
[ "$(entry_state 2)" = "   2uebersp" ] && [ "$(entry_state 3)" = "   3uebersp" ] || fail "STAP der übersprungenen (b)"
[ -f "$project/dat0011.003" ] && [ -f "$project/dat0014.003" ] || fail "Drucklisten fehlen (b)"
[ ! -f "$project/dat0012.003" ] || fail "die gesperrte Position wurde berechnet (b)"
[ -z "$(ls "$project/PDF" 2>/dev/null)" ] || fail "ohne Druck wurde ein PDF geschrieben (b)"
"$probe" batchfree || fail "die Stapelsperre blieb gehalten (b)"

# c) a broken chain, a held lock, a killed holder.
fresh c
manager_dir=$program_dir
cp "$bin/QFMAN" "$bin/STAVRO" "$bin/kavo2" "$bin/Textavo32" "$program_dir/"
manager c 'key Space' 'key Space' 'answer no' 'key b'
# The chain of 1.11 stops after kavo2, at its missing output program.
for _ in $(seq 1 3000); do grep -q 'Programm "kavo3" (Ergebnisausgabe der Stahlträger) ist im Programmverzeichnis' "$work/c.out" && break; sleep 0.2; done
grep -q 'Programm "kavo3" (Ergebnisausgabe der Stahlträger) ist im Programmverzeichnis' "$work/c.out" || { cat "$work/c.out"; fail "keine Meldung (c)"; }
"$probe" batchfree || fail "die Stapelsperre der abgebrochenen Kette blieb (c)"
[ "$(entry_state 1)" = "   1       " ] || fail "STAP Satz 1 nach dem Abbruch: '$(entry_state 1)'"
cp "$bin/kavo3" "$program_dir/"
cp "$program_dir/STAP" "$work/c.STAP"
cp "$program_dir/stapel.txt" "$work/c.stapel.txt"
# Another batch at work: the batch program ends and touches nothing.
"$probe" batchhold 15 "$work/c.ready" &
batch=$!
trap 'kill -9 $batch 2>/dev/null || true' EXIT
wait_for "$work/c.ready" && [ "$(cat "$work/c.ready")" = "0" ] || fail "der Stapel des Prüfprogramms kam nicht zustande"
: > "$work/c_empty.script"
run_in "$program_dir" 1 "$work/c_held.out" ./STAVRO --script "$work/c_empty.script"
grep -q "läuft bereits eine Berechnung der Position 1.15" "$work/c_held.out" || { cat "$work/c_held.out"; fail "keine Meldung (c)"; }
cmp -s "$program_dir/STAP" "$work/c.STAP" && cmp -s "$program_dir/stapel.txt" "$work/c.stapel.txt" ||
  fail "der Stapel des anderen wurde verändert (c)"
# The holder killed: its lock is free, the batch goes on from here.
kill -9 $batch
held=0
wait $batch 2>/dev/null || held=$?
[ "$held" = 137 ] || fail "der andere Stapel hielt nicht bis zum Abbruch (Exit $held, c)"
trap - EXIT
run_in "$program_dir" 0 "$work/c_on.out" ./STAVRO --script "$work/c_empty.script"
for _ in $(seq 1 3000); do protocol | grep -q "^Ende " && break; sleep 0.2; done
protocol | grep -qx "Position 1.11 (1 von 2): abgebrochen: die Rechenkette endete, bevor die Ausgabe fertig war." ||
  { protocol; fail "1.11 nicht als abgebrochen vermerkt (c)"; }
protocol | grep -qx "Position 1.12 (2 von 2): berechnet." || { protocol; fail "1.12 nicht berechnet (c)"; }
[ "$(grep -c '^Stapelberechnung im Projekt' "$program_dir/stapel.txt")" = 1 ] || fail "Protokoll neu begonnen (c)"
"$probe" batchfree || fail "die Stapelsperre blieb gehalten (c)"
# d) failed calculations among computed ones, without printing.
cp -r "$source_dir/.." "$work/data_d"
sed -i 's/^einwirkung 1 | 1 | Ständige Last | G  | 1.35 |/einwirkung 1 | 1 | Ständige Last | G  | 1.6e-38 |/' \
  "$work/data_d/demo/C/QUENDRA/W1/D1/dat0013.001.src"
grep -q '1.6e-38' "$work/data_d/demo/C/QUENDRA/W1/D1/dat0013.001.src" || fail "Vorlage von 1.13 nicht geändert (d)"
sed -i 's/^Pr\.h     =  300\.000/Pr.h     =   20.000/' "$work/data_d/demo/C/QUENDRA/W1/D1/dat0005.001"
grep -q '^Pr\.h     =   20\.000' "$work/data_d/demo/C/QUENDRA/W1/D1/dat0005.001" || fail "Stoß 1.05 nicht geändert (d)"
rm -rf "$work/d"
demo_installation "$work/data_d/demo" "$work/d"
cp "$wall_fixtures/w19-grundwasser-kurz.wanddat" "$project/dat0019.001"
manager_dir=$bin
# From 1.11 up to 1.05, then 1.11, 1.13, 1.18 and 1.19.
manager d 'key Up' 'key Up' 'key Up' 'key Space' 'key Down' 'key Down' 'key Space' 'key Down' 'key Space' \
  'key Down' 'key Down' 'key Down' 'key Down' 'key Space' 'key Space' 'answer no' 'key b' 'await /vordergrund 600'
grep -q "Stapel 1.05, 1.11, 1.13, 1.18, 1.19 (ohne Druck)" "$work/d.out" || { cat "$work/d.out"; fail "kein Stapel (d)"; }
protocol | grep -qx "Position 1.05 (1 von 5): fehlgeschlagen: Fehler 32: Steghöhe nicht positiv (h <= t1 + t2). .*" ||
  { protocol; fail "1.05 nicht als fehlgeschlagen vermerkt (d)"; }
protocol | grep -qx "Position 1.11 (2 von 5): berechnet." || { protocol; fail "1.11 (d)"; }
protocol | grep -qx "Position 1.13 (3 von 5): fehlgeschlagen: Die Trägerdatei ist beschädigt.*" ||
  { protocol; fail "1.13 nicht als fehlgeschlagen vermerkt (d)"; }
protocol | grep -qx "Position 1.18 (4 von 5): berechnet." || { protocol; fail "1.18 (d)"; }
protocol | grep -qx "Position 1.19 (5 von 5): fehlgeschlagen: Die Grundwasserlinie schneidet das Wandpolygon nicht in\
 genau zwei Punkten (vorn und hinten)." ||
  { protocol; fail "1.19 nicht als fehlgeschlagen vermerkt (d)"; }
protocol | tail -1 | grep -q ": 2 von 5 Positionen berechnet, 3 fehlgeschlagen.$" || { protocol; fail "Protokollende (d)"; }
for n in 1:fehler 2:fertig 3:fehler 4:fertig 5:fehler; do
  [ "$(entry_state "${n%%:*}")" = "   ${n%%:*}${n#*:} " ] || fail "STAP Satz ${n%%:*}: '$(entry_state "${n%%:*}")' (d)"
done
# The failed ones have their reports all the same, which list the errors.
for n in 05 13 19; do [ -f "$project/dat00$n.003" ] || fail "keine Druckliste von 1.$n (d)"; done
print_list 13 | grep -q "Die Trägerdatei ist beschädigt" || fail "die Druckliste von 1.13 nennt den Fehler nicht (d)"
"$probe" batchfree || fail "die Stapelsperre blieb gehalten (d)"

echo "stavro_demo: alle Fälle bestanden"
