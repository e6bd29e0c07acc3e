#!/usr/bin/env bash
# The result files of the demo beams 1.11 to 1.15 and 1.17: kavo2kern --lauf on
# their kernel input files writes them byte for byte as the golden files
# kept beside them, which arb8dump reads back whole (seven check kinds,
# the four zero words last) and which carry the hand values of the beams
# (tolerances: 0.5 % forces and moments, 1 % stresses and deflections,
# 2 % where torsion enters). A truncated copy of each ends with exit 1.
#   arb8_golden.sh BIN_DIR SOURCE_DIR FIXTURES WORK_DIR
set -euo pipefail
bin=$1
source_dir=$2
fixtures=$3
work=$4
rm -rf "$work"
mkdir -p "$work"
. "$(dirname "${BASH_SOURCE[0]}")/../../../script_helpers.sh"

# record DUMP POS: the dump line of the record at byte POS.
record() { awk -v p="$2" '$1 == p { print; exit }' "$1"; }
# kind DUMP K: the line of check kind K (0 Sigma .. 6 Durchbiegung Wz).
kind() { grep ' Nachweissumme ' "$1" | sed -n "$(($2 + 1))p"; }
# combination DUMP C: the line of combination C.
combination() { grep ' Kombination ' "$1" | sed -n "$(($2 + 1))p"; }
# station DUMP C X NAME: NAME of the combined station of combination C at
# X (the first such station).
station() {
  local c
  c=$(combination "$1" "$2")
  awk -v from="$(field "$c" stationen)" -v n="$(field "$c" nStationen)" -v x="$3" -v name="$4" '
    $2 == "Station" && $1 >= from && $1 < from + 74 * n {
      for (i = 3; i <= NF; ++i) { split($i, a, "="); v[a[1]] = a[2] }
      if (v["x"] == x) { print v[name]; exit }
    }' "$1"
}
# reaction DUMP C LIST X: the force of the combined reaction in list LIST
# (X, Y, Z) of combination C at X.
reaction() {
  local c
  c=$(combination "$1" "$2")
  awk -v from="$(field "$c" "$3")" -v n="$(field "$c" "n$3")" -v x="$4" '
    $2 == "Reaktion" && $1 >= from && $1 < from + 20 * n {
      for (i = 3; i <= NF; ++i) { split($i, a, "="); v[a[1]] = a[2] }
      if (v["x"] == x) { print v["kraft"]; exit }
    }' "$1"
}
# max_ratio DUMP K: the highest ratio of check kind K.
max_ratio() {
  local line
  line=$(record "$1" "$(field "$(kind "$1" "$2")" verhaeltnisse)")
  field "$line" werte | tr ',' '\n' | sort -g | tail -1
}
# governing_line DUMP K: the governing stress line of check kind K.
governing_line() {
  local k
  k=$(kind "$1" "$2")
  record "$1" $(($(field "$k" zeilen) + 56 * $(field "$k" Pkt)))
}
# near WHAT GOT WANT REL: |GOT| within REL of |WANT|.
near() {
  awk -v g="$2" -v w="$3" -v r="$4" 'BEGIN { if (g < 0) g = -g; if (w < 0) w = -w; exit !(g - w <= r * w && w - g <= r * w) }' ||
    fail "$1: $2 statt $3 (Toleranz $4)"
}
is() { [ "$2" = "$3" ] || fail "$1: $2 statt $3"; }

