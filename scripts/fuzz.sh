#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each for a bounded
# time on its seed corpus fuzz/corpus/<target>. Not part of the test run.
#
#   bash scripts/fuzz.sh                 # every target, 60 s each
#   FUZZ_SECONDS=300 bash scripts/fuzz.sh fuzz_format fuzz_records
#
# New inputs of a run go to build-fuzz/corpus/<target>; a crash, leak or
# hang leaves its input in build-fuzz/findings/ and ends the script with a
# failure (replay: build-fuzz/fuzz/<target> <file>).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build-fuzz}
seconds=${FUZZ_SECONDS:-60}

# What the fuzz build needs beyond the ordinary build: clang and its
# fuzzer runtime.
bash "$top/scripts/install-deps.sh" clang libclang-rt-14-dev

CC=clang CXX=clang++ cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENDRA_FUZZ=ON \
  -DQUENDRA_DIRS="platform;services;kernels;framework;positions;textavo;section;beam/input;wall/plot;wall/model;column" >/dev/null
cmake --build "$build" -j6

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_format fuzz_records fuzz_ini fuzz_load_store fuzz_fe_input fuzz_section_text fuzz_mask fuzz_print_list fuzz_beam_file fuzz_numbered_texts fuzz_wall_position_data fuzz_orvdat fuzz_column_record)
fi
mkdir -p "$build/findings"
export QT_QPA_PLATFORM=offscreen
failed=()
for target in "${targets[@]}"; do
  echo "== $target: $seconds s"
  mkdir -p "$build/corpus/$target"
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$build/findings/$target-" \
      "$build/corpus/$target" "$top/fuzz/corpus/$target" 2>"$build/$target.log"; then
    failed+=("$target")
    tail -40 "$build/$target.log"
  fi
  grep -E '^stat::number_of_executed_units|^Done' "$build/$target.log" || true
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "findings in: ${failed[*]} (inputs in $build/findings/)"
  exit 1
fi
echo "all targets ran clean for $seconds s each"
