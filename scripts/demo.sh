#!/usr/bin/env bash
# Builds the suite, builds the demo installation into build/demo from the
# sources in data/demo, and runs the program start of the steel-beam input
# program on it. Drive C of the installation is build/demo/C
# (QUENDRA_DRIVE_C). With a display the program opens its window; without
# one it runs headless from a short script and prints its screen. Then
# the test calculation qprobe2 computes position 1.06 and chains to the
# text output, which writes its report as PDF, and the end-plate program
# drelwik4 computes the joint 1.05 with the kernel trovix_k, whose report
# the text output writes as PDF as well. Last, the steel-beam chain
# computes the demo beams 1.01 and 1.11 to 1.17 on the demo installation
# as one batch: the project manager QFMAN headless marks them and computes
# them with printing, the batch program STAVRO takes them one after the
# other (kavo2, kavo3, the text output program) and brings the manager
# back to the front; per position the heading of its report, the first
# line on the method of calculation or the error texts, the headings of
# the result sections with a row or two of each, the number of
# combinations when the governing ones were chosen (1.16), the end-plate
# joint of 1.17 with the kernel's results, and its PDF,
# then the last line of the batch protocol and the values that 1.12
# published for other positions. At the very end
# the model-column case of data/modelcolumn runs through libTragola.so.
# Before it the demo retaining walls are computed by kuvi2kern (title,
# earth pressure at the heel, resultant and base pressure, the design of
# 1.20), and walls 1.18 to 1.20 through kuvi1's batch list with printing on
# (kuvi2 and the text output follow): the heading of each report, its
# earth-pressure resultant, the bending design of 1.20 and its PDF.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
bin="$build/bin"
bash "$top/scripts/install-deps.sh"
bash "$top/scripts/build.sh"
rm -rf "$build/demo"
"$bin/mkdemo" "$top/data/demo" "$build/demo" >/dev/null
export QUENDRA_DRIVE_C="$build/demo/C"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$bin/quendra-start"
else
  printf 'wait 1\nkey Enter\n' > "$build/demo/start.script"
  "$bin/quendra-start" --script "$build/demo/start.script" \
    --exit-shot "$build/demo/start.png" --exit-dump "$build/demo/start.txt" 2>/dev/null
  echo "Bildschirm beim Programmende (Bild: $build/demo/start.png):"
  cat "$build/demo/start.txt"
fi
# The test calculation: position 1.06 of a fresh demo installation computed
# by qprobe2 (simply supported beam) and its report written as PDF by the
# text output program it chains to.
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} bash "$top/tests/positions/scripts/qprobe2_chain.sh" \
  "$bin" "$top/data/demo" "$build/demo-qprobe2" | tail -1
# The end-plate joint: position 1.05 of a fresh demo installation started
# from its start job arbi.105, computed by drelwik4 with the kernel
# trovix_k; the report of the computed joint is left as PDF.
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} bash "$top/tests/endplate/scripts/drelwik4_chain.sh" \
  "$bin" "$top/data/demo" "$build/demo-drelwik4" "$build/tests/positions/positions_probe" keep | tail -1
echo "Stirnplattenstoß der Position 1.05 als PDF: $build/demo-drelwik4/Position 1.05.pdf"
# The steel-beam chain on the demo installation: the project manager QFMAN
# (headless) marks the demo beams 1.01 and 1.11 to 1.17 and computes them
# as one batch with printing; the batch program STAVRO takes them one after
# the other through kavo2, kavo3 and the text output program, writes its
# protocol and brings the manager to the front.
program_dir="$QUENDRA_DRIVE_C/QUENDRA/P1W"
project="$QUENDRA_DRIVE_C/QUENDRA/W1/D1"
rm -f "$project"/PDF/1.01.pdf "$project"/PDF/1.1[1-7].pdf
# 1.01 is the first line of the list, 1.11 the sixth; a mark moves the
# chosen line down by one.
printf '%s\n' 'key Home' 'key Space' 'key Down' 'key Down' 'key Down' 'key Down' \
  'key Space' 'key Space' 'key Space' 'key Space' 'key Space' 'key Space' 'key Space' 'answer yes' 'key b' \
  'await /vordergrund 900' > "$build/demo/batch.script"
(cd "$program_dir" && QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} timeout 1000 "$bin/QFMAN" \
  --script "$build/demo/batch.script" --exit-dump "$build/demo/batch.txt") > "$build/demo/batch.out" 2>&1 || true
