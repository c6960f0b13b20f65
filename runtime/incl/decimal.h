/*
 * decimal.h - exact decimal numbers for DECIMAL and MONEY values.
 *
 * A dec_t holds up to DEC_MAXDIG significant decimal digits, one per byte,
 * most significant first, with a decimal exponent: the value is
 * 0.d1 d2 ... dn times 10 to the power dc_exp. A value with no digits is
 * zero; dc_sign 0 marks the null value, so a zero-filled dec_t is null.
 */
#ifndef SQLRUN_DECIMAL_H
#define SQLRUN_DECIMAL_H

#ifdef __cplusplus
extern "C" {
#endif

#define DEC_MAXDIG 40

typedef struct dec_s {
    short dc_exp;                     /* decimal exponent */
    short dc_sign;                    /* 1 positive, -1 negative, 0 null */
    short dc_ndig;                    /* digits in use; 0 for zero */
    unsigned char dc_dig[DEC_MAXDIG]; /* digits 0-9, most significant first */
} dec_t;

/* Precision and scale of a declared decimal(p,s): length = p * 256 + s. */
#define DEC_PRECISION(len) (((len) >> 8) & 0xff)
#define DEC_SCALE(len) ((len)&0xff)
#define DEC_FLOATING 255 /* scale of a decimal without a fixed scale */

/* Conversions: 0 on success, a negative error number otherwise. */
int dec_from_text(const char* text, int len, dec_t* out);
int dec_to_text(const dec_t* value, char* buf, int size, int scale);
int dec_from_long(long value, dec_t* out);
int dec_to_long(const dec_t* value, long* out);
int dec_from_double(double value, dec_t* out);
int dec_to_double(const dec_t* value, double* out);

/* Arithmetic: 0 on success, a negative error number otherwise. */
int dec_add(const dec_t* a, const dec_t* b, dec_t* sum);
int dec_sub(const dec_t* a, const dec_t* b, dec_t* difference);
int dec_mul(const dec_t* a, const dec_t* b, dec_t* product);
int dec_div(const dec_t* a, const dec_t* b, dec_t* quotient);
/* -1, 0 or 1 as a is below, equal to or above b; -2 when either is null. */
int dec_compare(const dec_t* a, const dec_t* b);
/* Rounds (or truncates) to the given number of digits after the point. */
void dec_round(dec_t* value, int scale);
void dec_trunc(dec_t* value, int scale);

#ifdef __cplusplus
}
#endif

#endif
