#!/usr/bin/env bash
# The kit's main job, shown on the samples: run with the kit directory.
set -uo pipefail
KIT=$(cd "${1:-build/kit}" && pwd)
export QUARNDIR=$KIT
SRC=$(cd "$(dirname "$0")/.." && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

echo "== dunlin without arguments shows its usage"
"$KIT/bin/dunlin"
echo "== mbquote quotes multibyte characters in strings"
printf 'char *s = "caf\xc3\xa9 %%d";\n' > demo.c
CLIENT_LOCALE=en_US.utf8 "$KIT/bin/mbquote" -v demo.c
echo
cat demo.c
