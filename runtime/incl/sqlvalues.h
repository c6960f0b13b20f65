/*
 * sqlvalues.h - the library calls programs make themselves: the value
 * library (byte and text helpers, numbers from text, formatting with masks,
 * dates with masks, facts about types) and the session calls (messages,
 * start and end, login record, time-out callback, connection contexts).
 * Every function that can fail returns 0 or a negative error number.
 */
#ifndef SQLRUN_SQLVALUES_H
#define SQLRUN_SQLVALUES_H

#include "decimal.h"
#include "datetime.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Fills len bytes at to with the byte c. */
void byfill(char* to, int len, int c);

/* Library functions. */
/* The message text of an error number, a printf format with at most one %s
 * (to be filled with sqlca.sqlerrm); 0, or a negative error number. */
int rgetmsg(int number, char* buf, int size);
/* Message number from the file chosen by rsetmsgfile; *len receives the
 * text's length. 0, or a negative error number. */
int rgetlmsg(long number, char* buf, int size, int* len);
/* Chooses the message file (a name in the kit's catalog directory, or a
 * path) that rgetlmsg reads; 0, or a negative error number. */
int rsetmsgfile(const char* name);
/* Starts and ends the runtime's use of the database server: sqlexit closes
 * every connection. 0 on success. */
int sqlstart(void);
int sqlexit(void);

/* The login parameters the next connection uses, at fixed offsets: each a
 * NUL-terminated text of at most 18 characters. The SQLite backend needs
 * none of them; they are kept for a server backend and never shown. */
struct sqlrun_login {
    char lg_server[19];     /* offset 0 */
    char lg_settings[1105]; /* other settings of the block, unused */
    char lg_host[19];       /* offset 1124 */
    char lg_user[19];       /* offset 1143 */
    char lg_password[21];   /* offset 1162 */
    char lg_service[19];    /* offset 1183 */
    char lg_protocol[19];   /* offset 1202 */
};
/* The process's login-parameters record. */
struct sqlrun_login* sqllogin(void);

/* Installs fn to be called while requests run: fn(1) when a request starts,
 * fn(2) each time interval milliseconds pass while it runs, fn(0) when it
 * ends. An interval of -1 with a null fn removes it. 0 when done, a negative
 * error number otherwise. */
int sqltimeout(long interval, void (*fn)(int status));
/* Ends the calling thread's running request (from the time-out function):
 * its SQLCODE becomes -213. 0 when a request was running, else a negative
 * error number. */
int sqlinterrupt(void);
/* -439 while the calling thread has a request in progress, else 0. */
int sqlinprogress(void);

/* Connection contexts: each holds its own connection and database. */
void* sqlctxnew(void);
int sqlctxset(void* context);
int sqlctxfree(void* context);

/* The null value of a host type: host_setnull stores it, host_isnull tests
 * for it (1 or 0). A character variable's null value is the empty text. */
void host_setnull(int type, char* address);
int host_isnull(int type, const char* address);

/* Bytes. */
int bytes_compare(const char* a, const char* b, int n); /* <0, 0, >0 like memcmp */
void bytes_copy(const char* from, char* to, int n);
int bytes_length(const char* p, int n); /* n without the trailing blanks */

/* Texts (NUL-terminated). */
void sqtext_copy(const char* from, char* to);
void sqtext_cat(const char* from, char* to);
int sqtext_cmp(const char* a, const char* b);
int sqtext_len(const char* p);
/* Copies from into n bytes of to, blank-filled, no NUL. */
void sqtext_fill(const char* from, char* to, int n);
/* Copies n bytes of from without their trailing blanks, and a NUL. */
void sqtext_trimcopy(const char* from, int n, char* to);
void sqtext_upper(char* p);
void sqtext_lower(char* p);

/* Numbers from text: the whole text (blanks aside) must be the number. */
int sqtext_to_double(const char* text, double* out);
int sqtext_to_short(const char* text, short* out);
int sqtext_to_long(const char* text, long* out);

/* Numbers through a mask: "#" a digit or a blank, "&" a digit or a zero,
 * "*" a digit or an asterisk, "$" "-" "+" "(" ")" floating signs, "," and
 * "." as written (a "," before the first digit becomes a blank). A value
 * too wide for the mask fills it with asterisks. */
int sqfmt_dec(const dec_t* value, const char* mask, char* out, int size);
int sqfmt_double(double value, const char* mask, char* out, int size);
int sqfmt_long(long value, const char* mask, char* out, int size);

/* Dates through a mask of "dd", "ddd" (day name), "mm", "mmm" (month
 * name), "yy", "yyyy" and other characters as written. */
int date_format_mask(long days, const char* mask, char* out, int size);
int date_parse_mask(const char* mask, const char* text, long* days);
/* Month, day and year of a date. */
int date_to_mdy(long days, short mdy[3]);
int date_is_leap_year(int year); /* 1 or 0 */
int date_dayofweek(long days);   /* 0 Sunday .. 6 Saturday */

/* Types (host type codes of sqltypes.h, lengths as in a binding row). */
const char* sqltype_name(int type);
int sqltype_size(int type, int length);  /* bytes a host variable takes */
int sqltype_align(int type, int offset); /* offset rounded up for the type */
int sqltype_width(int type, int length); /* characters to display a value */

#ifdef __cplusplus
}
#endif

#endif
