#!/usr/bin/env bash
# kuvi2kern on the earth-pressure fixtures (variants of demo walls 1.18 and
# 1.20, fixtures/earth): every run ends with "Ifehl: 0", and the scratch file
# as kuvitmpdump shows it holds the hand values of the issue's table.
# Demo 1.18: vertical back face 5 m, phi 30, delta 20, gamma 18, 20 steps;
# Kah = 0.2794, Eah = 1/2 18 5² Kah = 62.86 kN/m, Eav = 22.88 kN/m.
# Tolerances: 0.2 % on forces, 0.5 % on moments and base pressures, 2 mm on
# levels and points.
#   kuvi2kern_earth.sh BIN_DIR DEMO_SOURCE FIXTURES WORK_DIR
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

# run NAME: kuvi2kern and kuvitmpdump on fixture NAME; last, B and C hold
# the last step record, block B and block C of the dump.
run() {
  kuvi2kern_fixture "$1"
  dump=$(cat "$work/$1.dump")
  last=$(grep "^A5 x=" "$work/$1.dump" | tail -1)
  B=$(grep "^B " "$work/$1.dump")
  C=$(grep "^C " "$work/$1.dump")
}

# 1.18 as it is: the wall, the last step (section at the heel, centre
# 21.5: H = Eah, V = 360 + Eav, M = Eah 1.669 - Eav 1.5 = 70.58), the
# resultant on the base at x0 - (y0 - 10) H / V = 21.316, the base
# pressure 174.7 / 80.6, mean 145.5 on b' = 2.631.
run w18-erddruck
grep -qx "A1 area=-15 weight=360" <<< "$dump" || fail "A1 (w18-erddruck)"
grep -qx "A5 n=20" <<< "$dump" || fail "20 Schritte (w18-erddruck)"
near "x_centre" "$(field "$last" x_centre)" 21.5 0.002
near "H" "$(field "$last" H)" 62.86 0.2%
near "V" "$(field "$last" V)" 382.88 0.2%
near "M" "$(field "$last" M)" 70.58 0.5%
near "B x" "$(field "$B" x)" 21.316 0.002
near "B H" "$(field "$B" H)" 62.86 0.2%
near "B V" "$(field "$B" V)" 382.88 0.2%
near "C toe" "$(field "$C" toe_normal)" 174.7 0.5%
near "C heel" "$(field "$C" heel_normal)" 80.6 0.5%
near "C mean" "$(field "$C" mean)" 145.5 0.5%

# Cohesive, c = 5 kN/m², delta = 0: the floor 0.2 gamma z governs above
# z = 2.41 m; Eah = 53.07 kN/m over the 20 step centres.
run w18-kohaesion
near "H" "$(field "$last" H)" 53.07 0.2%

# Strip load 10 kN/m² from x = 23 to 50: Delta Eah = q Kah H = 13.97 kN/m.
run w18-streifenlast
near "H" "$(field "$last" H)" "$(awk 'BEGIN { print 62.86 + 13.97 }')" 0.2%

# At rest (Bv5 0, Bv6 100): E0h = 1/2 (1 - sin phi) gamma H² = 112.5 kN/m.
run w18-erdruhedruck
near "H" "$(field "$last" H)" 112.5 0.2%

# Redistribution Rva (15, 10), Rvb (1, 2): the total stays 62.86; the
# first step's ordinate q (1 + 0.125/5) with q = 62.86 / 7.5 = 8.38.
run w18-umlagerung
near "H" "$(field "$last" H)" 62.86 0.2%
first=$(grep -m1 "^A5 x=" "$work/w18-umlagerung.dump")
ordinate=$(awk -v m="$(field "$first" magnitude)" -v d="$(field "$first" direction)" 'BEGIN { print m * cos(d) / 0.25 }')
near "ordinate" "$ordinate" "$(awk 'BEGIN { print 62.86 / 7.5 * 1.025 }')" 0.2%

# One anchor at (23, 14), entered force (-10, -2), iterated to the base's
# middle: the resultant within b/100 = 0.03 of x = 21.5.
run w18-anker
near "B x" "$(field "$B" x)" 21.5 0.03
grep -q "^A8 Fx=" <<< "$dump" || fail "A8 fehlt (w18-anker)"

# 1.20 without design: the soil on the heel, the triangle S (21.4, 14.035),
# A (23.4, 10.5), (21.4, 10.5): area 3.535 m² (negative for the clockwise
# outline), 18 kN/m³; S in the working polygon.
run w20-bemessung-aus
A2=$(grep "^A2 area=" <<< "$dump")
near "A2 area" "$(field "$A2" area)" -3.535 0.001
near "A2 weight" "$(field "$A2" weight)" 63.63 0.01
grep -q "^A3 Xw(2)=21.4 Yw(2)=14.03" <<< "$dump" || fail "S im Arbeitspolygon (w20-bemessung-aus)"
echo "kuvi2kern_earth: alles in Ordnung"
