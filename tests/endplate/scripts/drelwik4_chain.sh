#!/usr/bin/env bash
# drelwik4 on demo joint 1.05 of a fresh demo installation, started headless
# from the start job arbi.105 as the batch list hands it over:
#   - without the kernel: the input and the failure reason, stale results
#     removed, no print-list flag, "arbi" handed back, chained to "DUVO";
#   - a kernel that ends with a status, or leaves no result file: failed;
#   - with the kernel trovix_k: the results, checked against the hand
#     calculation below, both drawings, the print-list flag set;
#   - state 5: the input alone, no kernel run, the plan list unchanged;
#   - print mode 2: chained to the batch program, which is not installed,
#     a failed joint as well (the batch goes on; its protocol names it);
#   - each calculation notes its outcome for the batch program beside
#     "arbi": failed with the reason its report gives, or computed;
#   - a design force as an own value of the bind table: computed with it;
#   - the open-error exit (no listing masks).
# After every run the joint is free again.
#   drelwik4_chain.sh BIN_DIR DEMO_SOURCE WORK_DIR LOCK_PROBE [KEEP]
# With KEEP the report of the computed joint is left as PDF in WORK_DIR.
#
# Hand calculation of the flush IPE 300 joint (St 37-2, gamma_M = 1.1, M20
# 10.9, Myd = 40 kNm, Vzd = 60 kN):
#   bolt tension resistance, DIN 18800-1 El. 809:
#     A_Sch fy,b,k / (1.1 gM) = 314.16 * 900 / 1.21 = 233.67 kN,
#     A_Sp fu,b,k / (1.25 gM) = 245 * 1000 / 1.375 = 178.18 kN -> 178.182;
#   preload u F_v = 0.9 * 160 = 144.000 kN;
#   shear per bolt 60 / 4 = 15.000 kN, VaRd = 0.44 * 1000 * 245 / 1.1 =
#     98.000 kN (El. 804, thread in the shear plane);
#   weld limit stress El. 829: 0.95 * 240 / 1.1 = 207.273 N/mm2;
#   web welds a = 4 mm (El. 519: sqrt(20) - 0.5 <= a, plate 20 mm), clear
#     web 300 - 2 * 10.7 - 2 * 15 = 248.6 mm, half of it in shear per side:
#     AwQ = 2 * 4 * 124.3 = 994.40 mm2, tauw = 60000 / 994.4 = 60.338 N/mm2,
#     VzRd = 994.4 * 207.273 / 1000 = 206.11 kN;
#   flange force Zd = 40000 / (300 - 10.7) = 138.26 kN.
# The listing prints these rounded to its pictures; the values compared
# here are those pictures, so the tolerance is half their last digit.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../script_helpers.sh"
bin=$1
source_dir=$2
work=$3
probe=$4
keep=${5:-}
rm -rf "$work"
mkdir -p "$work"
demo_installation "$source_dir" "$work/demo"
export QT_QPA_PLATFORM=offscreen
list="$project/dat0005.003"
cp "$bin/drelwik4" "$bin/Textavo32" "$program_dir/"
printf 'wait 1\n' > "$work/run.script"

# The batch list "stap" of one entry, as the batch start leaves it.
write_stap() {
  {
    printf '%-16s%-5s%4d   0       ' 1.05 K.206 5
    for _ in $(seq 2 60); do printf 'xxxxxxxxxxxxxxxxxxxxxxxxx           '; done
  } > "$program_dir/stap"
}

# One run of drelwik4 from the start job; its output in $work/NAME.out. It
# must end with the exit status STATUS (default 0).
#   run NAME [STATUS]
run() {
  local name=$1 expected=${2:-0}
  # the chain of the run before (to the text output program) is over
  "$probe" batchfree || fail "$name: die Kette des Laufs davor endet nicht"
  cp "$program_dir/arbi.105" "$program_dir/arbi"
  write_stap
  rm -rf "$project/PDF"
  run_in "$program_dir" "$expected" "$work/$name.out" timeout 120 ./drelwik4 --script "$work/run.script" \
    --exit-dump "$work/$name.txt"
}

listing() { iconv -f CP850 -t UTF-8 "$list" | tr -d '\r'; }

# Whether the listing holds a line matching $1. The listing goes into a file
# first: grep -q stops reading at its first hit, which would break the pipe
# of the conversion and fail the pipeline under pipefail.
listing_text="$work/listing.txt"
listed() { iconv -f CP850 -t UTF-8 "$list" | tr -d '\r' > "$listing_text" && grep -q "$1" "$listing_text"; }

# The outcome the run noted for the batch program: NAME RESULT [REASON].
outcome() {
  local note="$program_dir/berechnung.txt"
  [ "$(sed -n 1,3p "$note" 2>/dev/null | tr '\n' '|')" = "Nummer: 5|Name: 1.05|Ergebnis: $2|" ] &&
    [ "$(sed -n 4p "$note")" = "Grund: ${3:-}" ] || { cat "$note"; fail "$1: Ergebnis für das Stapelprogramm"; }
}

