#!/usr/bin/env bash
# kavo2kern on the beam positions of the demo: --eingabe writes the kernel
# input file of each data file (byte for byte the golden file where one
# is kept, checked by hand against the beam's description), --lauf reads
# it back, computes the section values, passes the input checks and ends
# with the finite-element step of this build (20/3/99); bad arguments
# give 2.
#   kavo2kern_demo.sh BIN_DIR DEMO_SOURCE FIXTURES WORK_DIR
set -euo pipefail
bin=$1
source_dir=$2
fixtures=$3
work=$4
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FEHLER: $*" >&2; exit 1; }

"$bin/mkdemo" "$source_dir" "$work/demo" >/dev/null
export QUENDRA_DRIVE_C="$work/demo/C"
project="$QUENDRA_DRIVE_C/QUENDRA/W1/D1"

for n in 0001 0012 0013; do
  dir="$work/$n"
  mkdir -p "$dir"
  "$bin/kavo2kern" --eingabe "$project/dat$n.001" "$dir" > "$dir/eingabe.out" || fail "--eingabe dat$n.001"
  grep -qx "arb2" "$dir/eingabe.out" || fail "arb2 nicht genannt (dat$n.001)"
  [ -f "$dir/pr_tmp.tmp" ] || fail "pr_tmp.tmp fehlt (dat$n.001)"
  if [ -f "$fixtures/dat$n.arb2" ]; then
    cmp "$fixtures/dat$n.arb2" "$dir/arb2" || fail "arb2 weicht vom Sollstand ab (dat$n.001)"
  fi
  "$bin/kavo2kern" --lauf "$dir" > "$dir/lauf.out" || fail "--lauf dat$n.001"
  last=$(tail -1 "$dir/lauf.out")
  [ "$last" = "Fehlersatz: 20 3 99 0 0 0 0" ] || { cat "$dir/lauf.out"; fail "Fehlersatz (dat$n.001)"; }
  grep -q "^Gewählt: Kandidat 1 von 1$" "$dir/lauf.out" || fail "Wahl (dat$n.001)"
done

# A missing work file: 1 with a message; bad arguments: 2.
set +e
"$bin/kavo2kern" --eingabe "$work/fehlt.001" "$work/0001" 2> "$work/fehlt.err"
[ $? -eq 1 ] || fail "fehlende Trägerdatei nicht 1"
"$bin/kavo2kern" --lauf > /dev/null 2>&1
[ $? -eq 2 ] || fail "falsche Argumente nicht 2"
set -e
grep -q "nicht lesbar" "$work/fehlt.err" || fail "Meldung der fehlenden Trägerdatei"
echo "kavo2kern_demo: alles in Ordnung"
