#!/usr/bin/env bash
# A file that a generator writes against the file shipped in data/, byte for
# byte: the generator runs first (the command after "--"), then GENERATED
# must equal SHIPPED.
#   generated_as_shipped.sh GENERATED SHIPPED -- COMMAND ARGS...
set -euo pipefail
generated=$1
shipped=$2
[ "$3" = "--" ] || { echo "Aufruf: generated_as_shipped.sh ERZEUGT GELIEFERT -- BEFEHL ..." >&2; exit 2; }
shift 3
"$@" > /dev/null
cmp "$generated" "$shipped"
