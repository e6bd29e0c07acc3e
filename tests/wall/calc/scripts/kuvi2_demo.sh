#!/usr/bin/env bash
# kuvi2 headless on demo walls 1.18 and 1.19 of a fresh demo installation,
# started as the batch list starts it (through "arbi"), with recording
# programs in place of the batch program "STAVRO" and the text output:
#   a) 1.19 with a groundwater line that ends inside the wall (the fixture
#      w19-grundwasser-kurz as its data file): kuvi2 copies the data file to
#      ARB1, the earth-pressure step ends with its message; the print list
#      holds the position description, "Berechnung abgebrochen" and the
#      message; the plan record's print-list flag stays "0", the position is
#      free again, and the chain goes to "STAVRO";
#   b) damaged position data (cut inside W36): the message with the record,
#      no calculation, the same ending;
#   c) position data of an earlier version (ending after W26): the note in
#      the print list, and the calculation runs through;
#   d) kuvi2_probe, kuvi2 with a test-double earth-pressure step that
#      writes groups A to C: the position is locked while it runs; the print
#      list holds the input listing with its system drawing, the sections
#      of wall weight to base pressure with their drawings (the base checks,
#      switched off in the demo, list nothing; the design, code 1 in the
#      demo, lists nothing), one "noch nicht verfügbar" line for each of the
#      three sections not in the build (slip circles, slices, settlement)
#      and ends with control
#      record 2; kuvi.tmp reads back through kuvitmpdump; the plan record
#      reads computed "1" with drawing count 5 (the system, the earth
#      pressure, the resultant, the base pressure and the failure mechanism
#      of the base checks); the chain is "DUVO";
#   e) kuvi2 itself on 1.18: the earth pressure computed, kuvi.tmp with the
#      wall weight and the resultant through the base (x = 21.316, H = 62.86,
#      V = 382.88 kN/m by hand), the earth-pressure resultant 62.86 / 22.88
#      and the base checks in the print list, computed "1", the chain "DUVO";
#   f) kuvi2 on 1.19: the water pressure (45.00 on the back face) and the
#      resultant on the base (H = 86.52, V = 331.85 kN/m by hand) in the
#      print list with six drawings (the water pressure as well).
# Each run notes for the batch program beside "arbi" whether the position
# was computed or failed, and why (the first sentence of its messages).
#   kuvi2_demo.sh BIN_DIR DEMO_SOURCE FIXTURES WORK_DIR KUVI2_PROBE POSITIONS_PROBE
set -euo pipefail
bin=$1
source_dir=$2
fixtures=$3
work=$4
probe=$5
positions_probe=$6
rm -rf "$work"
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen
source "$(dirname "$0")/../../../script_helpers.sh"

# fresh NAME [N]: a new demo installation, "arbi" and "stap" for position
# 1.N (default 1.18; code K.731) as the batch start writes them, recording
# programs; pos is N from then on.
fresh() {
  pos=${2:-18}
  demo_installation "$source_dir" "$work/$1"
  cp "$bin/kuvi2" "$program_dir/"
  cp "$probe" "$program_dir/kuvi2_probe"
  {
    printf '10000000000000000000\r\n'
    printf '%5d' 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0; printf '\r\n'
    printf '%10.3f' 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0; printf '\r\n'
    printf '%5d\r\n' "$pos"
    printf '%5d\r\n' 0
    printf 'Schwergewichtsmauer, Sand\r\n'
    printf 'Block 3,00 x 5,00 m, ohne Grundwasser\r\n'
    printf '\r\n'
    printf '%-16s\r\n' "1.$pos"
    printf 'dat00%s.000   \r\n' "$pos"
    printf 'K.731\r\n'
    printf '%5d\r\n' 1
    printf '1.00 \r\n'
    printf 'ST\x9aTZBAUWERKE                                     \r\n'
    printf 'dat00%s.003   \r\n' "$pos"
    printf '              \r\n'
    printf '              \r\n'
    printf 'C:\\QUENDRA\\W1\\D1\\\r\n'
    printf 'kuvi1.EXE   \r\n'
    printf '              \r\n'
  } > "$program_dir/arbi"
  {
    printf '%-16s%-5s%4d   0       ' "1.$pos" K.731 "$pos"
    for _ in $(seq 2 60); do printf 'xxxxxxxxxxxxxxxxxxxxxxxxx           '; done
  } > "$program_dir/stap"
  for p in STAVRO Textavo32; do
    printf '#!/bin/sh\necho "%s $*" > "%s/%s.started"\n' "$p" "$work/$1" "$p" > "$program_dir/$p"
    chmod +x "$program_dir/$p"
  done
}

