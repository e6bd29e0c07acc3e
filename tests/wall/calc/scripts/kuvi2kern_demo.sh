#!/usr/bin/env bash
# kuvi2kern on the demo walls: the steps run and the message of the
# earth-pressure step, which this build does not hold, with the numbered
# texts of the installation; no listing after the failed run; missing
# position data; bad arguments.
#   kuvi2kern_demo.sh BIN_DIR DEMO_SOURCE WORK_DIR
set -euo pipefail
bin=$1
source_dir=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
source "$(dirname "$0")/../../../script_helpers.sh"
demo_installation "$source_dir" "$work/demo"

for n in 18 19 20; do
  mkdir -p "$work/$n"
  "$bin/kuvi2kern" --lauf "$project/dat00$n.001" "$work/$n" > "$work/$n.out" || fail "kuvi2kern 1.$n"
  printf 'Schritt: Kuvi21\nFehler: Erddruckberechnung ist in dieser Ausgabe noch nicht verfügbar.\nIfehl: 1\n' |
    diff -u - "$work/$n.out" || fail "Ausgabe 1.$n"
  [ -f "$work/$n/kuvi.tmp" ] || fail "kein kuvi.tmp (1.$n)"
done
# --liste after a failed run: no listing.
"$bin/kuvi2kern" --lauf "$project/dat0018.001" "$work/18" --liste > "$work/liste.out" || fail "kuvi2kern --liste"
[ ! -e "$work/18/ARB2" ] || fail "Liste nach fehlgeschlagener Rechnung"
set +e
"$bin/kuvi2kern" --lauf "$project/dat0018.001" > /dev/null 2>&1
rc_args=$?
"$bin/kuvi2kern" --lauf "$project/fehlt.001" "$work/18" > /dev/null 2> "$work/missing.err"
rc_missing=$?
set -e
[ "$rc_args" = 2 ] || fail "falsche Argumente: Exit $rc_args"
[ "$rc_missing" = 1 ] || fail "fehlende Positionsdaten: Exit $rc_missing"
echo "kuvi2kern_demo: alles in Ordnung"