plan_flags() { "$bin/quendra-files" plann "$project/PLANN" | awk -F' [|] ' '$2 == "1.05" { print $4 }'; }

lock_free() {
  "$probe" batchfree || fail "$1: die Kette endet nicht"
  "$probe" pllir "$work/lock_$1.txt" >/dev/null 2>&1 || fail "die Sperrprobe endete nicht sauber ($1)"
  grep -qx "taken" "$work/lock_$1.txt" || { cat "$work/lock_$1.txt"; fail "$1: Position 1.05 blieb gesperrt"; }
}

wait_pdf() {
  wait_for "$project/PDF/1.05.pdf" && [ "$(head -c 5 "$project/PDF/1.05.pdf")" = "%PDF-" ] ||
    fail "$1: die Kette DUVO hat kein PDF geschrieben"
}

# --- 1. No kernel installed; results of an earlier run lie in the folder.
printf 'BeginError\r\nEndError\r\nMyRd     =  999.999\r\nSTALE-ERGEBNIS\r\n' > "$program_dir/ARB3"
printf 'STALE-PROTOKOLL\r\n' > "$program_dir/ARB3.TMP"
run nokernel
grep -q 'Programm "trovix_k" (Rechenkern des Stirnplattenstoßes) ist im Programmverzeichnis' "$work/nokernel.out" || { cat "$work/nokernel.out"; fail "keine Meldung zum fehlenden Rechenkern"; }
listed "Profil   IPE 300" || fail "Eingabe ohne IPE 300"
listed "Berechnung fehlgeschlagen:" || fail "Block 1900 fehlt"
listed "Rechenkern nicht vorhanden" || fail "Grund fehlt"
outcome nokernel fehlgeschlagen "Rechenkern nicht vorhanden"
! listed "STALE\|999.999" || fail "alte Ergebnisse gelistet"
[ ! -e "$program_dir/ARB3" ] && [ ! -e "$program_dir/ARB3.TMP" ] || fail "alte ARB3/ARB3.TMP nicht gelöscht"
[ "$(plan_flags)" = "10000000000000000000" ] || fail "PLANN-Kennung 3 gesetzt: $(plan_flags)"
[ "$(sed -n 19p "$program_dir/arbi" | tr -d '\r')" = "STAVRO.EXE" ] || fail "arbi Zeile 19 nicht STAVRO.EXE"
wait_pdf nokernel
lock_free nokernel

# --- 2. A kernel that ends with a status of its own.
printf '#!/bin/sh\nexit 3\n' > "$program_dir/trovix_k"
chmod +x "$program_dir/trovix_k"
run status
listed "Rechenkern mit Status     3 beendet" || fail "Status des Rechenkerns nicht gelistet"
outcome status fehlgeschlagen "Rechenkern mit Status 3 beendet"
[ "$(plan_flags)" = "10000000000000000000" ] || fail "PLANN-Kennung 3 nach Fehlschlag gesetzt"
lock_free status

# A kernel that ends well but leaves no result file.
printf '#!/bin/sh\nexit 0\n' > "$program_dir/trovix_k"
run noresult
listed "keine Ergebnisdatei ARB3" || fail "fehlende Ergebnisdatei nicht gelistet"
[ "$(plan_flags)" = "10000000000000000000" ] || fail "PLANN-Kennung 3 ohne Ergebnisdatei gesetzt"
lock_free noresult

# --- 3. The real kernel.
cp "$bin/trovix_k" "$program_dir/trovix_k"
run kernel
listing > "$work/kernel.lst"
expect() {
  grep -qF -- "$1" "$work/kernel.lst" || { cat "$work/kernel.lst"; fail "Ergebniszeile fehlt: $1"; }
}
expect "Zug je Schraube NSchrd =      88.652 <= NSchrRd =     178.182 kN"
expect "Abscheren             Vad =       15.000 <= VaRd =       98.000 kN"
expect "Zug ohne Abstützkraft FVerf =       69.132 <= FV =      144.000 kN"
expect "Schubspannung   tauw =      60.338 <= sigwRd =     207.273 N/mm²"
expect "Tragfähigkeit   VzRd =       206.11 >= |Vzd| =        60.00 kN"
expect "Zugkraft des Zugflansches           Zd =       138.26 kN"
! grep -q "nicht erfüllt\|fehlgeschlagen" "$work/kernel.lst" || fail "Nachweis als nicht erfüllt gelistet"
grep -q '^\\  25   0  11dat0005.101' "$work/kernel.lst" || fail "Stirnplattenzeichnung fehlt in der Druckliste"
grep -q '^\\  25   0  11dat0005.102' "$work/kernel.lst" || fail "Nahtzeichnung fehlt in der Druckliste"
for f in dat0005.101 dat0005.102; do
  head -1 "$project/$f" | grep -q "ANFANG METAFILE" || fail "$f ist keine Zeichnung"
