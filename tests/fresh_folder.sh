#!/usr/bin/env bash
# Runs one test in a work folder of its own for this run, so that two runs
# of the suite in one build tree never share a file: a fresh folder below
# PARENT (made here, named per run) stands for every argument @WORK@ of the
# command (also inside an argument: @WORK@/x), and the user's settings
# (XDG_CONFIG_HOME) lie in it too. After a pass the folder is removed;
# after a failure it is kept and named on standard error.
#   fresh_folder.sh PARENT COMMAND ARGS...
set -uo pipefail
parent=$1
shift
mkdir -p "$parent"
work=$(mktemp -d "$parent/run.XXXXXX") || exit 1
arguments=()
for a in "$@"; do arguments+=("${a//@WORK@/$work/work}"); done
mkdir -p "$work/config"
XDG_CONFIG_HOME="$work/config" "${arguments[@]}"
status=$?
if [ "$status" -eq 0 ]; then
  rm -rf "$work"
else
  echo "Arbeitsordner des Laufs: $work" >&2
fi
exit "$status"
