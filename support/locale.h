// Locale start-up. locale_start(1) builds the client locale object from
// CLIENT_LOCALE (or, under DBNLS, from the LC_ variables, or the default
// "en_US.1252"), checks that the database locale's code set converts to the
// client's and settles the date format from DBDATE or GL_DATE. Failure codes
// (-23101 .. -23115, -1211, -1212, or an unmapped library number) are also
// left as the last error. The started set only grows: a started kind is never
// started again in the process; a failed start leaves nothing started.
#pragma once
#include "support/langsup.h"

enum : int { locale_kind_client = 1, locale_kind_server = 2, locale_kind_database = 4 };

// 0, or a negative code (also the last error).
int locale_start(int kind);
// True when some kind is started or a start is in progress.
bool locale_started();
// The kind msg_fetch and the case conversions start when nothing is started.
int locale_last_kind();
// Starts the last kind when nothing is started: 0, or the start's code.
int locale_ensure();

// The client locale object; null before a successful client start.
ls_locale* client_locale();
// Category locale names 0 (CTYPE) .. 5 (MESSAGES), at most 36 characters; and
// their flags (1 = known to the locale library, 0 = taken from the system).
const char* locale_category_name(int category);
int locale_category_flag(int category);
// DBNLS mode: 1 for "1", 2 for "2", else 0 (as read by the last start).
int locale_dbnls_mode();
// Conversions database-to-client and client-to-database; null when none.
ls_conv* locale_conv_db_to_client();
ls_conv* locale_conv_client_to_db();
// True when the locale's calendar name begins with "gregorian".
bool locale_gregorian();

// Date format of the process.
struct date_format {
    char text[129]; // strftime-like format, e.g. "%m/%d/%iY"; holds all of GL_DATE
    int day_pos;    // positions 1-3 of day, month, year (0 when not known)
    int month_pos;
    int year_pos;
    int mode;          // 0 plain, 1 era years with N/J, 2 era with C, 3 era prefix E/G
    int era_style;     // 0 none, 1, 2
    bool set;          // a format was settled
    bool dbdate_style; // from DBDATE or the built-in default
};
const date_format* locale_date_format();
// Translates a DBDATE value into out: 0 or -1212. Pure; used by the start-up.
int dbdate_translate(const char* dbdate, date_format* out);

// Default scale of MONEY: the client locale's monetary fraction digits, at
// most 32 (2 when the locale cannot be started or gives none).
int money_scale();

// Fold text in place by the client locale; nothing for null or when the
// locale cannot be started. The _checked variant gives -1 for null, else 0.
void text_to_lower(char* text);
void text_to_upper(char* text);
int text_to_lower_checked(char* text);

// Under DBNLS "1" or "2": setlocale(LC_CTYPE, "") and rebuild the 8-bit
// character tables from the C library; else the built-in tables. -1 when
// setlocale fails, else 0. Later calls do nothing and give 0.
int nls_ctype_setup();

// 8-bit character tables of the library context: class table of 257 entries
// (index 0 = end of file, then byte value + 1) and case maps of 256 entries.
enum : unsigned char {
    ctype_upper = 0x01,
    ctype_lower = 0x02,
    ctype_digit = 0x04,
    ctype_space = 0x08,
    ctype_punct = 0x10,
    ctype_control = 0x20,
    ctype_hex = 0x40,
    ctype_print = 0x80,
};
const unsigned char* ctype_class_table();
const unsigned char* ctype_lower_map();
const unsigned char* ctype_upper_map();

// The library context (character tables, SQLIDEBUG trace): created at the
// first need and kept; creating it starts the locale with the last kind
// unless a start is in progress. 0, or the start's negative code.
int library_context_ensure();
// The text trace stream under SQLIDEBUG (null when none).
std::FILE* library_trace_stream();
