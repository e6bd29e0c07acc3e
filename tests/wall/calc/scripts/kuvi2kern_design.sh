#!/usr/bin/env bash
# kuvi2kern on the design fixtures (variants of demo wall 1.20,
# fixtures/design): every run ends with "Ifehl: 0", and block D of the
# scratch file as kuvitmpdump shows it holds the hand values.
# The stem of 1.20 (vertical back face 5 m, phi 30, delta 20, gamma 18):
# Eah = 62.86, Eav = 22.88 kN/m, 1.669 m above the foot; the stem 0.4 x 5 m
# weighs 50 kN/m. DIN areas against the closed-form parabola-rectangle
# design (din below, beta_R 17.5, beta_S 500 N/mm², eps_s 5 per mille).
# Tolerances: 0.2 % on forces, 0.5 % on moments, areas and lever arms.
#   kuvi2kern_design.sh BIN_DIR DEMO_SOURCE FIXTURES WORK_DIR
set -euo pipefail
bin=$1
source_dir=$2
fixtures=$3
work=$4
rm -rf "$work"
mkdir -p "$work"
source "$(dirname "$0")/../../../script_helpers.sh"
demo_installation "$source_dir" "$work/demo"

source "$(dirname "$0")/calc_helpers.sh"

run() { kuvi2kern_fixture "$1"; }
line() { grep "^$2" "$work/$1.dump" | head -1; }

# The tension steel (m²/m) of M (kNm/m, its magnitude) and N (kN/m, tension
# positive) in a section h with the layer at a: eps_c from 1.75 Ms = C z by
# bisection, C = alpha_R x beta_R, As = (C + 1.75 N) / beta_S.
din() {
  awk -v M="$1" -v N="$2" -v h="$3" -v a="$4" '
    function aR(e) { return e <= 2 ? e * (6 - e) / 12 : (3 * e - 2) / (3 * e) }
    function ka(e) { return e <= 2 ? (8 - e) / (4 * (6 - e)) : (e * (3 * e - 4) + 2) / (2 * e * (3 * e - 2)) }
    BEGIN {
      d = h - a; Ms = (M < 0 ? -M : M) - N * (h / 2 - a); lo = 1e-9; hi = 3.5
      for (i = 0; i < 200; ++i) {
        e = (lo + hi) / 2; x = e / (e + 5) * d
        if (aR(e) * x * 17500 * (d - ka(e) * x) < 1.75 * Ms) lo = e; else hi = e
      }
      e = (lo + hi) / 2; x = e / (e + 5) * d
      print (aR(e) * x * 17500 + 1.75 * N) / 500000
    }'
}

# The toe of w20-sporn (x0 21.0, slab 0.5 m, soil 0.5 m, base pressure 150
# -> 120 kN/m² under it): V = 12.5 + 9.0 - 135 = -113.5, M = 10.75 - 60 - 10
# = -59.25: the section forces 113.5 and 59.25; DIN 4.80 cm²/m at z 0.433,
# tau0 = 113.5 / 0.433 = 0.262 MN/m², range 1.
run w20-sporn
grep -qx "D2 bending n=1" "$work/w20-sporn.dump" || fail "ein Schnitt in Tabelle 2 (w20-sporn)"
b=$(line w20-sporn "D2 bending k=1")
near "M" "$(field "$b" M)" 59.25 0.5%
near "h" "$(field "$b" h)" 0.5 0.00001
near "As2" "$(field "$b" r2)" "$(din 59.25 0 0.5 0.05)" 0.5%
near "As2 (4.80)" "$(field "$b" r2)" 0.000480 0.5%
s=$(line w20-sporn "D2 shear k=1")
near "V" "$(field "$s" V)" 113.5 0.2%
near "z" "$(field "$s" z)" 0.433 0.5%
r=$(line w20-sporn "D2 shear results")
[ "$(field "$r" r5)" = 1 ] || fail "Schubbereich 1 (w20-sporn)"
near "tau0" "$(field "$r" r6)" "$(awk -v z="$(field "$s" z)" 'BEGIN { print 113.5 / z }')" 0.5%

# 1.20 as it is (DIN): the stem foot with the automatic figure 1 -> 2:
# M = Eah 20/9 - Eav 0.2 = 135.1, -N = -(50 + Eav).
run w20-fuss
b=$(line w20-fuss "D1 bending k=1")
near "M" "$(field "$b" M)" 135.12 0.5%
near "-N" "$(field "$b" minus_N)" -72.88 0.2%
near "As2" "$(field "$b" r2)" "$(din "$(field "$b" M)" -72.88 0.4 0.05)" 0.5%
[ "$(field "$b" r4)" = 0 ] || fail "Code 0 (w20-fuss)"

# The own Austrian design: M = Eah 1.669 - Eav 0.2 = 100.3, d 0.35, the
# tension steel M gamma / (z sigma_s) = M 1.7 / (z 420000) with z of the
# shear record.
run w20-fuss-oenorm
b=$(line w20-fuss-oenorm "D1 bending k=1")
s=$(line w20-fuss-oenorm "D1 shear k=1")
near "M" "$(field "$b" M)" 100.3 0.5%
near "d" "$(field "$b" r1)" 0.35 0.00001
near "As1" "$(field "$b" r6)" "$(awk -v M="$(field "$b" M)" -v z="$(field "$s" z)" 'BEGIN { print M * 1.7 / (z * 420000) * 1e4 }')" 0.5%

# B 4700: 1.35 on the earth pressure, 1.0 on the stem's weight:
# -N = -(50 + 1.35 Eav) = -80.89, M = 1.35 100.3 = 135.4; the code 0.
run w20-fuss-b4700
b=$(line w20-fuss-b4700 "D1 bending k=1")
[ "$(field "$b" code)" = 0 ] || fail "Code 0 (w20-fuss-b4700)"
near "-N" "$(field "$b" minus_N)" -80.89 0.2%
near "M" "$(field "$b" M)" 135.4 0.5%

# w20-basis: both tables; the toe root the last row of table 2.
run w20-basis
grep -qx "D1 bending n=1" "$work/w20-basis.dump" || fail "Tabelle 1 (w20-basis)"
grep -qx "D2 bending n=2" "$work/w20-basis.dump" || fail "Tabelle 2 (w20-basis)"
echo "kuvi2kern_design: alles in Ordnung"