for n in 01 11 12 13 14 15 16 17; do
  position=1.$n
  pdf="$project/PDF/$position.pdf"
  echo "Stahlträger $position:"
  if [ -f "$project/dat00$n.003" ]; then
    # the heading record, then the texts behind it: error and warning
    # texts whole, of the method lines the first; then the heading of each
    # result section and, the first time a section comes, its first two
    # rows (of a table without rows the lines of the profile or of the
    # deflections)
    iconv -f CP850 -t UTF-8 "$project/dat00$n.003" | tr -d '\r' | sed 's/ *$//' | awk '
      /^\\  30 .*Ergebnisse der Stahltr/ { print "  " substr($0, 14); after = 1; next }
      !after { next }
      sections && /^\\  30/ {
        title = substr($0, 14); print "    " title
        kind = title; gsub(/[0-9]/, "", kind); rows = (kind in seen) ? 0 : 2; seen[kind] = 1; table = 0; next }
      sections && /^\\  13/ { table = 0; next }
      sections && /^\\  14/ { table = 1; next }
      sections && /^\\/ { next }
      sections {
        if (rows > 0 && $0 != "" && (table || $0 ~ /^ (Querschnitt|Achse|Ax|Zugkraft|Zug je Schraube)/)) { print "      " $0; --rows }
        next }
      /^\\/ { next }
      $0 == "" { if (text != "") { print "  " text; text = "" } if (done) sections = 1; next }
      text == "" && ($0 ~ /^Theorie/ || $0 ~ /^Nur Gebrauch/) { if (!done) print "  " $0; done = 1; next }
      done { next }
      { text = text == "" ? $0 : text " " $0 }
      END { if (text != "") print "  " text }'
    # the number of combinations of a beam whose governing ones were chosen
    iconv -f CP850 -t UTF-8 "$project/dat00$n.003" | tr -d '\r' | sed 's/ *$//' | grep '^Kombinationen:' |
      sed 's/^/  /' || true
  else
    echo "  keine Druckliste (Ausgabe: $build/demo/batch.out)"
  fi
  if [ -s "$pdf" ]; then echo "  PDF: $pdf"; fi
done
if [ -f "$program_dir/stapel.txt" ]; then
  echo "Stapelprotokoll ($program_dir/stapel.txt):"
  tail -1 "$program_dir/stapel.txt" | sed 's/^/  /'
fi
# What the two-span beam 1.12 published for other positions: its named
# values (the "L" key of any field lists them) and the load-transfer data
# of its middle support.
if [ -f "$project/dat0012.007" ]; then
  echo "Ergebniswerte der Position 1.12 (Taste L):"
  tr -d '\r' < "$project/dat0012.007" | sed 's/ *$//; s/^/  /'
  echo "Lastweiterleitung der Position 1.12, Auflager Ri-Z Nr.2:"
  "$bin/quendra-files" reactions "$project/dat0012.017" | sed -n 's/^reaction 1 \([0-9]\) [0-9]*: kind [0-9-]* name \(.*\) value \(.*\)$/  Lastfall \1: \2 = \3 kN/p'
fi
# The retaining walls of the demo project: the calculation of kuvi2
# without its window (kuvi2kern) on each, its scratch file through
# kuvitmpdump; per wall the title, then the earth pressure at the heel (H, V
# and M of the section at the last step), the resultant on the base with
# the base pressure at toe and heel and the base checks (bearing capacity
# by DIN 4017, sliding, the eccentricity class), the design of the first
# stem section, the governing slip circle and the settlement of the base
# edges (1.20), or the message of a step this build does not hold.
for n in 18 19 20; do
  out="$build/demo/kuvi2kern-1.$n"
  rm -rf "$out"
  mkdir -p "$out"
  title=$("$bin/quendra-files" wall "$project/dat00$n.001" | sed -n 's/^W1 Titel(1) = "\(.*\)"$/\1/p')
  echo "Stützbauwerk 1.$n: $title"
  "$bin/kuvi2kern" --lauf "$project/dat00$n.001" "$out" > "$out.txt" 2>&1 || true
  if [ "$(sed -n 's/^Ifehl: //p' "$out.txt")" != 0 ]; then
    sed -n 's/^Fehler: /  /p' "$out.txt"
    continue
  fi
  "$bin/kuvitmpdump" "$out/kuvi.tmp" "$project/dat00$n.001" | awk '
    function v(name,   i) { for (i = 1; i <= NF; ++i) if (index($i, name "=") == 1) return substr($i, length(name) + 2) }
    /^A5 x=/ { H = v("H"); V = v("V"); M = v("M") }
    /^B / { bx = v("x"); bh = v("H"); bv = v("V") }
    /^C / { toe = v("toe_normal"); heel = v("heel_normal") }
    /^E Sigf=/ { sigf = v("Sigf"); eta = v("Eta") }
    /^E Etag=/ { etag = v("Etag"); iexz = v("Iexz"); checks = 1 }
    /^D1 bending k=1 / && v("minus_N") != "" { dN = v("minus_N"); dM = v("M"); dAs = 1e4 * (v("r1") + v("r2")); design = 1 }
    /^F2 / { fx = v("Xm"); fy = v("Ym"); fr = v("Rk"); fk = v("Fk"); slip = 1 }
    /^G / { s1 = 100 * v("s1"); s2 = 100 * v("s2"); settlement = 1 }
    END {
      printf "  Erddruck an der Ferse: H = %.2f kN/m, V = %.2f kN/m, M = %.2f kNm/m\n", H, V, M
      printf "  Resultierende in der Sohle: x = %.3f m, H = %.2f kN/m, V = %.2f kN/m; Sohlpressung %.1f / %.1f kN/m2\n", bx, bh, bv, toe, heel
      if (checks) printf "  Grundbruch: sigma_f = %.1f kN/m2, eta = %.2f; Gleiten: eta_g = %.2f; Ausmitte: Klasse %d\n", sigf, eta, etag, iexz
      if (design) printf "  Bemessung DIN 1045, Wandschnitt 1: N = %.2f kN/m, M = %.2f kNm/m, As = %.2f cm2/m\n", dN, dM, dAs
      if (slip) printf "  Gleitkreis: Mittelpunkt (%.2f, %.2f), r = %.2f m, eta = %.3f\n", fx, fy, fr, fk
      if (settlement) printf "  Setzung: vorn %.2f cm, hinten %.2f cm\n", s1, s2
    }'
