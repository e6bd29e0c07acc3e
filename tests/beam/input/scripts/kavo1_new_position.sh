#!/usr/bin/env bash
# End to end headless on a fresh demo installation: kavo1 started without
# a position opens the position manager; a new position "1.10" with its
# description, every input step (an IPE 300 typed through the section mask,
# one field of 6 m, the beam held axially at node 1, a line load of
# 10 kN/m of action 1 over the field with the self weight, the numeric
# parameters and check options as proposed), the end of the input, and then
# the output of the position from the manager: the print list is written
# and the text output program writes it as PDF.
# The section list after the section mask: the next row stands right below
# the first (the list's table kept its own rows while the mask ran).
#   kavo1_new_position.sh BIN_DIR DEMO_SOURCE WORK_DIR
set -euo pipefail
bin=$1
source_dir=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen

. "$(dirname "${BASH_SOURCE[0]}")/../../../script_helpers.sh"
. "$(dirname "${BASH_SOURCE[0]}")/kavo1_fresh.sh"

fresh n
# The output from the manager shows the report: the text output program of
# the installation notes its arguments and writes the report it was asked
# to show as PDF (headless, it would wait for the user).
cat > "$program_dir/Textavo32" <<WRAP
#!/usr/bin/env bash
printf '%s\n' "\$*" > "$work/textavo.args"
exec "$bin/Textavo32" --pdf "$work/1.10.pdf" "\$@"
WRAP
chmod +x "$program_dir/Textavo32"
keys=(
  # menu pick 1, the name, the description
  'text 1' 'key Enter' 'text 1.10' 'key Enter' 'key Enter' 'text Träger Achse B' 'key Enter' 'key PgDn' 'key Enter'
  # general data as proposed
  'key PgDn' 'key Enter'
  # section 1: type W, family IPE, the profile one above the proposed IPE 330, angle 0
  'key Enter' 'text W' 'key Enter' 'key Enter' 'key Up' 'key Enter' 'key Enter' 'key PgDn' "dump $work/sections.txt"
  'key PgDn' 'key Enter'
  # one field of 6 m with 10 elements and section 1
  'text 6' 'key Enter' 'key Enter' 'key Enter' 'key PgDn' 'key Enter'
  # supports: node 1 fixed in the beam axis (direction X)
  'click 59 16' 'click 62 10' 'key PgDn' 'key PgDn'
  # a line load of action 1: code Z, q, from 0 over 6 m, 10 kN/m; the combinations window
  'text 1' 'key Enter' 'key Enter' 'text q' 'key Enter' 'key Enter' 'text 0' 'key Enter' 'text 6' 'key Enter'
  'text 10' 'key Enter' 'text 10' 'key Enter' 'key PgDn' 'key PgDn' 'key PgDn' 'key PgDn'
  # numeric parameters and check options as proposed: the end of the input
  'key PgDn' 'key PgDn' "dump $work/menu.txt"
  # the output of the position
  'text 4' 'key Enter' 'text 1.10' 'key Enter' 'key Enter'
)
{ for k in "${keys[@]}"; do printf '%s\nwait 1\n' "$k"; done; } > "$work/n.script"
(cd "$program_dir" && timeout 180 ./kavo1 --script "$work/n.script") > "$work/n.out" 2>&1 ||
  { cat "$work/n.out"; fail "kavo1 endete mit Fehler"; }

grep -Eq '^    1 W  IPE 300' "$work/sections.txt" || fail "Querschnitt 1 nicht IPE 300"
[ "$(sed -n 7p "$work/sections.txt" | cut -c1-5)" = "    2" ] || fail "die nächste Zeile steht nicht unter der ersten"
grep -q "Positionsverwaltung" "$work/menu.txt" || fail "nach dem Ende der Eingabe nicht im Menü"

# The new position's number in the plan list, and its data file.
record=$("$bin/quendra-files" plann "$project/PLANN" | grep '| 1.10 |') || fail "1.10 nicht in der Planliste"
number=$(cut -d'|' -f1 <<< "$record" | tr -d ' ')
data=$(printf 'dat%04d' "$number")
"$bin/quendra-files" beam "$project/$data.001" > "$work/beam.txt" || fail "Trägerdatei"
for line in 'Istr(20) = 1' 'Istr(49) = 1' 'Feld(1) = 6 1 10 0 0 0 0 0 0 0 0 0 0' 'Knoten1(1) = -1 2 0 0 0'; do
  grep -qxF "$line" "$work/beam.txt" || fail "Trägerdatei: $line fehlt"
done
grep -q '^Last(1) = 1 0 "Z  " "q" 0 0 0 6 10 10' "$work/beam.txt" || fail "Trägerdatei: Last 1"

list="$project/$data.003"
[ -s "$list" ] || fail "keine Druckliste"
iconv -f CP850 -t UTF-8 "$list" | tr -d '\r' > "$work/list.txt"
for text in "POS.: 1.10" "Walzprofil  *IPE 300" "Auflager in z-Richtung" "Einwirkungen"; do
  grep -q "$text" "$work/list.txt" || fail "die Druckliste zeigt nicht: $text"
done
[ "$(tail -1 "$work/list.txt")" = '\   2   0   1 ' ] || fail "die Druckliste endet nicht mit dem Steuersatz 2"
wait_for "$work/1.10.pdf" || fail "die Textausgabe hat kein PDF geschrieben"
grep -q "KAVO.*/pos 1.10" "$work/textavo.args" || fail "die Textausgabe nicht für 1.10 gestartet"
head -c 5 "$work/1.10.pdf" | grep -q "%PDF" || fail "die Textausgabe hat kein PDF geschrieben"
echo "kavo1: neue Position 1.10 eingegeben und ausgegeben: in Ordnung"
