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

# kuvi2kern_fixture NAME: kuvi2kern on fixture NAME ($fixtures/NAME.wanddat)
# into $work/NAME; the run must end with "Ifehl: 0"; the scratch file as
# kuvitmpdump shows it into $work/NAME.dump.
kuvi2kern_fixture() {
  mkdir -p "$work/$1"
  "$bin/kuvi2kern" --lauf "$fixtures/$1.wanddat" "$work/$1" > "$work/$1.out" || fail "kuvi2kern $1"
  grep -qx "Ifehl: 0" "$work/$1.out" || { cat "$work/$1.out"; fail "Ifehl nicht 0 ($1)"; }
  "$bin/kuvitmpdump" "$work/$1/kuvi.tmp" "$fixtures/$1.wanddat" > "$work/$1.dump" || fail "kuvitmpdump $1"
}
