#!/usr/bin/env bash
# The profile-library editor TARLO_N headless on the demo installation:
#   a) a profile of the user's own I family, made from IPE 300 with the
#      typed dimensions of a welded I 400 x 200 x 10 x 16 (no fillets): the
#      library read back through the section module's reader holds it in
#      the family "Eigene I" with the section values of the dimensions
#      (by hand: A = 2 b tf + (h - 2 tf) tw = 100.80 cm2,
#      Iy = (b h^3 - (b - tw)(h - 2 tf)^3) / 12 = 27759.6 cm4,
#      Iz = (2 tf b^3 + (h - 2 tf) tw^3) / 12 = 2136.4 cm4), beside the
#      rolled families, which are unchanged;
#   b) a rolled profile can be neither changed nor deleted;
#   c) the user's profile changed (tf = 20: A = 116.00 cm2) and deleted;
#   d) at its end the editor starts the program named by its argument again
#      (kavo1 with its position manager).
#   tarlo_demo.sh BIN_DIR DEMO_SOURCE WORK_DIR
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../script_helpers.sh"
bin=$1
source_dir=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen
demo_installation "$source_dir" "$work/demo"
cp "$bin/TARLO_N" "$bin/kavo1" "$program_dir/"
library="$program_dir/qwerte_n.bib"
cp "$library" "$work/shipped.bib"

editor() {
  local name=$1
  shift
  printf '%s\n' "$@" > "$work/$name.script"
  (cd "$program_dir" && timeout 120 ./TARLO_N ${caller:-} --script "$work/$name.script" --exit-dump "$work/$name.txt") \
    > "$work/$name.out" 2>&1 || { cat "$work/$name.out"; fail "TARLO_N endete mit Fehler ($name)"; }
}
# IPE 300 is profile 11 of the first family.
to_ipe300=('key Tab' 'key Down' 'key Down' 'key Down' 'key Down' 'key Down' 'key Down' 'key Down' 'key Down' 'key Down'
  'key Down')
near() { awk -v a="$1" -v b="$2" -v tol="$3" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d <= tol * b) }'; }
field() { "$bin/mkprofiles" --list "$library" | awk -F, -v n="$1" -v k="$2" '$1 == n { print $k }'; }

# a) a profile of the user's I family.
editor a "${to_ipe300[@]}" 'key n' 'text Eigen 400' 'key Enter' 'text 400' 'key Enter' 'text 200' 'key Enter' \
  'text 10' 'key Enter' 'text 16' 'key Enter' 'text 0' 'key Enter' 'key s' "dump $work/a_saved.txt"
grep -q "Die Profilbibliothek ist gespeichert." "$work/a_saved.txt" || fail "nicht gespeichert"
[ "$(field 'Eigen 400' 2)" = "Eigene I" ] || fail "Eigen 400 nicht in der Familie Eigene I"
[ "$(field 'Eigen 400' 3)" = "1" ] || fail "Eigen 400 ist kein I-Querschnitt"
near "$(field 'Eigen 400' 4)" 100.80 0.0005 || fail "A = $(field 'Eigen 400' 4) statt 100.80 cm2"
near "$(field 'Eigen 400' 5)" 27759.6 0.0005 || fail "Iy = $(field 'Eigen 400' 5) statt 27759.6 cm4"
near "$(field 'Eigen 400' 6)" 2136.4 0.0005 || fail "Iz = $(field 'Eigen 400' 6) statt 2136.4 cm4"
# The rolled families as shipped, the new family after them.
"$bin/mkprofiles" --list "$work/shipped.bib" > "$work/shipped.csv"
"$bin/mkprofiles" --list "$library" | grep -v "^Eigen 400," | cmp -s - "$work/shipped.csv" ||
  fail "die Walzprofile haben sich verändert"
[ ! -e "$library.neu" ] || fail "die Zwischendatei blieb liegen"

# b) rolled profiles stay as shipped.
cp "$library" "$work/b_before.bib"
editor b "${to_ipe300[@]}" 'key a' "dump $work/b_change.txt" 'key l' "dump $work/b_delete.txt"
grep -q "Ändern und Löschen nur in einer eigenen Familie" "$work/b_change.txt" || fail "Walzprofil änderbar"
grep -q "Ändern und Löschen nur in einer eigenen Familie" "$work/b_delete.txt" || fail "Walzprofil löschbar"
cmp -s "$library" "$work/b_before.bib" || fail "die Bibliothek wurde verändert"

# c) change and delete the user's profile: the last family, its first profile.
editor c 'key End' 'key Tab' 'key a' 'key Enter' 'key Enter' 'key Enter' 'key Enter' 'text 20' 'key Enter' 'key Enter' \
  'key s'
near "$(field 'Eigen 400' 4)" 116.00 0.0005 || fail "geändert: A = $(field 'Eigen 400' 4) statt 116.00 cm2"
editor c2 'key End' 'key Tab' 'key l' 'answer yes' 'key s'
[ -z "$(field 'Eigen 400' 1)" ] || fail "Eigen 400 nicht gelöscht"

# d) back to the calling program.
export QUENDRA_EXIT_DUMP_KAVO1="$work/d_kavo1.txt"
caller=kavo1.exe editor d 'key Esc'
wait_for "$work/d_kavo1.txt" || true
grep -q "Positionsverwaltung" "$work/d_kavo1.txt" || fail "kavo1 wurde nicht wieder gestartet"
echo "tarlo_demo: alle Fälle bestanden"