run() {
  printf 'wait 1\n' > "$work/$1.script"
  (cd "$program_dir" && timeout 120 "./$2" --script "$work/$1.script") > "$work/$1.out" 2>&1 ||
    { cat "$work/$1.out"; fail "$2 endete mit Fehler ($1)"; }
}

started() {
  wait_for "$work/$1/$2.started" && return 0
  cat "$work/$1.out"
  fail "$2 nicht gestartet ($1)"
}

print_list() { iconv -f CP850 -t UTF-8 "$project/dat00$pos.003" | tr -d '\r' > "$work/$1.list"; }
listed() { grep -qF -- "$2" "$work/$1.list" || { cat "$work/$1.list"; fail "Druckliste ($1) ohne: $2"; }; }

# The print-list flag (code 3) and the drawing counter (columns 21-25) of
# the position's record of the plan list.
plan_record() {
  flags=$("$bin/quendra-files" plann "$project/PLANN" | awk -F' [|] ' -v p="1.$pos" '$2 == p { print $4 }')
  counter=$(dd if="$project/PLANN" bs=400 skip=$((pos - 1)) count=1 2>/dev/null | cut -c21-25)
}

# lock_free NAME: the position free once the recording program that the
# batch lock was handed on to has ended.
lock_free() {
  "$positions_probe" batchfree || fail "die gestartete Aufzeichnung endet nicht ($1)"
  "$positions_probe" pllir "$work/lock_$1.txt" > /dev/null 2>&1 || true
  grep -qx "taken" "$work/lock_$1.txt" || { cat "$work/lock_$1.txt"; fail "Position 1.$pos blieb gesperrt ($1)"; }
}

# cut_records FILE N BYTES: the unformatted sequential FILE cut BYTES bytes
# into its record N (0-based; BYTES 0 cuts before it), the records found by
# walking their segments (lead byte, data, lead byte; 0x81 a full segment
# that goes on).
cut_records() {
  python3 - "$1" "$2" "$3" <<'PY'
import sys
path, n, extra = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
data = open(path, 'rb').read()
starts, at = [], 1
while data[at] != 0x82:
    starts.append(at)
    while True:
        lead = data[at]
        at += (128 if lead == 0x81 else lead) + 2
        if lead != 0x81:
            break
open(path, 'wb').write(data[:starts[n] + extra])
PY
}

# The outcome noted for the batch program beside "arbi": RESULT [REASON].
outcome() {
  local note="$program_dir/berechnung.txt"
  [ "$(sed -n 3p "$note" 2>/dev/null)" = "Ergebnis: $2" ] || { cat "$note"; fail "Ergebnis für das Stapelprogramm ($1)"; }
  [ -z "${3:-}" ] || [ "$(sed -n 4p "$note")" = "Grund: $3" ] || { cat "$note"; fail "Grund für das Stapelprogramm ($1)"; }
}

