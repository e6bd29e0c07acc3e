#!/usr/bin/env bash
# Load transfer in the test input qprobe1, run headless from its scripts on
# a fresh demo installation with the fixture project W2 added:
# new_position, then bind (the point loads of 1.03 bound to support forces
# of 1.02 and of 2.01 in W2, saved and reopened), the removal of a binding,
# a source without load-transfer data, batch (qprobe2 computes with the
# transferred load and lists it in the print list) and l_key (a value of
# 1.02 picked with "L").
#   load_transfer_scripts.sh BIN_DIR DEMO_SOURCE W2_SOURCE WORK_DIR LOCK_PROBE
# Each chained qprobe2 is waited for until its chain holds the batch lock
# no more (LOCK_PROBE, positions_probe of the tests).
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../script_helpers.sh"
. "$(dirname "${BASH_SOURCE[0]}")/qprobe1_run.sh"
bin=$1
source_dir=$2
w2_dir=$3
work=$4
probe=$5
scripts=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work/dumps"
"$bin/mkdemo" "$source_dir" "$work/demo" >/dev/null
"$bin/mkdemo" "$w2_dir" "$work/demo" >/dev/null
export QUENDRA_DRIVE_C="$work/demo/C"
export QT_QPA_PLATFORM=offscreen
program_dir="$QUENDRA_DRIVE_C/QUENDRA/P1W"
project="$QUENDRA_DRIVE_C/QUENDRA/W1/D1"
cp "$bin/qprobe1" "$bin/qprobe2" "$program_dir/"

row_of() { sed -n "${2}p" "$1"; }
# chain_ended NAME: the qprobe2 chained from the batch start of the run
# NAME has ended (its exit dump is its last file), its chain holds the
# batch lock no more, and the position is free again.
chain_ended() {
  wait_for "$work/dumps/qprobe2.exit.txt" || { cat "$work/$1.out"; fail "qprobe2 nicht gestartet ($1)"; }
  "$probe" batchfree || fail "die Kette von qprobe2 endet nicht ($1)"
  [ ! -s "$project/pos0003.lck" ] || fail "qprobe2 hat die Position nicht freigegeben ($1)"
}
bind_cells() { "$bin/quendra-files" bind "$project/dat0003.016"; }

run new "$scripts/new_position.script"

# --- bind.script ------------------------------------------------------------
run bind "$scripts/bind.script"
# F1 (row 10, columns 25-34) and F2 (row 11) show their markers ending at
# the field's last column.
[ "$(row_of "$work/dumps/bind_marked.txt" 10 | cut -c25-34)" = "        V1" ] ||
  { cat "$work/dumps/bind_marked.txt"; fail "F1 ohne Marke V1"; }
[ "$(row_of "$work/dumps/bind_marked.txt" 11 | cut -c25-34)" = "        V2" ] ||
  fail "F2 hat die Bindung von F1 nicht mit der nächsten freien Nummer übernommen"
# Dialog 122: the title with the marker, the value 27 kN x 1.5 = 40.50 kN.
grep -q 'Dialog 122 "Lastübernahme V1":    40.50 \[kN\]' "$work/bind.out" ||
  { cat "$work/bind.out"; fail "Dialog 122 ohne Titel V1 und Wert 40.50 kN"; }
# Reopened after the save: both bindings are back.
[ "$(row_of "$work/dumps/bind_reopened.txt" 10 | cut -c25-34)" = "        V1" ] ||
  { cat "$work/dumps/bind_reopened.txt"; fail "nach dem Öffnen F1 ohne V1"; }
[ "$(row_of "$work/dumps/bind_reopened.txt" 11 | cut -c25-34)" = "        V2" ] || fail "nach dem Öffnen F2 ohne V2"
# F2 freed and bound again through Ctrl+L to 2.01 of W2: its number again;
# 20 kN x 1 in the dialog after the next reopen.
[ "$(row_of "$work/dumps/bind_w2.txt" 11 | cut -c25-34)" = "        V2" ] || fail "F2 nach Strg+L ohne V2"
grep -q 'Dialog 122 "Lastübernahme V2":    20.00 \[kN\]' "$work/bind.out" || fail "Dialog 122 der Bindung an W2"
cat > "$work/bind.expected" <<'EOF'
1 1 1 | 1 | 0 0 0 | 1.5 | 0 | dat0002
1 2 1 | 2 | 1 0 0 | 1 | 0 | ..\..\W2\D1\dat0001
EOF
bind_cells > "$work/bind.cells" || fail "quendra-files bind"
diff "$work/bind.expected" "$work/bind.cells" || fail "Bindungstabelle dat0003.016 nach bind.script"
echo "bind: F1 an 1.02, F2 an 2.01 (W2) gebunden, gesichert und wieder geöffnet"

