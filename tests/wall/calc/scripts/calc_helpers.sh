# What the script tests of kuvi2kern share (sourced after script_helpers.sh).

# near NAME VALUE EXPECTED TOLERANCE: |VALUE - EXPECTED| <= TOLERANCE, where
# a tolerance ending in % is relative.
near() {
  awk -v v="$2" -v e="$3" -v t="$4" -v n="$1" 'BEGIN {
    if (t ~ /%$/) { t = substr(t, 1, length(t) - 1) / 100 * (e < 0 ? -e : e) }
    d = v - e; if (d < 0) d = -d
    if (d > t) { printf "FEHLER: %s = %s, erwartet %s +- %s\n", n, v, e, t > "/dev/stderr"; exit 1 }
  }' || exit 1
}
