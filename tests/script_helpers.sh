# What the headless test scripts share, sourced once their arguments are
# read: the failure exit and a fresh demo installation. The caller sets bin,
# the folder of the built programs.

# fail TEXT...: the text after "FEHLER:" on standard error, exit status 1.
fail() { echo "FEHLER: $*" >&2; exit 1; }

# demo_installation SOURCE DIR: the demo installation of the source folder
# made in DIR by mkdemo, QUENDRA_DRIVE_C exported as its drive C;
# program_dir and project name its program directory and project W1\D1.
demo_installation() {
  "$bin/mkdemo" "$1" "$2" >/dev/null
  export QUENDRA_DRIVE_C="$2/C"
  program_dir="$QUENDRA_DRIVE_C/QUENDRA/P1W"
  project="$QUENDRA_DRIVE_C/QUENDRA/W1/D1"
}
