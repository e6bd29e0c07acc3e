#!/usr/bin/env bash
# kuvi2kern on the demo walls with the numbered texts of the installation:
# 1.18, 1.19 (groundwater, passive resistance) and 1.20 compute (every step
# driver runs); a wall whose groundwater line ends inside it (fixture
# w19-grundwasser-kurz) fails with the message of its step; no listing after
# the failed run, the listing after a computed one; missing position data;
# bad arguments.
#   kuvi2kern_demo.sh BIN_DIR DEMO_SOURCE FIXTURES WORK_DIR
set -euo pipefail
bin=$1
source_dir=$2
fixtures=$3
work=$4
rm -rf "$work"
mkdir -p "$work"
source "$(dirname "$0")/../../../script_helpers.sh"
demo_installation "$source_dir" "$work/demo"

computed='Schritt: Kuvi21\nSchritt: Kuvi22\nSchritt: Kuvi23\nSchritt: Kuvi24\nIfehl: 0\n'
# 1.20 is designed by DIN 1045: the design step follows the earth pressure.
designed='Schritt: Kuvi21\nSchritt: kuvi25\nSchritt: Kuvi22\nSchritt: Kuvi23\nSchritt: Kuvi24\nIfehl: 0\n'
for n in 18 19 20; do
  mkdir -p "$work/$n"
  "$bin/kuvi2kern" --lauf "$project/dat00$n.001" "$work/$n" > "$work/$n.out" || fail "kuvi2kern 1.$n"
  steps=$computed
  [ "$n" = 20 ] && steps=$designed
  printf "$steps" | diff -u - "$work/$n.out" || fail "Ausgabe 1.$n"
  [ -f "$work/$n/kuvi.tmp" ] || fail "kein kuvi.tmp (1.$n)"
done
# --liste after a failed run: no listing; after a computed one the list
# file and the print list.
mkdir -p "$work/kurz"
"$bin/kuvi2kern" --lauf "$fixtures/w19-grundwasser-kurz.wanddat" "$work/kurz" --liste > "$work/kurz.out" ||
  fail "kuvi2kern --liste (Grundwasser zu kurz)"
grep -qx "Ifehl: 1" "$work/kurz.out" || { cat "$work/kurz.out"; fail "Rechnung nicht abgebrochen"; }
grep -q "^Fehler: Die Grundwasserlinie" "$work/kurz.out" || { cat "$work/kurz.out"; fail "keine Meldung"; }
[ ! -e "$work/kurz/ARB2" ] || fail "Liste nach fehlgeschlagener Rechnung"
"$bin/kuvi2kern" --lauf "$project/dat0018.001" "$work/18" --liste > "$work/liste18.out" || fail "kuvi2kern --liste 1.18"
[ -s "$work/18/ARB2" ] || fail "keine Liste nach der Rechnung von 1.18"
grep -qx "Liste: ARB2, dat0000.003" "$work/liste18.out" || { cat "$work/liste18.out"; fail "Listenzeile (1.18)"; }
set +e
"$bin/kuvi2kern" --lauf "$project/dat0018.001" > /dev/null 2>&1
rc_args=$?
"$bin/kuvi2kern" --lauf "$project/fehlt.001" "$work/18" > /dev/null 2> "$work/missing.err"
rc_missing=$?
set -e
[ "$rc_args" = 2 ] || fail "falsche Argumente: Exit $rc_args"
[ "$rc_missing" = 1 ] || fail "fehlende Positionsdaten: Exit $rc_missing"
echo "kuvi2kern_demo: alles in Ordnung"
