/*
 * varchar.h - the length encoding of VARCHAR columns.
 *
 * A VARCHAR(max, min) column reports its length as min * 256 + max: the
 * maximum in the low byte, the minimum (the space kept for each value) in
 * the high byte. These macros take the encoding apart and build it.
 */
#ifndef SQLRUN_VARCHAR_H
#define SQLRUN_VARCHAR_H

#define MAXVCLEN 255 /* longest VARCHAR */
/* Bytes a host variable needs for a value of len characters: len + NUL. */
#define VCLENGTH(len) ((len) + 1)
#define VCMIN(size) (((size) >> 8) & 0xff)
#define VCMAX(size) ((size)&0xff)
#define VCSIZ(max, min) ((min)*256 + (max))

#endif
