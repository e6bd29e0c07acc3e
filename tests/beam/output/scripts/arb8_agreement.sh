#!/usr/bin/env bash
# kavo3's access layer and the kernel side's arb8dump read the same records
# from the same result files, line for line (arb8_layer_dump prints what the
# layer reads in arb8dump's line form): the files kavo2kern writes for the
# demo beams 1.11 to 1.15 and 1.17 (its end-plate record), the golden result files of the kernel tests
# (*.arb8 beside the kernel input fixtures), and the fixtures of kavo3's
# headless test.
#   arb8_agreement.sh BIN_DIR DEMO_SOURCE KERNEL_FIXTURES WORK_DIR
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../../script_helpers.sh"
bin=$1
source_dir=$2
fixtures=$3
work=$4
rm -rf "$work"
mkdir -p "$work"
demo_installation "$source_dir" "$work/demo"

# agree FILE NAME: both readers, the same lines.
compared=0
agree() {
  "$bin/arb8dump" "$1" > "$work/$2.dump" || { cat "$work/$2.dump"; fail "arb8dump lehnt $2 ab"; }
  "$bin/arb8_layer_dump" "$1" > "$work/$2.layer" || fail "die Zugriffsschicht liest $2 nicht ganz"
  diff -u "$work/$2.dump" "$work/$2.layer" || fail "die Zugriffsschicht liest $2 anders als arb8dump"
  compared=$((compared + 1))
}

for n in 11 12 13 14 15 17; do
  dir="$work/kern$n"
  mkdir -p "$dir"
  cp "$fixtures/dat00$n.arb2" "$dir/arb2"
  [ ! -f "$fixtures/dat00$n.arb4" ] || cp "$fixtures/dat00$n.arb4" "$dir/arb4"
  cp "$source_dir/../kavo.err" "$dir/"
  run_in "$dir" 0 "$dir/lauf.out" "$bin/kavo2kern" --lauf "$dir"
  [ -f "$dir/arb8" ] || { cat "$dir/lauf.out"; fail "kavo2kern schrieb keine arb8 für 1.$n"; }
  agree "$dir/arb8" "1.$n"
done
for f in "$fixtures"/*.arb8; do
  [ -e "$f" ] || continue
  agree "$f" "$(basename "$f")"
done
"$bin/arb8_fixture" "$work/erfolg.arb8" 0 0 0 0
agree "$work/erfolg.arb8" erfolg
"$bin/arb8_fixture" "$work/voll.arb8" voll 0 0 0
agree "$work/voll.arb8" voll
echo "arb8_agreement: $compared Dateien gleich gelesen"
