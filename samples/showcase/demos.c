/*
 * demos.c - the table of demonstrations and categories.
 */
#include "demos.h"

#include "demos.def"

/* Expands the SC_DEMOS list into the table that sc_find_demo searches by number. Categories refer
   to it by number range: the first, 100 with count 6, covers 100 to 105. */
static const struct sc_demo demo_table[] = {
#define X(number, source, name_key, routine) {number, source, name_key, routine},
    SC_DEMOS(X)
#undef X
};

const struct sc_category sc_categories[] = {
    {"!2002", 100, 6}, {"!2003", 200, 15}, {"!2004", 300, 10},
    {"!2005", 400, 9}, {"!2006", 500, 19}, {"!2007", 600, 6},
    {"!2008", 700, 3}, {"!2009", 800, 1},  {"!2010", 900, 24},
};
const size_t sc_category_count = sizeof sc_categories / sizeof sc_categories[0];

const struct sc_demo* sc_find_demo(int number) {
    size_t i;
    /* A linear scan; with duplicate numbers the first entry wins. */
    for (i = 0; i < sizeof demo_table / sizeof demo_table[0]; i++)
        if (demo_table[i].number == number) return &demo_table[i];
    return NULL;
}
