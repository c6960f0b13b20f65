/*
 * stcat.ec - joins two texts with stcat.
 *
 * stcat(s, dest) appends s to the end of dest; dest must have room.
 */
#include "showcase.h"

void demo_stcat(int number)
{
    char first[40], second[20];

    (void) number;
    STRCPY(first, "!14200");
    STRCPY(second, "!14201");
    out_printf("!14202", first, second);
    stcat(second, first);
    out_printf("!14203", first);
}
