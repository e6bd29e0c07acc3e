# The fresh installation of the kavo1 scripts, sourced after
# ../../../script_helpers.sh; the caller sets bin, source_dir and work.

# fresh NAME [STATE]: a new demo installation in $work/NAME with kavo1 in
# its program directory; the state word of the command file STATE, 0 by
# default (the demo's says "new position").
fresh() {
  rm -rf "$work/$1"
  demo_installation "$source_dir" "$work/$1"
  cp "$bin/kavo1" "$program_dir/"
  sed -i "22s/.*/${2:-0}\r/" "$program_dir/stapcom"
}

# kavo1_run NAME LINE...: kavo1 headless on position ${position:-1.01} of
# the installation made by fresh, from a script of the lines (one a line,
# written to $work/NAME.script), its output into $work/NAME.out; a run that
# does not end with 0 shows the output and fails the test. Then the listing
# of the position's data file ${data_file:-dat0001.001} into $work/NAME.txt.
kavo1_run() {
  local name=$1
  shift
  printf '%s\n' "$@" > "$work/$name.script"
  kavo1_run_script "$name" "$work/$name.script"
}

# kavo1_run_script NAME SCRIPT: the same with a script file of its own.
kavo1_run_script() {
  local name=$1 script=$2
  run_in "$program_dir" 0 "$work/$name.out" timeout 120 ./kavo1 "${position:-1.01}" --script "$script"
  "$bin/quendra-files" beam "$project/${data_file:-dat0001.001}" > "$work/$name.txt" || fail "Datendatei ($name)"
}