# --- a source without load-transfer data: "nicht vorhanden" ---------------
mv "$project/dat0002.017" "$work/dat0002.017"
cat > "$work/missing.src" <<'EOF'
text 2
key Enter
text 1.03
key Enter
key Enter
key Enter
key PgDn
key Enter
click 33 10
button ok
key Esc
key Esc
EOF
run missing "$work/missing.src"
mv "$work/dat0002.017" "$project/dat0002.017"
grep -q 'Dialog 122 "Lastübernahme V1": nicht vorhanden' "$work/missing.out" ||
  { cat "$work/missing.out"; fail "Quelle ohne Lastweiterleitung nicht als \"nicht vorhanden\""; }
echo "Quelle ohne .017: nicht vorhanden"

# --- control 1021: the binding of F2 removed when the field is left --------
cat > "$work/remove.src" <<'EOF'
text 2
key Enter
text 1.03
key Enter
key Enter
key Enter
key PgDn
key Enter
click 34 11
button remove
key Enter
dump @DUMP@/removed.txt
key Enter
key Esc
EOF
run remove "$work/remove.src"
[ "$(row_of "$work/dumps/removed.txt" 11 | cut -c25-34)" = "      .000" ] ||
  { cat "$work/dumps/removed.txt"; fail "F2 nach dem Entfernen nicht frei"; }
echo "1 1 1 | 1 | 0 0 0 | 1.5 | 0 | dat0002" > "$work/remove.expected"
bind_cells > "$work/remove.cells" || fail "quendra-files bind"
diff "$work/remove.expected" "$work/remove.cells" || fail "Bindungstabelle nach dem Entfernen"
echo "Entfernen: F2 frei, F1 bleibt gebunden"

# --- batch.script: qprobe2 with the transferred load -----------------------
printf 'wait 1\n' > "$work/qprobe2.script"
export QUENDRA_SCRIPT_QPROBE2="$work/qprobe2.script"
export QUENDRA_EXIT_DUMP_QPROBE2="$work/dumps/qprobe2.exit.txt"
run batch "$scripts/batch.script"
chain_ended batch
# L = 5 m, q = 4.2 kN/m, F1 = 27 kN x 1.5 = 40.5 kN at L/3, F2 = 0:
#   A = q L/2 + 2/3 F1 = 10.5 + 27 = 37.5 kN, B = 10.5 + 13.5 = 24 kN;
#   the shear changes sign under F1, max M = A L/3 - q (L/3)^2 / 2
#   = 62.5 - 5.833 = 56.667 kNm.
grep -q "max M          M     56.667" "$project/DAT0003.007" || { cat "$project/DAT0003.007"; fail "max M mit F1"; }
grep -q "Auflager A     V     37.500" "$project/DAT0003.007" || fail "Auflager A mit F1"
grep -q "Auflager B     V     24.000" "$project/DAT0003.007" || fail "Auflager B mit F1"
list="$project/dat0003.003"
iconv -f CP850 -t UTF-8 "$list" > "$work/dat0003.003.utf8"
grep -q "F1 =    40.500 kN" "$work/dat0003.003.utf8" || { cat "$work/dat0003.003.utf8"; fail "F1 in der Druckliste"; }
# The transferred load: the heading volume - group - project, the value
# line (27 kN of 1.02) and the factor line (x 1.5 = 40.5 kN).
grep -qx " C:.QUENDRA - Plan 1 - Demoprojekt Bürohaus Süd"$'\r' "$work/dat0003.003.utf8" ||
  { cat "$work/dat0003.003.utf8"; fail "Überschrift der übernommenen Lasten"; }
grep -qx " V1     1.02         Gleichlast   Ri-Z Nr.1    Fz            27.00"$'\r' "$work/dat0003.003.utf8" ||
  fail "Wertzeile der übernommenen Last"
grep -qx "                                          Faktor  1.500      40.50"$'\r' "$work/dat0003.003.utf8" ||
  fail "Faktorzeile der übernommenen Last"
echo "batch: qprobe2 rechnet mit F1 = 40.5 kN und listet die übernommene Last"

# --- l_key.script: a value of 1.02 picked with "L" -------------------------
cp "$program_dir/POS_DUM" "$work/POS_DUM.before" 2>/dev/null || true
{ cat "$scripts/l_key.script"; echo "dump @DUMP@/l_picked.txt"; echo "key Esc"; echo "answer no"; echo "key Esc"; } \
  > "$work/l_key.src"
run l_key "$work/l_key.src"
grep -q " 1.02" "$work/dumps/l_positions.txt" || { cat "$work/dumps/l_positions.txt"; fail "1.02 nicht in der Liste"; }
grep -q " Auflager A      =   27.000" "$work/dumps/l_values.txt" ||
  { cat "$work/dumps/l_values.txt"; fail "Werte von 1.02 nicht angeboten"; }
grep -q "max M" "$work/dumps/l_values.txt" && fail "Filter V: max M angeboten"
[ "$(row_of "$work/dumps/l_picked.txt" 11 | cut -c25-34)" = "    27.000" ] ||
  { cat "$work/dumps/l_picked.txt"; fail "der gewählte Wert steht nicht im Feld F2"; }
if [ -e "$work/POS_DUM.before" ]; then
  cmp -s "$work/POS_DUM.before" "$program_dir/POS_DUM" || fail "POS_DUM verändert"
