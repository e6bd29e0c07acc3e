#!/usr/bin/env bash
# One batch at a time on the work files of an installation: the steel-beam
# chain kavo1 -> kavo2 -> kavo3 -> text output on a fresh demo
# installation, with a kavo2 that holds its chain until the test lets it go
# on (it notes its process and waits for a file, then becomes the real
# kavo2, keeping the batch lock it was handed):
#   a) while the batch of 1.11 is held, a second batch start for 1.12 says
#      that the calculation of 1.11 runs and starts nothing: "arbi" and the
#      batch list still name 1.11; let go, the chain of 1.11 computes 1.11
#      (its print list and PDF), and the print list of 1.12 is untouched;
#   b) a chain killed while it holds the lock (the held kavo2 of 1.12):
#      the next batch start (1.13) takes the lock over and runs through;
#   c) "arbi" of another position in place when kavo2 starts (as a second
#      batch that wrote it would leave it): kavo2 says so, computes nothing,
#      writes nothing and starts no kavo3.
#   batch_lock.sh BIN_DIR DEMO_SOURCE COMPUTE_SCRIPTS WORK_DIR LOCK_PROBE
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
cp "$bin/kavo1" "$bin/kavo3" "$bin/Textavo32" "$program_dir/"
cp "$bin/kavo2" "$program_dir/kavo2.real"
# The held kavo2: the position of "arbi" (line 9) names its files.
cat > "$program_dir/kavo2" <<EOF
#!/bin/sh
position=\$(sed -n 9p arbi | tr -d '\r ')
echo \$\$ > "$work/held.\$position"
while [ ! -e "$work/go.\$position" ]; do sleep 0.05; done
[ -e "$work/swap.\$position" ] && cp "$work/swap.\$position" arbi
exec ./kavo2.real "\$@"
EOF
chmod +x "$program_dir/kavo2"

# batch CASE POSITION: kavo1 headless with the compute script of the
# position; its output (and that of the chain it starts) in $work/CASE.out.
batch() {
  (cd "$program_dir" && timeout 120 ./kavo1 --script "$scripts/compute-$2.script") > "$work/$1.out" 2>&1 ||
    { cat "$work/$1.out"; fail "kavo1 endete mit Fehler ($1)"; }
}
# wait_file FILE: at most 60 s.
wait_file() {
  for _ in $(seq 1 600); do [ -e "$1" ] && return 0; sleep 0.1; done
  return 1
}
# chain_done CASE POSITION: the PDF of the position written, the batch over.
chain_done() {
  wait_file "$project/PDF/$2.pdf" || { cat "$work/$1.out"; fail "die Kette von $2 endete ohne PDF ($1)"; }
  "$probe" batchfree || fail "die Kette von $2 hält die Sperre ($1)"
}
heading_of() { iconv -f CP850 -t UTF-8 "$project/dat00$1.003" | tr -d '\r' | grep -c "Ergebnisse der Stahlträgerberechnung"; }

# a) Two batch starts at once.
batch a1 1.11
wait_file "$work/held.1.11" || fail "die Kette von 1.11 kam nicht bei kavo2 an"
cp "$program_dir/arbi" "$work/arbi.1.11"
cp "$program_dir/STAP" "$work/stap.1.11"
[ ! -e "$project/dat0012.003" ] || cp "$project/dat0012.003" "$work/dat0012.003.before"
batch a2 1.12
grep -q 'Meldung "Berechnung": In diesem Programmverzeichnis läuft bereits eine Berechnung der Position 1.11' \
  "$work/a2.out" || { cat "$work/a2.out"; fail "keine Meldung der laufenden Berechnung (a)"; }
[ ! -e "$work/held.1.12" ] || fail "der zweite Stapel hat kavo2 gestartet (a)"
cmp -s "$work/arbi.1.11" "$program_dir/arbi" || fail "der zweite Stapel hat arbi geschrieben (a)"
cmp -s "$work/stap.1.11" "$program_dir/STAP" || fail "der zweite Stapel hat die Stapelliste geschrieben (a)"
touch "$work/go.1.11"
chain_done a1 1.11
[ "$(heading_of 11)" = 1 ] || fail "keine Ergebnisliste von 1.11 (a)"
grep -q 'Walzprofil.*IPE 300' <(iconv -f CP850 -t UTF-8 "$project/dat0011.003") || fail "Druckliste 1.11 ohne ihr Profil (a)"
if [ -e "$work/dat0012.003.before" ]; then
  cmp -s "$work/dat0012.003.before" "$project/dat0012.003" || fail "Druckliste 1.12 verändert (a)"
else
  [ ! -e "$project/dat0012.003" ] || fail "Druckliste 1.12 geschrieben (a)"
fi

# b) The held chain of 1.12 killed; 1.13 takes the lock over.
batch b1 1.12
wait_file "$work/held.1.12" || fail "die Kette von 1.12 kam nicht bei kavo2 an (b)"
kill -9 "$(cat "$work/held.1.12")"
# The dead chain lets go of the lock once none of its processes is left
# (a sleep of the held kavo2 inherited its descriptors and ends a moment
# later): the probe waits for that, and a lock that outlived the chain
# would keep it waiting in vain.
"$probe" batchfree || fail "die Sperre der toten Kette bleibt (b)"
touch "$work/go.1.13"
batch b2 1.13
if grep -q 'läuft bereits' "$work/b2.out"; then fail "die Sperre der toten Kette hält noch (b)"; fi
chain_done b2 1.13
[ "$(heading_of 13)" = 1 ] || fail "keine Ergebnisliste von 1.13 (b)"

# c) kavo2 finds "arbi" of 1.11 where its chain was started for 1.14.
rm -f "$program_dir/arb2" "$program_dir/arb8" "$program_dir/arb9"
cp "$work/arbi.1.11" "$work/swap.1.14"
touch "$work/go.1.14"
[ ! -e "$project/dat0014.003" ] || cp "$project/dat0014.003" "$work/dat0014.003.before"
batch c 1.14
wait_file "$work/held.1.14" || fail "die Kette von 1.14 kam nicht bei kavo2 an (c)"
held=$(cat "$work/held.1.14")
for _ in $(seq 1 600); do kill -0 "$held" 2>/dev/null || break; sleep 0.1; done
grep -q 'arbi nennt die Position 1.11 (Nr. 11), die Berechnung wurde aber für die Position 1.14 (Nr. 14) gestartet' \
  "$work/c.out" || { cat "$work/c.out"; fail "keine Meldung der fremden Position (c)"; }
for f in arb2 arb8 arb9; do [ ! -e "$program_dir/$f" ] || fail "$f trotz fremder Position geschrieben (c)"; done
"$probe" batchfree || fail "die Sperre blieb nach dem Abbruch (c)"
[ ! -e "$project/PDF/1.14.pdf" ] || fail "Ausgabe von 1.14 trotz fremder Position (c)"
echo "batch_lock: alles in Ordnung"
