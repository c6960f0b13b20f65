/*
 * decimal.h - exact decimal numbers for DECIMAL and MONEY values.
 *
 * A dec_t holds up to 32 significant decimal digits as base-100 digits
 * (each byte 0 to 99), most significant first: the value is
 * 0.d1 d2 ... dn times 100 to the power dec_exp. dec_pos is 1 for a
 * positive value (and zero), 0 for a negative one and -1 (DECPOSNULL) for
 * the null value. A value with no digits is zero.
 *
 * The calls return 0 or a negative error number: -1200 when a result is too
 * large, -1201 when it is too small, -1202 for a division by zero, -1213 for
 * a text that is not a number. A null operand gives a null result.
 */
#ifndef SQLRUN_DECIMAL_H
#define SQLRUN_DECIMAL_H

#ifndef SQLRUN_INTEGER_TYPES
#define SQLRUN_INTEGER_TYPES
typedef short int2; /* 16 bits */
typedef int int4;   /* 32 bits */
typedef int mint;
typedef long mlong;
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define DECSIZE 16
#define DECUNKNOWN -2
#define DECPOSNULL (-1)

typedef struct decimal {
    short dec_exp;         /* base-100 exponent */
    short dec_pos;         /* 1 positive, 0 negative, -1 null */
    short dec_ndgts;       /* base-100 digits in use; 0 for zero */
    char dec_dgts[DECSIZE]; /* base-100 digits, most significant first */
} dec_t;

/* The length of a DECIMAL(p, s) or MONEY(p, s) column: p * 256 + s; a
 * decimal without a fixed scale has the scale 255. */
#define PRECTOT(len) (((len) >> 8) & 0xff)
#define PRECDEC(len) ((len)&0xff)
#define PRECMAKE(p, s) (((p) << 8) + (s))

/* Conversions. deccvasc reads at most len bytes of s (up to a NUL): blanks
 * around the number, a sign, digits with one point, an exponent; a blank
 * text is the null value. */
int deccvasc(char* s, int len, dec_t* np);
int deccvint(int i, dec_t* np);
int deccvlong(int4 l, dec_t* np);
int deccvdbl(double d, dec_t* np);
/* The text of np in exactly len bytes, left-aligned and blank-padded, no
 * NUL: right digits after the point (rounded), or with right -1 as many as
 * fit. A value that cannot fit fills buf with asterisks (-1200); a null
 * value gives blanks. */
int dectoasc(dec_t* np, char* buf, int len, int right);
int dectoint(dec_t* np, int* ip);
int dectolong(dec_t* np, int4* lp);
int dectodbl(dec_t* np, double* dp);

/* Arithmetic: the result may be one of the operands. */
int decadd(dec_t* n1, dec_t* n2, dec_t* result);
int decsub(dec_t* n1, dec_t* n2, dec_t* result);
int decmul(dec_t* n1, dec_t* n2, dec_t* result);
int decdiv(dec_t* n1, dec_t* n2, dec_t* result);
/* -1, 0 or 1 as n1 is below, equal to or above n2; DECUNKNOWN when either
 * is null. */
int deccmp(dec_t* n1, dec_t* n2);
void deccopy(dec_t* from, dec_t* to);
/* Rounds half away from zero (or cuts) to s digits after the point. */
void decround(dec_t* np, int s);
void dectrunc(dec_t* np, int s);
/* The digits of np as text without point or sign: ndigit significant
 * digits (dececvt) or ndigit digits after the point (decfcvt), rounded.
 * *decpt receives the position of the point from the first digit, *sign 1
 * for a negative value. The text lives in the calling thread's buffer
 * until its next call. */
char* dececvt(dec_t* np, int ndigit, int* decpt, int* sign);
char* decfcvt(dec_t* np, int ndigit, int* decpt, int* sign);

#ifdef __cplusplus
}
#endif

#endif