fi
echo "l_key: Auflager A von 1.02 in F2 übernommen"

# --- an own value with a factor: 4.0 x 2.5 = 10 kN in F2 --------------------
cat > "$work/own.src" <<'EOF'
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
key Down
key Ctrl+L
transfer own 4.0 2.5
dump @DUMP@/own.txt
click 34 11
button ok
key Enter
key Esc
EOF
run own "$work/own.src"
# U-umlaut and "1" in columns 33-34 (the dump is UTF-8: compared as text).
[ "$(row_of "$work/dumps/own.txt" 11)" = "  F2 bei 2L/3 [kN]:             Ü1" ] ||
  { cat "$work/dumps/own.txt"; fail "F2 ohne Marke Ü1 des eigenen Werts"; }
grep -q 'Dialog 122 "Eigener Wert Ü1":    10.00 \[kN\]' "$work/own.out" ||
  { cat "$work/own.out"; fail "Dialog 122 des eigenen Werts"; }
bind_cells > "$work/own.cells" || fail "quendra-files bind"
grep -q "^1 2 1 | -1 | 0 0 0 | 2.5 | 4 | " "$work/own.cells" || { cat "$work/own.cells"; fail "eigener Wert nicht gesichert"; }
echo "eigener Wert: 4.0 x 2.5 = 10.00 kN in F2"

# --- batch.script again: F1 = 40.5 kN bound, F2 = 10 kN own value ----------
rm -f "$project/DAT0003.007" "$work/dumps/qprobe2.exit.txt"
run batch_own "$scripts/batch.script"
chain_ended batch_own
# A = 10.5 + 2/3 40.5 + 1/3 10 = 40.833 kN, B = 10.5 + 13.5 + 6.667 = 30.667 kN;
# the shear changes sign under F1: max M = 40.833 x 5/3 - 4.2 (5/3)^2 / 2
# = 68.056 - 5.833 = 62.222 kNm (under F2: 45.278).
grep -q "max M          M     62.222" "$project/DAT0003.007" || { cat "$project/DAT0003.007"; fail "max M mit F1 und F2"; }
grep -q "Auflager A     V     40.833" "$project/DAT0003.007" || fail "Auflager A mit F1 und F2"
grep -q "Auflager B     V     30.667" "$project/DAT0003.007" || fail "Auflager B mit F1 und F2"
iconv -f CP850 -t UTF-8 "$project/dat0003.003" > "$work/dat0003.003.own.utf8"
grep -q "Faktor  2.500      10.00" "$work/dat0003.003.own.utf8" ||
  { cat "$work/dat0003.003.own.utf8"; fail "Faktorzeile des eigenen Werts"; }
echo "batch: qprobe2 rechnet mit F1 = 40.5 kN (gebunden) und F2 = 10 kN (eigener Wert)"

# --- batch.script with the source of F1 gone: no calculation --------------
# A bound load whose source published nothing is never taken as 0.
mv "$project/dat0002.017" "$work/dat0002.017"
rm -f "$project/DAT0003.007" "$work/dumps/qprobe2.exit.txt"
run batch_missing "$scripts/batch.script"
chain_ended batch_missing
mv "$work/dat0002.017" "$project/dat0002.017"
[ ! -e "$project/DAT0003.007" ] || { cat "$project/DAT0003.007"; fail "gerechnet ohne die Last der Quelle"; }
grep -q "Einzellast F1 ist nicht vorhanden" "$work/batch_missing.out" ||
  { cat "$work/batch_missing.out"; fail "keine Meldung zur fehlenden übernommenen Last"; }
echo "batch: ohne die Lastweiterleitung der Quelle keine Berechnung"

# --- a binding made before Esc is kept by the temporary save ---------------
cat > "$work/temporary.src" <<'EOF'
text 2
key Enter
text 1.03
key Enter
key Enter
key Enter
key PgDn
key Enter
click 34 11
button remove
key Ctrl+L
transfer bind 2.01 "Ri-Z Nr.1" "Gleichlast" Fz 2
key Esc
answer yes
key Esc
EOF
run temporary "$work/temporary.src"
bind_cells > "$work/temporary.cells" || fail "quendra-files bind"
# F2 (an own value before: the lowest free bound number, 2) bound to
# support 1 of 2.01 with factor 2.
line=$(grep "^1 2 1 " "$work/temporary.cells" || true)
[ "${line%% | *}" = "1 2 1" ] && [ "$(echo "$line" | cut -d'|' -f2-4)" = " 2 | 0 0 0 | 2 " ] &&
  [ "${line##* | }" = '..\..\W2\D1\dat0001' ] || { cat "$work/temporary.cells"; fail "Bindung der Zwischenspeicherung fehlt"; }
grep -q "^1 1 1 | 1 | 0 0 0 | 1.5 | 0 | dat0002$" "$work/temporary.cells" || fail "F1 nach der Zwischenspeicherung"
echo "Zwischenspeicherung: die Bindung von F2 an W2 bleibt erhalten"