for n in 0011 0012 0013 0014 0015 0017; do
  dir="$work/$n"
  mkdir -p "$dir"
  cp "$fixtures/dat$n.arb2" "$dir/arb2"
  [ ! -f "$fixtures/dat$n.arb4" ] || cp "$fixtures/dat$n.arb4" "$dir/arb4"
  cp "$source_dir/data/kavo.err" "$dir/kavo.err"
  "$bin/kavo2kern" --lauf "$dir" > "$dir/lauf.out" || fail "kavo2kern --lauf ($n)"
  cmp "$fixtures/dat$n.arb8" "$dir/arb8" || fail "arb8 weicht vom Sollstand ab ($n)"
  "$bin/arb8dump" "$fixtures/dat$n.arb8" > "$dir/dump.txt" || fail "arb8dump ($n)"
  size=$(stat -c %s "$fixtures/dat$n.arb8")
  is "Nachweissummen ($n)" "$(grep -c ' Nachweissumme ' "$dir/dump.txt")" 7
  is "Ende ($n)" "$(tail -1 "$dir/dump.txt")" "$((size - 16)) Ende"
  # the error record behind the combination data, 0 for each beam
  is "Fehlersatz ($n)" "$(grep ' Fehlersatz ' "$dir/dump.txt" | cut -d' ' -f3-)" \
    "Code1=0 Code2=0 Code3=0 Code4=0 Wort5=0 Warnung=0 Wort7=0"
  is "Kombinationen bei 12 ($n)" "$(field "$(head -1 "$dir/dump.txt")" allgemein)" \
    "$(grep ' Allgemein ' "$dir/dump.txt" | cut -d' ' -f1)"
  [ "$(field "$(grep ' Allgemein ' "$dir/dump.txt")" kombinationen)" = 12 ] || fail "Kombinationen nicht bei 12 ($n)"
  # the local stresses are not computed: not checked (2)
  is "Sigma-Lokal y ($n)" "$(field "$(kind "$dir/dump.txt" 1)" ergebnis)" 2
  is "Sigma-Lokal z ($n)" "$(field "$(kind "$dir/dump.txt" 2)" ergebnis)" 2
  head -c $((size / 2)) "$fixtures/dat$n.arb8" > "$dir/kurz"
  set +e
  "$bin/arb8dump" "$dir/kurz" > /dev/null 2> "$dir/kurz.err"
  rc=$?
  set -e
  [ $rc -eq 1 ] || fail "abgeschnittene Kopie: Rückgabe $rc statt 1 ($n)"
  grep -q "^arb8dump: Byte [0-9]*:" "$dir/kurz.err" || fail "abgeschnittene Kopie: keine Byteposition ($n)"
done

# 1.11 IPE 300 on 6 m, G 8 and Q 10 kN/m: GK1 G alone 10.8 kN/m, qL²/8 =
# 48.6 kNm; GK2 25.8 kN/m, 116.1 kNm, sigma = M/Wy = 208.4 N/mm² (ratio
# 0.955 against 218.2); tau at the supports V Sy/(Iy s) = 41 N/mm²
# (ratio 0.33, 6 %); deflection under 18 kN/m 5qL⁴/(384EI) = 17.3 mm.
d=$work/0011/dump.txt
is "1.11 Kombinationen" "$(grep -c ' Kombination ' "$d")" 2
is "1.11 Typ 1" "$(field "$(combination "$d" 0)" typ)" 1
is "1.11 Typ 2" "$(field "$(combination "$d" 1)" typ)" 2
near "1.11 M GK1" "$(station "$d" 0 3 My)" 48.6 0.005
near "1.11 M GK2" "$(station "$d" 1 3 My)" 116.1 0.005
near "1.11 V GK2" "$(station "$d" 1 0 Vz)" 77.4 0.005
near "1.11 Auflager GK2" "$(reaction "$d" 1 Z 0)" 77.4 0.005
k=$(kind "$d" 0)
is "1.11 Sigma LK" "$(field "$k" LK)" 1
is "1.11 Sigma x" "$(field "$k" x)" 3
is "1.11 Sigma Regeln" "$(field "$k" code1)/$(field "$k" code2)" 747/747
near "1.11 Sigma" "$(field "$(governing_line "$d" 0)" sig)" 208400 0.01
near "1.11 Sigma Ausnutzung" "$(max_ratio "$d" 0)" 0.955 0.01
near "1.11 Tau Ausnutzung" "$(max_ratio "$d" 3)" 0.33 0.06
near "1.11 Durchbiegung" "$(station "$d" 1 3 Wz)" 0.0173 0.01
is "1.11 Durchbiegung Wz LK" "$(field "$(kind "$d" 6)" LK)" 1

