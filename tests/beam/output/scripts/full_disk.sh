#!/usr/bin/env bash
# A full disk at each write of the steel-beam chain in turn, made by the
# write hook of the system layer (QUENDRA_WRITE_FAULT: from the N-th write
# to a file of that name on, every write fails as on a full disk), on demo
# beam 1.11 computed once before through the whole chain. Each program runs
# by itself on a copy of that state, with recording programs after it:
#   a) kavo2, its result file arb8 (the stress step's part, the finished
#      file): no arb8 cut short, the protocol says that the disk is full;
#      kavo3 then lists the missing result file as a failed calculation;
#   b) kavo3, its print list (the first write, a later one): exit status 4,
#      the message names the print list, the old print list stays byte for
#      byte, no text output is started, the position is free again;
#   c) kavo3, the position's load-transfer data (the data set with values
#      of a listed calculation, written into the position; the names-only
#      work file of a failed one before its copy): the old data stay byte
#      for byte, the listing says so;
#   d) kavo3, the named values (the work file, the copy into the position):
#      the old file stays byte for byte, the listing says so, flag 7 of the
#      plan list is not set.
# In every case no file of the position is lost (input, print list,
# load-transfer data, PDF) and no file remains cut short under its name.
# (The PDF of the text output program: tests/textavo, report_test.cpp.)
#   full_disk.sh BIN_DIR DEMO_SOURCE COMPUTE_SCRIPTS WORK_DIR LOCK_PROBE
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../../script_helpers.sh"
bin=$1
source_dir=$2
scripts=$(cd "$3" && pwd)
work=$4
probe=$5
rm -rf "$work"
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen
demo_installation "$source_dir" "$work/demo"
cp "$bin/kavo1" "$bin/kavo2" "$bin/kavo3" "$bin/Textavo32" "$program_dir/"

# 1.11 computed once: print list, load-transfer data and PDF of a run.
(cd "$program_dir" && timeout 120 ./kavo1 --script "$scripts/compute-1.11.script") > "$work/first.out" 2>&1 ||
  { cat "$work/first.out"; fail "kavo1 endete mit Fehler"; }
wait_for "$project/PDF/1.11.pdf" || { cat "$work/first.out"; fail "die erste Kette schrieb kein PDF"; }
"$probe" batchfree || fail "die erste Kette endet nicht"
for f in dat0011.001 dat0011.003 dat0011.017 PDF/1.11.pdf; do
  [ -s "$project/$f" ] || fail "nach der ersten Rechnung fehlt $f"
done
rm -rf "$work/state"
cp -a "$work/demo" "$work/state"

# fresh CASE: the installation as the first run left it, with recording
# programs in place of kavo3 and the text output program.
fresh() {
  rm -rf "$work/demo"
  cp -a "$work/state" "$work/demo"
  printf '#!/bin/sh\necho started > "%s/%s.kavo3"\n' "$work" "$1" > "$program_dir/kavo3.rec"
  printf '#!/bin/sh\necho started > "%s/%s.duvo"\n' "$work" "$1" > "$program_dir/Textavo32"
  chmod +x "$program_dir/kavo3.rec" "$program_dir/Textavo32"
  printf 'wait 1\n' > "$work/$1.script"
}
# run CASE PROGRAM FAULT: the program by itself with the write hook; its exit
# status in $status, its output in $work/CASE.out.
run() {
  status=0
  (cd "$program_dir" && QUENDRA_WRITE_FAULT="$3" timeout 120 "./$2" --script "$work/$1.script") \
    > "$work/$1.out" 2>&1 || status=$?
}
# kept CASE FILE...: the files of the position byte for byte as before.
kept() {
  local c=$1
  shift
  for f in "$@"; do cmp -s "$work/state/C/QUENDRA/W1/D1/$f" "$project/$f" || fail "$f verändert ($c)"; done
}
# whole CASE: no file of the position lost, none cut short under its name,
# no temporary file left beside them.
whole() {
  for f in dat0011.001 dat0011.003 dat0011.017 PDF/1.11.pdf; do [ -s "$project/$f" ] || fail "$f verloren ($1)"; done
  [ "$(iconv -f CP850 -t UTF-8 "$project/dat0011.003" | tr -d '\r' | tail -1 | sed 's/ *$//')" = '\   2   0   1' ] ||
    fail "Druckliste ohne Schlusssatz ($1)"
  "$bin/quendra-files" reactions "$project/dat0011.017" > /dev/null || fail "Lastweiterleitung unlesbar ($1)"
  if ls -a "$project" "$project/PDF" | grep -q '\.tmp$\|^\.dat\|^\.1\.11'; then fail "Zwischendatei übrig ($1)"; fi
}
listing() { iconv -f CP850 -t UTF-8 "$project/dat0011.003" | tr -d '\r'; }
# The text of the listing with its lines joined (a message spans lines).
listing_text() { listing | tr -s ' \n' '  '; }

