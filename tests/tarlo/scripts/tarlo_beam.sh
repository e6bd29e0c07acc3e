#!/usr/bin/env bash
# A profile of the user's own added through the profile-library editor
# TARLO_N is offered by kavo1's section input and computed by kavo2, on
# the demo position 1.11 (one field of 6.00 m, pinned, G 8.0 and Q
# 10.0 kN/m), all headless on one fresh demo installation:
#   1) TARLO_N adds the welded I 400 x 200 x 10 x 16 (no fillets) as
#      "Eigen 400" of the family "Eigene I";
#   2) kavo1 offers that family and profile in the rolled-profile mask of
#      its section step; section 1 of 1.11 becomes "Eigen 400" and the
#      position is saved;
#   3) the batch list computes 1.11 (kavo2, kavo3, text output, batch
#      program); kavo2's result file ARB8 holds the section with the
#      values of the typed dimensions and the stresses and deflection they
#      give. By hand:
#        A  = 2 b tf + (h - 2 tf) tw = 2*200*16 + 368*10 = 10080 mm2
#        Iy = (b h^3 - (b - tw)(h - 2 tf)^3) / 12 = 2.775962e8 mm4
#        max My (combination 2, 1.35 G + 1.50 Q) = 25.8 * 6^2 / 8 = 116.1 kNm
#        sigma = My (h/2) / Iy = 116.1e6 * 200 / 2.775962e8 = 83.65 N/mm2
#        w (combination 2 without partial factors, G + Q = 18 kN/m)
#          = 5 q L^4 / (384 E Iy) = 5 * 18 * 6000^4 / (384 * 210000 * 2.775962e8) = 5.21 mm
#      (IPE 300, the profile before, would give 208 N/mm2 and 11.3 mm.)
#   tarlo_beam.sh BIN_DIR DEMO_SOURCE COMPUTE_SCRIPT WORK_DIR
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../script_helpers.sh"
bin=$1
source_dir=$2
compute_script=$3
work=$4
rm -rf "$work"
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen
demo_installation "$source_dir" "$work/demo"
cp "$bin/TARLO_N" "$bin/kavo1" "$bin/kavo2" "$bin/kavo3" "$bin/Textavo32" "$bin/STAVRO" "$bin/QFMAN" "$program_dir/"
library="$program_dir/qwerte_n.bib"
near() { awk -v a="$1" -v b="$2" -v tol="$3" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d <= tol * (b < 0 ? -b : b)) }'; }

# 1) the profile, from IPE 300 (profile 11 of the first family).
printf '%s\n' 'key Tab' 'key Down' 'key Down' 'key Down' 'key Down' 'key Down' 'key Down' 'key Down' 'key Down' \
  'key Down' 'key Down' 'key n' 'text Eigen 400' 'key Enter' 'text 400' 'key Enter' 'text 200' 'key Enter' \
  'text 10' 'key Enter' 'text 16' 'key Enter' 'text 0' 'key Enter' 'key s' > "$work/tarlo.script"
run_in "$program_dir" 0 "$work/tarlo.out" timeout 120 ./TARLO_N --script "$work/tarlo.script"
grep -q "Profilbibliothek gespeichert" "$work/tarlo.out" || fail "TARLO_N hat nicht gespeichert"

# 2) kavo1's section step: type W, the family "Eigene I" (the last one of
# the library, as many lines below the first), its profile, angle 0; then
# every step left forwards and the end of the input.
families=$("$bin/mkprofiles" --list "$library" | awk -F, 'NR > 1 && $2 != last { n++; last = $2; if ($2 == "Eigene I" && !found) { print n; found = 1 } }')
[ -n "$families" ] || fail "keine Familie Eigene I in der Bibliothek"
{
  printf '%s\n' 'wait 1' 'text 2' 'key Enter' 'wait 1' 'key Enter' 'wait 1' 'text W' 'key Enter' 'wait 1'
  for _ in $(seq 2 "$families"); do echo 'key Down'; done
  printf '%s\n' 'wait 1' "dump $work/family.txt" 'key Enter' 'wait 1' "dump $work/profile.txt" 'key Enter' 'wait 1' \
    'key Enter' 'wait 1' 'key PgDn' 'wait 1' "dump $work/sections.txt"
  # to the system, the supports, the loads, the combinations and the
  # numeric parameters: two PgDn each; to the check options and to the
  # step menu one
  for _ in 1 2 3 4 5; do printf '%s\n' 'key PgDn' 'wait 1' 'key PgDn' 'wait 1'; done
  printf '%s\n' 'key PgDn' 'wait 1' 'key PgDn' 'wait 1' "dump $work/menu.txt" 'text 8' 'key Enter' 'wait 1'
} > "$work/kavo1.script"
sed -i "22s/.*/0\r/" "$program_dir/stapcom"
run_in "$program_dir" 0 "$work/kavo1.out" timeout 120 ./kavo1 1.11 --script "$work/kavo1.script"
grep -q "Eigene I" "$work/family.txt" || fail "kavo1 bietet die Familie Eigene I nicht an"
grep -q "Eigen 400" "$work/profile.txt" || fail "kavo1 bietet das Profil Eigen 400 nicht an"
grep -Eq '^    1 W  Eigen 400' "$work/sections.txt" || fail "Querschnitt 1 ist nicht Eigen 400"
grep -q "8 Ende der Eingabe" "$work/menu.txt" || fail "nicht im Schrittmenü vor dem Ende der Eingabe"
"$bin/quendra-files" beam "$project/dat0011.001" > "$work/beam.txt"
grep -q '^Qsteil(1,1) = 1 [0-9]* "Eigen 400' "$work/beam.txt" || fail "die Position wurde nicht mit Eigen 400 gesichert"

# 3) computed from the batch list; the batch ends with its protocol.
sed -i "22s/.*/0\r/" "$program_dir/stapcom"
run_in "$program_dir" 0 "$work/compute.out" timeout 120 ./kavo1 --script "$compute_script"
for _ in $(seq 1 3000); do grep -q "^Ende " "$program_dir/stapel.txt" 2>/dev/null && break; sleep 0.2; done
grep -qx "Position 1.11 (1 von 1): berechnet." "$program_dir/stapel.txt" || fail "1.11 nicht berechnet"
"$bin/arb8dump" "$program_dir/arb8" > "$work/arb8.txt" || fail "ARB8 nicht lesbar"
value() { awk -v kind="$1" -v name="$2=" '$2 == kind { for (i = 3; i <= NF; ++i) if (index($i, name) == 1) { print substr($i, length(name) + 1); exit } }' "$work/arb8.txt"; }
near "$(value Querschnitt Ax)" 0.010080 0.0005 || fail "A = $(value Querschnitt Ax) m2 statt 0.010080"
near "$(value Querschnitt Iy)" 2.775962e-4 0.0005 || fail "Iy = $(value Querschnitt Iy) m4 statt 2.775962e-4"
max() { awk -v kind="$1" -v name="$2=" '$2 == kind { for (i = 3; i <= NF; ++i) if (index($i, name) == 1) {
          v = substr($i, length(name) + 1) + 0; if (v < 0) v = -v; if (v > m) m = v } } END { print m + 0 }' "$work/arb8.txt"; }
near "$(max Station My)" 116.1 0.001 || fail "max My = $(max Station My) kNm statt 116.1"
near "$(max Spannungszeile sigMy)" 83646 0.001 || fail "max sigma = $(max Spannungszeile sigMy) kN/m2 statt 83646"
near "$(max Station Wz)" 0.005211 0.002 || fail "max w = $(max Station Wz) m statt 0.005211"
echo "tarlo_beam: alle Fälle bestanden"