done
# The retaining-wall chain on the demo installation: kuvi1 headless with
# the compute script of each wall (the batch list, printing on), kuvi2 and
# the text output program by themselves; per wall the heading line of its
# report, the line of the earth-pressure resultant, the first line of the
# bending design (1.20) and its PDF.
for n in 18 19 20; do
  position=1.$n
  pdf="$project/PDF/$position.pdf"
  rm -f "$pdf"
  (cd "$program_dir" && QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} timeout 120 "$bin/kuvi1" \
    --script "$top/scripts/demo/compute-$position.script") > "$build/demo/kuvi-$position.out" 2>&1 || true
  for _ in $(seq 1 300); do
    [ -s "$pdf" ] && break
    sleep 0.2
  done
  echo "Stützbauwerk $position (Stapelliste, Druck):"
  if [ -f "$project/dat00$n.003" ]; then
    iconv -f CP850 -t UTF-8 "$project/dat00$n.003" | tr -d '\r' | sed 's/ *$//' | awk '
      /^POS\.:/ && !heading { print "  " $0; heading = 1 }
      /^\\  30 .*Resultierende des Erddrucks/ { earth = 1; next }
      earth && /^Kraft/ { print "  Erddruckresultierende: " $0; earth = 0 }
      /^Biegebemessung/ { bending = 1 }
      bending && /^---/ { row = 1; next }
      row && /^ *[0-9]+ +[0-9]+ / { print "  Biegebemessung: " $0; row = 0; bending = 0 }
      /^Berechnung abgebrochen/ { print "  " $0 }'
  else
    echo "  keine Druckliste (Ausgabe: $build/demo/kuvi-$position.out)"
  fi
  if [ -s "$pdf" ]; then echo "  PDF: $pdf"; fi
done
# The model-column library: the design moment of the unbraced column of
# data/modelcolumn (hand value 209.7 kNm) through libTragola.so, loaded with
# dlopen as an outside column program loads it.
echo "Modellstütze (data/modelcolumn/rectangle_creep.txt):"
"$bin/tragola-lauf" "$top/data/modelcolumn/rectangle_creep.txt" | sed 's/^/  /'
# The column kernel Orvastil: the demo columns of data/column/demo through
# orvastil-lauf, which loads libOrvastil.so as an outside column program
# does; per column the status, the moment at the foot and the deflection at
# the head of the second-order block (hand values: rectangle 44.48 kNm and
# 8.97 mm, circle 41.12 kNm).
for column in rechteck kreis; do
  (cd "$bin" && ./orvastil-lauf "$top/data/column/demo/$column.txt") | awk -v name="$column" '
    /^Status/ { status = $2 }
    $1 ~ /^[0-9]+$/ { block = $2; if (!(block in head)) head[block] = $10; foot[block] = $7 }
    END {
      b = ("II" in head) ? "II" : "I"
      printf "Stütze %s%s: Status %d, M(Fuß) = %.2f kNm, u(Kopf) = %.2f mm\n",
        toupper(substr(name, 1, 1)), substr(name, 2), status, foot[b], 1000 * head[b]
    }'
done
