#!/usr/bin/env bash
# quendra-files wall on the demo installation: the three demo walls record
# by record with the values of their descriptions and the end of the
# complete version; a file of an earlier version (ending after W26) says
# so; a damaged file (cut inside W36) exits 1 with the record number.
#   quendra_files_wall.sh BIN_DIR DEMO_SOURCE WORK_DIR
set -euo pipefail
bin=$1
source_dir=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
source "$(dirname "$0")/../../../script_helpers.sh"
demo_installation "$source_dir" "$work/demo"

listing() { "$bin/quendra-files" wall "$project/$1" > "$work/$1.txt" || fail "quendra-files wall $1"; }
has() { grep -qxF "$2" "$work/$1.txt" || fail "$1: Zeile fehlt: $2"; }

listing dat0018.001
has dat0018.001 'W1 Titel(1) = "Schwergewichtsmauer, Sand"'
has dat0018.001 'W4 Wandw1 = 24 | Wandw2 = 30'
has dat0018.001 'W5 Nwp = 4 | Iwp1 = 2 | Iwp2 = 3'
has dat0018.001 'W6 Xw(3) = 20 | Yw(3) = 10'
has dat0018.001 'W10 Xl(0,3) = 23 | Yl(0,3) = 15'
has dat0018.001 'W12 Opt(1) = 2'
has dat0018.001 'W36 Ibem = 1 | Ibo(1) = 1 | Ibo(2) = 1 | Ibo(3) = 1'
has dat0018.001 'W44 Iwpart(1) = 1 | Iwpart(2) = 1 | Iwpart(3) = 1 | Iwpart(4) = 1'
has dat0018.001 'Ende: vollständig bis W44'
if grep -q '^W13' "$work/dat0018.001.txt"; then fail "dat0018.001: Grundwasser ohne Opt(1) = 1"; fi

listing dat0019.001
has dat0019.001 'W13 Ngw = 4'
has dat0019.001 'W13 Xgw(3) = 23 | Ygw(3) = 13'
has dat0019.001 'W15 Lbx(1,1) = 23 | Lbx(2,1) = 50 | Lbq(1) = 10 | Lbk(1) = 2'
has dat0019.001 'W12 Opt(20) = 2'

listing dat0020.001
has dat0020.001 'W5 Nwp = 8 | Iwp1 = 4 | Iwp2 = 5'
has dat0020.001 'W6 Xw(1) = 21.4 | Yw(1) = 15.5'
has dat0020.001 'W36 Ibem = 2 | Ibo(1) = 2 | Ibo(2) = 3 | Ibo(3) = 3'
has dat0020.001 'W39 Bmat(1) = 0 | Bmat(2) = 5 | Bmat(3) = 5 | Bmat(4) = 5 | Bmat(5) = 5 | Bmat(6) = 1.7'
has dat0020.001 'W41 Bsa(1) = 10.5 | Bsb(1) = 5 | Bsc(1) = 5'
has dat0020.001 'W41 Bsi(1) = 2 | Bsj(1) = 7'
has dat0020.001 'W42 Nbt = 0'

# An earlier version: 1.18 cut where W27 begins; a damaged file: cut inside
# W36. The records are found by walking the segment framing.
python3 - "$project/dat0018.001" "$work/earlier" "$work/damaged" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
# Walk the segmented records: marker byte, then lead byte, data, lead byte.
starts, at = [], 1
while data[at] != 0x82:
    starts.append(at)
    while True:
        lead = data[at]
        n = 128 if lead == 0x81 else lead
        at += n + 2
        if lead != 0x81:
            break
# Records: W1-W3, W4, W5, 4 x W6, W7, W8, W9, W10 (1 + 4 + 1 + 2), W11,
# 20 x W12, W17, W18, 4 x W19, W20, 40 x W21, W22 .. W26.
w27 = 3 + 1 + 1 + 4 + 1 + 1 + 1 + 8 + 1 + 20 + 1 + 1 + 4 + 1 + 40 + 5
open(sys.argv[2], 'wb').write(data[:starts[w27]])
# W36 follows W27 to W30, W33 to W35 (seven records: Nrv = 0, Opt(8) = 2).
w36 = w27 + 7
open(sys.argv[3], 'wb').write(data[:starts[w36] + 5])
PY
"$bin/quendra-files" wall "$work/earlier" > "$work/earlier.txt" || fail "frühere Version"
has earlier 'W26 Bi6 = 1'
has earlier 'Ende: frühere Version, ohne W27 und die Sätze danach'
set +e
"$bin/quendra-files" wall "$work/damaged" > "$work/damaged.txt" 2> "$work/damaged.err"
rc=$?
set -e
[ "$rc" = 1 ] || fail "beschädigte Datei: Exit $rc statt 1"
grep -qF 'Die Positionsdaten sind beschädigt (Satz W36).' "$work/damaged.err" || fail "Meldung der beschädigten Datei"
echo "quendra_files_wall: alles in Ordnung"
