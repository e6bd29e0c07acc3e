#!/bin/bash
# rcdesign from the shell: the DIN 1045 hand case M = 100 kNm/m (passed as
# 1.75 M = 175) gives As2 = 10.71 cm2/m with exit 0; a section with
# a1 + a2 >= h exits 1 with the error record (1, 0, 2); bad arguments exit 2.
bin="$1"
source "$(dirname "$0")/../../script_helpers.sh"
rc="$bin/rcdesign"

out=$("$rc" biegung --regel 0 --h 0.40 --a1 0.05 --a2 0.05 --beton -17500 --stahl 500000 --m 175 --n 0) ||
  fail "hand case: exit $?"
grep -qx 'w4 = 0.0010709[0-9]*' <<<"$out" || fail "hand case: $out"
grep -qx 'e3 = 0' <<<"$out" || fail "hand case error record: $out"
[ "$(wc -l <<<"$out")" -eq 12 ] || fail "hand case: 8 result words, 3 error words and the return: $out"

out=$("$rc" biegung --regel 0 --h 0.10 --a1 0.05 --a2 0.05 --beton -17500 --stahl 500000 --m 10 --n 0)
status=$?
[ "$status" -eq 1 ] || fail "a1 + a2 >= h: exit $status"
grep -qx 'e1 = 1' <<<"$out" && grep -qx 'e2 = 0' <<<"$out" && grep -qx 'e3 = 2' <<<"$out" ||
  fail "a1 + a2 >= h: $out"

out=$("$rc" schub-din --beton -17500 --stahl 500000 --h 0.40 --z 0.30 --v 150) || fail "DIN shear: exit $?"
grep -qx 'w5 = 0.0007' <<<"$out" || fail "DIN shear: $out"

for args in "" "biegung --regel 0" "biegung --regel 0.5 --h 0.4 --a1 0.05 --a2 0.05 --beton 1 --stahl 1 --m 1 --n 0" \
  "biegung --h x" "schub-din --unbekannt 1" "torsion"; do
  # shellcheck disable=SC2086
  "$rc" $args >/dev/null 2>&1
  status=$?
  [ "$status" -eq 2 ] || fail "bad arguments '$args': exit $status"
done
exit 0
