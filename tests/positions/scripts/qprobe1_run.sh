# The run of the test input qprobe1 that the position scripts share,
# sourced after ../../script_helpers.sh; the caller sets work (with its
# folder dumps) and program_dir.

# run NAME SCRIPT: qprobe1 in the program directory with the script
# (@DUMP@ in it standing for $work/dumps), its exit dump into
# $work/dumps/NAME.exit.txt and its output into $work/NAME.out; a run that
# ends with an error shows the output and fails.
run() {
  local name=$1 script=$2
  sed "s|@DUMP@|$work/dumps|g" "$script" > "$work/$name.script"
  (cd "$program_dir" && timeout 120 ./qprobe1 --script "$work/$name.script" --exit-dump "$work/dumps/$name.exit.txt") \
    > "$work/$name.out" 2>&1 || { cat "$work/$name.out"; fail "qprobe1 ($name) endete mit Fehler"; }
}
