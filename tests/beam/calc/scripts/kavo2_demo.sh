#!/usr/bin/env bash
# kavo2 headless on the demo positions 1.01 and 1.11, started as the batch
# list starts it (through "arbi"), with a recording program in place of kavo3:
#   a) kavo2 copies the data file to ARB1, writes the same kernel input
#      file as kavo2kern --eingabe, runs the driver (every step of this
#      build, the beam fulfils every check: error record 0) and chains to
#      kavo3;
#   b) the data file missing and ARB1 still holding another beam: 20/0/1,
#      no kernel input file, and still the chain to kavo3;
#   c) kavo3 not installed: the starter reports it.
#   d) a) on position 1.11, the kernel input file also against its golden
#      file;
#   e) position 1.15 without the profile library in the program directory:
#      20/0/1, and still the chain;
#   f) a directory in place of the work file ARB1, which cannot be written
#      or opened as a file even by root: 20/0/1, no kernel input file, and
#      still the chain;
#   g) a directory in place of the temporary profile file "pr_tmp.tmp":
#      20/0/1, and still the chain;
#   h) position 1.15 with a directory in place of the profile library:
#      20/0/1, and still the chain;
#   i) kavo2 killed while it writes its result file: the old file or none
#      under the name arb8, never one cut short;
#   j) a partial factor of an action that the input never takes (1.6e-38):
#      the input-check error naming it, nothing computed, and kavo3's list
#      names it too.
# In every case the result file arb8 holds its error record through its
# head word 0, and the protocol arb9 the error line with the text from the
# message file kavo.err.
#   kavo2_demo.sh BIN_DIR DEMO_SOURCE FIXTURES WORK_DIR
set -euo pipefail
bin=$1
source_dir=$2
fixtures=$3
work=$4
rm -rf "$work"
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen

. "$(dirname "${BASH_SOURCE[0]}")/../../../script_helpers.sh"

# fresh DIR [NUMBER NAME TEXT1]: a new demo installation and the start
# interface file for one beam position (1.01 unless given; TEXT1 in the
# suite's character set).
fresh() {
  local number=${2:-1} name=${3:-1.01} text1=${4:-'Durchlauftr\x84ger Achse A'}
  rm -rf "$work/$1"
  "$bin/mkdemo" "$source_dir" "$work/$1" >/dev/null
  export QUENDRA_DRIVE_C="$work/$1/C"
  program_dir="$QUENDRA_DRIVE_C/QUENDRA/P1W"
  project="$QUENDRA_DRIVE_C/QUENDRA/W1/D1"
  cp "$bin/kavo2" "$program_dir/"
  # "arbi" as the batch start writes it for the position, code K.418.
  beam_batch_start "$number" "$name" "$text1"
}

# The recording starter: a kavo3 that notes its start and its directory.
recorder() {
  printf '#!/bin/sh\necho "kavo3 $*" > "%s/kavo3.started"\n' "$work/$1" > "$program_dir/kavo3"
  chmod +x "$program_dir/kavo3"
}

# error_record: the seven words of the error record in arb8 (head word 0
# is its position; little-endian i32).
error_record() {
  local file="$program_dir/arb8" at
  [ -f "$file" ] || { echo "keine arb8"; return; }
  at=$(od -An -t d4 --endian=little -j 0 -N 4 "$file" | tr -d ' ')
  od -An -t d4 --endian=little -j "$at" -N 28 "$file" | tr -s ' \n' '  ' | sed 's/^ //; s/ $//'
}

# handed_over CASE C2 C3 TEXT: arb8 and arb9 carry the error C2/C3, arb9
# with the message file's TEXT (its ASCII part).
handed_over() {
  local got
  got=$(error_record)
  [ "$got" = "20 $2 $3 0 0 0 0" ] || fail "Fehlersatz in arb8: $got ($1)"
  [ -f "$program_dir/arb9" ] || fail "arb9 fehlt ($1)"
  grep -aF "Fehler :   Code1 = 20, Code2 = $2, Code3 = $3, Code4 = 0, Warnung = 0" "$program_dir/arb9" > /dev/null ||
    fail "Fehlerzeile in arb9 ($1)"
  grep -aF " $4" "$program_dir/arb9" > /dev/null || fail "Fehlertext aus kavo.err in arb9 ($1)"
  grep -aF 'ENDE : ' "$program_dir/arb9" > /dev/null || fail "arb9 unvollständig ($1)"
}