# 1.12 two spans of 6 m, Q field by field: G alone, then Q on field 1, on
# field 2 and on both; Q on field 1: M(x) = 63.675 x - 12.9 x² in field 1;
# Q on both: support moment -qL²/8 = -116.1 kNm (208.4 N/mm²), middle
# reaction 1.25 qL = 193.5 kN.
d=$work/0012/dump.txt
is "1.12 Kombinationen" "$(grep ' Kombination ' "$d" | tr ' ' '\n' | sed -n 's/^typ=//p' | tr '\n' ' ')" "1 2 2 2 "
for x in 0.5 1 1.5 2 2.5 3 3.5 4 4.5 5 5.5; do
  near "1.12 M(x=$x) Q auf Feld 1" "$(station "$d" 1 "$x" My)" "$(awk -v x="$x" 'BEGIN { print 63.675 * x - 12.9 * x * x }')" 0.005
done
near "1.12 Stützmoment" "$(station "$d" 3 6 My)" -116.1 0.005
near "1.12 Mittelauflager" "$(reaction "$d" 3 Z 6)" 193.5 0.005
near "1.12 Sigma" "$(field "$(governing_line "$d" 0)" sig)" 208400 0.01
is "1.12 Sigma x" "$(field "$(kind "$d" 0)" x)" 6

# 1.13 cantilever 2 m, tip load 1.35 * 10 = 13.5 kN at ey = 75 mm: at the
# clamp My = 27 kNm, sigma 48.5 N/mm², warping sigma B omega/Iomega =
# 101.9 N/mm², together 150.4 N/mm² (ratio 0.689), no 749/750.
d=$work/0013/dump.txt
is "1.13 Kombinationen" "$(grep -c ' Kombination ' "$d")" 1
near "1.13 M Einspannung" "$(station "$d" 0 0 My)" 27.0 0.005
l=$(governing_line "$d" 0)
near "1.13 sigma My" "$(field "$l" sigMy)" 48500 0.01
near "1.13 sigma omega" "$(field "$l" sigOmega)" 101900 0.02
near "1.13 Sigma" "$(field "$l" sig)" 150400 0.02
near "1.13 Sigma Ausnutzung" "$(max_ratio "$d" 0)" 0.689 0.02
k=$(kind "$d" 0)
is "1.13 Regeln" "$(field "$k" code1)/$(field "$k" code2)" 747/747

# 1.14 HEB 200, 4 m, N = -800 kN, second order with w0 = L/300: one
# combination; My = N w0/(1 - N/Ncr) = 12.11 kNm at mid-height (Ncr =
# 6708 kN); the first-order deflection table carries |Wz| = 13.33 mm there.
d=$work/0014/dump.txt
is "1.14 Kombinationen" "$(grep -c ' Kombination ' "$d")" 1
near "1.14 M Mitte" "$(station "$d" 0 2 My)" 12.11 0.005
near "1.14 N" "$(station "$d" 0 2 Nx)" -800 0.005
near "1.14 Erstordnung" "$(field "$(grep ' Erstordnung x=2 ' "$d")" Wz)" 0.01333 0.01

# 1.15 IPE chosen automatically with self weight: candidate 11 (IPE 300);
# M = (25.8 + 1.35 * 78.5 * 53.8e-4) * 36 / 8 = 118.7 kNm, 213.0 N/mm²,
# ratio 0.976.
d=$work/0015/dump.txt
grep -q "^Gewählt: Kandidat 11 von 18$" "$work/0015/lauf.out" || fail "1.15 Kandidat 11"
is "1.15 Kandidat im allgemeinen Block" "$(field "$(grep ' Allgemein ' "$d")" kandidat)" 11
is "1.15 Lastfälle" "$(grep -c ' Lastfall ' "$d")" 3
is "1.15 Eigengewicht" "$(field "$(grep -m1 ' Lastfall ' "$d")" einwirkung)" -1
near "1.15 M" "$(station "$d" 1 3 My)" 118.7 0.005
near "1.15 Sigma" "$(field "$(governing_line "$d" 0)" sig)" 213000 0.01
near "1.15 Sigma Ausnutzung" "$(max_ratio "$d" 0)" 0.976 0.01

