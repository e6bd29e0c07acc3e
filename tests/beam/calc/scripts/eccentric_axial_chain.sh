#!/usr/bin/env bash
# Loads off the shear centre, through kavo2 and kavo3 on a demo
# installation whose positions 1.11 to 1.13 hold the three beams of the
# fixtures (mkdemo writes their data files), started as the batch list
# starts kavo2 (through "arbi"), kavo3 chained and a recording text output
# program at the end. The beams compute (error record 0) and kavo3 prints
# their listing; for the two axial loads whose point lies on no wall the
# protocol arb9 says so in one line and gives the sectorial coordinate.
#
# a) rafter_ipe240: IPE 240 inclined by 20 degrees (s = 0.34202, c =
#    0.93969), plan length L = 6 m, element length l = L / c = 6.3851 m,
#    fork supports held axially at both ends; snow q = 3 kN/m per plan
#    length at y = 0.04 m, z = 0 (beside the web at the centroid's height)
#    and the self weight g = 78.5 A, A = 2 b tf + (h - 2 tf) tw + (4 - pi)
#    r^2 = 39.116 cm2, g = 0.30706 kN/m per element length. By hand, per
#    load case (the axial part shares out equally to the two held ends):
#      snow, q c per element length, of which q c s along the axis:
#        N(0) = -q s L / 2 = -3.0782 kN, N(L) = +3.0782 kN;
#        M(L/2) = q c^2 l^2 / 8 = q L^2 / 8 = 13.5 kNm;
#        torque of the transverse part q c^2 at ey = 0.04 m from the shear
#        centre, mt = 0.10596 kNm/m: Mx(0) = mt l / 2 = 0.33829 kNm,
#        Mx(L/4) = mt l / 4, Mx(L/2) = 0, Mx(L) = -Mx(0);
#        the axial part at ez = 0 has omega = -ey ez = 0: no bimoment item
#        in the solver input; the bimoment is that of mt alone, 0 at the
#        fork ends and B(L/2) = mt / lambda^2 (1 - 1 / cosh(lambda l / 2))
#        = 0.07538 kNm2 with lambda = sqrt(G It / (E Iw)) of the section;
#      self weight: N(0) = -g l s / 2 = -0.33531 kN, M(L/2) = g c l^2 / 8 =
#        1.4706 kNm, support force g l / 2 = 0.98039 kN.
#    Tolerances: 0.5 % for forces and moments, 2 % for the bimoment.
# b) heb300_axial_off_wall: HEB 300 of 4 m, fork supports, held axially at
#    the end; at the start a compressive force G 100 kN (gamma 1.35) at y =
#    0.05, z = 0.06 m, between the flanges beside the web: omega = -y z =
#    -0.003 m2, and the design combination carries N = -135 kN and at the
#    fork end the bimoment B = N y z = 135 * 0.05 * 0.06 = 0.405 kNm2
#    (within 2 %), whose stress at the point is compressive like N's.
# c) upn200_web_plane: UPN 200 of 4 m, fork supports, G q = 5 kN/m in the
#    web plane at y = -15.9 mm from the centroid (the web's middle; the
#    flanges point to +y). The shear centre lies behind the web, ym = -39.4
#    mm by the tables of DIN 1026 (e = 20.1 mm, yM = 39.4 mm; the section
#    values within 1 %), so the load twists the beam by m = q e with e = y
#    - ym = 23.5 mm, and each fork support takes the torque m L / 2 about
#    the shear-centre axis, the member's end torque there: with the
#    calculation's ym, per action q L / 2 e = 10 e kNm (the named value and
#    the load transfer, 0.5 %), under GK1 1.35 times that in the reactions
#    of the listing (the printed two decimals), equal to the end torque Mx
#    of the station at x = 0 in the internal forces; not the torque about
#    the centroid, q L / 2 |y| = 0.159 kNm.
#   eccentric_axial_chain.sh BIN_DIR SOURCE_DATA FIXTURES WORK_DIR
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../../script_helpers.sh"
bin=$1
data=$(cd "$2" && pwd)
fixtures=$3
work=$4
rm -rf "$work"
mkdir -p "$work/data"
export QT_QPA_PLATFORM=offscreen