run() {
  printf 'wait 1\n' > "$work/$1.script"
  (cd "$program_dir" && timeout 120 ./kavo2 --script "$work/$1.script") > "$work/$1.out" 2>&1 ||
    { cat "$work/$1.out"; fail "kavo2 endete mit Fehler ($1)"; }
}

# a) position 1.01.
fresh a
recorder a
run a
cmp -s "$project/dat0001.001" "$program_dir/ARB1" || cmp -s "$project/dat0001.001" "$program_dir/arb1" ||
  fail "ARB1 ist nicht die Datendatei der Position (a)"
mkdir -p "$work/a.kern"
"$bin/kavo2kern" --eingabe "$project/dat0001.001" "$work/a.kern" > "$work/a.kern.out" || fail "kavo2kern --eingabe (a)"
cmp "$work/a.kern/arb2" "$program_dir/arb2" || fail "arb2 von kavo2 und kavo2kern verschieden (a)"
grep -q "kavo2 Fehlersatz: 0 0 0 0 0 0 0" "$work/a.out" || { cat "$work/a.out"; fail "Fehlersatz (a)"; }
[ "$(error_record)" = "0 0 0 0 0 0 0" ] || fail "Fehlersatz in arb8: $(error_record) (a)"
grep -aF 'ENDE : ' "$program_dir/arb9" > /dev/null || fail "arb9 unvollständig (a)"
grep -aF "#Berechnung" "$program_dir/arb9" > /dev/null || fail "Eingabeecho fehlt in arb9 (a)"
[ ! -e "$program_dir/kavo.tmp" ] || fail "kavo.tmp nicht in arb9 übernommen (a)"
wait_for "$work/a/kavo3.started" || { cat "$work/a.out"; fail "kavo3 nicht gestartet (a)"; }

# b) the data file missing, ARB1 from another beam, an old kernel input.
fresh b
recorder b
rm "$project/dat0001.001"
printf 'alter Traeger' > "$program_dir/arb1"
printf 'alte Eingabe' > "$program_dir/arb2"
printf '#Berechnung\r\n  0\r\n' > "$program_dir/kavo.tmp"
run b
grep -q "kavo2 Fehlersatz: 20 0 1 0 0 0 0" "$work/b.out" || { cat "$work/b.out"; fail "Fehlersatz 20/0/1 (b)"; }
[ ! -e "$program_dir/arb2" ] || fail "arb2 eines früheren Laufs nicht entfernt (b)"
handed_over b 0 1 "Eine Datei der Berechnung kann nicht ge"
if grep -aF "#Berechnung" "$program_dir/arb9" > /dev/null; then fail "ein Rechenschritt lief (b)"; fi
wait_for "$work/b/kavo3.started" || { cat "$work/b.out"; fail "kavo3 nicht gestartet (b)"; }

# d) position 1.11, the demo's single-span beam: kavo2 copies its data
#    file, writes the same kernel input file as kavo2kern and the golden
#    file of kavo2kern_demo, and chains to kavo3.
fresh d 11 1.11 'Einfeldtr\x84ger IPE 300'
recorder d
run d
cmp -s "$project/dat0011.001" "$program_dir/ARB1" || cmp -s "$project/dat0011.001" "$program_dir/arb1" ||
  fail "ARB1 ist nicht die Datendatei der Position (d)"
mkdir -p "$work/d.kern"
"$bin/kavo2kern" --eingabe "$project/dat0011.001" "$work/d.kern" > "$work/d.kern.out" || fail "kavo2kern --eingabe (d)"
cmp "$work/d.kern/arb2" "$program_dir/arb2" || fail "arb2 von kavo2 und kavo2kern verschieden (d)"
cmp "$fixtures/dat0011.arb2" "$program_dir/arb2" || fail "arb2 weicht vom Sollstand ab (d)"
grep -q "kavo2 Fehlersatz: 0 0 0 0 0 0 0" "$work/d.out" || { cat "$work/d.out"; fail "Fehlersatz (d)"; }
wait_for "$work/d/kavo3.started" || { cat "$work/d.out"; fail "kavo3 nicht gestartet (d)"; }

