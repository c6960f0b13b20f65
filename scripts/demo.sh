#!/usr/bin/env bash
# The kit's main job, shown on a small sample: dunlin translates a C file
# with embedded SQL into plain C, and mbquote makes its multibyte strings
# safe for any C compiler; then a program runs against the demonstration
# database. Run with the kit directory (default build/kit).
set -uo pipefail
KIT=$(cd "${1:-build/kit}" && pwd)
SRC=$(cd "$(dirname "$0")/.." && pwd)
export QUARNDIR=$KIT
unset CLIENT_LOCALE
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export TMP=$WORK
cd "$WORK"

echo "== dunlin without arguments shows its usage"
"$KIT/bin/dunlin"
echo "(status $?)"

cat > orders.ec <<'SRC'
#include <stdio.h>
EXEC SQL include sqlca;
$define FIRST_CUSTOMER 101;
$ifdef VERBOSE;
#define TRACE(text) printf("%s\n", text)
$else;
#define TRACE(text)
$endif;

EXEC SQL BEGIN DECLARE SECTION;
    long order_num;
    char customer[21];
EXEC SQL END DECLARE SECTION;

int main(void)
{
    EXEC SQL database stores7;
    EXEC SQL select customer_num, fname into :order_num, :customer
        from customer where customer_num = FIRST_CUSTOMER;
    TRACE("selected");
    printf("Bienvenue, HIGHBYTES %s\n", customer);
    return 0;
}
SRC
# The greeting holds two Latin-1 letters (bytes with the high bit set).
sed -i "s/HIGHBYTES/$(printf '\xe9l\xe8ve')/" orders.ec
echo
echo "== dunlin orders.ec"
"$KIT/bin/dunlin" orders.ec
echo "(status $?; wrote $(ls orders.c 2>/dev/null || echo nothing))"
[ -f orders.c ] && sed -n '/^int main/,$p' orders.c

echo
echo "== a source with errors: numbered diagnostics, a summary, status 1"
printf '$define X 1;\n$define X 2;\n$endif;\nint x;\n' > broken.ec
"$KIT/bin/dunlin" broken.ec
echo "(status $?)"
"$KIT/bin/dunlin" -mserr broken.ec
echo "(status $?)"

echo
echo "== mbquote -v -all orders.c: high-bit bytes in strings become octal escapes"
[ -f orders.c ] || printf 'printf("Bienvenue, \xe9l\xe8ve %%s\\n", customer);\n' > orders.c
"$KIT/bin/mbquote" -v -all orders.c | grep -v '^[<>] '
echo "(status ${PIPESTATUS[0]})"
grep -a -n 'Bienvenue' orders.c_ orders.c | cat -v

echo
echo "== the runtime: create stores7, translate and run a program against it"
"$KIT/bin/mkstores7"
echo "(status $?)"
"$KIT/bin/dcc" -o customers "$SRC/samples/demo/customers.ec"
echo "(dcc status $?)"
[ -x customers ] && ./customers
echo "(status $?)"