# The protocol of 1.11 as the golden file beside its result file, and in
# it: the section IPE 300 (the library's A = 53.8152 cm2, four digits), per
# load case the solver's reactions qL/2 = 24 and 30 kN (what the support
# exerts on the beam: negative), the moments qL2/8 = 36 and 45 kNm at 3 m,
# the factors of GK2, sigma governing in combination 1 at station 5 (x =
# 3 m) with its 208.4 N/mm2 at the upper flange, the local kinds not
# checked, the end line and the closing print record.
cmp "$fixtures/dat0011.arb9" "$work/0011/arb9" || fail "arb9 weicht vom Sollstand ab (0011)"
tr -d '\r' < "$work/0011/arb9" | iconv -f CP850 -t UTF-8 > "$work/0011/arb9.txt"
for line in "AUSGABE : " "   0      Gewalzte I-Profil " \
            "   0     +0.005382 +0.002692 +0.002067 +02.02e-07 +01.26e-07 " \
            " Lastfall 0    Einwirkung G " " Lastfall 1    Einwirkung Q " \
            "   0      +00.0000 -024.000 +000.000  +000.000 " "   1      +06.0000 -030.000 +000.000  +000.000 " \
            "   5      +03.0000 +000.000 +036.000 +000.000 " "   5      +03.0000 +000.000 +045.000 +000.000 " \
            " Lastkombination 1    Grundkombination 2 " "   1       Q          +1.50000   +1.00000 " \
            "    1    5       0       4    Nachweis erfuellt " " +03.0000     0      0       0      0   -0000208395.953 " \
            "    0    0       0       0    Nachweis nicht geführt " "ENDE : "; do
  grep -qxF -- "$line" "$work/0011/arb9.txt" || fail "arb9 (0011) ohne \"$line\""
done
is "arb9 (0011) nicht geführt" "$(grep -c "Nachweis nicht geführt" "$work/0011/arb9.txt")" 2
is "arb9 (0011) Nachweisblöcke" "$(grep -c "^ Nachweis  - " "$work/0011/arb9.txt")" 7
is "arb9 (0011) Schluss" "$(tail -1 "$work/0011/arb9.txt")" "\\   2   0   1  "
! grep -q "!!!!" "$work/0011/arb9.txt" || fail "arb9 (0011) mit Fehlerblock"

# 1.17: 1.12 with a flush end plate at x = 6 m over the middle support,
# designed by trovix_k for the 4 combinations at its 2 stations (the end
# of field 1, station 12, and the start of field 2): the run kept is the
# one of the largest utilisation, combination 4 (index 3, Q on both
# fields, My = -116.1 kNm) at station 12, whose kernel input stays as
# stp/sp000000.000 (the golden file: Myd -116.100, Vzd -96.750 = -5/8 qL,
# dd 2.000 mm); the protocol and the result file name it.
d=$work/0017/dump.txt
is "1.17 Stirnplatten" "$(field "$(grep ' Allgemein ' "$d")" nStirnplatten)" 1
is "1.17 Stirnplatte" "$(grep ' Stirnplatte ' "$d" | cut -d' ' -f3-)" \
  "fehler1=0 fehler2=0 lk=3 s=12 qs=0 eingabe=sp000000.000 ergebnis=sp000000.001"
cmp "$fixtures/dat0017_sp000000.000" "$work/0017/stp/sp000000.000" || fail "stp/sp000000.000 weicht vom Sollstand ab (0017)"
[ -s "$work/0017/stp/sp000000.001" ] || fail "stp/sp000000.001 fehlt (0017)"
cmp "$fixtures/dat0017.arb9" "$work/0017/arb9" || fail "arb9 weicht vom Sollstand ab (0017)"
tr -d '\r' < "$work/0017/arb9" | grep -qxF "     0     3   12     0      sp000000.000 - sp000000.001 " ||
  fail "arb9 (0017) ohne den Stirnplattenstoß"
grep -q "^Kandidat 1 von 1: nicht erfüllt (Stirnplattenstoß 1)$" "$work/0017/lauf.out" ||
  fail "1.17: der Stoß hält nicht (Ausnutzung der Schrauben über 1)"
echo "arb8_golden: alles in Ordnung"