# e) position 1.15 chooses its section from the profile library, which is
#    missing.
fresh e 15 1.15 'Einfeldtr\x84ger, Profilwahl IPE'
recorder e
rm "$program_dir/qwerte_n.bib"
run e
grep -q "kavo2 Fehlersatz: 20 0 1 0 0 0 0" "$work/e.out" || { cat "$work/e.out"; fail "Fehlersatz 20/0/1 (e)"; }
handed_over e 0 1 "Eine Datei der Berechnung kann nicht ge"
wait_for "$work/e/kavo3.started" || { cat "$work/e.out"; fail "kavo3 nicht gestartet (e)"; }

# f) the work file ARB1 a directory (under both spellings).
fresh f
recorder f
mkdir -p "$program_dir/ARB1" "$program_dir/arb1"
printf 'alte Eingabe' > "$program_dir/arb2"
run f
grep -q "kavo2 Fehlersatz: 20 0 1 0 0 0 0" "$work/f.out" || { cat "$work/f.out"; fail "Fehlersatz 20/0/1 (f)"; }
[ ! -e "$program_dir/arb2" ] || fail "arb2 eines früheren Laufs nicht entfernt (f)"
handed_over f 0 1 "Eine Datei der Berechnung kann nicht ge"
if grep -aF "#Berechnung" "$program_dir/arb9" > /dev/null; then fail "ein Rechenschritt lief (f)"; fi
wait_for "$work/f/kavo3.started" || { cat "$work/f.out"; fail "kavo3 nicht gestartet (f)"; }

# g) "pr_tmp.tmp" a directory.
fresh g
recorder g
rm -rf "$program_dir/pr_tmp.tmp"
mkdir "$program_dir/pr_tmp.tmp"
run g
grep -q "kavo2 Fehlersatz: 20 0 1 0 0 0 0" "$work/g.out" || { cat "$work/g.out"; fail "Fehlersatz 20/0/1 (g)"; }
[ ! -e "$program_dir/arb2" ] || fail "Kerneingabe trotz fehlender pr_tmp.tmp (g)"
handed_over g 0 1 "Eine Datei der Berechnung kann nicht ge"
wait_for "$work/g/kavo3.started" || { cat "$work/g.out"; fail "kavo3 nicht gestartet (g)"; }

# h) the profile library a directory.
fresh h 15 1.15 'Einfeldtr\x84ger, Profilwahl IPE'
recorder h
rm "$program_dir/qwerte_n.bib"
mkdir "$program_dir/qwerte_n.bib"
run h
grep -q "kavo2 Fehlersatz: 20 0 1 0 0 0 0" "$work/h.out" || { cat "$work/h.out"; fail "Fehlersatz 20/0/1 (h)"; }
handed_over h 0 1 "Eine Datei der Berechnung kann nicht ge"
wait_for "$work/h/kavo3.started" || { cat "$work/h.out"; fail "kavo3 nicht gestartet (h)"; }

# i) kavo2 on 1.11 killed in the middle of a write of its result file: of
#    the stress step's part (the first write to a file of that name) and of
#    the finished file (the second), each time with a complete result file
#    of an earlier run in place. What is left under the name arb8 is that
#    file or none, never a file cut short; the working copy and the
#    temporary files do not count as a result.
for n in 1 2; do
  fresh "i$n" 11 1.11 'Einfeldtr\x84ger IPE 300'
  recorder "i$n"
  cp "$fixtures/dat0011.arb8" "$program_dir/arb8"
  printf 'wait 1\n' > "$work/i$n.script"
  (cd "$program_dir" && {
    code=0
    QUENDRA_WRITE_FAULT="arb8:$n:kill" timeout 120 ./kavo2 --script "$work/i$n.script" || code=$?
    echo "$code" > "$work/i$n.rc"
  }) > "$work/i$n.out" 2>&1
  rc=$(cat "$work/i$n.rc")
  [ "$rc" = 137 ] || { cat "$work/i$n.out"; fail "kavo2 nicht beim Schreiben von arb8 beendet: $rc (i$n)"; }
  if [ -e "$program_dir/arb8" ]; then
    cmp -s "$fixtures/dat0011.arb8" "$program_dir/arb8" || "$bin/arb8dump" "$program_dir/arb8" > /dev/null ||
      fail "arb8 nach dem Abbruch weder die alte noch eine vollständige Datei (i$n)"
  fi
  [ ! -f "$work/i$n/kavo3.started" ] || fail "kavo3 nach dem Abbruch gestartet (i$n)"
