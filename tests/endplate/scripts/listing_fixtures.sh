#!/usr/bin/env bash
# The end-plate report of drelwik4 on fixture pairs of kernel files against
# golden print lists and drawings, byte for byte. Each folder of
# tests/endplate/listings holds a kernel input "arb1" (the joint's data file
# with code 1), the kernel results "arb3" and, when the case needs it, the
# kernel listing "ARB3.TMP" and a file "state" with the state word of
# "stapcom". A stand-in kernel in the program directory hands the fixture's
# results over as the kernel would leave them; the report is the program's
# own. The golden files are expected.003 (the print list) and expected.1nn
# (its drawings); the listing's key values and the signs of its check lines
# are checked against the case's kernel files besides
# (listing_key_values.awk), and a case's file "lines" (UTF-8) holds lines
# set by hand that its listing must show in their order as they stand ("#" lines say
# how they were found).
#   listing_fixtures.sh BIN_DIR DEMO_SOURCE FIXTURES WORK_DIR [update]
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../script_helpers.sh"
bin=$1
source_dir=$2
fixtures=$(cd "$3" && pwd)
work=$4
update=${5:-}
scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
rm -rf "$work"
mkdir -p "$work"
demo_installation "$source_dir" "$work/demo"
export QT_QPA_PLATFORM=offscreen
cp "$bin/drelwik4" "$program_dir/"
printf 'wait 1\n' > "$work/run.script"
cat > "$program_dir/trovix_k" <<'KERNEL'
#!/bin/sh
# Stand-in of the kernel for the listing fixtures: the results of the case.
case_dir=$(cat fixture_case)
cp "$case_dir/arb3" arb3
if [ -f "$case_dir/ARB3.TMP" ]; then cp "$case_dir/ARB3.TMP" ARB3.TMP; fi
exit 0
KERNEL
chmod +x "$program_dir/trovix_k"

failed=0
for case_dir in "$fixtures"/*/; do
  case_dir=${case_dir%/}
  name=$(basename "$case_dir")
  printf '%s\n' "$case_dir" > "$program_dir/fixture_case"
  cp "$case_dir/arb1" "$project/dat0005.001"
  rm -f "$project"/dat0005.003 "$project"/dat0005.1?? "$program_dir/arb3" "$program_dir/ARB3.TMP"
  state=1
  [ -f "$case_dir/state" ] && state=$(cat "$case_dir/state")
  sed -i "22s/^[0-9]*/$state/" "$program_dir/stapcom"
  cp "$program_dir/arbi.105" "$program_dir/arbi"
  {
    printf '%-16s%-5s%4d   0       ' 1.05 K.206 5
    for _ in $(seq 2 60); do printf 'xxxxxxxxxxxxxxxxxxxxxxxxx           '; done
  } > "$program_dir/stap"
  run_in "$program_dir" 0 "$work/$name.out" timeout 120 ./drelwik4 --script "$work/run.script" \
    --exit-dump "$work/$name.txt"
  if [ -n "$update" ]; then
    rm -f "$case_dir"/expected.*
    cp "$project/dat0005.003" "$case_dir/expected.003"
    for f in "$project"/dat0005.1??; do
      [ -e "$f" ] && cp "$f" "$case_dir/expected.${f##*.}"
    done
    continue
  fi
  for golden in "$case_dir"/expected.*; do
    produced="$project/dat0005.${golden##*.}"
    if ! cmp -s "$golden" "$produced"; then
      echo "FEHLER: $name: dat0005.${golden##*.} weicht ab" >&2
      diff <(iconv -f CP850 -t UTF-8 "$golden") <(iconv -f CP850 -t UTF-8 "$produced" 2>/dev/null) >&2 || true
      failed=1
    fi
  done
  for f in "$project"/dat0005.1??; do
    [ -e "$f" ] || continue
    [ -e "$case_dir/expected.${f##*.}" ] || { echo "FEHLER: $name: unerwartete Zeichnung ${f##*/}" >&2; failed=1; }
  done
  # The key values of the listing against the case's own files.
  iconv -f CP850 -t UTF-8 "$project/dat0005.003" | tr -d '\r' > "$work/$name.lst"
  results=/dev/null
  [ -f "$case_dir/arb3" ] && results="$case_dir/arb3"
  awk -v case_name="$name" -f "$scripts/listing_key_values.awk" "$case_dir/arb1" "$results" "$work/$name.lst" \
    > "$work/$name.checked" || failed=1
  if [ -f "$case_dir/lines" ]; then
    # In their order; the lines between them are the golden file's.
    grep -v '^#' "$case_dir/lines" > "$work/$name.wanted"
    awk -v case_name="$name" 'FNR == NR { wanted[++n] = $0; next }
      { sub(/ *$/, "") } k < n && $0 == wanted[k + 1] { ++k }
      END { if (k < n) { printf "FEHLER: %s: Zeile fehlt: %s\n", case_name, wanted[k + 1] > "/dev/stderr"; exit 1 } }' \
      "$work/$name.wanted" "$work/$name.lst" || failed=1
  fi
done
if [ -n "$update" ]; then
  # A separate command, never the test: it compares nothing.
  echo "Stirnplattenbericht: die Vorlagen von $(ls -d "$fixtures"/*/ | wc -l) Fällen neu geschrieben, nichts verglichen"
  exit 0
fi
[ "$failed" -eq 0 ] || exit 1
echo "Stirnplattenbericht: $(ls -d "$fixtures"/*/ | wc -l) Fälle wie erwartet"