# failed NAME: what every failed calculation leaves.
failed() {
  outcome "$1" fehlgeschlagen
  plan_record
  [ "${flags:2:1}" = 0 ] || fail "Kennung der Druckliste gesetzt ($1): $flags"
  [ "$counter" = "    0" ] || fail "Zeichnungszähler '$counter' ($1)"
  [ "$(sed -n 19p "$program_dir/arbi" | tr -d '\r')" = "STAVRO.EXE" ] || fail "arbi Zeile 19 ($1)"
  started "$1" STAVRO
  [ ! -f "$work/$1/Textavo32.started" ] || fail "Textausgabe gestartet ($1)"
  lock_free "$1"
}

# computed NAME DRAWINGS: what every computed position leaves.
computed() {
  outcome "$1" berechnet
  print_list "$1"
  if grep -q "Berechnung abgebrochen\|unvollständig" "$work/$1.list"; then fail "als abgebrochen gelistet ($1)"; fi
  [ "$(tail -1 "$work/$1.list")" = '\   2   0   1 ' ] || fail "die Druckliste endet nicht mit dem Steuersatz 2 ($1)"
  plan_record
  [ "$flags" = "10100000000000000000" ] || fail "Kennung der Druckliste nicht gesetzt ($1): $flags"
  [ "$counter" = "$(printf '%5d' "$2")" ] || fail "Zeichnungszähler '$counter' ($1)"
  started "$1" Textavo32
  [ ! -f "$work/$1/STAVRO.started" ] || fail "Stapelprogramm gestartet ($1)"
  lock_free "$1"
}

# a) 1.19 with a groundwater line that ends inside the wall.
fresh a 19
cp "$fixtures/w19-grundwasser-kurz.wanddat" "$project/dat0019.001"
run a kuvi2
cmp -s "$project/dat0019.001" "$program_dir/ARB1" || cmp -s "$project/dat0019.001" "$program_dir/arb1" ||
  fail "ARB1 ist nicht die Datendatei der Position (a)"
print_list a
listed a "POS.: 1.19"
listed a "Berechnung abgebrochen"
listed a "Die Grundwasserlinie schneidet das Wandpolygon nicht in"
outcome a fehlgeschlagen "Die Grundwasserlinie schneidet das Wandpolygon nicht in genau zwei Punkten (vorn und hinten)."
[ "$(tail -1 "$work/a.list")" = '\   2   0   1 ' ] || fail "die Druckliste endet nicht mit dem Steuersatz 2 (a)"
failed a

# b) Damaged position data: 1.18 cut inside W36.
fresh b
# W1-W3, W4, W5, 4 x W6, W7, W8, W9, W10 (1 + 4 + 1 + 2), W11, 20 x W12,
# W17, W18, 4 x W19, W20, 40 x W21, W22 to W30 (9), W33 to W35 (3): W36.
cut_records "$project/dat0018.001" $((3 + 1 + 1 + 4 + 1 + 1 + 1 + 8 + 1 + 20 + 1 + 1 + 4 + 1 + 40 + 9 + 3)) 6
run b kuvi2
print_list b
listed b "Die Positionsdaten sind beschädigt (Satz W36)."
listed b "Berechnung abgebrochen"
outcome b fehlgeschlagen "Die Positionsdaten sind beschädigt (Satz W36)."
if grep -q "Wandgewicht und Bodenkörper" "$work/b.list"; then fail "mit beschädigten Positionsdaten gerechnet (b)"; fi
failed b

# c) An earlier version: 1.18 ending after W26.
fresh c
# W1 to W26 (see b).
cut_records "$project/dat0018.001" $((3 + 1 + 1 + 4 + 1 + 1 + 1 + 8 + 1 + 20 + 1 + 1 + 4 + 1 + 40 + 5)) 0
run c kuvi2
print_list c
listed c "Die Positionsdaten einer früheren Version wurden mit Vorgabewerten ergänzt."
listed c "Eigengewicht der Wand         [kN/m]       360.00"
computed c 5

