/*
 * varchar.h - the length encoding of VARCHAR columns.
 *
 * A VARCHAR(max, min) column reports its length as min * 256 + max; these
 * macros take the encoding apart and build it.
 */
#ifndef SQLRUN_VARCHAR_H
#define SQLRUN_VARCHAR_H

#define VC_LIMIT 255 /* longest VARCHAR */
#define VC_MAX_OF(len) ((len)&0xff)
#define VC_MIN_OF(len) (((len) >> 8) & 0xff)
#define VC_ENCODE(max, min) ((min)*256 + (max))
/* Bytes a host variable needs for a value of the encoded column: max + NUL. */
#define VC_HOST_SIZE(len) (VC_MAX_OF(len) + 1)

#endif
