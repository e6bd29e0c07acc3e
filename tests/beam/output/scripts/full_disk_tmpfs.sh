#!/usr/bin/env bash
# The steel-beam chain on a real small file system that is nearly full (a
# check by hand, as root: it mounts a tmpfs; not part of the test run). The
# demo installation lies on a tmpfs of 12 MB, the programs stay in BIN_DIR.
# Position 1.12 is computed once; then, for each of FREE_KB (default 16 32
# 64), the file system is filled to that many kB free and the chain runs
# again from kavo1's batch list. Afterwards no file of the position is lost
# (input, print list, load-transfer data, PDF), none is cut short under its
# name (the print list ends with its closing record, the load-transfer data
# read back, the PDF ends with its end mark, arb8 is whole or absent), and
# the outputs of the programs are kept in WORK_DIR.
#   full_disk_tmpfs.sh BIN_DIR DEMO_SOURCE COMPUTE_SCRIPTS WORK_DIR LOCK_PROBE [FREE_KB...]
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../../script_helpers.sh"
bin=$(cd "$1" && pwd)
source_dir=$2
scripts=$(cd "$3" && pwd)
work=$4
probe=$5
shift 5
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(16 32 64)
mkdir -p "$work"
work=$(cd "$work" && pwd)
mnt="$work/mnt"
mkdir -p "$mnt"
mount -t tmpfs -o size=12m tmpfs "$mnt" || fail "tmpfs nicht einhängbar (als root ausführen)"
# the chain's programs have ended when the script ends; the file system
# goes with it
trap 'cd /; for _ in 1 2 3 4 5; do umount "$mnt" 2>/dev/null && break; sleep 1; done' EXIT
export QT_QPA_PLATFORM=offscreen

demo_installation "$source_dir" "$mnt/demo"
# run_chain OUT: kavo1's batch of 1.12 and the chain behind it, to its end:
# each program of the chain starts the next one before it ends, so the
# chain is over when none of them runs any more.
run_chain() {
  # Its status depends on how much room there was; what the test checks is
  # that no file of the position is lost or cut (below).
  (cd "$program_dir" && timeout 120 "$bin/kavo1" --script "$scripts/compute-1.12.script") > "$1" 2>&1 || true
  local quiet=0
  for _ in $(seq 1 1200); do
    if pgrep -f "^$bin/(kavo2|kavo3|Textavo32)( |\$)" > /dev/null; then quiet=0; else quiet=$((quiet + 1)); fi
    # a second without any of them (a program may take a moment to start
    # the next one)
    [ "$quiet" -lt 10 ] || return 0
    sleep 0.1
  done
  fail "die Kette endet nicht"
}
run_chain "$work/first.out"
for f in dat0012.001 dat0012.003 dat0012.017 PDF/1.12.pdf; do [ -s "$project/$f" ] || fail "erste Rechnung: $f fehlt"; done
rm -rf "$work/state"
cp -a "$mnt/demo" "$work/state"

for free in "${sizes[@]}"; do
  rm -rf "$mnt/demo" "$mnt/filler"
  cp -a "$work/state" "$mnt/demo"
  avail=$(df -k --output=avail "$mnt" | tail -1 | tr -d ' ')
  if [ "$avail" -gt "$free" ]; then
    # the file system's own blocks may end the filler early: the room left is
    # what df says afterwards
    dd if=/dev/zero of="$mnt/filler" bs=1k count=$((avail - free)) status=none 2>/dev/null || true
  fi
  echo "== $free kB frei ($(df -k --output=avail "$mnt" | tail -1 | tr -d ' ') kB laut df)"
  run_chain "$work/chain-$free.out"
  for f in dat0012.001 dat0012.003 dat0012.017 PDF/1.12.pdf; do
    [ -s "$project/$f" ] || fail "$free kB: $f verloren"
  done
  cmp -s "$work/state/C/QUENDRA/W1/D1/dat0012.001" "$project/dat0012.001" || fail "$free kB: Eingabe verändert"
  last=$(iconv -f CP850 -t UTF-8 "$project/dat0012.003" | tr -d '\r' | tail -1 | sed 's/ *$//')
  [ "$last" = '\   2   0   1' ] || fail "$free kB: Druckliste gekürzt"
  "$bin/quendra-files" reactions "$project/dat0012.017" > /dev/null || fail "$free kB: Lastweiterleitung unlesbar"
  tail -c 6 "$project/PDF/1.12.pdf" | grep -q '%%EOF' || fail "$free kB: PDF gekürzt"
  if [ -e "$program_dir/arb8" ]; then "$bin/arb8dump" "$program_dir/arb8" > /dev/null || fail "$free kB: arb8 gekürzt"; fi
  for f in dat0012.003 dat0012.017 PDF/1.12.pdf; do
    cmp -s "$work/state/C/QUENDRA/W1/D1/$f" "$project/$f" && echo "  $f: die alte Datei" || echo "  $f: neu geschrieben"
  done
  # the chain's messages, for the reader of the log (none is also right)
  grep -ah 'Meldung\|Fehler\|Festplatte\|Datenträger' "$work/chain-$free.out" | sed 's/^/  /' | head -8 || true
done
echo "full_disk_tmpfs: alles in Ordnung"