done

# j) the work file of 1.11 with the partial factor gamma F of its permanent
#    action at 1.6e-38 (a value the input never takes; a damaged file once
#    held it): kavo2 computes nothing (no kernel input file) and hands over
#    the input-check error 20/1/28 with the kind of value (5, a factor of an
#    action), the action's row 1 and factor 1; kavo3 lists the error's text
#    and the value, and no method lines, and notes the position failed with
#    that text for the batch program.
cp -r "$source_dir/.." "$work/data_j"
sed -i 's/^einwirkung 1 | 1 | Ständige Last | G  | 1.35 |/einwirkung 1 | 1 | Ständige Last | G  | 1.6e-38 |/' \
  "$work/data_j/demo/C/QUENDRA/W1/D1/dat0011.001.src"
grep -q '1.6e-38' "$work/data_j/demo/C/QUENDRA/W1/D1/dat0011.001.src" || fail "Vorlage nicht geändert (j)"
shipped_source=$source_dir
source_dir="$work/data_j/demo"
fresh j 11 1.11 'Einfeldtr\x84ger IPE 300'
source_dir=$shipped_source
recorder j
run j
[ "$(error_record)" = "20 1 28 5 1 0 1" ] || fail "Fehlersatz in arb8: $(error_record) (j)"
[ ! -e "$program_dir/arb2" ] || fail "Kerneingabe trotz beschädigter Trägerdatei (j)"
grep -q "Einwirkung 1 (Ständige Last), Beiwert gamma F der Tragfähigkeit = 1.6E-38" "$work/j.out" ||
  { cat "$work/j.out"; fail "kavo2 nennt den Wert nicht (j)"; }
cp "$bin/kavo3" "$program_dir/kavo3"
printf '#!/bin/sh\nexit 0\n' > "$program_dir/Textavo32"
chmod +x "$program_dir/Textavo32"
(cd "$program_dir" && timeout 120 ./kavo3 --script "$work/j.script") > "$work/j3.out" 2>&1 ||
  { cat "$work/j3.out"; fail "kavo3 endete mit Fehler (j)"; }
iconv -f CP850 -t UTF-8 "$project/dat0011.003" | tr -d '\r' | sed -n '/Ergebnisse der Stahlträgerberechnung/,$p' |
  tr -s ' \n' '  ' > "$work/j.lst"
grep -q "Die Trägerdatei ist beschädigt" "$work/j.lst" || fail "Fehlertext 20/1/28 fehlt (j)"
grep -q "Einwirkung 1 (Ständige Last), Beiwert gamma F der Tragfähigkeit = 1.6E-38" "$work/j.lst" ||
  fail "die Liste nennt den Wert nicht (j)"
if grep -q "Theorie I. Ordnung\|Ergebnisabschnitte" "$work/j.lst"; then fail "Verfahrenszeilen trotz Fehler (j)"; fi
# What kavo3 notes for the batch program: failed, with the error's text.
[ "$(tr '\n' '|' < "$program_dir/berechnung.txt")" = "Nummer: 11|Name: 1.11|Ergebnis: fehlgeschlagen|Grund: Die \
Trägerdatei ist beschädigt: eine Angabe liegt außerhalb dessen, was die Eingabe annimmt|" ] ||
  { cat "$program_dir/berechnung.txt"; fail "Ergebnis für das Stapelprogramm (j)"; }

# c) kavo3 is not installed: the starter says so.
fresh c
run c
grep -q 'Programm "kavo3" (Ergebnisausgabe der Stahlträger) ist im Programmverzeichnis' "$work/c.out" || { cat "$work/c.out"; fail "Meldung fehlt (c)"; }
echo "kavo2_demo: alles in Ordnung"