done
[ "$(plan_flags)" = "10100000000000000000" ] || fail "PLANN-Kennung 3 nicht gesetzt: $(plan_flags)"
outcome kernel berechnet
# The drawing counter, the first list number (columns 21-25 of record 5 of
# 400 bytes), in the plan list and in "arbi": two drawings.
counter=$(dd if="$project/PLANN" bs=400 skip=4 count=1 2>/dev/null | cut -c21-25)
[ "$counter" = "    2" ] || fail "Zeichnungszähler in PLANN '$counter' statt 2"
[ "$(sed -n 2p "$program_dir/arbi" | cut -c1-5)" = "    2" ] || fail "Zeichnungszähler in arbi nicht 2"
wait_pdf kernel
[ -z "$keep" ] || cp "$project/PDF/1.05.pdf" "$work/Position 1.05.pdf"
lock_free kernel

# --- 4. State 5 (line 22 of "stapcom"): the input alone, no kernel run.
cp "$project/PLANN" "$work/PLANN.before"
sed -i '22s/^[0-9]*/5/' "$program_dir/stapcom"
rm -f "$program_dir/ARB3" "$list"
run output
listed "Profil   IPE 300" || fail "Zustand 5: Eingabe fehlt"
! listed "Ergebnisse\|Meldungen des Rechenkerns" || fail "Zustand 5: mehr als die Eingabe"
[ ! -e "$program_dir/ARB3" ] || fail "Zustand 5: Rechenkern gelaufen"
cmp -s "$project/PLANN" "$work/PLANN.before" || fail "Zustand 5: PLANN geändert"
cmp -s "$program_dir/arbi" "$program_dir/arbi.105" || fail "Zustand 5: arbi zurückgeschrieben"
wait_pdf output
lock_free output
sed -i '22s/^[0-9]*/1/' "$program_dir/stapcom"

# --- 5. Print mode 2 (line 4 of "stapcom"): on to the batch program.
sed -i '4s/^[0-9]*/2/' "$program_dir/stapcom"
run batch
grep -q 'Programm "STAVRO" (Stapelverarbeitung) ist im Programmverzeichnis' "$work/batch.out" || { cat "$work/batch.out"; fail "keine Kette STAVRO"; }
lock_free batch
# A joint that the kernel refuses: on to the batch program all the same.
printf '#!/bin/sh\nexit 3\n' > "$program_dir/trovix_k"
run batchfailed
grep -q 'Programm "STAVRO" (Stapelverarbeitung) ist im Programmverzeichnis' "$work/batchfailed.out" ||
  { cat "$work/batchfailed.out"; fail "keine Kette STAVRO nach Fehlschlag"; }
outcome batchfailed fehlgeschlagen "Rechenkern mit Status 3 beendet"
lock_free batchfailed
cp "$bin/trovix_k" "$program_dir/trovix_k"
sed -i '4s/^[0-9]*/0/' "$program_dir/stapcom"

# --- 6. A design force from the bind table (Myd, cell (1, 1, 2)) as an own
# value: 10 kNm with factor 1 goes into the kernel input, the position's
# data file keeps its typed 40 kNm. By hand the flange force is
# Zd = 10000 / (300 - 10.7) = 34.565 kN, listed as 34.57; the marker Ü1
# stands beside the moment.
: > "$project/dat0005.016"
"$probe" bind 5 1 1 2 || fail "Bindetabelle nicht geschrieben"
run bound
grep -q "^Myd      =   10.000" "$program_dir/arb1" || { cat "$program_dir/arb1"; fail "Myd nicht aus der Bindetabelle"; }
grep -q "^Myd      =   40.000" "$project/dat0005.001" || fail "Datendatei der Position geändert"
# The listing goes into a file first: grep -q ends early, and the pipe's
# writer would fail under pipefail.
listing > "$work/bound.lst"
grep -q "Bemessungsmoment      Myd =       10.000 kNm         Ü1" "$work/bound.lst" ||
  { cat "$work/bound.lst"; fail "Myd mit Lastmarke fehlt"; }
grep -Eq "Zugkraft des Zugflansches +Zd = +34.57 kN" "$work/bound.lst" || { cat "$work/bound.lst"; fail "Zd nicht mit Myd = 10 kNm"; }
! grep -q "fehlgeschlagen" "$work/bound.lst" || fail "mit eigenem Wert nicht berechnet"
lock_free bound
: > "$project/dat0005.016"  # the empty bind table again

# --- 7. The open-error exit: without the listing masks the program ends
# through the failure path of the central open, with exit status 1.
mv "$program_dir/DRELWIKA.MSK" "$work/"
run openerror 1
grep -q "DRELWIKA.MSK" "$work/openerror.out" || { cat "$work/openerror.out"; fail "keine Meldung der fehlenden Masken"; }
lock_free openerror
mv "$work/DRELWIKA.MSK" "$program_dir/"
echo "drelwik4: Position 1.05 berechnet und gelistet"
