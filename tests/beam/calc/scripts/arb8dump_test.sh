#!/usr/bin/env bash
# arb8dump on result files of kavo2kern: every record reached from the
# head gives one line (position, name, fields), the seven check kinds
# among them and the four zero words last; a truncated copy and a
# position that leads outside the file end with exit 1 and the byte
# position of the reference; a disk-full file gives its record alone.
#   arb8dump_test.sh BIN_DIR SOURCE_DIR FIXTURES WORK_DIR
set -euo pipefail
bin=$1
source_dir=$2
fixtures=$3
work=$4
rm -rf "$work"
mkdir -p "$work"
. "$(dirname "${BASH_SOURCE[0]}")/../../../script_helpers.sh"

# A file of 1.11 as far as this build computes it.
cp "$fixtures/dat0011.arb2" "$work/arb2"
cp "$source_dir/data/kavo.err" "$work/kavo.err"
"$bin/kavo2kern" --lauf "$work" > "$work/lauf.out" || fail "kavo2kern --lauf"
"$bin/arb8dump" "$work/arb8" > "$work/dump.txt" || fail "arb8dump auf arb8"
size=$(stat -c %s "$work/arb8")
# The stress step's combination data stand behind the head: two records
# of 36 bytes at 12, then per combination 2 + 2 factors of 4 bytes, three
# reaction lists of 2 x 20 bytes and 11 stations of 74 bytes (970 bytes):
# the error record at 12 + 72 + 2 * 970 = 1984, the joints 28 bytes on,
# the general block 4 x 36 bytes after them.
[ "$(head -1 "$work/dump.txt")" = "0 Kopf fehlersatz=1984 knoten=2012 allgemein=2156" ] || fail "Kopfzeile"
[ "$(grep -c ' Kombination ' "$work/dump.txt")" = 2 ] || fail "zwei Kombinationen"
[ "$(grep -c ' Nachweissumme ' "$work/dump.txt")" = 7 ] || fail "sieben Nachweissummen"
[ "$(grep -c ' Knoten ' "$work/dump.txt")" = 4 ] || fail "vier Knoten (y und z, je zwei)"
[ "$(tail -1 "$work/dump.txt")" = "$((size - 16)) Ende" ] || fail "Ende bei $((size - 16))"
# positions ascend, and every line starts with its position and a name
awk 'BEGIN { last = -1 } { if ($1 + 0 < last || NF < 2) exit 1; last = $1 + 0 }' "$work/dump.txt" ||
  fail "Positionen nicht aufsteigend"

# Truncated copies: inside the sections and inside the tail.
for cut in 600 $((size - 8)); do
  head -c "$cut" "$work/arb8" > "$work/kurz"
  set +e
  "$bin/arb8dump" "$work/kurz" > "$work/kurz.out" 2> "$work/kurz.err"
  rc=$?
  set -e
  [ $rc -eq 1 ] || fail "abgeschnitten bei $cut: Rückgabe $rc statt 1"
  grep -q "^arb8dump: Byte [0-9]*:" "$work/kurz.err" || fail "abgeschnitten bei $cut: keine Byteposition"
done

# The section position of the general block (2156 + 6) beyond the end.
cp "$work/arb8" "$work/weit"
printf '\xff\xff\x00\x00' | dd of="$work/weit" bs=1 seek=2162 conv=notrunc status=none
set +e
"$bin/arb8dump" "$work/weit" > /dev/null 2> "$work/weit.err"
rc=$?
set -e
[ $rc -eq 1 ] || fail "Verweis außerhalb: Rückgabe $rc statt 1"
grep -q "^arb8dump: Byte 2162: 1 x Querschnitt" "$work/weit.err" || { cat "$work/weit.err"; fail "Byte 2162 nicht genannt"; }

# A disk-full file: head word 0 = 4, the record 20/0/5 at 4.
printf '\x04\x00\x00\x00\x14\x00\x00\x00\x00\x00\x00\x00\x05\x00\x00\x00' > "$work/voll"
head -c 16 /dev/zero >> "$work/voll"
"$bin/arb8dump" "$work/voll" > "$work/voll.out" || fail "Datei der vollen Festplatte"
grep -qx "4 Fehlersatz Code1=20 Code2=0 Code3=5 Code4=0 Wort5=0 Warnung=0 Wort7=0" "$work/voll.out" ||
  fail "Fehlersatz 20/0/5 bei 4"

# Bad arguments: 2.
set +e
"$bin/arb8dump" > /dev/null 2>&1
[ $? -eq 2 ] || fail "falsche Argumente nicht 2"
set -e
echo "arb8dump_test: alles in Ordnung"