# d) A test-double earth-pressure step: the road of a successful run.
fresh d
export QUENDRA_PROBE_LOCK_NOTE="$work/d.lock"
run d kuvi2_probe
unset QUENDRA_PROBE_LOCK_NOTE
[ -s "$work/d.lock" ] || fail "die Position war während der Rechnung nicht gesperrt (d)"
print_list d
# Every section of the listing is built; the demo wall asks for no slip
# circles and no settlement, so their sections list nothing.
if grep -q 'noch nicht verfügbar' "$work/d.list"; then
  cat "$work/d.list"; fail "ein Abschnitt als nicht verfügbar gelistet (d)"
fi
for line in "Wandquerschnitt" "Sohlfuge von Punkt      2 bis Punkt    3" "Systemskizze" \
            "Eigengewicht der Wand         [kN/m]       360.00" \
            "Mittlere Sohlpressung auf der wirksamen Breite   [kN/m²]   120.00"; do
  listed d "$line"
done
if grep -q "Berechnung abgebrochen\|unvollständig" "$work/d.list"; then fail "als abgebrochen gelistet (d)"; fi
[ "$(tail -1 "$work/d.list")" = '\   2   0   1 ' ] || fail "die Druckliste endet nicht mit dem Steuersatz 2 (d)"
"$bin/kuvitmpdump" "$project/kuvi.tmp" "$project/dat0018.001" > "$work/d.dump" || fail "kuvitmpdump (d)"
for line in "A1 area=15 weight=360" "B x=21.5 y=10 H=0 V=360 on_base=1" "C mean=120 toe_x=20 toe_y=10 toe_p1=120 toe_p2=0 toe_normal=120 heel_x=23 heel_y=10 heel_p1=120 heel_p2=0 heel_normal=120"; do
  grep -qxF "$line" "$work/d.dump" || { cat "$work/d.dump"; fail "kuvi.tmp ohne: $line (d)"; }
done
plan_record
[ "$flags" = "10100000000000000000" ] || fail "Kennung der Druckliste nicht gesetzt (d): $flags"
[ "$counter" = "    5" ] || fail "Zeichnungszähler '$counter' (d)"
started d Textavo32
[ ! -f "$work/d/STAVRO.started" ] || fail "Stapelprogramm gestartet (d)"
lock_free d

# e) kuvi2 computes 1.18.
fresh e
run e kuvi2
computed e 5
listed e "Kraft                 H, V [kN/m]         62.86     22.88"
# The base checks of 1.18 by DIN 4017 (hand values: sigma_f = 507.5 kN/m²,
# eta = 3.49, sliding tan 30 / tan 9.32 = 3.52, e = 0.184 m in the kern).
listed e "Grundbruchsicherheit eta =          3.49"
listed e "Gleiten: eta_g =     3.517"
listed e "e [m]    .184      im Kern: e <= b/6"
"$bin/kuvitmpdump" "$project/kuvi.tmp" "$project/dat0018.001" > "$work/e.dump" || fail "kuvitmpdump (e)"
grep -qxF "A1 area=-15 weight=360" "$work/e.dump" || { cat "$work/e.dump"; fail "kuvi.tmp ohne die Wand (e)"; }
grep -qxF "A5 n=20" "$work/e.dump" || fail "kuvi.tmp ohne die 20 Schritte (e)"
B=$(grep "^B " "$work/e.dump")
awk -v x="$(field "$B" x)" -v H="$(field "$B" H)" -v V="$(field "$B" V)" -v on="$(field "$B" on_base)" 'BEGIN {
  ok = (x - 21.316)^2 < 0.002^2 && (H - 62.86)^2 < (0.002 * 62.86)^2 && (V - 382.88)^2 < (0.002 * 382.88)^2 && on == 1
  exit ok ? 0 : 1 }' || fail "Resultierende in der Sohle: $B (e)"

# f) kuvi2 computes 1.19.
fresh f 19
run f kuvi2
computed f 6
listed f "   23.00     11.00                   45.00              .00"
listed f "Kraft                 H, V [kN/m]      86.52         331.85"
echo "kuvi2_demo: alles in Ordnung"
