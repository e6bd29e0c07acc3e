#!/usr/bin/env bash
# kuvi2kern on the slip-circle fixtures (fixtures/slip): every run ends with
# "Ifehl: 0", and block F of the scratch file as kuvitmpdump shows it holds
# the hand values.
# Gleitkreis: centre (20, 20), R = sqrt(0.1² + 8²) = 8.0006 (the wall's
# lowest corners), terrain cuts 20 -+ sqrt(R² - 5²) = 13.754 and 26.246, 25
# slices of 0.4997 m. c = 20, phi = 0, q = 50: F = c R L / (q a²/2) = 2.352
# (L = 2 R asin(a/R) = 14.333, a = 6.2458), the 25 slices 2.354 (0.3 %).
# c = 10, phi = 20, q = 100: an independent simplified-Bishop iteration on
# the same slices gives 2.353 (0.1 %).
#   kuvi2kern_slip.sh BIN_DIR DEMO_SOURCE FIXTURES WORK_DIR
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

# run NAME: kuvi2kern and kuvitmpdump on fixture NAME; F2, F3, F5 hold the
# governing circle, its terrain ends and the final circle record.
run() {
  kuvi2kern_fixture "$1"
  F2=$(grep "^F2 " "$work/$1.dump")
  F3=$(grep "^F3 x_left=" "$work/$1.dump")
  F5=$(grep "^F5 Xm=.*Rk=" "$work/$1.dump")
  slices=$(grep "^F5 Nsm=" "$work/$1.dump")
}

run gleitkreis
grep -qx "F1 n=4" "$work/gleitkreis.dump" || fail "vier Kreise des Rasters (gleitkreis)"
near "Rk" "$(field "$F2" Rk)" 8.0006 0.0002
near "x_left" "$(field "$F3" x_left)" 13.754 0.001
near "x_right" "$(field "$F3" x_right)" 26.246 0.001
near "Nsm" "$(field "$slices" Nsm)" 25 0
near "Blm" "$(field "$slices" Blm)" 0.4997 0.0001
near "Fk" "$(field "$F5" Fk)" 2.352 0.3%
near "Fk" "$(field "$F2" Fk)" 2.354 0.05%

run gleitkreis-reibung
near "Fk" "$(field "$F5" Fk)" 2.353 0.1%
echo "kuvi2kern_slip: alles in Ordnung"
