#!/usr/bin/env bash
# kuvitmpdump on the fixture scratch files with their position data: the
# committed dumps (whose values the group-reader test compares with what
# RDERGE loads); a file cut inside the earth-pressure list and one with a
# count beyond its capacity end with exit 1 and the record number; bad
# arguments give 2.
#   kuvitmpdump_test.sh BIN_DIR FIXTURES WORK_DIR
set -euo pipefail
bin=$1
fixtures=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
source "$(dirname "$0")/../../../script_helpers.sh"

for f in full plain given no_iteration; do
  "$bin/kuvitmpdump" "$fixtures/$f.tmp" "$fixtures/$f.wanddat" > "$work/$f.dump" || fail "kuvitmpdump $f"
  diff -u "$fixtures/$f.dump" "$work/$f.dump" || fail "Ausgabe weicht ab: $f"
done

# The records of full.tmp: marker byte, then per record lead byte, data,
# lead byte (all records here are shorter than 128 bytes).
python3 - "$fixtures/full.tmp" "$work/cut.tmp" "$work/over.tmp" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
starts, at = [], 1
while data[at] != 0x82:
    starts.append(at)
    at += data[at] + 2
# Records 1 to 11: A1, A2 (count and 2), A3 (1 and 5), A4; then the count
# of A5 and its first step (records 12, 13): cut behind them, two steps
# missing.
open(sys.argv[2], "wb").write(data[:starts[13]] + b"\x82")
# The count of A2 (record 2) raised to 31.
over = bytearray(data)
over[starts[1] + 1] = 31
open(sys.argv[3], 'wb').write(bytes(over))
PY
set +e
"$bin/kuvitmpdump" "$work/cut.tmp" "$fixtures/full.wanddat" > "$work/cut.dump" 2> "$work/cut.err"
rc_cut=$?
"$bin/kuvitmpdump" "$work/over.tmp" "$fixtures/full.wanddat" > "$work/over.dump" 2> "$work/over.err"
rc_over=$?
"$bin/kuvitmpdump" "$fixtures/full.tmp" > /dev/null 2>&1
rc_args=$?
set -e
[ "$rc_cut" = 1 ] || fail "abgeschnittene Datei: Exit $rc_cut"
grep -qxF 'kuvi.tmp endet vor Satz 14 (A5)' "$work/cut.err" || fail "Meldung: $(cat "$work/cut.err")"
[ "$(tail -1 "$work/cut.dump")" = "A5 x=3 y=5 dx=0 dy=-0.25 direction=0.5 magnitude=1.25 H=1 V=0.5 x_centre=1.5 x_line_of_action=1.75 M=0.125" ] ||
  fail "die Sätze vor dem Ende fehlen in der Ausgabe"
[ "$rc_over" = 1 ] || fail "Anzahl über der Kapazität: Exit $rc_over"
grep -qxF 'kuvi.tmp Satz 2: Anzahl 31 über der Kapazität (A2)' "$work/over.err" || fail "Meldung: $(cat "$work/over.err")"
[ "$rc_args" = 2 ] || fail "falsche Argumente: Exit $rc_args"
echo "kuvitmpdump_test: alles in Ordnung"
