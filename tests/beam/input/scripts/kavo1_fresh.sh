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
