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

/* Library functions. */
/* The message text of an error number, a printf format with at most one %s
 * (to be filled with sqlca.sqlerrm); 0, or a negative error number. */
int rgetmsg(int number, char* buf, int size);
/* Message number from the file chosen by rsetmsgfile; *len receives the
 * text's length. 0, or a negative error number. */
int rgetlmsg(int4 number, char* buf, int size, int* len);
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

/* Session. sqlbreak stops the calling thread's running request, as
 * sqlinterrupt does (0 also when none runs); sqldone is -439 while the
 * thread has a request in progress, else 0; sqldetach, called in a child
 * process after fork, lets the child start without connections: those it
 * inherited stay open for the parent and are never closed by the child. */
int sqlbreak(void);
int sqldone(void);
int sqldetach(void);

/* Texts and bytes. Texts are NUL-terminated unless a length is given. */
/* Copies count bytes of from without their trailing blanks, then a NUL. */
void ldchar(char* from, int count, char* to);
void stcat(char* s, char* dest);
/* Copies the text from into count bytes of to, blank-filled, no NUL. */
void stchar(char* from, char* to, int count);
int stcmpr(char* s1, char* s2); /* -1, 0 or 1 */
void stcopy(char* from, char* to);
int stleng(char* s);
void rdownshift(char* s);
void rupshift(char* s);
/* Numbers from text: the whole text (blanks aside) must be the number; a
 * blank text gives the type's null value. 0, -1213 not a number, -1215 out
 * of range. */
int rstod(char* s, double* val);
int rstoi(char* s, int* val);
int rstol(char* s, mlong* val);
int bycmpr(char* b1, char* b2, int len); /* -1, 0 or 1 */
void bycopy(char* from, char* to, int len);
void byfill(char* to, int len, char ch);
int byleng(char* from, int count); /* count without the trailing blanks */

/* Numbers through a mask into outbuf: as many characters as the mask has,
 * and a NUL. "#" a digit or a blank, "*" a digit or an asterisk, "&" a
 * digit or a zero, "<" a digit with the number left-justified, "," a
 * thousands separator once a digit precedes it, "." the decimal point;
 * "-", "+", "(", ")" and "$" a sign, parentheses or the currency symbol,
 * floating to the first digit when written more than once. DBMONEY gives
 * the currency symbols and the separators ("$." when unset). A value too
 * wide for the mask fills it with asterisks; a null value gives blanks. */
int rfmtdec(dec_t* dec_val, char* fmtstring, char* outbuf);
int rfmtdouble(double dbl_val, char* fmtstring, char* outbuf);
int rfmtlong(int4 lng_val, char* fmtstring, char* outbuf);

/* Dates: day numbers, day 0 being 31 December 1899, for the years 1 to
 * 9999. rdatestr and rstrdate use the DBDATE form (MDY4/ when unset);
 * masks are made of "dd", "ddd" (day name), "mm", "mmm" (month name),
 * "yy", "yyyy" and other characters, written as they are. Errors: -1204
 * bad year, -1205 bad month, -1206 bad day, -1210 a day number outside the
 * years, -1212 a mask without a month, day or year, -1218 a text that is
 * no date. */
int rdatestr(int4 jdate, char* str);
int rstrdate(char* str, int4* jdate);
int rdefmtdate(int4* jdate, char* fmtstring, char* instring);
int rfmtdate(int4 jdate, char* fmtstring, char* outbuf);
int rjulmdy(int4 jdate, int2 mdy[3]);
int rmdyjul(int2 mdy[3], int4* jdate);
int rleapyear(int year);    /* 1 or 0 */
int rdayofweek(int4 jdate); /* 0 Sunday to 6 Saturday */
void rtoday(int4* today);

/* Types and nulls, for every column type code (with or without SQLNONULL)
 * and host type code of sqltypes.h. */
int risnull(int type, char* ptr); /* 1 when ptr holds the type's null value */
int rsetnull(int type, char* ptr);
/* offset rounded up to the alignment of the type's C object. */
int rtypalign(int offset, int type);
/* Bytes the C object for the type and length takes (a character column
 * its length and a NUL). */
int rtypmsize(int type, int len);
/* The SQL name of the type ("" for no type code). */
char* rtypname(int type);
/* Characters a value of the type and length needs to be shown. */
int rtypwidth(int type, int len);

#ifdef __cplusplus
}
#endif

#endif