# The demo sources with the two beams in place of 1.11 and 1.13; every
# other source beside them as it is.
for entry in "$data"/*; do [ "$(basename "$entry")" = demo ] || ln -s "$entry" "$work/data/"; done
cp -r "$data/demo" "$work/data/demo"
cp "$fixtures/rafter_ipe240.001.src" "$work/data/demo/C/QUENDRA/W1/D1/dat0011.001.src"
cp "$fixtures/heb300_axial_off_wall.001.src" "$work/data/demo/C/QUENDRA/W1/D1/dat0013.001.src"
cp "$fixtures/upn200_web_plane.001.src" "$work/data/demo/C/QUENDRA/W1/D1/dat0012.001.src"
demo_installation "$work/data/demo" "$work/demo"
cp "$bin/kavo2" "$bin/kavo3" "$program_dir/"
printf '#!/bin/sh\necho "Textavo32 $*" > "%s/duvo.started"\n' "$work" > "$program_dir/Textavo32"
chmod +x "$program_dir/Textavo32"

# compute NUMBER NAME: kavo2 on the position as the batch start leaves it,
# kavo3 after it, up to the start of the text output; the files of the run
# kept in $work/NUMBER.
compute() {
  local number=$1 name=$2 out="$work/$1"
  mkdir -p "$out"
  rm -f "$work/duvo.started" "$program_dir/arb8" "$program_dir/arb9"
  beam_batch_start "$number" "$name" 'Stahltr\x84ger'
  printf 'wait 1\n' > "$out/kavo2.script"
  (cd "$program_dir" && timeout 120 ./kavo2 --script "$out/kavo2.script") > "$out/kavo2.out" 2>&1 ||
    { cat "$out/kavo2.out"; fail "kavo2 endete mit Fehler ($name)"; }
  for _ in $(seq 1 300); do
    [ -f "$work/duvo.started" ] && break
    sleep 0.2
  done
  [ -f "$work/duvo.started" ] || { cat "$out/kavo2.out"; fail "kavo3 hat die Textausgabe nicht gestartet ($name)"; }
  grep -q "kavo2 Fehlersatz: 0 0 0 0 0 0 0" "$out/kavo2.out" || { cat "$out/kavo2.out"; fail "Fehlersatz ($name)"; }
  "$bin/arb8dump" "$program_dir/arb8" > "$out/dump.txt" || fail "arb8dump ($name)"
  tr -d '\r' < "$program_dir/arb9" > "$out/arb9"
  cp "$program_dir/fe000000.000" "$out/fe000000.000"
  iconv -f CP850 -t UTF-8 "$project/dat$(printf '%04d' "$number").003" | tr -d '\r' > "$out/listing.lst"
}

# station DUMP LIST X NAME: NAME of the station at plan position X (within
# 1 mm) of the load case or combination whose dump line LIST is.
station() {
  awk -v from="$(field "$2" stationen)" -v n="$(field "$2" nStationen)" -v x="$3" -v name="$4" '
    $2 == "Station" && $1 >= from && $1 < from + 74 * n {
      for (i = 3; i <= NF; ++i) { split($i, a, "="); v[a[1]] = a[2] }
      d = v["x"] - x; if (d < 0) d = -d;
      if (d < 1e-3) { print v[name]; exit }
    }' "$1"
}
# reaction DUMP LIST DIRECTION X: the force of the reaction in DIRECTION (X,
# Y, Z) at X of the load case or combination LIST.
reaction() {
  awk -v from="$(field "$2" "$3")" -v n="$(field "$2" "n$3")" -v x="$4" '
    $2 == "Reaktion" && $1 >= from && $1 < from + 20 * n {
      for (i = 3; i <= NF; ++i) { split($i, a, "="); v[a[1]] = a[2] }
      d = v["x"] - x; if (d < 0) d = -d;
      if (d < 1e-3) { print v["kraft"]; exit }
    }' "$1"
}
# near WHAT GOT WANT REL [ABS]: GOT within REL of WANT (signed), or within
# ABS when WANT is 0.
near() {
  awk -v g="$2" -v w="$3" -v r="$4" -v a="${5:-0}" 'BEGIN {
    d = g - w; if (d < 0) d = -d; t = w < 0 ? -w : w;
    exit !(d <= r * t + a) }' || fail "$1: $2 statt $3 (Toleranz $4 ${5:-})"
}
calc() { awk "BEGIN { printf \"%.10g\", $1 }"; }
# listed NUMBER NAME: kavo3's listing of a computed beam: heading, the
# section in the echo, the method lines, no error text.
listed() {
  local lst="$work/$1/listing.lst"
  grep -q 'Ergebnisse der Stahlträgerberechnung' "$lst" || fail "Überschrift fehlt ($2)"
  grep -q "Walzprofil.*$3" "$lst" || fail "Eingabeecho ohne $3 ($2)"
  grep -q "Biegedrillknicken" "$lst" || fail "Verfahrenszeilen fehlen ($2)"
  ! grep -q "Querschnittswand\|Fehler" "$lst" || fail "Fehlertext in der Druckliste ($2)"
}

# a) the rafter.
compute 11 1.11
d=$work/11/dump.txt
grep -qxF " Last 1: Lastpunkt y = +0.04000, z = +0.00000 liegt auf keiner Querschnittswand; Bimoment der Normalkraft mit om = -ey*ez (Hauptachsen) = +0.00000 m2" \
  "$work/11/arb9" || fail "Zeile zum Lastpunkt fehlt im Protokoll (1.11)"
! grep -qE ' (SUB|BU) ' "$work/11/fe000000.000" || fail "Bimomentlast aus dem Normalkraftanteil (1.11)"
listed 11 1.11 "IPE 240"
self=$(awk '/ Lastfall / && / einwirkung=-1 / { print; exit }' "$d")
snow=$(awk '/ Lastfall / && / einwirkung=0 / { print; exit }' "$d")
[ -n "$self" ] && [ -n "$snow" ] || fail "Lastfälle Eigengewicht und Schnee fehlen (1.11)"
s=$(calc "sin(20 * atan2(0, -1) / 180)")
c=$(calc "cos(20 * atan2(0, -1) / 180)")
l=$(calc "6 / $c")
q=3
mt=$(calc "0.04 * $q * $c * $c")
near "Schnee N(0)" "$(station "$d" "$snow" 0 Nx)" "$(calc "-$q * $s * 6 / 2")" 0.005
near "Schnee N(L)" "$(station "$d" "$snow" 6 Nx)" "$(calc "$q * $s * 6 / 2")" 0.005
near "Schnee M(L/2)" "$(station "$d" "$snow" 3 My)" 13.5 0.005
near "Schnee Mx(0)" "$(station "$d" "$snow" 0 Mx)" "$(calc "$mt * $l / 2")" 0.005
near "Schnee Mx(L/4)" "$(station "$d" "$snow" 1.5 Mx)" "$(calc "$mt * $l / 4")" 0.005
near "Schnee Mx(L/2)" "$(station "$d" "$snow" 3 Mx)" 0 0 "$(calc "0.005 * $mt * $l / 2")"
near "Schnee Mx(L)" "$(station "$d" "$snow" 6 Mx)" "$(calc "-$mt * $l / 2")" 0.005
section=$(grep -m1 ' Querschnitt ' "$d")
lambda=$(calc "sqrt(81000000 * $(field "$section" It) / (210000000 * $(field "$section" Iom)))")
B=$(calc "$mt / $lambda^2 * (1 - 2 / (exp($lambda * $l / 2) + exp(-$lambda * $l / 2)))")
near "Schnee B(0)" "$(station "$d" "$snow" 0 Bx)" 0 0 "$(calc "0.02 * $B")"
near "Schnee B(L)" "$(station "$d" "$snow" 6 Bx)" 0 0 "$(calc "0.02 * $B")"
near "Schnee B(L/2)" "$(station "$d" "$snow" 3 Bx)" "$B" 0.02
A=$(calc "(2 * 120 * 9.8 + (240 - 2 * 9.8) * 6.2 + (4 - atan2(0, -1)) * 15 * 15) * 1e-6")
g=$(calc "78.5 * $A")
near "Eigengewicht N(0)" "$(station "$d" "$self" 0 Nx)" "$(calc "-$g * $l * $s / 2")" 0.005
near "Eigengewicht M(L/2)" "$(station "$d" "$self" 3 My)" "$(calc "$g * $c * $l * $l / 8")" 0.005
near "Eigengewicht Auflager" "$(reaction "$d" "$self" Z 0)" "$(calc "-$g * $l / 2")" 0.005

# b) the HEB 300 with its axial force between the flanges.
compute 13 1.13
d=$work/13/dump.txt
grep -qxF " Last 1: Lastpunkt y = +0.05000, z = +0.06000 liegt auf keiner Querschnittswand; Bimoment der Normalkraft mit om = -ey*ez (Hauptachsen) = -0.00300 m2" \
  "$work/13/arb9" || fail "Zeile zum Lastpunkt fehlt im Protokoll (1.13)"
listed 13 1.13 "HEB 300"
design=$(grep -m1 ' Kombination ' "$d")
[ "$(field "$(grep -m1 ' Beiwerte art=T ' "$d")" werte)" = 1.35 ] || fail "Teilsicherheitsbeiwert nicht 1,35 (1.13)"
near "Bemessung N(0)" "$(station "$d" "$design" 0 Nx)" -135 0.005
near "Bemessung B(0) = N y z" "$(station "$d" "$design" 0 Bx)" "$(calc "135 * 0.05 * 0.06")" 0.02
# c) the channel loaded in its web plane.
compute 12 1.12
d=$work/12/dump.txt
lst=$work/12/listing.lst
listed 12 1.12 "UPN 200"
ym=$(field "$(grep -m1 ' Querschnitt ' "$d")" ym)
near "UPN 200 ym" "$ym" -0.0394 0.01
e=$(calc "-0.0159 - ($ym)")
values=$work/demo/C/QUENDRA/W1/D1/dat0012
# per action: the load transfer of both fork supports (X 1, X 2), the named
# values with three decimals
for s in 4 5; do
  k=$([ "$s" = 4 ] && echo 1 || echo 0)
  got=$("$bin/quendra-files" reactions "$values.017" | sed -n "s/^reaction $s 0 $k: kind 4 name Mx value //p")
  near "Lastweiterleitung Mx Ri-X Nr.$((s - 3))" "$got" "$(calc "10 * $e")" 0.005
done
for j in A B; do
  got=$(tr -d '\r' < "$values.007" | awk -v j="$j" 'substr($0, 7, 4) == "Mx " j { print substr($0, 20, 8) }')
  near "Ergebniswert Mx $j" "$got" "$(calc "10 * $e")" 0.005 0.0005
done
# the listing under GK1: the reactions' torque about the shear-centre axis,
# and the member's end torque at x = 0 the same number
torque=$(awk '/Auflagerkräfte der Kombination/ { seen = 1 } seen && /Kn +Fx +Mx/ { x = 1 } x && $1 == 1 { print $3; exit }' "$lst")
near "Auflager-Torsionsmoment GK1" "$torque" "$(calc "1.35 * 10 * $e")" 0 0.005
end=$(awk '/Schnittgrößen +der Kombination/ { seen = 1 } seen && $1 == 1 && $2 == ".000" { print $7; exit }' "$lst")
[ "$end" = "$torque" ] || fail "Torsionsmoment des Auflagers $torque, des Stabendes $end (1.12)"
echo "eccentric_axial_chain: alles in Ordnung"
