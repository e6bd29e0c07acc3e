#!/usr/bin/env bash
# drelwik4 headless on demo joint 1.08, whose shear force Vzd (bind cell
# (1, 3, 1)) is bound to the force Fz of support "Ri-Z Nr.1" of beam 1.01.
# The demo beam holds the names of its reactions only (not computed), so
# the project test asks whether to recompute it:
#   - answer No: the program ends; no print list of 1.08, no "Arb_LW", no
#     hand-over files of 1.01;
#   - answer Yes: the hand-over to the beam's calculation program: the
#     files with codes 30 (a byte copy of arbi.108) and 31 of 1.01,
#     "Arb_LW" with "1.08", "arbi" for 1.01; kavo2 is not installed;
#   - bound to the computed test beam 1.02 instead (A = q L / 2 =
#     9 * 6 / 2 = 27 kN): the stale cell is refreshed and the joint is
#     computed with Vzd = 27 kN; by hand the shear per bolt is
#     27 / 4 = 6.750 kN and the web weld stress 27000 / 994.4 = 27.152
#     N/mm2 (AwQ as in drelwik4_chain.sh).
#   - a bound value too wide for the kernel input: not computed, the
#     reason in the report;
#   - coming back (the caller's arbi restored from the file with code 30)
#     while another program holds the joint: the lock message, no report;
#   drelwik4_loadtransfer.sh BIN_DIR DEMO_SOURCE WORK_DIR LOCK_PROBE
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../script_helpers.sh"
bin=$1
source_dir=$2
work=$3
probe=$4
rm -rf "$work"
mkdir -p "$work"

# A demo installation from the source folder into $work/NAME.
make_demo() {
  "$bin/mkdemo" "$1" "$work/$2" >/dev/null || fail "mkdemo $2"
  cp "$bin/drelwik4" "$bin/Textavo32" "$bin/trovix_k" "$work/$2/C/QUENDRA/P1W/"
}

# One run of drelwik4 on demo NAME from arbi.108 with the given answer.
run() {
  local demo=$1 name=$2 answer=$3
  export QUENDRA_DRIVE_C="$work/$demo/C"
  export QT_QPA_PLATFORM=offscreen
  program_dir="$QUENDRA_DRIVE_C/QUENDRA/P1W"
  project="$QUENDRA_DRIVE_C/QUENDRA/W1/D1"
  [ "${keep_arbi:-}" = 1 ] || cp "$program_dir/arbi.108" "$program_dir/arbi"
  {
    printf '%-16s%-5s%4d   0       ' 1.08 K.206 8
    for _ in $(seq 2 60); do printf 'xxxxxxxxxxxxxxxxxxxxxxxxx           '; done
  } > "$program_dir/stap"
  printf 'answer %s\nwait 1\n' "$answer" > "$work/$name.script"
  run_in "$program_dir" 0 "$work/$name.out" timeout 120 ./drelwik4 --script "$work/$name.script"
}

make_demo "$source_dir" demo

# --- 1. The answer No.
run demo no no
grep -q "Lastübernahme" "$work/no.out" || { cat "$work/no.out"; fail "No: keine Frage 1201"; }
[ ! -e "$project/dat0008.003" ] || fail "No: Druckliste von 1.08 geschrieben"
[ ! -e "$program_dir/Arb_LW" ] || fail "No: Arb_LW geblieben"
[ ! -e "$project/dat0001.030" ] && [ ! -e "$project/dat0001.031" ] || fail "No: Übergabedateien von 1.01"
[ ! -e "$program_dir/ARB3" ] || fail "No: Rechenkern gelaufen"

# --- 2. The answer Yes: the hand-over to the beam's calculation.
run demo yes yes
cmp -s "$project/dat0001.030" "$program_dir/arbi.108" || fail "Yes: dat0001.030 ist keine Kopie von arbi.108"
tr -d '\r' < "$project/dat0001.031" | sed -n 1p | grep -q '^C:\\QUENDRA\\W1\\D1\\dat0008.001 *$' ||
  { cat "$project/dat0001.031"; fail "Yes: dat0001.031 Zeile 1"; }
tr -d '\r' < "$project/dat0001.031" | sed -n 2p | grep -q '^drelwik4.exe *$' || fail "Yes: dat0001.031 Zeile 2"
[ "$(tr -d '\r' < "$program_dir/Arb_LW" | sed 's/ *$//')" = "1.08" ] || fail "Yes: Arb_LW nennt nicht 1.08"
[ "$(tr -d '\r' < "$program_dir/arbi" | sed -n 9p | sed 's/ *$//')" = "1.01" ] || fail "Yes: arbi nennt nicht 1.01"
grep -q 'Das Programm "kavo2" (Berechnung der Stahlträger) ist im Programmverzeichnis' "$work/yes.out" ||
  { cat "$work/yes.out"; fail "Yes: keine Meldung zu kavo2"; }
