# What the headless test scripts share, sourced once their arguments are
# read: the failure exit and a fresh demo installation. The caller sets bin,
# the folder of the built programs.

# fail TEXT...: the text after "FEHLER:" on standard error, exit status 1.
fail() { echo "FEHLER: $*" >&2; exit 1; }

# run_in DIR STATUS OUT COMMAND...: the command in the folder DIR, its
# standard output and error into the file OUT; it must end with the exit
# status STATUS, else the test fails showing the output.
run_in() {
  local dir=$1 expected=$2 out=$3 status=0
  shift 3
  (cd "$dir" && "$@") > "$out" 2>&1 || status=$?
  [ "$status" = "$expected" ] || { cat "$out" >&2; fail "$* endete mit $status statt $expected"; }
}

# field LINE NAME: the value of the first word NAME=VALUE of a line (of a
# dump of arb8dump or of the kernel's files), read by one program: no pipe
# that a reader stopping early could break.
field() { awk -v name="$2=" '{ for (i = 1; i <= NF; ++i) if (index($i, name) == 1) { print substr($i, length(name) + 1); exit } }' <<< "$1"; }

# wait_for FILE: waits until FILE is there and not empty, a state that a
# program of a chain writes once it is done with it (the text output puts
# its PDF in place whole); false when it does not turn up within ten
# minutes, a bound far above any run, so that a busy machine only slows it.
wait_for() {
  local _
  for _ in $(seq 1 3000); do
    [ -s "$1" ] && return 0
    sleep 0.2
  done
  [ -s "$1" ]
}

# wait_for_text FILE PATTERN: waits until FILE holds a line with the
# pattern (grep's basic expression), as a program writes its progress to
# its output; false when none turns up within ten minutes (as wait_for).
wait_for_text() {
  local _
  for _ in $(seq 1 3000); do
    grep -q -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.2
  done
  grep -q -- "$2" "$1" 2>/dev/null
}

# contains TEXT PATTERN: whether the text holds the pattern (grep's basic
# expression), read from a here-string: a pipe into grep -q could break the
# writer when grep stops at its first hit, and fail under pipefail.
contains() { grep -q -- "$2" <<< "$1"; }

# demo_installation SOURCE DIR: the demo installation of the source folder
# made in DIR by mkdemo, QUENDRA_DRIVE_C exported as its drive C;
# program_dir and project name its program directory and project W1\D1.
demo_installation() {
  "$bin/mkdemo" "$1" "$2" >/dev/null
  export QUENDRA_DRIVE_C="$2/C"
  program_dir="$QUENDRA_DRIVE_C/QUENDRA/P1W"
  project="$QUENDRA_DRIVE_C/QUENDRA/W1/D1"
}

# beam_batch_start NUMBER NAME TEXT1: the start interface file "arbi" in the
# program directory for the beam position NUMBER (code K.418, name NAME,
# text 1 TEXT1 in the suite's character set as printf escapes) as the batch
# start writes it, and the batch list "stap" that names the position.
beam_batch_start() {
  local number=$1 name=$2 text1=$3
  {
    printf '10000000000000000000\r\n'
    printf '%5d' 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0; printf '\r\n'
    printf '%10.3f' 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0; printf '\r\n'
    printf '%5d\r\n' "$number"
    printf '%5d\r\n' 0
    printf "$text1"'\r\n'
    printf ' \r\n'
    printf '\r\n'
    printf '%-16s\r\n' "$name"
    printf 'dat%04d.000   \r\n' "$number"
    printf 'K.418\r\n'
    printf '%5d\r\n' 1
    printf '     \r\n'
    printf 'STAHLTR\x8eGER                                      \r\n'
    printf '              \r\n'
    printf '              \r\n'
    printf '              \r\n'
    printf 'C:\\QUENDRA\\W1\\D1\\\r\n'
    printf 'kavo1.EXE   \r\n'
    printf '              \r\n'
  } > "$program_dir/arbi"
  {
    printf '%-16s%-5s%4d   0       ' "$name" K.418 "$number"
    for _ in $(seq 2 60); do printf 'xxxxxxxxxxxxxxxxxxxxxxxxx           '; done
  } > "$program_dir/stap"
}