# a) kavo2's result file; then kavo3 on what it left.
for n in 1 2; do
  c=a$n
  fresh "$c"
  mv "$program_dir/kavo3" "$program_dir/kavo3.real"
  mv "$program_dir/kavo3.rec" "$program_dir/kavo3"
  run "$c" kavo2 "arb8:$n"
  [ "$status" = 0 ] || { cat "$work/$c.out"; fail "kavo2 endete mit $status ($c)"; }
  if [ -e "$program_dir/arb8" ]; then "$bin/arb8dump" "$program_dir/arb8" > /dev/null || fail "arb8 gekürzt ($c)"; fi
  if ls -a "$program_dir" | grep -q '^\.arb8\|^arb8\.tmp$'; then fail "Zwischendatei von arb8 übrig ($c)"; fi
  grep -aq "Ergebnisdatei: Festplatte voll" "$program_dir/arb9" || fail "arb9 nennt die volle Festplatte nicht ($c)"
  [ -f "$work/$c.kavo3" ] || fail "kavo2 hat die Kette nicht fortgesetzt ($c)"
  mv "$program_dir/kavo3.real" "$program_dir/kavo3"
  run "$c.k3" kavo3 ""
  [ "$status" = 0 ] || { cat "$work/$c.k3.out"; fail "kavo3 endete mit $status ($c)"; }
  contains "$(listing)" "Die Ergebnisdatei ARB8 fehlt\.\|Festplatte" || fail "die Druckliste nennt das Fehlen nicht ($c)"
  kept "$c" dat0011.001 PDF/1.11.pdf
  whole "$c"
done

# b) kavo3's print list, at its first write and at a later one.
for n in 1 40; do
  c=b$n
  fresh "$c"
  "$bin/arb8_fixture" "$program_dir/arb8" 0 0 0 0
  run "$c" kavo3 "dat0011.003:$n"
  [ "$status" = 4 ] || { cat "$work/$c.out"; fail "kavo3 endete mit $status statt 4 ($c)"; }
  grep -q 'Meldung "Fehler": Die Druckliste .*dat0011.003 konnte nicht geschrieben werden' "$work/$c.out" ||
    { cat "$work/$c.out"; fail "keine Meldung zur Druckliste ($c)"; }
  [ ! -f "$work/$c.duvo" ] || fail "Textausgabe trotz fehlender Druckliste gestartet ($c)"
  kept "$c" dat0011.001 dat0011.003 PDF/1.11.pdf
  whole "$c"
  "$probe" pllir "$work/lock_$c.txt" > /dev/null 2>&1 || fail "die Sperrprobe endete nicht sauber ($c)"
  grep -qx taken "$work/lock_$c.txt" || { cat "$work/lock_$c.txt"; fail "Position blieb gesperrt ($c)"; }
done

# c) the load-transfer data: the set with values of a listed calculation
#    into the position, the names-only work file of a failed one.
for fault in dat0011.017:1 arb17:1; do
  c=c${fault%%:*}
  fresh "$c"
  if [ "$fault" = arb17:1 ]; then "$bin/arb8_fixture" "$program_dir/arb8" 20 1 17 0
  else "$bin/arb8_fixture" "$program_dir/arb8" 0 0 0 0; fi
  run "$c" kavo3 "$fault"
  [ "$status" = 0 ] || { cat "$work/$c.out"; fail "kavo3 endete mit $status ($c)"; }
  contains "$(listing_text)" "Lastweiterleitung konnten nicht geschrieben werden; die Datei einer früheren Berechnung ist unverändert" ||
    fail "die Druckliste nennt die Lastweiterleitung nicht ($c)"
  kept "$c" dat0011.001 dat0011.017 PDF/1.11.pdf
  whole "$c"
done

# d) the named values: the work file, the copy into the position.
[ -s "$work/state/C/QUENDRA/W1/D1/dat0011.007" ] || fail "nach der ersten Rechnung fehlt dat0011.007"
for fault in arb7:1 dat0011.007:1; do
  c=d${fault%%:*}
  fresh "$c"
  cp "$work/state/C/QUENDRA/P1W/arb8" "$program_dir/arb8"
  run "$c" kavo3 "$fault"
  [ "$status" = 0 ] || { cat "$work/$c.out"; fail "kavo3 endete mit $status ($c)"; }
  contains "$(listing_text)" "Ergebniswerte konnten nicht geschrieben werden; die Datei einer früheren Berechnung ist unverändert" ||
    fail "die Druckliste nennt die Ergebniswerte nicht ($c)"
  kept "$c" dat0011.001 dat0011.007 PDF/1.11.pdf
  whole "$c"
  flags=$("$bin/quendra-files" plann "$project/PLANN" | awk -F' [|] ' '$2 == "1.11" { print $4 }')
  [ "${flags:6:1}" = 0 ] || fail "PLANN-Kennung 7 trotz nicht geschriebener Ergebniswerte ($c)"
done
echo "full_disk: alles in Ordnung"