[ ! -e "$project/dat0008.003" ] || fail "Yes: Druckliste von 1.08 vor der Übergabe"

# --- 3. Back from the beam's program, as its project test restores arbi,
# while another program holds the joint: it is not taken over.
cp "$project/dat0001.030" "$program_dir/arbi"
"$probe" hold 8 Bernd "$work/ready" > /dev/null 2>&1 &
holder=$!
wait_for "$work/ready" || true
keep_arbi=1 run demo locked yes
kill "$holder" 2>/dev/null || true
wait "$holder" 2>/dev/null || true
grep -q "von einem anderen Programm bearbeitet (Benutzer: Bernd)" "$work/locked.out" ||
  { cat "$work/locked.out"; fail "Gesperrt: keine Sperrmeldung"; }
[ ! -e "$project/dat0008.003" ] || fail "Gesperrt: Druckliste von 1.08 geschrieben"
[ ! -e "$program_dir/ARB3" ] || fail "Gesperrt: Rechenkern gelaufen"

# --- 4. Bound to the computed test beam 1.02: computed with its reaction.
mkdir -p "$work/data"
cp -r "$source_dir/.." "$work/data/shipped"
sed -i 's/^zelle 1 3 1 .*/zelle 1 3 1 | 1 | 0 0 0 | 1.0 | 0.0 | dat0002/' \
  "$work/data/shipped/demo/C/QUENDRA/W1/D1/dat0008.016.src"
make_demo "$work/data/shipped/demo" computed
run computed computed yes
list="$project/dat0008.003"
[ -e "$list" ] || { cat "$work/computed.out"; fail "Quelle mit Werten: keine Druckliste"; }
iconv -f CP850 -t UTF-8 "$list" | tr -d '\r' > "$work/computed.lst"
expect() { grep -Eq -- "$1" "$work/computed.lst" || { cat "$work/computed.lst"; fail "$2"; }; }
expect "Vzd = +27\.000 kN +V1" "Vzd aus der Lastübernahme mit Marke fehlt"
expect "Abscheren +Vad = +6\.750" "Abscheren nicht mit Vzd = 27 kN"
expect "tauw = +27\.152" "Nahtspannung nicht mit Vzd = 27 kN"
! grep -q "fehlgeschlagen" "$work/computed.lst" || fail "Quelle mit Werten: nicht berechnet"
"$bin/quendra-files" bind "$project/dat0008.016" > "$work/bind.txt"
grep -q "| 27 |" "$work/bind.txt" ||
  { "$bin/quendra-files" bind "$project/dat0008.016"; fail "Zelle nicht aufgefrischt"; }
grep -q "^Vzd      =   60.000" "$project/dat0008.001" || fail "Datendatei der Position geändert"
[ ! -e "$program_dir/Arb_LW" ] || fail "Quelle mit Werten: Arb_LW angelegt"

# --- 5. A bound value too wide for the kernel input (27 kN times the factor
# 10^6): not computed, the reason in the report, arb1 as it was copied.
sed -i 's/^zelle 1 3 1 .*/zelle 1 3 1 | 1 | 0 0 0 | 1000000.0 | 0.0 | dat0002/' \
  "$work/data/shipped/demo/C/QUENDRA/W1/D1/dat0008.016.src"
make_demo "$work/data/shipped/demo" wide
run wide wide yes
LC_ALL=C grep -q "ARB1 FEHLER: Vzd aus der Last.bernahme: Wert nicht darstellbar" "$work/wide.out" ||
  { cat "$work/wide.out"; fail "Zu breit: keine Meldung"; }
iconv -f CP850 -t UTF-8 "$project/dat0008.003" | tr -d '\r' > "$work/wide.lst"
grep -q "Bemessungsschnittgröße aus der Lastübernahme nicht verfügbar" "$work/wide.lst" ||
  { cat "$work/wide.lst"; fail "Zu breit: Grund fehlt"; }
! grep -q "Ergebnisse" "$work/wide.lst" || fail "Zu breit: trotzdem berechnet"
cmp -s "$program_dir/arb1" "$project/dat0008.001" || fail "Zu breit: arb1 geändert"
echo "drelwik4 mit Lastübernahme: in Ordnung"
