#!/usr/bin/env bash
# Runtime benchmark: the embedded statements of bench/runtime/embedded.ec,
# translated by dunlin and run through libsqlrun, against the hand-written
# SQLite program bench/runtime/native.c, for five jobs of 100,000 rows each:
# inserts of (int, char(20), char(20)) in one transaction, a cursor fetching
# every row into three host variables, singleton SELECTs by primary key, a
# scroll cursor walked from the first row to the last and back, and rows put
# through an insert cursor.
# Prints each job's best time of seven runs, the ratio embedded/native, the
# heap allocations per statement of both programs (the library's own are
# the difference), and the fewest user-mode instructions per statement of
# each with their ratio (from the kernel's counter; "-" where the machine
# gives none), which a loaded machine does not disturb. Then the same jobs on PostgreSQL: the embedded program
# against a throw-away server on 127.0.0.1 (tests/runtime/pgserver.py),
# against the hand-written libpq program bench/runtime/native_pg.c with
# prepared statements; both tables print under one heading, one line a job
# and backend.
#
#   bench/runtime_bench.sh [KIT_DIR]      (NO_PG=1 leaves the server out)
#
# Without KIT_DIR an optimised kit is built in build-bench/ first; a kit built
# with the sanitizers would measure them instead of the library.
set -euo pipefail
SRC=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -ge 1 ]; then
    KIT=$(cd "$1" && pwd)
else
    cmake -S "$SRC" -B "$SRC/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIT_TESTS=OFF >/dev/null
    cmake --build "$SRC/build-bench" -j 4 >/dev/null
    KIT=$SRC/build-bench/kit
fi
export QUARNDIR=$KIT
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
cp "$SRC/bench/runtime/embedded.ec" .
cc -O2 -I"$SRC/bench/runtime" -o native "$SRC/bench/runtime/native.c" -lsqlite3
"$KIT/bin/dcc" -O2 -I"$SRC/bench/runtime" -Wno-unused-variable -o embedded embedded.ec

# The two programs run by turns, seven times each, so that a busy machine
# slows both alike; each job's best time counts.
for run in 1 2 3 4 5 6 7; do
    for prog in native embedded; do
        rm -f "$WORK"/bench*.db
        DBPATH=$WORK "./$prog" "bench$run" | sed "s/^/$prog /" >>results
    done
done
# The server: the same pair, the native program on a database made for it,
# the embedded one making its own through QUARNSERVER.
PG_RUNS=0
# The server's directory of its own: its owner must reach it.
PGDIR=$(mktemp -d)
if [ -z "${NO_PG:-}" ] && python3 "$SRC/tests/runtime/pgserver.py" start "$PGDIR" >"$WORK/pg.env"; then
    trap 'python3 "$SRC/tests/runtime/pgserver.py" stop "$PGDIR" >/dev/null 2>&1; rm -rf "$WORK" "$PGDIR"' EXIT
    PG_RUNS=3
    # shellcheck disable=SC1090
    . "$WORK/pg.env"
    export QUARNSERVER=testpg PGHOST=127.0.0.1 PGPORT=$(cat "$PGDIR/port") PGUSER=kit
    unset CLIENT_LOCALE
    cc -O2 -I"$SRC/bench/runtime" -I"$(pg_config --includedir 2>/dev/null || echo /usr/include/postgresql)" \
        -o native_pg "$SRC/bench/runtime/native_pg.c" -lpq
    for run in $(seq 1 $PG_RUNS); do
        psql -X -q -d postgres -c "create database pgnative$run" >/dev/null
        # Texts reach both programs in the same code set: the runtime asks
        # the server for the client's (without CLIENT_LOCALE the kit's
        # single-byte default, WIN1252), which the server converts from the
        # database's UTF-8; a program left in UTF-8 would skip that work.
        PGCLIENTENCODING=WIN1252 ./native_pg "pgnative$run" | sed "s/^/native_pg /" >>results
        psql -X -q -d postgres -c "drop database pgnative$run" >/dev/null
        ./embedded "pgbench$run" | sed "s/^/embedded_pg /" >>results
        psql -X -q -d postgres -c "drop database pgbench$run" >/dev/null
    done
fi

# Each job's best time and its allocations; its fewest instructions.
best() { awk -v p="$1" '$1 == p {print $2, $3, $4}' results | sort -k1,1 -k2,2n | awk '!seen[$1]++'; }
fewest() { awk -v p="$1" '$1 == p {print $2, $5}' results | sort -k1,1 -k2,2n | awk '!seen[$1]++'; }
table() {
    local backend=$1 native embedded native_i embedded_i
    native=$(best "$2")
    embedded=$(best "$3")
    native_i=$(fewest "$2")
    embedded_i=$(fewest "$3")
    for job in insert fetch select scroll put; do
        n=$(echo "$native" | awk -v j=$job '$1==j {print $2, $3}')
        e=$(echo "$embedded" | awk -v j=$job '$1==j {print $2, $3}')
        ni=$(echo "$native_i" | awk -v j=$job '$1==j {print $2}')
        ei=$(echo "$embedded_i" | awk -v j=$job '$1==j {print $2}')
        set -- $n $e $ni $ei
        awk -v j=$job -v b="$backend" -v ns=$1 -v na=$2 -v es=$3 -v ea=$4 -v ni=$5 -v ei=$6 \
            'BEGIN { printf "%-8s %-10s %12.4f %12.4f %7.2f %14.3f %14.3f %9.0f %9.0f %7s\n", j, b, ns, es, es/ns, na, ea, ni, ei,
                     (ni > 0 && ei > 0 ? sprintf("%.2f", ei/ni) : "-") }'
    done
}
printf "%-8s %-10s %12s %12s %7s %14s %14s %9s %9s %7s\n" job backend native_s embedded_s ratio native_alloc embedded_alloc native_i embedded_i i_ratio
table sqlite native embedded
[ "$PG_RUNS" -eq 0 ] || table postgresql native_pg embedded_pg
