#!/usr/bin/env bash
# Two qprobe1 on one position of the installation of QUENDRA_DRIVE_C: the
# first opens the position and keeps its input open for a while, then
# saves; the second tries to open the same position meanwhile. Prints the
# refusal and exits 0 only when the second was refused with the first's
# user name and wrote nothing of the position, and the first saved.
#   two_programs.sh PROGRAM_DIR [POSITION]
# PROGRAM_DIR holds qprobe1 (and the program directory of the installation
# is its current directory); POSITION is a position of code "K.990" with
# input, "1.06" by default.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../script_helpers.sh"
program_dir=$1
position=${2:-1.06}
: "${QUENDRA_DRIVE_C:?QUENDRA_DRIVE_C names no installation}"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
project="$QUENDRA_DRIVE_C/QUENDRA/W1/D1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
user=$(id -un)

# The position's number from the plan list (name in columns 346-361).
number=0
records=$(($(stat -c %s "$project/PLANN") / 400))
for n in $(seq 1 "$records"); do
  name=$(dd if="$project/PLANN" bs=400 skip=$((n - 1)) count=1 2>/dev/null | cut -c346-361)
  if [ "$name" = "$(printf '%-16s' "$position")" ]; then number=$n; break; fi
done
[ "$number" -gt 0 ] || fail "Position $position nicht in der Planliste"
files=$(printf 'dat%04d' "$number")

# Opens the position and holds it in its input mask until the script's
# dump into a named pipe is read (the dump waits for its reader); then sets
# the load to 7.5 kN/m and saves.
mkfifo "$work/hold"
cat > "$work/first.script" <<EOF
text 2
key Enter
text $position
key Enter
key Enter
key Enter
key PgDn
key Enter
dump $work/ready
dump $work/hold
key Down
key Down
key Down
text 7.5
key Enter
key PgDn
key Enter
key Esc
EOF
# Tries to open the same position; leaves after the refusal.
cat > "$work/second.script" <<EOF
text 2
key Enter
text $position
key Enter
key Enter
key Enter
dump $work/second_refused.txt
key Esc
key Esc
EOF

(cd "$program_dir" && ./qprobe1 --script "$work/first.script" --exit-dump "$work/first.txt" > "$work/first.out" 2>&1) &
first=$!
# The first holds the position once its lock file names it.
held=0
for _ in $(seq 1 100); do
  # The first program has opened the position and waits at the hold: it
  # writes nothing until the hold is read.
  if [ -s "$work/ready" ] && grep -qs "$user" "$project/$(printf 'pos%04d.lck' "$number")"; then held=1; break; fi
  kill -0 "$first" 2>/dev/null || break
  sleep 0.2
done
if [ "$held" != 1 ]; then
  kill "$first" 2>/dev/null || true
  cat "$work/first.out"
  fail "das erste Programm hat die Position nicht geöffnet"
fi
sum_before=$(cat "$project/$files".* | md5sum)
record_before=$(dd if="$project/PLANN" bs=400 skip=$((number - 1)) count=1 2>/dev/null | md5sum)

(cd "$program_dir" && ./qprobe1 --script "$work/second.script" --exit-dump "$work/second.txt" > "$work/second.out" 2>&1) ||
  { cat "$work/second.out"; fail "das zweite Programm endete mit Fehler"; }
refusal=$(grep 'Meldung "Position gesperrt"' "$work/second.out" || true)
sum_after=$(cat "$project/$files".* | md5sum)
record_after=$(dd if="$project/PLANN" bs=400 skip=$((number - 1)) count=1 2>/dev/null | md5sum)

timeout 30 cat "$work/hold" > /dev/null || true
wait "$first" || { cat "$work/first.out"; fail "das erste Programm endete mit Fehler"; }

echo "$refusal"
[ -n "$refusal" ] || { cat "$work/second.out"; fail "das zweite Programm wurde nicht abgewiesen"; }
[[ "$refusal" == *"(Benutzer: $user)"* ]] || fail "die Abweisung nennt den Benutzer nicht"
grep -q "Position bearbeiten / kopieren" "$work/second_refused.txt" || fail "nach der Abweisung nicht im Dialog"
[ "$sum_before" = "$sum_after" ] || fail "das zweite Programm hat Dateien der Position geschrieben"
[ "$record_before" = "$record_after" ] || fail "das zweite Programm hat den Satz der Planliste geschrieben"
grep -q "Position gesperrt\|nicht gesichert" "$work/first.out" && fail "das erste Programm konnte nicht sichern"
grep -q "     7.500" "$project/$files.001" || { cat -A "$project/$files.001"; fail "das erste Programm hat nicht gesichert"; }
echo "zwei Programme: das zweite abgewiesen, das erste hat $position gesichert"
